#pragma once
// What the game and the ranking service agree on: how requests are written, which names and figures are
// acceptable, and how a ranking list travels. Pure text handling, usable by both sides.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ranking {

// The header that carries the install's secret key with every request.
inline constexpr std::string_view installKeyHeader = "X-Install-Key";

// Longest name, in Unicode code points.
inline constexpr std::size_t maxNameLength = 12;
// Largest figure an upload may carry.
inline constexpr std::int64_t maxFigure = 1'000'000'000'000'000;

// Query values: letters, digits and -_.~ stay, every other byte becomes %XX (upper-case hex).
std::string percentEncode(std::string_view text);
// The reverse; '+' reads as a space. nullopt for a '%' not followed by two hex digits.
std::optional<std::string> percentDecode(std::string_view text);

// Keys and values in the order they are sent.
using Query = std::vector<std::pair<std::string, std::string>>;

// "k1=v1&k2=v2", keys and values percent-encoded.
std::string buildQuery(const Query& query);
// Splits at '&' and at the first '=' of each part (a part without '=' has an empty value; empty parts are
// skipped) and decodes both sides. nullopt when any part does not decode.
std::optional<Query> parseQuery(std::string_view text);
// The value of the first occurrence of key, if any.
std::optional<std::string> queryValue(const Query& query, std::string_view key);

// A number as the game writes it, in its files too: plain digits, a whole number without a fraction ("350"),
// any other value in its shortest exact form ("0.5", "0.0000001").
std::string numberText(double value);

// The three requests, keys in the order the service expects them.
// column: "stars", "clicks" or "fishes"; order: 0 highest first, 1 lowest first.
Query getDataQuery(std::string_view name, std::string_view column, int order);
// The upload's body is the same text as its query: buildQuery(setDataStarsQuery(...)).
Query setDataStarsQuery(std::string_view name, double stars, double clicks, double fishes);
Query changeNameQuery(std::string_view name, std::string_view newName);

// Valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF), every code point counted once.
std::optional<std::size_t> codePointCount(std::string_view text);
// 1 to 12 code points of valid UTF-8, none of them a control character (U+0000-U+001F, U+007F-U+009F).
bool isValidName(std::string_view name);
// A figure of an upload: decimal digits only, 0 to 10^15.
std::optional<std::int64_t> parseFigure(std::string_view text);

// One row of a ranking list as the game keeps it: rank, name, stars, clicks, fish, each as text.
using RankingRow = std::array<std::string, 5>;

// Reads a ranking answer: the rows are the top-level array or the member "default" of a top-level object;
// each row an object with "rang", "name", "stars", "clicks" and "fishes", each a text or a number (written
// with numberText). Anything else - no JSON, no list, a row without one of the members, a member that is
// neither text nor number - gives nullopt.
std::optional<std::vector<RankingRow>> parseRankingList(std::string_view answer);

// One row as the service writes it.
struct RankingEntry {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t stars = 0;
    std::int64_t clicks = 0;
    std::int64_t fishes = 0;
};

// The service's answer: a JSON array of {"rang","name","stars","clicks","fishes"}, figures as numbers.
std::string writeRankingList(const std::vector<RankingEntry>& rows);

}  // namespace ranking

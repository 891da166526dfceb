/*
 * Turns requests into percent-encoded query text and back, checks names and figures, and converts
 * ranking lists between JSON and rows. A request goes from one of the query builders through
 * buildQuery; parseQuery undoes that, and queryValue then picks single values out. Malformed input
 * is reported as nullopt or false, never as a partial result. The functions share no state, so
 * they can be called in any order.
 */
#include "protocol/ranking_protocol.h"

#include "encoding/number_text.h"
#include "encoding/utf8.h"

#include <nlohmann/json.hpp>

namespace ranking {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// The unsigned test must come before the integer test, because the library counts unsigned values
// as integers too and a value above the signed 64-bit maximum would not survive the signed read.
// Booleans, null, arrays and objects give nullopt.
std::optional<std::string> cellText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_unsigned()) return encoding::numberText(value.get<std::uint64_t>());
    if (value.is_number_integer()) return encoding::numberText(value.get<std::int64_t>());
    if (value.is_number_float()) return numberText(value.get<double>());
    return std::nullopt;
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a byte above 0x7F would be negative and c >> 4 would index before
        // the digits. As unsigned, the two bytes of U+00E9 become %C3%A9.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: "%4" has size 2, so at i = 0 the test 2 >= 2
            // refuses it, while "%41" passes and gives 'A'.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string buildQuery(const Query& query) {
    std::string out;
    for (const auto& [key, value] : query) {
        // Each pair appends at least '=', so out is empty only before the first pair, even if that
        // pair's key and value are both empty.
        if (!out.empty()) out += '&';
        out += percentEncode(key);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

// Splitting comes before decoding, so an encoded %26 or %3D stays part of its key or value.
// "a=1&&b" gives (a, 1) and (b, empty). Duplicate keys are all kept in order, and empty text gives
// an empty query, not nullopt.
std::optional<Query> parseQuery(std::string_view text) {
    Query query;
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view part = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        auto key = percentDecode(part.substr(0, eq));
        auto value = percentDecode(eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1));
        if (!key || !value) return std::nullopt;
        query.emplace_back(std::move(*key), std::move(*value));
    }
    return query;
}

std::optional<std::string> queryValue(const Query& query, std::string_view key) {
    for (const auto& [k, v] : query) {
        if (k == key) return v;
    }
    return std::nullopt;
}

std::string numberText(double value) { return encoding::numberText(value); }

Query getDataQuery(std::string_view name, std::string_view column, int order) {
    return {{"mode", "getData"}, {"sort", encoding::numberText(order)}, {"ident", std::string(name)},
            {"val", std::string(column)}};
}

Query setDataStarsQuery(std::string_view name, double stars, double clicks, double fishes) {
    return {{"mode", "setDataStars"},
            {"ident", std::string(name)},
            {"val", numberText(stars)},
            {"clicks", numberText(clicks)},
            {"fishes", numberText(fishes)}};
}

Query changeNameQuery(std::string_view name, std::string_view newName) {
    return {{"mode", "changeName"}, {"ident", std::string(name)}, {"val", std::string(newName)}};
}

std::optional<std::size_t> codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        // nextCodePoint moves i past the code point it reads, which is why the loop header
        // advances only count.
        if (encoding::nextCodePoint(text, i) < 0) return std::nullopt;
    }
    return count;
}

bool isValidName(std::string_view name) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < name.size(); ++count) {
        const long cp = encoding::nextCodePoint(name, i);
        if (cp < 0 || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    }
    return count >= 1 && count <= maxNameLength;
}

// Leading zeros are accepted within the 20 characters, so "007" gives 7.
std::optional<std::int64_t> parseFigure(std::string_view text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after every digit, this also prevents overflow: value is at most 10^15 before
        // the next step, so the product stays below about 10^16, well inside 64 bits.
        if (value > maxFigure) return std::nullopt;
    }
    return value;
}

std::optional<std::vector<RankingRow>> parseRankingList(std::string_view answer) {
    // The false argument turns off parse exceptions; bad JSON comes back as a discarded value
    // instead.
    const auto document = nlohmann::json::parse(answer, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    const nlohmann::json* list = &document;
    if (document.is_object()) {
        const auto member = document.find("default");
        if (member == document.end()) return std::nullopt;
        list = &*member;
    }
    if (!list->is_array()) return std::nullopt;
    static constexpr std::array<const char*, 5> members{"rang", "name", "stars", "clicks", "fishes"};
    std::vector<RankingRow> rows;
    // One bad row rejects the whole answer, while an empty array gives an empty list. Members
    // beyond the five are ignored.
    for (const auto& row : *list) {
        if (!row.is_object()) return std::nullopt;
        RankingRow cells;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const auto member = row.find(members[i]);
            if (member == row.end()) return std::nullopt;
            auto text = cellText(*member);
            if (!text) return std::nullopt;
            cells[i] = std::move(*text);
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::string writeRankingList(const std::vector<RankingEntry>& rows) {
    // The ordered variant keeps the members in the order written here; the plain json type would
    // sort them by name.
    auto list = nlohmann::ordered_json::array();
    for (const auto& row : rows) {
        list.push_back({{"rang", row.rank},
                        {"name", row.name},
                        {"stars", row.stars},
                        {"clicks", row.clicks},
                        {"fishes", row.fishes}});
    }
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace ranking

// The texts the game and the ranking service exchange: encoding, the three requests, names, figures and
// ranking lists.
#include "protocol/ranking_protocol.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using ranking::Query;

// Each pair is checked in both directions. The encoding works on bytes, so the two bytes of "ë"
// become two escapes, %C3%AB.
TEST(RankingProtocol, PercentEncodingKeepsOnlyUnreservedBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b&c=d?e", "a%20b%26c%3Dd%3Fe"},
        {"Zo\xC3\xAB", "Zo%C3%AB"},
        {"'; DROP TABLE \"x\"", "%27%3B%20DROP%20TABLE%20%22x%22"},
        {"+%/#", "%2B%25%2F%23"},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(ranking::percentEncode(text), encoded) << text;
        EXPECT_EQ(ranking::percentDecode(encoded), text) << encoded;
    }
    // All 256 byte values, with NUL and bytes that are not UTF-8 among them, have to survive the
    // round trip.
    std::string every;
    for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
    EXPECT_EQ(ranking::percentDecode(ranking::percentEncode(every)), every);
}

TEST(RankingProtocol, PercentDecodingReadsPlusAsSpaceAndRefusesBrokenEscapes) {
    // Here + gives a space, %2b a plus sign, %41 "A" and %6a "j"; hex digits count in either case.
    EXPECT_EQ(ranking::percentDecode("a+b%2bc%41%6a"), "a b+cAj");
    // One broken escape refuses the whole text, even after good characters as in "abc%". In
    // "x%%41" the first % is followed by "%4", which is no pair of hex digits.
    for (const char* broken : {"%", "%4", "abc%", "%G1", "%1G", "x%%41"}) {
        EXPECT_EQ(ranking::percentDecode(broken), std::nullopt) << broken;
    }
}

TEST(RankingProtocol, RequestsKeepTheirKeyOrderAndWriteWholeNumbersWithoutFraction) {
    // The whole string is compared, so the order of the keys counts: here sort stands before
    // ident.
    EXPECT_EQ(ranking::buildQuery(ranking::getDataQuery("Zo\xC3\xAB", "clicks", 1)),
              "mode=getData&sort=1&ident=Zo%C3%AB&val=clicks");
    EXPECT_EQ(ranking::buildQuery(ranking::setDataStarsQuery("a&b=c", 350.0, 12, 3)),
              "mode=setDataStars&ident=a%26b%3Dc&val=350&clicks=12&fishes=3");
    EXPECT_EQ(ranking::buildQuery(ranking::changeNameQuery("Guest_1", "new name?")),
              "mode=changeName&ident=Guest_1&val=new%20name%3F");
}

TEST(RankingProtocol, QueryParsingSplitsAtTheFirstEqualsSignAndDecodes) {
    // The empty piece between && is skipped, "b" without an equals sign gets an empty value,
    // "c=x=y" keeps its second sign in the value, and keys are decoded like values.
    const Query expected{{"a", "1"}, {"b", ""}, {"c", "x=y"}, {"d e", "f g"}};
    EXPECT_EQ(ranking::parseQuery("a=1&&b&c=x=y&d+e=f%20g"), expected);
    // An empty text is a valid query without entries, unlike a broken escape, which gives no query
    // at all.
    EXPECT_EQ(ranking::parseQuery(""), Query{});
    EXPECT_EQ(ranking::parseQuery("a=1&b=%zz"), std::nullopt);
    const Query upload = ranking::setDataStarsQuery("'; DROP TABLE", 1e15, 0, 7);
    EXPECT_EQ(ranking::parseQuery(ranking::buildQuery(upload)), upload);
    EXPECT_EQ(ranking::queryValue(expected, "c"), "x=y");
    // A missing key gives nullopt, which keeps it apart from a key with an empty value such as
    // "b".
    EXPECT_EQ(ranking::queryValue(expected, "z"), std::nullopt);
}

TEST(RankingProtocol, NumberText) {
    // Negative zero loses its sign, and 1e20 lies beyond the range of a 64-bit integer yet still
    // has to come out as plain digits.
    const std::pair<double, const char*> cases[] = {
        {350.0, "350"}, {0.0, "0"}, {-0.0, "0"}, {0.5, "0.5"}, {12.25, "12.25"}, {-3.0, "-3"},
        {1e15, "1000000000000000"}, {1e20, "100000000000000000000"},
        // The same plain digits as the save files, never an exponent; what is not finite stays readable.
        {1e-7, "0.0000001"}, {1234567.5, "1234567.5"}, {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ranking::numberText(value), text) << value;
}

TEST(RankingProtocol, NamesAreOneToTwelveCodePointsOfCleanUtf8) {
    const std::string twelve = "abcdefghijkl";
    std::string emoji;
    // Four bytes each, so twelve of them make 48 bytes: the limit counts code points, and one more
    // "a" makes thirteen.
    for (int i = 0; i < 12; ++i) emoji += "\xF0\x9F\x98\x80";
    // The refused names hold control characters (C2 85 is U+0085), a byte that never occurs in
    // UTF-8, an overlong form (C0 AF), a surrogate (ED A0 80), a value above U+10FFFF (F4 90 80
    // 80) and a sequence cut short. The name with a NUL is built with its length, as the literal
    // alone would end at that byte.
    const std::pair<std::string, bool> cases[] = {
        {"Zo\xC3\xAB", true},          {twelve, true},           {twelve + "m", false},
        {emoji, true},                 {emoji + "a", false},     {"", false},
        {"a b&c=d?e'", true},          {"a\nb", false},          {"tab\t", false},
        {std::string("a\0b", 3), false}, {"del\x7F", false},     {"nel\xC2\x85", false},
        {"\xFF", false},               {"\xC0\xAF", false},      {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},   {"cut\xC3", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(ranking::isValidName(name), valid) << name;
    EXPECT_EQ(ranking::codePointCount("Zo\xC3\xAB"), 3u);
    // Broken UTF-8 has no count, not even a partial one.
    EXPECT_EQ(ranking::codePointCount("\xC3"), std::nullopt);
}

TEST(RankingProtocol, FiguresAreWholeNumbersUpToTenToTheFifteenth) {
    EXPECT_EQ(ranking::parseFigure("0"), 0);
    EXPECT_EQ(ranking::parseFigure("350"), 350);
    EXPECT_EQ(ranking::parseFigure("1000000000000000"), ranking::maxFigure);
    // The sixteen-digit figure is one above the maximum; the run of nines overflows 64 bits and
    // must be refused, not wrapped into range.
    for (const char* bad : {"", "-1", "+5", "1.0", "1e3", "12a", " 1", "1000000000000001",
                            "99999999999999999999999"}) {
        EXPECT_EQ(ranking::parseFigure(bad), std::nullopt) << bad;
    }
}

TEST(RankingProtocol, RankingListsAreReadFromAnArrayOrTheDefaultMember) {
    const ranking::RankingRow first{"1", "Zo\xC3\xAB", "350", "12", "3"};
    const ranking::RankingRow second{"2", "x", "0.5", "7", "9"};
    // Cells may be JSON numbers or strings and come out as text, 350.0 as "350". The second row
    // shows that the order of members is free and that unknown ones are ignored.
    const std::string rows =
        R"([{"rang":1,"name":"Zoë","stars":350.0,"clicks":"12","fishes":3},)"
        R"({"fishes":9,"clicks":7,"stars":0.5,"name":"x","rang":"2","extra":null}])";
    const std::vector<ranking::RankingRow> expected{first, second};
    EXPECT_EQ(ranking::parseRankingList(rows), expected);
    EXPECT_EQ(ranking::parseRankingList(R"({"other":1,"default":)" + rows + "}"), expected);
    // An empty array is a valid list without rows, not a failure.
    EXPECT_EQ(ranking::parseRankingList("[]"), std::vector<ranking::RankingRow>{});
    // Among the refused lists are a row without "fishes", a cell that is null or a boolean, and
    // text after the closing bracket.
    for (const char* bad : {"", "not json", "OK", "5", "{}", R"({"default":5})", "[1]", "[[]]",
                            R"([{"rang":1,"name":"a","stars":1,"clicks":1}])",
                            R"([{"rang":1,"name":null,"stars":1,"clicks":1,"fishes":1}])",
                            R"([{"rang":1,"name":"a","stars":true,"clicks":1,"fishes":1}])",
                            R"([{"rang":1,"name":"a","stars":1,"clicks":1,"fishes":1}] trailing)"}) {
        EXPECT_EQ(ranking::parseRankingList(bad), std::nullopt) << bad;
    }
}

TEST(RankingProtocol, WrittenListsReadBackCellForCell) {
    // Both entries carry rank 1, which is written as given. The quotes and the backslash need JSON
    // escapes, and the largest figure must come back in plain digits without an exponent.
    const std::vector<ranking::RankingEntry> entries{{1, "\"quoted\" \\ '; DROP TABLE", 1'000'000'000'000'000, 2, 3},
                                                     {1, "Zo\xC3\xAB", 1'000'000'000'000'000, 0, 0}};
    const std::vector<ranking::RankingRow> expected{
        {"1", "\"quoted\" \\ '; DROP TABLE", "1000000000000000", "2", "3"},
        {"1", "Zo\xC3\xAB", "1000000000000000", "0", "0"}};
    EXPECT_EQ(ranking::parseRankingList(ranking::writeRankingList(entries)), expected);
    EXPECT_EQ(ranking::writeRankingList({}), "[]");
}

}  // namespace

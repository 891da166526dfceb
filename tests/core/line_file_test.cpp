// Line files: number text forms, reading numbers back, splitting text into lines.
#include "core/line_file.h"
#include "platform/file_storage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using starreef::LineReader;
using starreef::numberText;
using starreef::parseNumber;

// Fixes how numbers and texts pass through line files. numberText writes a plain decimal that
// parseNumber reads back as the same double, and parseNumber also turns damaged lines into a
// finite number. splitLines decides what counts as a line, and LineReader hands lines out in
// order, with harmless defaults once they run out.
TEST(LineFileNumbers, TextFormRoundTrips) {
    const std::pair<double, std::string> cases[] = {
        {350, "350"}, {-4, "-4"}, {0.5, "0.5"}, {1180.25, "1180.25"}, {0, "0"}, {-0.0, "0"}, {1e15, "1000000000000000"},
        {9e15, "9000000000000000"}, {1e20, "100000000000000000000"}, {-2.5e16, "-25000000000000000"},
        {1.5e-5, "0.000015"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(numberText(value), text);
        // -0.0 is written as 0 and still passes, because the two zeros compare equal.
        EXPECT_EQ(parseNumber(numberText(value)), value);
    }
    // Values without a short decimal form still read back exactly.
    for (double v : {0.1 + 0.2, 1.0 / 3.0, -2.0 / 7.0, 1e20, 123456.789e-10, 5e-324, 1.7e308, -1.7e308}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(parseNumber(numberText(v)), v);
        // An e or E would mean exponent form, so even 1.7e308 must be written out in full digits.
        // A line break would shift every value after it in the file.
        EXPECT_EQ(numberText(v).find_first_of("\neE"), std::string::npos) << numberText(v);
    }
}

TEST(LineFileNumbers, NonFiniteValuesAreWrittenAsZero) {
    // nan or inf as text would be read back as 0 anyway, as the next test shows, so file and
    // loaded value agree.
    EXPECT_EQ(numberText(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(numberText(std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(numberText(-std::numeric_limits<double>::infinity()), "0");
}

TEST(LineFileNumbers, ParseTakesTheLeadingNumber) {
    // Reading stops at the first character that does not fit: 0x1A gives its leading 0, not 26.
    // 1e999 overflows and gives 0 rather than infinity. The NUL case passes its length, since the
    // string would otherwise end before its first character.
    const std::pair<std::string, double> cases[] = {
        {"42", 42},         {"12abc", 12},   {"-3.5x", -3.5}, {"  7", 7},     {"+4", 4},
        {".5", 0.5},        {"1e300", 1e300}, {"2.5e2 stars", 250},
        {"", 0},            {"abc", 0},      {"-", 0},        {"--5", 0},     {".", 0},
        {"nan", 0},         {"NaN", 0},      {"inf", 0},      {"-inf", 0},    {"infinity", 0},
        {"1e999", 0},       {"0x1A", 0},     {"\xFF\xFE", 0}, {std::string("\0 5", 3), 0},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE("line: " + line);
        double got = parseNumber(line);
        EXPECT_TRUE(std::isfinite(got));
        EXPECT_EQ(got, expected);
    }
}

TEST(LineFileSplit, LineBreaksAndEnds) {
    using Lines = std::vector<std::string>;
    // A break ends a line rather than separating two, so a lone break is one empty line while
    // empty text has no lines at all.
    const std::pair<std::string, Lines> cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},             // no final line break: the last line still counts
        {"a\r\nb\r\n", {"a", "b"}},       // CRLF is one break
        {"a\r\nb", {"a", "b"}},
        {"a\n\n", {"a", ""}},             // a trailing empty line counts
        {"\n", {""}},
        {"", {}},
        {"x\n\ny\n", {"x", "", "y"}},
        {"J\xC3\xBCrgen\n", {"J\xC3\xBCrgen"}},
    };
    for (const auto& [text, lines] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(platform::splitLines(text), lines);
    }
}

TEST(LineFileReader, ReadsPastTheEndAsEmpty) {
    LineReader r({"7", "text"});
    EXPECT_EQ(r.left(), 2u);
    // number and text each use up one line, so callers must read fields in file order.
    EXPECT_EQ(r.number(), 7);
    EXPECT_EQ(r.text(), "text");
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.left(), 0u);
    // Reading on after the end leaves the reader at its end, so a loader can run through a file
    // cut short without checking before each field.
    EXPECT_EQ(r.text(), "");
    EXPECT_EQ(r.number(), 0);
    EXPECT_TRUE(r.atEnd());
}

}  // namespace

// UTF-8 checked one way for every caller: malformed bytes each become one U+FFFD, code points decode once.
#include "encoding/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using encoding::validUtf8;

const std::string bad = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8, ValidTextStaysAndEachMalformedByteBecomesOneReplacement) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Tester_42", "Tester_42"},
        {"Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x90\x9F", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x90\x9F"},  // ë, €, a fish
        {"a\x80z", "a" + bad + "z"},                                 // a lone continuation byte
        {"a\xC3", "a" + bad},                                         // cut short at the end
        {"\xC0\x80", bad + bad},                                      // overlong form of NUL
        {"\xE0\x80\xAF", bad + bad + bad},                            // overlong form
        {"\xED\xA0\x80", bad + bad + bad},                            // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},                  // past U+10FFFF
        {"\xFF\xFEok", bad + bad + "ok"},
        {"\xE2\x82" "A", bad + bad + "A"},                            // a sequence broken by a plain byte
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(validUtf8(c.in), c.out);
        EXPECT_EQ(validUtf8(c.out), c.out);
    }
}

TEST(Utf8, CodePointsAndSequenceLengths) {
    const std::string text = "a\xC3\xAB\xE2\x82\xAC\xF0\x9F\x90\x9F\x7F";  // a, ë, €, a fish, DEL
    const long expected[] = {0x61, 0xEB, 0x20AC, 0x1F41F, 0x7F};
    std::size_t i = 0;
    for (long cp : expected) {
        SCOPED_TRACE(cp);
        const std::size_t at = i;
        const std::size_t length = encoding::sequenceLength(text, i);
        ASSERT_EQ(encoding::nextCodePoint(text, i), cp);
        EXPECT_EQ(i - at, length);
    }
    EXPECT_EQ(i, text.size());
    // The extremes that are still allowed, and the first values past each of them.
    const std::pair<std::string, long> edges[] = {
        {"\xC2\x80", 0x80},        {"\xDF\xBF", 0x7FF},          {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF}, {"\xEE\x80\x80", 0xE000},    {"\xF0\x90\x80\x80", 0x10000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF}, {"\xC1\xBF", -1},       {"\xE0\x9F\xBF", -1},
        {"\xED\xBF\xBF", -1},     {"\xF0\x8F\xBF\xBF", -1},   {"\xF5\x80\x80\x80", -1},
        {"\xF0\x9F\x90", -1},     {"\xBF", -1},
    };
    for (const auto& [bytes, cp] : edges) {
        SCOPED_TRACE(bytes);
        std::size_t at = 0;
        EXPECT_EQ(encoding::nextCodePoint(bytes, at), cp);
        EXPECT_EQ(at, cp < 0 ? 0 : bytes.size());
        EXPECT_EQ(encoding::sequenceLength(bytes, 0), cp < 0 ? 0 : bytes.size());
    }
}

}  // namespace

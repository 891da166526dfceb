#include "platform/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(SdlTextLayout, SanitizeKeepsGoodUtf8AndReplacesBadBytes) {
    const std::string bad = "\xEF\xBF\xBD";
    const struct {
        std::string in, out;
    } cases[] = {
        {"Star Reef", "Star Reef"},
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x98\x85 \xF0\x9F\x90\xA0", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x98\x85 \xF0\x9F\x90\xA0"},
        {"a\x80" "b", "a" + bad + "b"},                     // stray continuation byte
        {"ab\xC3", "ab" + bad},                              // cut off at the end
        {"\xC0\x80", bad + bad},                             // overlong form
        {"\xED\xA0\x80", bad + bad + bad},                   // surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},         // beyond U+10FFFF
        {"\xFF\xFEok", bad + bad + "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::sanitizeUtf8(c.in), c.out) << c.in;
}

TEST(SdlTextLayout, PopLastCharacterRemovesWholeCharacters) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"abc", "ab"},
        {"a\xC3\xA9", "a"},
        {"a\xF0\x9F\x90\xA0", "a"},
        {"ab\xC3", "ab"},   // a stray lead byte goes alone
        {"a\xA9", "a"},     // so does a stray continuation byte
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        text::popLastCharacter(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(SdlTextLayout, LinesBreakAtNewlinesAndWrapAtSpaces) {
    // Every byte 10 wide.
    const auto width = [](const std::string& s) { return 10.0 * static_cast<double>(s.size()); };
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        double wrap;
        Lines lines;
    } cases[] = {
        {"", -1, {}},
        {"one two three", -1, {"one two three"}},
        {"one two three", 130, {"one two three"}},
        {"one two three", 129, {"one two", "three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"a extraordinarily b", 50, {"a", "extraordinarily", "b"}},  // a long word keeps its own line
        {"a\nb", -1, {"a", "b"}},
        {"a\r\nb\n", -1, {"a", "b", ""}},
        {"one two\nthree four", 70, {"one two", "three", "four"}},
        {"one  two", 40, {"one", "two"}},  // spaces where a line breaks disappear
        {"  lead", 1000, {"  lead"}},      // a line that fits stays as it is
    };
    for (const auto& c : cases) EXPECT_EQ(text::layoutLines(c.text, c.wrap, width), c.lines) << c.text << " @" << c.wrap;
}

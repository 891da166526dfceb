// Text read from files is repaired to valid UTF-8 before anything shows, dumps or sends it.
#include "encoding/utf8.h"
#include "support/returning_player.h"

#include <gtest/gtest.h>

#include <fstream>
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

TEST(Utf8, ANameWithBrokenBytesIsRepairedOnLoadAndTheDumpWorks) {
    starreef::testing::AquariumLayout aquarium;
    aquarium.fish.push_back({});
    starreef::testing::ReturningPlayer player({aquarium});
    auto lines = player.t.file("user.txt");
    lines[0] = "Bad\xFF\xC3Name";
    std::ofstream out(player.t.storageDir + "/user.txt", std::ios::binary);
    for (const auto& l : lines) out << l << "\n";
    out.close();
    auto r = starreef::testing::runScript({"tap-kind o_start", "frames 1", "dump"}, player.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0]["state"]["Name"], "Bad" + bad + bad + "Name");
}

}  // namespace

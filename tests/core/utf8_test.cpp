// Text read from files is repaired to valid UTF-8 before anything shows, dumps or sends it.
#include "support/returning_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

const std::string bad = "\xEF\xBF\xBD";  // U+FFFD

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

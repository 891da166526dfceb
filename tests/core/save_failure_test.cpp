// A game that cannot save says so once, naming the folder and the reason; a new player that cannot be saved
// is no player: the game stays on the title, without counting a new player.
#include "core/save_test_helpers.h"

#include "support/script_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SaveFailure, AFolderThatCannotBeMadeIsNamedOnceAndNoPlayerIsMade) {
    const std::string dir = starreef::testing::makeTempDir();
    starreef::testing::writeBytes(dir + "/file", "x");
    for (const std::string& folder : {dir + "/file", dir + "/file/inner"}) {
        SCOPED_TRACE(folder);
        starreef::testing::ScriptOptions options;
        options.storageDir = folder;
        const auto result = starreef::testing::runScript(
            {"frames 2", "tap-kind o_start", "frames 30", "dump", "tap-kind o_start", "frames 5", "dump"}, options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        ASSERT_EQ(result.dumps.size(), 2u);
        // The new player never reached the disk: back on the title, where the next play tries again.
        EXPECT_EQ(result.dumps[0]["scene"], "rm_init");
        const auto& messages = result.dumps[0]["messages"];
        ASSERT_EQ(messages.size(), 1u);
        const std::string text = messages[0];
        EXPECT_NE(text.find("cannot save"), std::string::npos) << text;
        EXPECT_NE(text.find("Folder: " + folder + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Reason: Not a directory"), std::string::npos) << text;
        // The second try fails the same way: nothing new to say until a save has worked.
        EXPECT_EQ(result.dumps[1]["scene"], "rm_init");
        EXPECT_TRUE(result.dumps[1]["state"]["Name"].is_null()) << "no player is held after the restart";
        for (const auto& d : result.dumps) EXPECT_TRUE(d["analytics"]["events"].empty());
        EXPECT_TRUE(result.dumps[1]["messages"].empty());
        EXPECT_EQ(starreef::testing::readBytes(dir + "/file"), "x");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

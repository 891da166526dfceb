// A game that cannot save says so once, naming the folder and the reason, and a new player plays on.
#include "core/save_test_helpers.h"

#include "support/script_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SaveFailure, AFolderThatCannotBeMadeIsNamedOnceAndTheNewPlayerPlaysOn) {
    const std::string dir = starreef::testing::makeTempDir();
    starreef::testing::writeBytes(dir + "/file", "x");
    for (const std::string& folder : {dir + "/file", dir + "/file/inner"}) {
        SCOPED_TRACE(folder);
        starreef::testing::ScriptOptions options;
        options.storageDir = folder;
        const auto result = starreef::testing::runScript(
            {"frames 2", "tap-kind o_start", "frames 30", "dump", "tap-kind o_fish", "frames 5", "dump"}, options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        ASSERT_EQ(result.dumps.size(), 2u);
        EXPECT_EQ(result.dumps[0]["scene"], "rm_game");
        const auto& messages = result.dumps[0]["messages"];
        ASSERT_EQ(messages.size(), 1u);
        const std::string text = messages[0];
        EXPECT_NE(text.find("cannot save"), std::string::npos) << text;
        EXPECT_NE(text.find("Folder: " + folder + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Reason: Not a directory"), std::string::npos) << text;
        // The collection's save fails too: nothing new to say until a save has worked.
        EXPECT_EQ(result.dumps[1]["state"]["realPoints"], 355);
        EXPECT_TRUE(result.dumps[1]["messages"].empty());
        EXPECT_EQ(starreef::testing::readBytes(dir + "/file"), "x");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

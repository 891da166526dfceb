// The game pointed at a ranking address over plain HTTP that is not this machine: nothing leaves the game, a
// line on standard error says why, and the ranking behaves as when no answer comes.
#include "support/returning_player.h"
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using nlohmann::json;

bool hasKind(const json& dump, const std::string& kind) {
    return std::any_of(dump["entities"].begin(), dump["entities"].end(),
                       [&](const json& e) { return e["kind"] == kind; });
}

}  // namespace

TEST(RankingChannel, APlainAddressElsewhereGetsNoRequestAndTheRankingStaysEmpty) {
    starreef::testing::ReturningPlayer player({starreef::testing::AquariumLayout{{{"sp_fish_1", 5, 1, 0}}, {}}});
    // 127.1 reaches this machine, but only the usual spellings are taken for it: should the game ever
    // send this request, it would still stay on this machine.
    player.options.rankingUrl = "http://127.1:9/";
    ::testing::internal::CaptureStderr();
    auto r = starreef::testing::runScript(
        {"tap-kind o_start", "frames 3", "tap-kind o_showButtons", "frames 20", "tap-kind o_highscores",
         "wait-http", "dump", "tap-kind o_popupClose", "frames 2", "tap-kind o_name", "frames 2", "text Nemo",
         "wait-http", "dump"},
        player.options);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u);

    const json& ranking = r.dumps[0];
    EXPECT_TRUE(ranking["http"].empty());  // the upload never reached the client
    EXPECT_EQ(ranking["state"]["dialogType"], "Score");
    EXPECT_TRUE(ranking["state"]["json"].empty());  // no table, as when a transfer fails
    EXPECT_FALSE(hasKind(ranking, "o_loadData"));
    EXPECT_FALSE(std::filesystem::exists(player.options.storageDir + "/mv_ranking_stars_0.txt"));

    const json& renamed = r.dumps[1];
    EXPECT_TRUE(renamed["http"].empty());
    EXPECT_NE(renamed["state"]["Name"], "Nemo");
    EXPECT_FALSE(hasKind(renamed, "o_popup"));  // no "name taken": nothing refused the name
    EXPECT_TRUE(renamed["messages"].empty());

    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;  // the upload and the name change
    EXPECT_NE(log.find("127.1"), std::string::npos) << log;
}

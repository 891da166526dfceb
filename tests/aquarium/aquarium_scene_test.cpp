// The aquarium scene played through the headless driver, as a player would.
#include "support/returning_player.h"
#include "support/script_run.h"
#include "support/test_game.h"

#include "platform/file_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using nlohmann::json;
using starreef::testing::runScript;
using starreef::testing::ScriptOptions;

// A returning player with `aquariums` aquariums, each with `fishPerAquarium` fish (every second one waiting,
// or all waiting `nextStar` seconds when it is given) and `decorations` decorations.
struct Player : starreef::testing::ReturningPlayer {
    // The base class needs the finished layout in its constructor, which is why layout() is
    // static: no Player exists yet when it runs.
    explicit Player(int aquariums, int fishPerAquarium = 1, double nextStar = 0, int decorations = 0)
        : ReturningPlayer(layout(aquariums, fishPerAquarium, nextStar, decorations)) {}

    static std::vector<starreef::testing::AquariumLayout> layout(int aquariums, int fishPerAquarium, double nextStar,
                                                                int decorations) {
        std::vector<starreef::testing::AquariumLayout> all(static_cast<std::size_t>(aquariums));
        for (auto& a : all) {
            for (int f = 0; f < fishPerAquarium; ++f) {
                // Fish 0 is ready unless nextStar is given, so a plain "tap-kind o_fish" finds a
                // fish that pays.
                bool waiting = nextStar > 0 || f % 2;
                // The numbers run 1, 4, 7 and so on, stay within 1 to 28 and do not repeat before
                // the 29th fish. A waiting fish has at least 42 seconds left: nextStar 0 gives 42,
                // 50 gives 50. A ready one has 0.
                a.fish.push_back({"sp_fish_" + std::to_string(f * 3 % 28 + 1), 5, 60, waiting ? std::max(nextStar, 42.0) : 0});
            }
            // Spreads the decorations over the floor: x goes 220, 860, 1500, then wraps to 440 and
            // stays below 1920, while y grows by 31 each time. The kinds alternate, beginning with
            // "time", and the pictures repeat after ten.
            for (int d = 0; d < decorations; ++d)
                a.decorations.push_back({"sp_deco_" + std::to_string(d * 3 % 30 + 1), d % 2 ? "points" : "time", 2,
                                         220.0 + (d * 640) % 1700, 1180.0 + 31 * d});
        }
        return all;
    }
};

// Returns copies in the order of the dump. The result is empty when there is no such entity, so a
// test may index it only where one must exist.
std::vector<json> ofKind(const json& dump, const std::string& kind) {
    std::vector<json> out;
    for (const auto& e : dump["entities"])
        if (e["kind"] == kind) out.push_back(e);
    return out;
}

TEST(AquariumScene, SetUpBuildsEveryEntityFromTheState) {
    Player p(2, 3);
    auto r = runScript({"tap-kind o_start", "frames 2", "dump"}, p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& d = r.dumps[0];
    EXPECT_EQ(d["scene"], "rm_game");
    // Both aquariums hold three fish, so 3 and not 6 shows that only the current one is built.
    EXPECT_EQ(ofKind(d, "o_fish").size(), 3u);
    EXPECT_EQ(ofKind(d, "o_bubble").size(), 30u);
    EXPECT_EQ(ofKind(d, "o_changeAqua").size(), 1u);
    // The player stands in the first of two aquariums: there is one to the right and none to the
    // left.
    EXPECT_EQ(ofKind(d, "o_arrowRight").size(), 1u);
    EXPECT_EQ(ofKind(d, "o_arrowLeft").size(), 0u);
    EXPECT_EQ(ofKind(d, "o_points").size(), 1u);
    EXPECT_EQ(ofKind(d, "o_arrow_info").size(), 0u);  // three fish: no hint
    bool ambient = false;
    for (const auto& s : d["sounds"]) ambient |= s["name"] == "s_blubber" && s["loop"] == true && s["priority"] == 1;
    EXPECT_TRUE(ambient);
}

TEST(AquariumScene, TappingAReadyFishPaysItAndTheCounterClimbs) {
    Player p(1);
    auto r = runScript({"tap-kind o_start", "frames 2", "tap-kind o_fish", "dump", "frames 240", "dump"},
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& after = r.dumps[0];
    // The fish's 5 stars on top of the 1000 the player starts with.
    EXPECT_EQ(after["state"]["Points"], 1005);
    EXPECT_EQ(after["state"]["realPoints"], 1005);
    EXPECT_EQ(after["state"]["fishStars"], json::array({0}));
    EXPECT_EQ(ofKind(after, "o_click_feedback").size(), 6u);
    EXPECT_EQ(ofKind(after, "o_click_effect").size(), 101u);
    // The total is paid at once, but the counter on the screen follows it. Right after the tap it
    // is still below 1005, and 240 frames, or 4 seconds, later it has caught up.
    EXPECT_LT(ofKind(after, "o_points")[0]["fields"]["last_point"].get<double>(), 1005);
    const json& later = r.dumps[1];
    EXPECT_EQ(ofKind(later, "o_points")[0]["fields"]["last_point"], 1005);
    EXPECT_EQ(ofKind(later, "o_click_feedback").size(), 0u);  // every star reached the counter
    // Read from the save folder after the run, so it shows that the tap was saved and not only
    // counted in memory.
    auto aqua = p.t.file("aqua0.txt");
    EXPECT_EQ(aqua[14], "1");  // fishClicked of the first fish
}

TEST(AquariumScene, AfterTheCoolDownTheFishIsReadyAgain) {
    Player p(1);
    // The countdown runs 60/50 faster than the clock: a 60 s cool-down takes 50 s of frames.
    auto r = runScript({"tap-kind o_start", "frames 2", "tap-kind o_fish", "frames 100", "dump",
                        "frames 3000", "dump"},
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A countdown text is shown while the fish waits; after 100 frames, under 2 seconds, it must
    // still be there.
    EXPECT_NE(ofKind(r.dumps[0], "o_fish")[0]["fields"]["currentTimer"], "");
    // 3000 frames are 50 seconds, and 50 * 60/50 = 60 seconds of countdown, the whole wait. The
    // 100 frames before them are the margin.
    EXPECT_EQ(r.dumps[1]["state"]["fishStars"], json::array({1}));
}

TEST(AquariumScene, CatchingAFallingStarPaysOneStar) {
    Player p(1);
    // The 300 frames give a star time to appear. If none has, tap-kind stops the script with
    // status 2 and the exit code check fails.
    auto r = runScript({"tap-kind o_start", "frames 300", "tap-kind o_fallingStar", "dump"}, p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["state"]["Points"], 1001);
    EXPECT_EQ(r.dumps[0]["state"]["questAction"], "falling");
}

TEST(AquariumScene, SwipesAndArrowsMoveBetweenOwnedAquariums) {
    Player p(2, 2);
    // Dragging from x 1500 to 900 moves one aquarium to the right. The same drag is made twice,
    // the second time with no further aquarium to go to.
    auto r = runScript({"tap-kind o_start", "frames 2", "drag 1500 800 900 800 10", "frames 2", "dump",
                        "drag 1500 800 900 800 10", "frames 2", "dump", "tap-kind o_arrowLeft", "frames 2", "dump",
                        "tap-kind o_arrowRight", "frames 2", "dump"},
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["state"]["curAqua"], 1);
    EXPECT_EQ(ofKind(r.dumps[0], "o_arrowLeft").size(), 1u);
    EXPECT_EQ(r.dumps[1]["state"]["curAqua"], 1);  // the last owned aquarium: nothing further
    EXPECT_EQ(r.dumps[2]["state"]["curAqua"], 0);
    EXPECT_EQ(r.dumps[3]["state"]["curAqua"], 1);
    // The save has to name the aquarium the last arrow led to, the same 1 as curAqua in the last
    // dump.
    EXPECT_EQ(p.t.file("user.txt")[11], "1");
}

TEST(AquariumScene, ArrowAtTheLastAquariumSaysToBuyOne) {
    Player p(1);
    p.options.storageDir = p.t.storageDir;
    auto r = runScript({"tap-kind o_start", "frames 2", "dump"}, p.options);
    ASSERT_EQ(r.exitCode, 0);
    // With a single aquarium owned there is nowhere to go, so the arrow is missing.
    EXPECT_EQ(ofKind(r.dumps[0], "o_arrowRight").size(), 0u);
    EXPECT_EQ(ofKind(r.dumps[0], "o_arrow_info").size(), 1u);  // first aquarium, one fish: the hint
}

TEST(AquariumScene, PauseAndContinueAfterAClockJumpCountsTheTimeAway) {
    Player p(1, 1, 50);
    auto r = runScript({"tap-kind o_start", "frames 2", "pause", "frames 2", "clock +3600", "tap-kind o_pause",
                        "frames 2", "dump"},
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["scene"], "rm_game");
    // The fish had 50 seconds to wait and the script runs only a few frames, so its star can only
    // come from the 3600 seconds the clock jumped during the pause.
    EXPECT_EQ(r.dumps[0]["state"]["fishStars"], json::array({1}));
}

TEST(AquariumScene, FullAquariumIsDrawnByTheRealRenderer) {
    Player p(3, 10, 0, 10);
    std::string png = starreef::testing::makeTempDir() + "/full.png";
    // Fish 0 is ready, so the picture is taken 8 frames after a payout, with a full aquarium on
    // the screen.
    auto r = runScript({"tap-kind o_start", "frames 200", "tap-kind o_fish 0", "frames 8", "screenshot " + png,
                        "dump"},
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ofKind(r.dumps[0], "o_deco").size(), 10u);
    EXPECT_EQ(ofKind(r.dumps[0], "o_fish").size(), 10u);
    auto bytes = platform::readFile(png);
    ASSERT_TRUE(bytes && bytes->size() > 100000) << png;  // a real picture, not a blank canvas
    // Set the variable to an existing folder to keep the picture for a look; a later run
    // overwrites it. copy_file throws when the folder is missing, which fails the test.
    if (const char* keep = std::getenv("STARREEF_KEEP_SCREENSHOTS")) std::filesystem::copy_file(png, std::string(keep) + "/full.png", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

namespace {

// A slow fish keeps its progress whatever reloads its aquarium: collecting a fast fish saves the aquarium, and a
// pause, the shop or a swipe there and back reload it.
TEST(AquariumScene, ASlowFishKeepsItsWaitThroughPauseShopAndSwipe) {
    std::vector<starreef::testing::AquariumLayout> aquariums(2);
    aquariums[0].fish.push_back({"sp_fish_1", 5, 60, 0});      // ready
    aquariums[0].fish.push_back({"sp_fish_20", 50, 600, 298});  // 298 s of 600 left
    aquariums[1].fish.push_back({"sp_fish_2", 5, 60, 0});
    starreef::testing::ReturningPlayer p(aquariums);
    // The first tap collects the fast fish and so saves the aquarium with the slow one in
    // mid-wait. Then come the three reloads, with a dump after each: pause and continue, shop and
    // close, swipe away and back.
    auto r = runScript({"tap-kind o_start", "frames 2", "tap-kind o_fish 0", "frames 2", "pause", "frames 2",
                        "tap-kind o_pause", "frames 2", "dump", "tap-kind o_shop", "frames 5", "tap-kind o_shopClose",
                        "frames 2", "dump", "drag 1500 800 900 800 10", "frames 2", "drag 500 800 1100 800 10",
                        "frames 2", "dump"},
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    const char* steps[] = {"pause", "shop", "swipe"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(steps[i]);
        const json& d = r.dumps[i];
        // The swipe has to end where it began, as the other aquarium has one fish and no entry 1
        // to read below.
        EXPECT_EQ(d["state"]["curAqua"], 0);
        ASSERT_EQ(d["state"]["fishNextStar"].size(), 2u);
        // At most the few seconds the script took have passed (frames run at 60 a second).
        const double left = d["state"]["fishNextStar"][1].get<double>();
        // The upper bound catches a wait that starts over at 600 or grows on a reload.
        EXPECT_LE(left, 298);
        // The lower bound catches time taken off more than once. It allows the seconds the frames
        // took and 2 more: at frame 120 the wait may be no less than 298 - 2 - 2 = 294.
        EXPECT_GE(left, 298 - d["frame"].get<double>() / 60 - 2);
        EXPECT_EQ(d["state"]["fishStars"][1], 0);
    }
}

}  // namespace

// The title scene and the start-up, played through the headless driver.
#include "support/returning_player.h"
#include "support/script_run.h"
#include "support/test_game.h"

#include "platform/file_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;
using starreef::testing::runScript;
using starreef::testing::ScriptOptions;

// Keeps the order of the dump, so a comparison checks the order of the entities as well as which
// ones exist.
std::vector<std::string> kinds(const json& dump) {
    std::vector<std::string> out;
    for (const auto& e : dump["entities"]) out.push_back(e["kind"]);
    return out;
}

// A file that cannot be read counts as 0 lines, so an expected count above 0 also shows that the
// file was written.
std::size_t lineCount(const std::string& path) {
    auto text = platform::readFile(path);
    return text ? platform::splitLines(*text).size() : 0;
}

// The first dump shows the title scene before anything is tapped, the second the aquarium after
// the start button. The player has no name in the first one: the guest name and the "User
// generated" event come with the start.
TEST(StartUp, FirstRunInTheDeviceLanguageMakesEveryFileAndArrivesInTheAquarium) {
    ScriptOptions o;
    o.language = "de";
    auto r = runScript({"frames 1", "dump", "tap-kind o_start", "frames 1", "dump"}, o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& title = r.dumps[0];
    EXPECT_EQ(title["scene"], "rm_init");
    EXPECT_EQ(kinds(title), (std::vector<std::string>{"o_mouse_controll", "o_start", "o_agb", "o_privacy",
                                                      "o_imprint", "o_title"}));
    EXPECT_EQ(title["state"]["language"], "de");
    EXPECT_EQ(title["state"]["t_lang"]["agb"], "AGB");
    EXPECT_TRUE(title["state"]["Name"].is_null());
    EXPECT_EQ(title["analytics"]["start"]["key"], "H5VC8JX2QN7MEW4RZK6T");

    const json& game = r.dumps[1];
    EXPECT_EQ(game["scene"], "rm_game");
    const json& s = game["state"];
    EXPECT_EQ(s["Points"], 350);
    EXPECT_EQ(s["realPoints"], 350);
    EXPECT_EQ(s["Aquas"], 1);
    EXPECT_EQ(s["Mode"], "normal");
    EXPECT_EQ(s["shopCategory"], "fish");
    EXPECT_EQ(s["fishName"], json::array({"sp_fish_1"}));
    EXPECT_EQ(s["bgCollection"], json::array({0, 0}));
    EXPECT_EQ(s["shopSprite"][0], "sp_fish_1");
    // Searching backwards from position 0 can only match at the very beginning, so this tests the
    // prefix. The rest of the generated name is left open.
    EXPECT_EQ(s["Name"].get<std::string>().rfind("Gast_", 0), 0u);
    EXPECT_TRUE(s["quest"].contains("mode"));
    EXPECT_EQ(game["analytics"]["events"], json::array({"System: User generated"}));
    EXPECT_EQ(lineCount(o.storageDir + "/user.txt"), 19u);
    EXPECT_EQ(lineCount(o.storageDir + "/aqua0.txt"), 6u + 22u);
    EXPECT_EQ(lineCount(o.storageDir + "/bgs.txt"), 4u);
    EXPECT_EQ(lineCount(o.storageDir + "/mv_quest.txt"), 8u);
}

// Both runs use the same options object and so the same storage folder; the second run finds the
// files the first one left.
TEST(StartUp, ReturningPlayerKeepsTheStoredLanguageAndIsNotCountedAsNew) {
    ScriptOptions o;
    o.language = "de";
    ASSERT_EQ(runScript({"tap-kind o_start", "frames 1"}, o).exitCode, 0);
    auto before = platform::readFile(o.storageDir + "/user.txt");
    o.language = "en";  // the device changed its language; the player's choice stays
    auto r = runScript({"frames 1", "dump", "tap-kind o_start", "frames 1", "dump"}, o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["state"]["language"], "de");
    EXPECT_EQ(r.dumps[1]["scene"], "rm_game");
    EXPECT_EQ(r.dumps[1]["state"]["language"], "de");
    EXPECT_EQ(r.dumps[1]["state"]["open"], 1);
    EXPECT_TRUE(r.dumps[1]["analytics"]["events"].empty());
    EXPECT_EQ(platform::readFile(o.storageDir + "/user.txt"), before);  // nothing changed, nothing written
}

// A new player file has 19 lines. The loop tries one line too few, 18, and one too many, 20, each
// in a storage folder filled by a first run of its own.
TEST(StartUp, PlayerFileOfTheWrongShapeIsMovedAsideAndTheNextPlayStartsAfresh) {
    for (int extra : {-1, +1}) {
        ScriptOptions o;
        ASSERT_EQ(runScript({"tap-kind o_start", "frames 1"}, o).exitCode, 0);
        std::string path = o.storageDir + "/user.txt";
        auto text = platform::readFile(path);
        ASSERT_TRUE(text.has_value());
        auto lines = platform::splitLines(*text);
        if (extra < 0) lines.pop_back();
        else lines.push_back("");
        std::ofstream f(path);
        for (auto& l : lines) f << l << "\n";
        // Closing writes out what the stream still holds; the read below and the next run need the
        // complete file.
        f.close();
        const auto damaged = platform::readFile(path);
        // A fixed clock makes the name of the set-aside file predictable, since it ends in the
        // day.
        o.clock = "2026-03-04T05:06:07";
        // The start button is tapped twice on purpose. The first tap finds the damaged file, moves
        // it aside and stays on the title without creating a player; the second finds no player
        // file and goes through the start as a new player.
        auto r = runScript({"tap-kind o_start", "frames 1", "dump", "tap-kind o_start", "frames 1", "dump"}, o);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.dumps[0]["scene"], "rm_init") << extra;
        EXPECT_TRUE(r.dumps[0]["analytics"]["events"].empty());
        EXPECT_EQ(r.dumps[1]["scene"], "rm_game");
        EXPECT_EQ(r.dumps[1]["analytics"]["events"], json::array({"System: User generated"}));
        EXPECT_EQ(lineCount(path), 19u);
        // The damaged file is kept whole beside the new one.
        EXPECT_EQ(platform::readFile(o.storageDir + "/user.txt.damaged-2026-03-04"), damaged);
    }
}

// The player file stays, so this is still a returning player, and only the two missing files have
// to be made. The new aquarium holds the same single fish as on a first run.
TEST(StartUp, ReturningPlayerWithoutAquariumOrQuestFileGetsNewOnes) {
    ScriptOptions o;
    ASSERT_EQ(runScript({"tap-kind o_start", "frames 1"}, o).exitCode, 0);
    std::filesystem::remove(o.storageDir + "/aqua0.txt");
    std::filesystem::remove(o.storageDir + "/mv_quest.txt");
    auto r = runScript({"tap-kind o_start", "frames 1", "dump"}, o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["state"]["fishName"], json::array({"sp_fish_1"}));
    EXPECT_TRUE(std::filesystem::exists(o.storageDir + "/aqua0.txt"));
    EXPECT_TRUE(std::filesystem::exists(o.storageDir + "/mv_quest.txt"));
}

// The guest name shows that the fallback reaches further than the language code: its prefix is the
// English one, where German gives "Gast_".
TEST(StartUp, DeviceLanguageWithoutAFileFallsBackToEnglishWithoutAMessage) {
    ScriptOptions o;
    o.language = "fr";
    auto r = runScript({"frames 1", "dump", "tap-kind o_start", "frames 1", "dump"}, o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["state"]["language"], "en");
    EXPECT_EQ(r.dumps[1]["state"]["Name"].get<std::string>().rfind("Guest_", 0), 0u);
    EXPECT_TRUE(r.dumps[0]["messages"].empty());
    EXPECT_TRUE(r.dumps[1]["messages"].empty());
}

// The expected addresses are taken from the language table in the same dump, in the order of the
// taps, so the test does not depend on their text. Opening them must leave the player on the title
// scene.
TEST(TitleScene, LegalButtonsOpenTheirAddressesAndTheIosKeyStartsAnalytics) {
    ScriptOptions o;
    o.os = "ios";
    auto r = runScript({"tap-kind o_agb", "tap-kind o_privacy", "tap-kind o_imprint", "dump"}, o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& d = r.dumps[0];
    ASSERT_EQ(d["urls"].size(), 3u);
    EXPECT_EQ(d["urls"], json::array({d["state"]["t_lang"]["lk_agb"], d["state"]["t_lang"]["lk_privacy"],
                                      d["state"]["t_lang"]["lk_imprint"]}));
    EXPECT_EQ(d["urls"][0].get<std::string>().rfind("https://", 0), 0u);
    EXPECT_EQ(d["analytics"]["start"]["key"], "R7KQ2M9XWB4TZ8LPD3NA");
    EXPECT_EQ(d["scene"], "rm_init");
}

// Needs two runs: the first finds out where the button stands, the second moves the pointer to
// that place and then away to a corner.
TEST(TitleScene, PlayButtonLightsUpUnderThePointerAndAPauseIsNotActedOn) {
    ScriptOptions o;
    auto r = runScript({"frames 1", "dump", "pause", "frames 2", "dump"}, o);
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.dumps[1]["scene"], "rm_init");
    // If the dump held no start button this would stay null, and reading its x as a number below
    // would throw and fail the test.
    json start;
    for (const auto& e : r.dumps[0]["entities"])
        if (e["kind"] == "o_start") start = e;
    auto moved = runScript({"move " + std::to_string(start["x"].get<double>()) + " " +
                                std::to_string(start["y"].get<double>()),
                            "frames 1", "dump", "move 5 5", "frames 1", "dump"},
                           o);
    auto frameOf = [](const json& d) {
        for (const auto& e : d["entities"])
            if (e["kind"] == "o_start") return e["frame"].get<double>();
        // The button shows frame 0 or 1, so -1 makes a missing button fail both comparisons.
        return -1.0;
    };
    EXPECT_EQ(frameOf(moved.dumps[0]), 1);
    EXPECT_EQ(frameOf(moved.dumps[1]), 0);
}

// The pause is reported once but three frames follow, so a pause acted on again in a later frame
// would show as a second notification. Tapping o_pause returns to the aquarium and takes the
// notification back.
TEST(WaitScene, PauseInTheAquariumLeadsToTheWaitSceneOnceWithTheNotification) {
    ScriptOptions o;
    auto r = runScript({"tap-kind o_start", "frames 1", "pause", "frames 3", "dump", "tap-kind o_pause",
                        "frames 1", "dump"},
                       o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& wait = r.dumps[0];
    EXPECT_EQ(wait["scene"], "rm_wait");
    ASSERT_EQ(wait["notifications"].size(), 1u);
    EXPECT_EQ(wait["notifications"][0]["title"], "Schnapp dir die Sterne!");
    EXPECT_EQ(wait["notifications"][0]["text"], "Deine Fische sind bereit um dir neue Sterne zu liefern!");
    EXPECT_EQ(wait["notifications"][0]["data"], "all_fishes_ready");
    EXPECT_EQ(r.dumps[1]["scene"], "rm_game");
    EXPECT_TRUE(r.dumps[1]["notifications"].empty());
}

// Repeats the round trip, since notifications that pile up or are left behind would only show
// after several pauses.
TEST(WaitScene, EachPauseLeavesOneNotificationAndContinuingWithdrawsIt) {
    starreef::testing::AquariumLayout aquarium;
    aquarium.fish.push_back({"sp_fish_1", 5, 600, 300});  // waits five minutes
    starreef::testing::ReturningPlayer player({aquarium});
    // A reference to the player's own options, so the player object has to live until the script
    // has run.
    ScriptOptions& o = player.options;
    std::vector<std::string> script{"tap-kind o_start", "frames 1"};
    for (int i = 0; i < 3; ++i)
        for (const char* line : {"pause", "frames 3", "dump", "tap-kind o_pause", "frames 1", "dump"})
            script.push_back(line);
    auto r = runScript(script, o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each round makes two dumps: 2 * i in the wait scene and 2 * i + 1 back in the aquarium.
    // Round 1, for example, is dumps 2 and 3.
    ASSERT_EQ(r.dumps.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.dumps[2 * i]["scene"], "rm_wait") << i;
        EXPECT_EQ(r.dumps[2 * i]["notifications"].size(), 1u) << i;
        EXPECT_EQ(r.dumps[2 * i + 1]["scene"], "rm_game") << i;
        EXPECT_TRUE(r.dumps[2 * i + 1]["notifications"].empty()) << i;
    }
}

TEST(Script, BadLinesExitWithTwoNamingTheLine) {
    struct Case {
        std::string line;
    };
    // Some clock cases hold numbers that can be read, such as 3e11, and must still be refused. A
    // check for digits alone would let them through.
    for (const Case& c : {Case{"jump 3"}, Case{"frames x"}, Case{"tap 10"}, Case{"clock yesterday"},
                          Case{"clock +1e300"}, Case{"clock +-1e300"}, Case{"clock +3e11"},
                          Case{"tap-kind o_nothing"}, Case{"text hello"}}) {
        ScriptOptions o;
        auto r = runScript({"frames 1", c.line}, o);
        EXPECT_EQ(r.exitCode, 2) << c.line;
        EXPECT_NE(r.err.find("script.txt:2:"), std::string::npos) << r.err;
    }
}

TEST(Script, ScreenshotWritesAScenePng) {
    ScriptOptions o;
    std::string png = starreef::testing::makeTempDir() + "/title.png";
    auto r = runScript({"frames 1", "screenshot " + png}, o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Stops here if the file is missing, before its bytes are used. The size limit rules out a
    // file with little more than a header.
    auto bytes = platform::readFile(png);
    ASSERT_TRUE(bytes && bytes->size() > 1000);
    // A PNG file begins with a byte that is not text, followed by these three letters, hence the
    // start at 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
}

}  // namespace

// The side menu, selling, settings and the quest popup played through the headless driver, as a player would.
#include "support/returning_player.h"
#include "support/script_run.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using nlohmann::json;
using starreef::testing::runScript;
using starreef::testing::ScriptOptions;

// A returning player: fish of the given rates in aquarium 0 (all ready), and a running quest.
struct Player : starreef::testing::ReturningPlayer {
    // fishOf is static, so it can be called before the base exists. The points keep the base's
    // default of 1000, from which the sums in the tests start.
    Player(std::vector<double> rates, const std::string& questMode, double questTarget, double reward)
        : ReturningPlayer({fishOf(rates)}, {questMode, questTarget, reward}) {}
    static starreef::testing::AquariumLayout fishOf(const std::vector<double>& rates) {
        starreef::testing::AquariumLayout a;
        // Steps through the art by fives: two fish are sp_fish_1 and sp_fish_6. A next star of 0
        // makes the fish ready.
        for (std::size_t i = 0; i < rates.size(); ++i) a.fish.push_back({"sp_fish_" + std::to_string(i * 5 % 28 + 1), rates[i], 60, 0});
        return a;
    }
};

std::size_t count(const json& dump, const std::string& kind) {
    std::size_t n = 0;
    // The true or false of each comparison is added as 1 or 0, so a kind that does not occur gives
    // 0.
    for (const auto& e : dump["entities"]) n += e["kind"] == kind;
    return n;
}

// Where screenshots go when a developer wants to look at them.
std::string shot(const std::string& name) {
    // With the variable unset, each call puts its picture in a new temporary folder.
    const char* keep = std::getenv("STARREEF_KEEP_SCREENSHOTS");
    return (keep ? std::string(keep) : starreef::testing::makeTempDir()) + "/" + name + ".png";
}

// Sells the second of two fish and then tries the one that is left, choosing sell mode again
// because the sale ended it. The four dumps show sell mode on, the offer, the state just after the
// sale, and the refusal.
TEST(PlayedDialogs, SellModeSellsAFishWithABurstAndRefusesTheLastOne) {
    Player p({5, 30}, "collect", 99, 500);
    auto r = runScript({"tap-kind o_start", "frames 2", "tap-kind o_showButtons", "frames 30", "tap-kind o_sell",
                        "frames 4", "dump", "tap-kind o_fish 1", "frames 2", "screenshot " + shot("sell_offer"),
                        "dump", "tap-kind o_sellButton", "frames 3", "dump", "screenshot " + shot("sale_burst"),
                        "tap-kind o_showButtons", "frames 30", "tap-kind o_sell", "frames 4", "tap-kind o_fish 0", "frames 2",
                        "dump", "screenshot " + shot("cant_sell")},
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["state"]["Mode"], "sell");
    EXPECT_EQ(r.dumps[1]["state"]["dialogType"], "sellFish");
    EXPECT_EQ(count(r.dumps[1], "o_sellButton"), 1u);
    const json& sold = r.dumps[2];
    // 1000 at the start and 30 for the fish, the same number as its rate.
    EXPECT_EQ(sold["state"]["Points"], 1030);
    EXPECT_EQ(sold["state"]["fishCount"], 1);
    EXPECT_EQ(sold["state"]["Mode"], "normal");  // a sale ends sell mode
    EXPECT_EQ(count(sold, "o_click_feedback"), 31u);  // the sale burst: price + 1
    EXPECT_EQ(count(sold, "o_click_effect"), 101u);
    EXPECT_EQ(r.dumps[3]["state"]["dialogType"], "cantSellFish");
    EXPECT_EQ(r.dumps[3]["state"]["fishCount"], 1);
}

// Flag 0 is German and flag 1 English, so the player goes to German and back. The run works in the
// storage folder of p, which is why p.t.file can read afterwards what the game saved.
TEST(PlayedDialogs, SettingsSwitchLanguageAndMusicAndSave) {
    Player p({5}, "collect", 99, 500);
    auto r = runScript({"tap-kind o_start", "frames 2", "tap-kind o_showButtons", "frames 30", "tap-kind o_settings",
                        "frames 2", "screenshot " + shot("settings"), "tap-kind o_language 0", "frames 2", "dump",
                        "screenshot " + shot("settings_de"), "tap-kind o_language 1", "frames 2", "dump",
                        "tap-kind o_playSound", "frames 2", "dump", "tap-kind o_popupClose", "frames 2", "dump"},
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["state"]["language"], "de");
    EXPECT_EQ(r.dumps[0]["state"]["t_lang"]["agb"], "AGB");
    EXPECT_EQ(r.dumps[1]["state"]["language"], "en");
    // The open dialog's texts follow the switch at once.
    const auto fieldOf = [](const json& dump, const std::string& kind, const std::string& field) {
        // The first entity of the kind is used; without one the result is (none), which fails the
        // comparison with a readable text.
        for (const auto& e : dump["entities"])
            if (e["kind"] == kind) return e["fields"][field].get<std::string>();
        return std::string("(none)");
    };
    EXPECT_EQ(fieldOf(r.dumps[0], "o_popup", "header"), "Einstellungen");
    EXPECT_EQ(fieldOf(r.dumps[0], "o_sellButton", "text"), "Name ändern");
    EXPECT_EQ(fieldOf(r.dumps[1], "o_popup", "header"), "Settings");
    EXPECT_EQ(fieldOf(r.dumps[1], "o_sellButton", "text"), "Change name");
    EXPECT_EQ(r.dumps[2]["state"]["playSound"], "off");
    // Counted from 0: the fourteenth line holds the music setting and the sixth the language.
    EXPECT_EQ(p.t.file("user.txt")[13], "off");
    EXPECT_EQ(p.t.file("user.txt")[5], "en");
    EXPECT_EQ(count(r.dumps[3], "o_popup"), 0u);
    EXPECT_EQ(count(r.dumps[3], "o_language"), 0u);
    // Closing leaves the type as it was, so the type cannot tell whether a dialog is open; the
    // entity counts above can.
    EXPECT_EQ(r.dumps[3]["state"]["dialogType"], "settings");
}

// A click quest with target 1 is met by a single tap on the fish. The popup's OK button is an
// o_sellButton too.
TEST(PlayedDialogs, CompletingAQuestShowsOkAndOkStartsAnotherKind) {
    Player p({5}, "click", 1, 20);
    auto r = runScript({"tap-kind o_start", "frames 2", "tap-kind o_fish", "frames 2", "dump",
                        "screenshot " + shot("quest_done"), "tap-kind o_sellButton", "frames 2", "dump"},
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& done = r.dumps[0];
    EXPECT_EQ(done["state"]["Points"], 1025);  // 5 for the fish, 20 for the quest
    EXPECT_EQ(count(done, "o_q_popup"), 1u);
    EXPECT_EQ(count(done, "o_sparkle"), 6u);
    // Each gain shows one piece more than its points: 5 + 1 for the fish and 20 + 1 for the
    // reward.
    EXPECT_EQ(count(done, "o_click_feedback"), 6u + 21u);
    const json& next = r.dumps[1];
    EXPECT_EQ(count(next, "o_q_popup"), 0u);
    EXPECT_EQ(count(next, "o_sparkle"), 0u);
    EXPECT_NE(next["state"]["quest"]["mode"], "click");
}

TEST(PlayedDialogs, InfoDialogOpensTheLegalPages) {
    Player p({5}, "collect", 99, 500);
    auto r = runScript({"tap-kind o_start", "frames 2", "tap-kind o_info", "frames 2", "screenshot " + shot("info"),
                        "tap-kind o_privacy", "frames 1", "dump"},
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["state"]["dialogType"], "info");
    ASSERT_EQ(r.dumps[0]["urls"].size(), 1u);
    // Compared with the loaded text and not with a fixed address, so a changed link needs no
    // change here.
    EXPECT_EQ(r.dumps[0]["urls"][0], r.dumps[0]["state"]["t_lang"]["lk_privacy"]);
}

}  // namespace

// The shop played through the headless driver as a player would, with the files each purchase leaves.
#include "support/returning_player.h"
#include "support/script_run.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using nlohmann::json;
using starreef::testing::AquariumLayout;
using starreef::testing::ReturningPlayer;
using starreef::testing::runScript;

// Copies the dump's entities of one kind into a new list, in the order the dump holds them. A kind
// with none gives an empty list, which the tests use to show that something is gone; a caller that
// indexes the result needs at least one entity there.
std::vector<json> of(const json& dump, const std::string& kind) {
    std::vector<json> found;
    for (const auto& e : dump["entities"])
        if (e["kind"] == kind) found.push_back(e);
    return found;
}

// Where screenshots go when a developer wants to look at them.
std::string shot(const std::string& name) {
    // Without the variable each call makes a temporary directory of its own. The call runs while
    // the step list is being built, so the directory exists before the script starts.
    const char* keep = std::getenv("STARREEF_KEEP_SCREENSHOTS");
    return (keep ? std::string(keep) : starreef::testing::makeTempDir()) + "/" + name + ".png";
}

// One aquarium of fish of these kinds, all ready.
AquariumLayout fishOf(const std::vector<int>& kinds) {
    // The number becomes the sprite name, so 4 gives sp_fish_4, and a repeated number gives
    // several fish of one kind. The 5 is what a fish pays, which the sum 2420 + 5 + 2 in the first
    // test relies on.
    AquariumLayout a;
    for (int k : kinds) a.fish.push_back({"sp_fish_" + std::to_string(k), 5, 60, 0});
    return a;
}

const std::vector<std::string> openShop{"tap-kind o_start", "frames 2", "tap-kind o_shop", "frames 2"};

// Takes the steps by value so that it can put the opening ones in front. A script built here
// therefore finds the shop open on the fish tab, and a step such as tap-kind o_shopBuyButton 0 can
// come first.
std::vector<std::string> script(std::vector<std::string> steps) {
    steps.insert(steps.begin(), openShop.begin(), openShop.end());
    return steps;
}

// One purse pays for everything: 3000 - 80 for the fish = 2920, - 500 for the decoration = 2420, +
// 7 for a collected fish = 2427, - 1000 for the background = 1427, and nothing for picking it
// again. Each sum builds on the one before, so a changed price shifts all the later numbers.
TEST(ShopPlayed, AFishADecorationAndABackgroundForTheStarterAquarium) {
    ReturningPlayer p({fishOf({1})}, {}, 3000);
    auto r = runScript(script({"screenshot " + shot("shop_fish"), "tap-kind o_shopBuyButton 1", "frames 2", "dump",
                               "tap-kind o_shop", "frames 2", "tap-kind o_buyDeco", "frames 2",
                               "screenshot " + shot("shop_deco"), "tap-kind o_shopBuyButton 0", "frames 1", "dump",
                               "frames 300", "tap-kind o_fish 0", "frames 2", "dump", "screenshot " + shot("deco_bonus"),
                               "tap-kind o_shop", "frames 2", "tap-kind o_buyBackground", "frames 2",
                               "screenshot " + shot("shop_backgrounds"), "tap-kind o_shopBuyButton 2", "frames 2",
                               "dump", "tap-kind o_shop", "frames 2", "tap-kind o_buyBackground", "frames 2", "dump",
                               "tap-kind o_shopBuyButton 2", "frames 2", "dump"}),
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 6u);
    // The second fish: 80 stars, and the bare backdrop gives way to the default one at once.
    const json& fish = r.dumps[0];
    EXPECT_EQ(fish["state"]["Points"], 2920);
    EXPECT_EQ(fish["state"]["fishName"], json({"sp_fish_1", "sp_fish_2"}));
    EXPECT_EQ(fish["state"]["background"], 1);
    EXPECT_EQ(of(fish, "o_controll")[0]["frame"], 1);
    EXPECT_EQ(of(fish, "o_fish").size(), 2u);
    EXPECT_TRUE(of(fish, "o_shopWindow").empty());
    // The decoration falls from the top to its place on the floor; its bonus counts from the next collection.
    const json& falling = r.dumps[1];
    // A copy, not a reference: the list from of() is a temporary and is gone after this statement.
    // The script waits 1 frame after this purchase, then 300, to catch the decoration first in its
    // fall and then at rest.
    const json deco = of(falling, "o_deco")[0];
    EXPECT_EQ(deco["fields"]["fall"], 1);
    EXPECT_LT(deco["y"].get<double>(), 100);
    EXPECT_EQ(falling["state"]["addPoints"], 2);
    EXPECT_EQ(falling["state"]["Points"], 2420);
    const json& landed = r.dumps[2];
    EXPECT_EQ(of(landed, "o_deco")[0]["fields"]["fall"], 0);
    EXPECT_EQ(of(landed, "o_deco")[0]["y"], landed["state"]["decoY"][0]);
    EXPECT_EQ(landed["state"]["Points"], 2420 + 5 + 2);
    // A background bought once joins the collection; picked again it costs nothing.
    const json& bought = r.dumps[3];
    EXPECT_EQ(bought["state"]["background"], 2);
    EXPECT_EQ(bought["state"]["Points"], 2427 - 1000);
    EXPECT_EQ(bought["state"]["bgCollection"], json({0, 0, 2}));
    const auto shown = of(r.dumps[4], "o_shopBuyButton");
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[2]["fields"]["cost"], 0);
    EXPECT_EQ(shown[3]["fields"]["cost"], 3000);
    EXPECT_EQ(r.dumps[5]["state"]["Points"], 1427);
    EXPECT_EQ(r.dumps[5]["state"]["bgCollection"], json({0, 0, 2}));

    // Read after the run, so these lines show what the purchases saved. Index 2 of an aquarium
    // file is the fish count, which later tests expect as 0 and 11.
    const auto aqua = p.t.file("aqua0.txt");
    EXPECT_EQ(aqua[0], "2");
    EXPECT_EQ(aqua[2], "2");
    EXPECT_EQ(aqua[4], "1");
    EXPECT_EQ(aqua[6], "sp_deco_1");
    EXPECT_EQ(p.t.file("user.txt")[3], "1427");
    const auto bgs = p.t.file("bgs.txt");
    ASSERT_EQ(bgs.size(), 6u);
    EXPECT_EQ(bgs[4], "2");
}

// The sale tab's second button sells the aquarium for 3000 stars, which leaves 2000 of the 5000.
// Dragging to the right leads back to aquarium 0 and dragging to the left to the new one, so
// curAqua reads 1, 0, 1 over the three dumps.
TEST(ShopPlayed, AnAquariumFromTheSaleTabRestartsOnItAndSwipingGoesBackAndForth) {
    ReturningPlayer p({fishOf({1, 2})}, {}, 5000);
    auto r = runScript(script({"tap-kind o_buySale", "frames 2", "screenshot " + shot("shop_sale"),
                               "tap-kind o_shopBuyButton 1", "frames 2", "dump", "screenshot " + shot("new_aquarium"),
                               "drag 400 700 1400 700 10", "frames 2", "dump", "drag 1400 700 400 700 10", "frames 2",
                               "dump"}),
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& fresh = r.dumps[0];
    EXPECT_EQ(fresh["state"]["Aquas"], 2);
    EXPECT_EQ(fresh["state"]["curAqua"], 1);
    EXPECT_EQ(fresh["state"]["Points"], 2000);
    EXPECT_EQ(fresh["state"]["fishCount"], 0);
    EXPECT_EQ(fresh["state"]["background"], 1);
    EXPECT_TRUE(of(fresh, "o_fish").empty());
    EXPECT_TRUE(of(fresh, "o_shopWindow").empty());
    EXPECT_EQ(of(fresh, "o_arrowLeft").size(), 1u);
    EXPECT_EQ(r.dumps[1]["state"]["curAqua"], 0);
    EXPECT_EQ(r.dumps[1]["state"]["fishCount"], 2);
    EXPECT_EQ(r.dumps[2]["state"]["curAqua"], 1);
    EXPECT_EQ(r.dumps[2]["state"]["fishCount"], 0);
    EXPECT_EQ(p.t.file("aqua1.txt").size(), 6u);
    EXPECT_EQ(p.t.file("user.txt")[9], "2");   // Aquas
    EXPECT_EQ(p.t.file("user.txt")[11], "1");  // curAqua
}

// Ten fish fill the aquarium. Their kinds leave out sp_fish_1, which the first button sells, so
// its limit can't be what stops the purchase. The refusal costs nothing: the 4000 stars drop to
// 1000 only when the dialog's second button sells an aquarium for 3000.
TEST(ShopPlayed, AFullAquariumMeetsTheMoreSpaceDialogWhichSellsAnAquarium) {
    ReturningPlayer p({fishOf({2, 3, 4, 5, 7, 8, 9, 10, 12, 13})}, {}, 4000);
    auto r = runScript(script({"tap-kind o_shopBuyButton 0", "frames 2", "dump", "screenshot " + shot("more_space"),
                               "tap-kind o_shopBuyButton 1", "frames 2", "dump"}),
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& offer = r.dumps[0];
    EXPECT_EQ(offer["state"]["dialogType"], "noMoreSpace");
    EXPECT_EQ(offer["state"]["fishCount"], 10);
    EXPECT_EQ(offer["state"]["Points"], 4000);
    EXPECT_TRUE(of(offer, "o_shopWindow").empty());
    const auto buttons = of(offer, "o_shopBuyButton");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]["fields"]["sprite"], "sp_aquaPrem");
    EXPECT_EQ(buttons[1]["fields"]["sprite"], "sp_aquaChange");
    const json& bought = r.dumps[1];
    EXPECT_EQ(bought["state"]["Aquas"], 2);
    EXPECT_EQ(bought["state"]["curAqua"], 1);
    EXPECT_EQ(bought["state"]["Points"], 1000);
    EXPECT_TRUE(of(bought, "o_popup").empty());
    EXPECT_EQ(p.t.file("aqua1.txt")[2], "0");
}

// Three steps right lead from page 0 to page 3, where 4 cards remain: 3 * 8 + 4 = 28 fish in the
// shipped catalogue. The arrow taps in the script are tied to that number, as a fifth page would
// leave a right arrow standing here.
TEST(ShopPlayed, PageArrowsWalkTheFishAndPremiumAndMaxButtonsShow) {
    ReturningPlayer p({fishOf({1, 1, 1, 1, 1})});
    auto r = runScript(script({"frames 2", "dump", "screenshot " + shot("shop_max_premium"), "tap-kind o_shopArrowRight",
                               "frames 2", "tap-kind o_shopArrowRight", "frames 2", "tap-kind o_shopArrowRight",
                               "frames 2", "dump", "screenshot " + shot("shop_last_page"), "tap-kind o_shopArrowLeft",
                               "frames 2", "tap-kind o_shopArrowLeft", "frames 2", "tap-kind o_shopArrowLeft",
                               "frames 2", "dump", "tap 1024 1400", "frames 2", "pause", "frames 3", "dump"}),
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto first = of(r.dumps[0], "o_shopBuyButton");
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0]["fields"]["maxReached"], 1);  // five sp_fish_1 owned, its limit
    EXPECT_EQ(first[0]["frame"], 1);
    EXPECT_EQ(first[5]["fields"]["premium"], true);
    EXPECT_EQ(first[5]["frame"], 0);
    const json& last = r.dumps[1];
    EXPECT_EQ(last["state"]["shopPage"], 3);
    EXPECT_EQ(of(last, "o_shopItem").size(), 4u);
    EXPECT_TRUE(of(last, "o_shopArrowRight").empty());
    EXPECT_EQ(of(last, "o_shopArrowLeft").size(), 1u);
    const json& back = r.dumps[2];
    EXPECT_EQ(back["state"]["shopPage"], 0);
    EXPECT_TRUE(of(back, "o_shopArrowLeft").empty());
    EXPECT_EQ(of(back, "o_shopArrowRight").size(), 1u);
    // A press on the window's empty foot does nothing; a pause report leaves the game in the open shop.
    const json& after = r.dumps[3];
    EXPECT_EQ(after["scene"], "rm_game");
    EXPECT_EQ(of(after, "o_shopWindow").size(), 1u);
    EXPECT_EQ(after["state"]["Points"], 1000);
}

// Starts from the same ten fish as the refused purchase above, with just 10 stars. The count goes
// to 11 and the stars stay at 10, so a premium fish is bound neither by the space nor by the
// stars.
TEST(ShopPlayed, APremiumFishFromTheSaleTabGoesBeyondTheCapacity) {
    ReturningPlayer p({fishOf({2, 3, 4, 5, 7, 8, 9, 10, 12, 13})}, {}, 10);
    auto r = runScript(script({"tap-kind o_buySale", "frames 2", "tap-kind o_shopBuyButton 2", "frames 2", "dump"}),
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["state"]["fishCount"], 11);
    EXPECT_EQ(r.dumps[0]["state"]["Points"], 10);
    EXPECT_EQ(of(r.dumps[0], "o_fish").size(), 11u);
    EXPECT_EQ(p.t.file("aqua0.txt")[2], "11");
}

// The 1e7 stars rule out a lack of money, so the missing card and the purchase that doesn't happen
// come from the 13 aquariums alone.
TEST(ShopPlayed, ThirteenAquariumsLeaveAnEmptySlotAndThePremiumAquariumOnlyClicks) {
    ReturningPlayer p(std::vector<AquariumLayout>(13, fishOf({1})), {}, 1e7);
    auto r = runScript(script({"tap-kind o_buySale", "frames 2", "dump", "screenshot " + shot("shop_sale_13"),
                               "tap-kind o_shopBuyButton 0", "frames 2", "dump"}),
                       p.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto cards = of(r.dumps[0], "o_shopItem");
    ASSERT_EQ(cards.size(), 3u);
    // The second slot stays empty: the next card stands two slots on.
    EXPECT_EQ(cards[1]["x"].get<double>() - cards[0]["x"].get<double>(), 2 * (380 + 20));
    const json& after = r.dumps[1];
    EXPECT_EQ(after["state"]["Aquas"], 13);
    EXPECT_EQ(of(after, "o_shopWindow").size(), 1u);
    // The tap on the sale tab clicks too, yet one sound is expected: that tap came before the
    // first dump, and this list holds just what was played since.
    ASSERT_EQ(after["sounds"].size(), 1u);
    EXPECT_EQ(after["sounds"][0]["name"], "s_click");
}

}  // namespace

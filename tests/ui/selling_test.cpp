// Selling fish and decorations in sell mode: the offers, the refusals, the sale and the burst after it.
#include "core/aquarium_file.h"
#include "core/player_file.h"
#include "flow/aquarium_scene.h"
#include "flow/start_up.h"
#include "core/save_test_helpers.h"
#include "support/test_game.h"
#include "text/language.h"
#include "ui/popup.h"
#include "ui/selling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::PointerEvent;
using starreef::ActionButton;
using starreef::GameState;
using starreef::Popup;
using starreef::testing::TestGame;

// The fields stand in the order appendFish takes them, so {"sp_fish_1", 1, 5, 60, 4, 0} is a fish
// with 1 star, rate 5, time span 60, 4 clicks and next star 0. The rate is also the price the
// tests expect for the fish.
struct FishEntry {
    std::string name;
    double stars, rate, timeSpan, clicked, nextStar;
};

// The type decides which total the effect belongs to: "points" goes to addPoints and "time" to
// subTime. The effect is also the price the tests expect for the decoration.
struct DecoEntry {
    std::string name, type;
    double effect, x, y, scale;
};

// A returning player in the running aquarium scene, in sell mode, in a storage folder of its own.
// Aquarium a holds fish[a]; the decorations stand in the aquarium on screen.
struct SaleWorld {
    // Builds the save files through the game's own writers, then puts the chosen aquarium back in
    // the state and starts the scene on it. The current index must lie within fish, which
    // therefore can't be empty; it is a double because the state keeps its numbers that way.
    void setUpPlayer(const std::vector<std::vector<FishEntry>>& fish, const std::vector<DecoEntry>& decos = {},
                     double current = 0) {
        t.engine->sprites().load(starreef::testing::sourceDataDir() + "/art",
                                 starreef::testing::sourceDataDir() + "/fonts");
        GameState& s = t.state();
        starreef::setRunDefaults(*t.game);
        s.Name = "Tester";
        s.language = "en";
        s.Points = 100;
        s.realPoints = 400;
        s.playSound = "off";
        s.playFX = "on";
        s.Aquas = static_cast<double>(fish.size());
        s.hasPlayer = true;
        starreef::loadLang(*t.game);
        // Each aquarium is built in the one shared state and written out before the next. curAqua
        // has to be set before the save, since it picks the aquarium being written, and the clear
        // keeps the previous aquarium's fish from being saved again in this one.
        for (std::size_t a = 0; a < fish.size(); ++a) {
            s.curAqua = static_cast<double>(a);
            starreef::clearAquarium(s);
            s.background = 1;
            for (const FishEntry& f : fish[a])
                starreef::appendFish(s, f.name, f.stars, f.rate, f.timeSpan, f.clicked, f.nextStar);
            if (a == static_cast<std::size_t>(current))
                for (const DecoEntry& d : decos) starreef::appendDecoration(s, d.name, d.type, d.effect, d.x, d.y, d.scale);
            starreef::saveAqua(*t.game);
        }
        // The aquarium on screen is the one in the state, as a load would leave it.
        s.curAqua = current;
        // The loop above leaves the last aquarium in the state. With two aquariums and current 0
        // that would be the fish of aquarium 1, so the entries of the current one are put in
        // afresh.
        starreef::clearAquarium(s);
        for (const FishEntry& f : fish[static_cast<std::size_t>(current)])
            starreef::appendFish(s, f.name, f.stars, f.rate, f.timeSpan, f.clicked, f.nextStar);
        for (const DecoEntry& d : decos) starreef::appendDecoration(s, d.name, d.type, d.effect, d.x, d.y, d.scale);
        // The totals start from zero and are then summed from the entries, so whatever they held
        // during the building above doesn't count. Effects of 3 points, 4 time and 2 points give
        // addPoints 5 and subTime 4.
        s.addPoints = s.subTime = 0;
        for (const DecoEntry& d : decos) (d.type == "points" ? s.addPoints : s.subTime) += d.effect;
        starreef::saveUser(*t.game);
        // The scene is registered by name so that a sale can restart it and have it built again
        // from the state. The function holds this world's address, so a SaleWorld must stay where
        // it is while its scene can still start.
        t.engine->scene().define("rm_game", [this] { starreef::setUpAquariumScene(*t.game); });
        t.engine->scene().start("rm_game");
        s.Mode = "sell";
        // These frames get the scene running before a test touches it. Fish cool-downs can move on
        // meanwhile, so later checks compare with the state and not with the entries passed in.
        frames(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) t.engine->runFrame({});
    }
    // A press on the middle of the entity: the router hands it its click at the end of the frame.
    void tap(const engine::Entity& e) {
        // The point is worked out before the first frame runs, because the click may restart the
        // scene and take the entity with it. Nothing reads the entity after that, and the release
        // goes to the same point.
        engine::Rect b = e.bounds();
        double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
        t.engine->runFrame({{PointerEvent::Type::press, x, y}});
        t.engine->runFrame({{PointerEvent::Type::release, x, y}});
    }
    // The side menu's sell button, showing sell mode on.
    engine::Entity& openSideMenuSellButton() {
        // The scene owns this entity, so the reference is good only until the restart that follows
        // a sale. A sale looks for it to switch sell mode off: with it present, frame goes back to
        // 0 and Mode to "normal".
        auto& button = t.engine->scene().create<starreef::GameEntity>(1900, 500, *t.game, "o_sell");
        button.frame = 1;
        return button;
    }
    int count(const std::string& kind) const { return t.engine->scene().count(kind); }
    // Counts since the list was last cleared, so a test clears it just before the sale to leave
    // out earlier sounds.
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& p : t.platform->audio.played) n += p.name == sound;
        return n;
    }
    // What the player and aquarium files now hold, read back with the game's own readers.
    GameState reloaded() {
        // The loaders write into the live state, so that is copied first, overwritten from the
        // files, and swapped back. The caller gets the loaded values and the running game keeps
        // its own. A field that neither loader sets still holds the live value in the result, so
        // comparing it would prove nothing.
        GameState& s = t.state();
        GameState saved = s;
        starreef::loadUser(*t.game);
        starreef::loadAqua(*t.game);
        std::swap(saved, s);
        return saved;
    }

    TestGame t;
};

// Runs a whole sale by hand: the offer and its dialog, the sale itself, the files it wrote, and
// the scene after the restart.
TEST(Selling, SellingAFishPaysItsRateAndKeepsTheOthersInOrder) {
    struct Case {
        const char* name;
        std::vector<std::vector<FishEntry>> fish;
        double current;
        // Index of the fish within the aquarium on screen, not among all the player's fish.
        int sold;
        bool menuOpen;
        std::vector<std::string> left;
    };
    // Rates, time spans, clicks and next stars all differ between the three fish, so a sale that
    // closed the gap in one array but not in another would show up.
    const FishEntry a{"sp_fish_1", 1, 5, 60, 4, 0}, b{"sp_fish_2", 0, 7, 120, 9, 33},
        c{"sp_fish_3", 0, 11, 300, 2, 250};
    // The second case empties the second aquarium, which is allowed, whereas the only fish of the
    // first aquarium is refused in a later test.
    const std::vector<Case> cases{
        {"middle fish of the first aquarium, menu open", {{a, b, c}}, 0, 1, true, {"sp_fish_1", "sp_fish_3"}},
        {"last fish of the second aquarium, menu closed", {{a}, {c}}, 1, 0, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SaleWorld w;
        w.setUpPlayer(k.fish, {}, k.current);
        GameState& s = w.t.state();
        const std::vector<FishEntry>& shown = k.fish[static_cast<std::size_t>(k.current)];
        const FishEntry& target = shown[static_cast<std::size_t>(k.sold)];
        // Null stands for a closed side menu. The sale must cope without the button, and then Mode
        // stays "sell".
        engine::Entity* sellButton = k.menuOpen ? &w.openSideMenuSellButton() : nullptr;

        starreef::offerFishForSale(*w.t.game, k.sold);
        EXPECT_EQ(s.dialogType, "sellFish");
        auto* dialog = w.t.engine->scene().firstAs<Popup>("o_popup");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->header, "Sell fish");
        // The cast drops the decimals: std::to_string on the double 7 would give "7.000000".
        EXPECT_EQ(dialog->text, "Do you want to sell this fish for " + std::to_string(int(target.rate)) + " stars?");
        auto* button = w.t.engine->scene().firstAs<ActionButton>("o_sellButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->type, "fish");
        EXPECT_EQ(button->fishID, k.sold);

        // Setup already wrote both files. Removing them means the reload further down can only
        // find what the sale saved.
        w.t.platform->storage.remove("user.txt");
        w.t.platform->storage.remove(starreef::aquariumFileName(k.current));
        w.t.platform->audio.played.clear();
        const double addPointsBefore = s.addPoints;
        // The entries as they stand (their cool-downs have been ticking), less the one sold.
        std::vector<FishEntry> expected;
        for (std::size_t i = 0; i < s.fishName.size(); ++i)
            if (i != static_cast<std::size_t>(k.sold))
                expected.push_back({s.fishName[i], s.fishStars[i], s.fishRate[i], s.fishTimeSpan[i],
                                    s.fishClicked[i], s.fishNextStar[i]});
        // Called directly and not through a tap, because a tap runs frames, and the restart in
        // them would use up addSell and remove the sell button before they could be checked.
        starreef::sellFish(*w.t.game, k.sold);
        EXPECT_EQ(s.addSell, target.rate);
        EXPECT_EQ(s.Mode, k.menuOpen ? "normal" : "sell");
        if (sellButton) {
            EXPECT_EQ(sellButton->frame, 0);
        }
        // Selling the fish of rate 7 gives 107 and 407. The price goes to both counts, while the
        // decoration bonus in addPoints stays as it was.
        EXPECT_EQ(s.Points, 100 + target.rate);
        EXPECT_EQ(s.realPoints, 400 + target.rate);
        EXPECT_EQ(s.addPoints, addPointsBefore);
        EXPECT_EQ(s.fishCount, double(shown.size() - 1));
        EXPECT_EQ(s.fishName, k.left);
        // Stops the test here on a wrong size, since the loop below indexes by the expected count.
        ASSERT_EQ(s.fishRate.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(s.fishStars[i], expected[i].stars);
            EXPECT_EQ(s.fishRate[i], expected[i].rate);
            EXPECT_EQ(s.fishTimeSpan[i], expected[i].timeSpan);
            EXPECT_EQ(s.fishClicked[i], expected[i].clicked);
            EXPECT_EQ(s.fishNextStar[i], expected[i].nextStar);
        }
        EXPECT_EQ(w.played("s_sell"), 1);

        GameState saved = w.reloaded();
        EXPECT_EQ(saved.Points, s.Points);
        EXPECT_EQ(saved.realPoints, s.realPoints);
        EXPECT_EQ(saved.fishName, s.fishName);
        EXPECT_EQ(saved.fishClicked, s.fishClicked);
        EXPECT_EQ(saved.fishRate, s.fishRate);

        w.frames(1);  // the scene comes back at the end of the frame
        // The restarted scene: fish entities for what is left, the dialog gone and the sale burst at the centre.
        EXPECT_EQ(w.count("o_fish"), int(expected.size()));
        EXPECT_EQ(w.count("o_popup"), 0);
        EXPECT_EQ(w.count("o_sellButton"), 0);
        // One more than the price: 8 for the fish of rate 7 and 12 for the one of rate 11. The
        // click effects stay at 101 whatever the price.
        EXPECT_EQ(w.count("o_click_feedback"), int(target.rate) + 1);
        EXPECT_EQ(w.count("o_click_effect"), 101);
        EXPECT_EQ(s.addSell, 0);  // used once by the restart
    }
}

TEST(Selling, TheSalePriceWaitsInAddSellForTheRestart) {
    SaleWorld w;
    // Two fish, so that the sale isn't refused, and a price of 80 to go past the limit of the
    // burst.
    w.setUpPlayer({{{"sp_fish_1", 1, 5, 60, 0, 0}, {"sp_fish_2", 1, 80, 60, 0, 0}}});
    GameState& s = w.t.state();
    starreef::sellFish(*w.t.game, 1);
    EXPECT_EQ(s.addSell, 80);
    w.frames(1);
    EXPECT_EQ(w.count("o_click_feedback"), 51);  // at most 50 + 1, however large the price
    EXPECT_EQ(w.count("o_click_effect"), 101);
    EXPECT_EQ(s.addSell, 0);
}

// The refusal comes at one of two points. A player with a single fish gets a warning in place of
// the offer; the only fish of the first aquarium is offered, and the sale then declines it.
TEST(Selling, TheOnlyFishLeftIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::vector<FishEntry>> fish;
        bool offered;  // the sell dialog opens (but its confirmation sells nothing)
    };
    const FishEntry f{"sp_fish_4", 1, 9, 60, 3, 0};
    for (const Case& k : {Case{"the player's last fish", {{f}}, false},
                          Case{"the only fish of the first aquarium", {{f}, {f, f}}, true}}) {
        SCOPED_TRACE(k.name);
        SaleWorld w;
        w.setUpPlayer(k.fish);
        GameState& s = w.t.state();
        // Present so that the refused sale can still be seen to leave sell mode.
        w.openSideMenuSellButton();
        starreef::offerFishForSale(*w.t.game, 0);
        auto* dialog = w.t.engine->scene().firstAs<Popup>("o_popup");
        ASSERT_NE(dialog, nullptr);
        if (!k.offered) {
            EXPECT_EQ(s.dialogType, "cantSellFish");
            EXPECT_EQ(dialog->header, "Warning");
            EXPECT_EQ(dialog->text, "You can't sell your last fish!");
            EXPECT_EQ(w.count("o_sellButton"), 0);
            EXPECT_EQ(w.count("o_popupClose"), 1);
            continue;
        }
        EXPECT_EQ(s.dialogType, "sellFish");
        auto* button = w.t.engine->scene().firstAs<ActionButton>("o_sellButton");
        ASSERT_NE(button, nullptr);
        w.t.platform->storage.remove("user.txt");
        w.t.platform->storage.remove("aqua0.txt");
        w.t.platform->audio.played.clear();
        // Goes the player's way, through the button's own click. The two frames of the tap also
        // cover the restart, so the checks below see the scene already rebuilt.
        w.tap(*button);
        EXPECT_EQ(s.Points, 100);
        EXPECT_EQ(s.realPoints, 400);
        EXPECT_EQ(s.fishCount, 1);
        EXPECT_EQ(s.fishName.size(), 1u);
        EXPECT_EQ(s.Mode, "normal");
        // Saved again all the same, with the sound and the restart, but no burst.
        EXPECT_TRUE(w.t.platform->storage.exists("user.txt"));
        EXPECT_TRUE(w.t.platform->storage.exists("aqua0.txt"));
        EXPECT_EQ(w.played("s_sell"), 1);
        EXPECT_EQ(w.count("o_popup"), 0);
        EXPECT_EQ(w.count("o_fish"), 1);
        // With nothing earned there is no burst at all, not even the one extra entity a sale adds
        // to its price.
        EXPECT_EQ(w.count("o_click_feedback"), 0);
    }
}

TEST(Selling, SellingADecorationTakesItsBonusOffTheTotals) {
    struct Case {
        int sold;
        // The totals expected after the sale. Selling index 0 takes 3 from addPoints, 5 to 2, and
        // leaves subTime at 4; selling index 1 takes 4 from subTime, down to 0, and leaves
        // addPoints at 5.
        double addPoints, subTime;
        std::vector<std::string> left;
    };
    const std::vector<DecoEntry> decos{{"sp_deco_1", "points", 3, 300, 1200, 0.79},
                                       {"sp_deco_2", "time", 4, 900, 1250, 0.84},
                                       {"sp_deco_5", "points", 2, 1500, 1300, 0.9}};
    // Before: addPoints 3 + 2, subTime 4.
    for (const Case& k : {Case{0, 2, 4, {"sp_deco_2", "sp_deco_5"}}, Case{1, 5, 0, {"sp_deco_1", "sp_deco_5"}}}) {
        SCOPED_TRACE(k.sold);
        SaleWorld w;
        w.setUpPlayer({{{"sp_fish_1", 1, 5, 60, 0, 0}}}, decos);
        GameState& s = w.t.state();
        const DecoEntry& target = decos[static_cast<std::size_t>(k.sold)];
        w.openSideMenuSellButton();

        starreef::offerDecoForSale(*w.t.game, k.sold);
        EXPECT_EQ(s.dialogType, "sellDeco");
        auto* dialog = w.t.engine->scene().firstAs<Popup>("o_popup");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->header, "Sell decoration");
        EXPECT_EQ(dialog->text,
                  "Do you want to sell this decoration for " + std::to_string(int(target.effect)) + " stars?");
        auto* button = w.t.engine->scene().firstAs<ActionButton>("o_sellButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->type, "deco");
        EXPECT_EQ(button->decoID, k.sold);

        w.t.platform->audio.played.clear();
        starreef::sellDeco(*w.t.game, k.sold);
        // The effect serves as the price, whether it is points or time: 3 stars for index 0 and 4
        // for index 1.
        EXPECT_EQ(s.addSell, target.effect);
        EXPECT_EQ(s.Points, 100 + target.effect);
        EXPECT_EQ(s.realPoints, 400 + target.effect);
        EXPECT_EQ(s.addPoints, k.addPoints);
        EXPECT_EQ(s.subTime, k.subTime);
        EXPECT_EQ(s.Mode, "normal");
        EXPECT_EQ(s.decoCount, 2);
        EXPECT_EQ(s.decoName, k.left);
        std::vector<DecoEntry> expected;
        for (std::size_t i = 0; i < decos.size(); ++i)
            if (i != static_cast<std::size_t>(k.sold)) expected.push_back(decos[i]);
        // Every array has to close up by the same step. After index 0 is sold, the x of 900 that
        // stood at index 1 must be at index 0, along with its type, effect, y and scale.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(s.decoEffectType[i], expected[i].type);
            EXPECT_EQ(s.decoEffect[i], expected[i].effect);
            EXPECT_EQ(s.decoX[i], expected[i].x);
            EXPECT_EQ(s.decoY[i], expected[i].y);
            EXPECT_EQ(s.decoScale[i], expected[i].scale);
        }
        EXPECT_EQ(w.played("s_sell"), 1);

        GameState saved = w.reloaded();
        EXPECT_EQ(saved.Points, s.Points);
        EXPECT_EQ(saved.realPoints, s.realPoints);
        EXPECT_EQ(saved.decoName, s.decoName);
        EXPECT_EQ(saved.decoX, s.decoX);
        EXPECT_EQ(saved.addPoints, k.addPoints);  // the totals a load works out agree with the ones kept
        EXPECT_EQ(saved.subTime, k.subTime);

        w.frames(1);
        EXPECT_EQ(w.count("o_deco"), 2);
        EXPECT_EQ(w.count("o_click_feedback"), int(target.effect) + 1);
        EXPECT_EQ(w.count("o_click_effect"), 101);
    }
}

}  // namespace

namespace {

// A decoration whose effect type failed its check at load added nothing to the totals, so its sale takes
// nothing off them: a collection never pays less than the fish's rate.
TEST(Selling, ADecorationLeftOutOfTheTotalsTakesNothingOffThem) {
    SaleWorld w;
    // Both decorations are of type "points", so setup counts 5 + 2 = 7 before the file is changed.
    w.setUpPlayer({{{"sp_fish_1", 1, 5, 60, 0, 0}}}, {{"sp_deco_1", "points", 5, 300, 1200, 0.79},
                                                       {"sp_deco_2", "points", 2, 900, 1250, 0.84}});
    GameState& s = w.t.state();
    auto lines = w.t.file("aqua0.txt");
    lines[9] = "0123456789abcdef0123456789abcdef";  // the first decoration's effect-type check string
    w.t.writeFile("aqua0.txt", starreef::testing::joinLines(lines));
    // The load works the totals out again and counts only the second decoration, 2. The first
    // stays in the list at index 0 and can still be sold.
    starreef::loadAqua(*w.t.game);
    ASSERT_EQ(s.addPoints, 2);

    // The price is paid in full, 100 + 5, yet addPoints stays at 2. Taking the 5 off would have
    // left it at -3.
    starreef::sellDeco(*w.t.game, 0);
    EXPECT_EQ(s.Points, 105);
    EXPECT_EQ(s.addPoints, 2);
    EXPECT_EQ(s.decoName, (std::vector<std::string>{"sp_deco_2"}));
    // The remaining decoration has moved down to index 0. Its effect was counted at load, so this
    // sale does take its 2 off and the total ends at 0.
    starreef::sellDeco(*w.t.game, 0);
    EXPECT_EQ(s.addPoints, 0);
}

}  // namespace

// Purchases from the shop: fish, decorations, backgrounds and aquariums, the capacity rules by tab, premium
// items, and the more-space dialog.
#include "shop_fixture.h"

#include "aquarium/decoration.h"
#include "aquarium/effects.h"
#include "aquarium/fish.h"
#include "core/line_file.h"
#include "shop/purchases.h"
#include "shop/shop_layout.h"
#include "ui/popup.h"

#include <gtest/gtest.h>

namespace {

using starreef::BuyButton;
using starreef::testing::ShopFixture;
namespace kinds = starreef::kinds;

// Opens the shop on `tab` and presses the buy button of `picture` (the button must be enabled).
void buy(ShopFixture& f, const char* tab, const std::string& picture) {
    if (!f.scene().exists(kinds::shopWindow)) f.open();
    f.click(tab);
    f.frames(1);  // the buttons' first check
    BuyButton* b = f.button(picture);
    ASSERT_NE(b, nullptr) << picture;
    b->onClick();
}

TEST(Purchases, FishJoinTheAquariumAndTheSecondBringsTheBackdrop) {
    ShopFixture f;
    auto& s = f.state();
    s.quest = {{"mode", std::string("collect")}, {"val", 9.0}, {"reward", 5.0}};
    starreef::createHintArrow(*f.t.game, 1800, 300);
    s.subTime = 0;
    buy(f, kinds::buyFish, "sp_fish_2");  // 80 stars, 11 per 120 s
    EXPECT_EQ(f.count(kinds::shopWindow), 0);
    EXPECT_EQ(s.fishName, (std::vector<std::string>{"sp_fish_1", "sp_fish_2"}));
    EXPECT_EQ(s.Points, 920);
    EXPECT_EQ(s.background, 1);
    EXPECT_EQ(s.questAction, "collect");
    EXPECT_EQ(s.questCollect, 1);
    EXPECT_EQ(f.count(kinds::arrowInfo), 1);
    auto* fish = f.scene().firstAs<starreef::Fish>(kinds::fish);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->fishID, 1);
    EXPECT_EQ(fish->sprite, "sp_fish_2");
    EXPECT_GE(fish->x, 150);
    EXPECT_LE(fish->x, 1724);
    EXPECT_GE(fish->y, 150);
    EXPECT_LE(fish->y, 1236);
    // Saved before the shop closed: the files hold the fish, the backdrop and the stars.
    const auto aqua = f.t.file("aqua0.txt");
    EXPECT_EQ(aqua[0], "1");
    EXPECT_EQ(aqua[2], "2");
    EXPECT_EQ(aqua[6 + 22], "sp_fish_2");
    EXPECT_EQ(aqua[6 + 22 + 4], "11");
    EXPECT_EQ(aqua[6 + 22 + 6], "120");
    EXPECT_EQ(f.t.file("user.txt")[3], "920");

    // A third fish leaves the backdrop as it is, even the bare one, and takes the hint arrow away.
    s.background = 0;
    starreef::saveAqua(*f.t.game);
    buy(f, kinds::buyFish, "sp_fish_1");
    EXPECT_EQ(s.fishCount, 3);
    EXPECT_EQ(s.background, 0);
    EXPECT_EQ(f.count(kinds::arrowInfo), 0);
    EXPECT_EQ(s.questCollect, 2);
}

// A bought fish's first cool-down is already shortened by the decorations, as every later one is (closing
// the shop reloads the aquarium and would hide it, so the purchase is looked at by itself).
TEST(Purchases, ABoughtFishsFirstCooldownIsShortenedByTheDecorations) {
    ShopFixture f;
    f.fillCurrent(1, 3);  // three decorations of one second each
    ASSERT_EQ(f.state().subTime, 3);
    f.open();
    f.frames(1);
    BuyButton* b = f.button("sp_fish_2");
    ASSERT_NE(b, nullptr);
    starreef::buyFish(*f.t.game, *b);
    ASSERT_EQ(f.state().fishCount, 2);
    EXPECT_EQ(f.state().fishTimeSpan[1], b->cooldown);
    EXPECT_EQ(f.state().fishNextStar[1], b->cooldown - 3);
}

TEST(Purchases, DecorationsGiveTheirBonusAtOnceAndFallIntoPlace) {
    ShopFixture f;
    auto& s = f.state();
    buy(f, kinds::buyDeco, "sp_deco_2");  // time, 2 s, 300 stars
    buy(f, kinds::buyDeco, "sp_deco_1");  // points, 2, 500 stars
    EXPECT_EQ(s.Points, 200);
    EXPECT_EQ(s.decoEffectType, (std::vector<std::string>{"time", "points"}));
    EXPECT_EQ(s.subTime, 2);  // also after the reload on closing
    EXPECT_EQ(s.addPoints, 2);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_GE(s.decoX[i], 250);
        EXPECT_LE(s.decoX[i], 1924);
        EXPECT_GE(s.decoY[i], 1180);
        EXPECT_LE(s.decoY[i], 1490);
        EXPECT_DOUBLE_EQ(s.decoScale[i], (s.decoY[i] - 490) / 900);
    }
    auto decos = f.scene().all(kinds::deco);
    ASSERT_EQ(decos.size(), 2u);
    auto& last = dynamic_cast<starreef::Decoration&>(*decos[1]);
    EXPECT_EQ(last.decoID, 1);
    EXPECT_EQ(last.y, 50);
    EXPECT_EQ(last.fall, 1);
    EXPECT_DOUBLE_EQ(last.xscale, s.decoScale[1]);
    f.frames(400);
    EXPECT_EQ(last.fall, 0);
    EXPECT_EQ(last.y, s.decoY[1]);
    EXPECT_EQ(f.t.file("aqua0.txt")[4], "2");
}

TEST(Purchases, CapacityIsTestedByTheTabPressed) {
    struct Case {
        const char* what;
        int fish, decos, aquariums;
        const char* tab;
        const char* picture;
        int fishAfter, decosAfter;
        double paid;
        bool dialog;
    };
    const Case cases[] = {
        {"tenth fish", 9, 0, 1, kinds::buyFish, "sp_fish_1", 10, 0, 40, false},
        {"full aquarium", 10, 0, 1, kinds::buyFish, "sp_fish_1", 10, 0, 0, true},
        {"full aquarium, premium fish in the fish tab", 10, 0, 1, kinds::buyFish, "sp_fish_6", 10, 0, 0, true},
        {"full aquarium and thirteen aquariums", 10, 0, 13, kinds::buyFish, "sp_fish_1", 10, 0, 0, false},
        {"tenth decoration", 1, 9, 1, kinds::buyDeco, "sp_deco_2", 1, 10, 300, false},
        {"ten decorations", 1, 10, 1, kinds::buyDeco, "sp_deco_2", 1, 10, 0, true},
        {"eleven decorations: only exactly ten refuses", 1, 11, 1, kinds::buyDeco, "sp_deco_2", 1, 12, 300, false},
        {"premium fish from the sale tab beyond the capacity", 10, 0, 1, kinds::buySale, "sp_fish_11", 11, 0, 0, false},
        {"premium fish below the sale tab's safety bound", 99, 0, 1, kinds::buySale, "sp_fish_11", 100, 0, 0, false},
        {"premium fish at the sale tab's safety bound", 100, 0, 1, kinds::buySale, "sp_fish_11", 100, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShopFixture f;
        f.ownAquariums(c.aquariums);
        f.fillCurrent(c.fish, c.decos);
        f.state().Points = 100000;
        buy(f, c.tab, c.picture);
        EXPECT_EQ(f.count(kinds::shopWindow), 0);
        EXPECT_EQ(f.state().fishCount, c.fishAfter);
        EXPECT_EQ(f.state().decoCount, c.decosAfter);
        EXPECT_EQ(f.state().Points, 100000 - c.paid);
        EXPECT_EQ(f.count(kinds::popup), c.dialog ? 1 : 0);
        EXPECT_EQ(f.count(kinds::shopItem), c.dialog ? 2 : 0);
    }
}

TEST(Purchases, PremiumItemsCostNothingWhateverTheirPriceAndLimit) {
    ShopFixture f;
    auto& s = f.state();
    s.Points = 3;
    buy(f, kinds::buyFish, "sp_fish_6");   // listed at 500, limit 1
    buy(f, kinds::buyFish, "sp_fish_6");   // beyond its limit
    buy(f, kinds::buyDeco, "sp_deco_3");   // listed at 1000
    EXPECT_EQ(s.Points, 3);
    EXPECT_EQ(s.fishName, (std::vector<std::string>{"sp_fish_1", "sp_fish_6", "sp_fish_6"}));
    EXPECT_EQ(s.decoName, std::vector<std::string>{"sp_deco_3"});
    f.open();
    EXPECT_EQ(f.button("sp_fish_6")->maxReached, 1);
    f.frames(1);
    EXPECT_EQ(f.button("sp_fish_6")->frame, 0);
}

TEST(Purchases, AnOwnedBackgroundIsFreeAndTheCollectionGrowsOnlyWhenItCostStars) {
    ShopFixture f;
    auto& s = f.state();
    s.Points = 1500;
    buy(f, kinds::buyBackground, "sp_backgrounds");  // the first entry: frame 0, owned
    EXPECT_EQ(s.background, 0);
    EXPECT_EQ(s.bgCollection, (std::vector<double>{0, 0}));
    f.open();
    f.click(kinds::buyBackground);
    BuyButton* frame2 = nullptr;
    for (engine::Entity* e : f.scene().all(kinds::shopBuyButton))
        if (auto* b = dynamic_cast<BuyButton*>(e); std::get<double>(b->points) == 2) frame2 = b;
    ASSERT_NE(frame2, nullptr);
    EXPECT_EQ(frame2->cost, 1000);
    frame2->onClick();
    EXPECT_EQ(s.background, 2);
    EXPECT_EQ(s.Points, 500);
    EXPECT_EQ(s.bgCollection, (std::vector<double>{0, 0, 2}));
    EXPECT_EQ(f.t.file("bgs.txt").size(), 6u);
    EXPECT_EQ(f.t.file("aqua0.txt")[0], "2");
    EXPECT_EQ(f.t.file("user.txt")[3], "500");

    // Picked again in another aquarium it costs 0 and the collection stays as it is.
    s.background = 1;
    f.open();
    f.click(kinds::buyBackground);
    for (engine::Entity* e : f.scene().all(kinds::shopBuyButton))
        if (auto* b = dynamic_cast<BuyButton*>(e); std::get<double>(b->points) == 2) frame2 = b;
    EXPECT_EQ(frame2->cost, 0);
    frame2->onClick();
    EXPECT_EQ(s.background, 2);
    EXPECT_EQ(s.Points, 500);
    EXPECT_EQ(s.bgCollection.size(), 3u);
    EXPECT_EQ(f.t.file("bgs.txt").size(), 6u);
}

TEST(Purchases, AnAquariumIsMadeSavedAndShownAfterARestart) {
    struct Case {
        const char* what;
        const char* picture;
        double points, pointsAfter;
    };
    const Case cases[] = {{"bought", "sp_aquaChange", 5000, 2000}, {"premium", "sp_aquaPrem", 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShopFixture f;
        auto& s = f.state();
        int setUps = 0;
        f.scene().define("rm_game", [&] { ++setUps; });
        s.Points = c.points;
        s.quest = {{"mode", std::string("collect")}, {"val", 9.0}, {"reward", 5.0}};
        s.questAction = "collect";  // the last progress event: a fish bought before
        f.t.platform->audio.played.clear();
        buy(f, kinds::buySale, c.picture);
        EXPECT_EQ(s.Aquas, 2);
        EXPECT_EQ(s.curAqua, 1);
        EXPECT_EQ(s.Points, c.pointsAfter);
        EXPECT_EQ(s.questCollect, 1);
        EXPECT_EQ(s.fishCount, 0);
        EXPECT_EQ(s.background, 1);
        EXPECT_EQ(f.count(kinds::shopWindow), 0);
        EXPECT_EQ(f.sounds("s_click"), 3);  // the button, the purchase, the tab
        const auto aqua = f.t.file("aqua1.txt");
        ASSERT_EQ(aqua.size(), 6u);
        EXPECT_EQ(aqua[0], "1");
        const auto user = f.t.file("user.txt");
        EXPECT_EQ(user[3], starreef::numberText(c.pointsAfter));
        EXPECT_EQ(setUps, 0);
        f.frames(1);
        EXPECT_EQ(setUps, 1);  // the restart takes effect at the end of the frame
    }
}

TEST(Purchases, TheSaleTabActsOnlyBelowThirteenAquariumsAndOnlyWhenAffordable) {
    ShopFixture f;
    auto& s = f.state();
    f.ownAquariums(13);
    f.open();
    f.click(kinds::buySale);
    f.t.platform->audio.played.clear();
    f.button("sp_aquaPrem")->onClick();
    EXPECT_EQ(s.Aquas, 13);
    EXPECT_EQ(f.count(kinds::shopWindow), 1);
    EXPECT_EQ(f.sounds("s_click"), 1);

    // Stars spent between two checks: the sale tab does nothing, the fish tab closes without buying.
    ShopFixture g;
    g.open();
    g.click(kinds::buySale);
    g.state().Points = 100;
    g.button("sp_aquaChange")->frame = 0;
    g.button("sp_aquaChange")->onClick();
    EXPECT_EQ(g.state().Aquas, 1);
    EXPECT_EQ(g.count(kinds::shopWindow), 1);
    g.click(kinds::buyFish);
    g.state().Points = 1;
    g.button("sp_fish_1")->onClick();
    EXPECT_EQ(g.count(kinds::shopWindow), 0);
    EXPECT_EQ(g.state().fishCount, 1);
    EXPECT_EQ(g.state().Points, 1);
}

TEST(Purchases, TheMoreSpaceDialogOffersTwoAquariumsOverItself) {
    ShopFixture f;
    auto& s = f.state();
    f.fillCurrent(10, 0);
    s.Points = 2000;  // not enough for the aquarium bought with stars
    buy(f, kinds::buyFish, "sp_fish_1");
    auto* dialog = f.scene().firstAs<starreef::Popup>(kinds::popup);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(s.dialogType, "noMoreSpace");
    EXPECT_EQ(dialog->header, "No more room");
    EXPECT_EQ(dialog->text, "This aquarium is full. Get another aquarium to make room for more!");
    EXPECT_EQ(s.shopCategory, "sale");
    auto cards = f.scene().all(kinds::shopItem);
    ASSERT_EQ(cards.size(), 2u);
    using namespace starreef::shop_layout;
    EXPECT_EQ(cards[1]->x - cards[0]->x, cardWidth + columnGap);
    EXPECT_EQ((cards[0]->x + cards[1]->x + cardWidth) / 2, engine::sceneWidth / 2);
    for (engine::Entity* card : cards) EXPECT_EQ(card->depth, -9500);
    BuyButton* premium = f.button("sp_aquaPrem");
    BuyButton* bought = f.button("sp_aquaChange");
    ASSERT_TRUE(premium && bought);
    EXPECT_EQ(premium->depth, -9600);
    EXPECT_EQ(bought->depth, -9600);
    EXPECT_EQ(premium->frame, 0);
    EXPECT_EQ(bought->frame, 1);

    // Its close button takes the dialog, both cards and both buttons away.
    f.click(kinds::popupClose);
    EXPECT_EQ(f.count(kinds::popup), 0);
    EXPECT_EQ(f.count(kinds::shopItem), 0);
    EXPECT_EQ(f.count(kinds::shopBuyButton), 0);
    EXPECT_EQ(s.shopCategory, "sale");

    // Met again, its premium aquarium is granted.
    buy(f, kinds::buyFish, "sp_fish_1");
    f.button("sp_aquaPrem")->onClick();
    EXPECT_EQ(s.Aquas, 2);
    EXPECT_EQ(s.curAqua, 1);
    EXPECT_EQ(s.Points, 2000);
}

}  // namespace

// The shop window: opening, tabs, pages and arrows, closing, and how cards and buy buttons are made.
#include "shop_fixture.h"

#include "aquarium/fish.h"
#include "flow/input_router.h"
#include "shop/shop_button.h"
#include "shop/shop_categories.h"
#include "shop/shop_controls.h"
#include "shop/shop_item.h"
#include "shop/shop_layout.h"
#include "text/language.h"
#include "ui/popup.h"
#include "ui/side_menu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using starreef::BuyButton;
using starreef::ShopItem;
using starreef::testing::ShopFixture;
namespace kinds = starreef::kinds;

// The category is left on decorations and the mode on sell beforehand, so that one press has to
// reset both. The second press finds a window already there: it ends the mode but opens nothing
// and makes no sound, which the unchanged counts show.
TEST(ShopWindow, ShopButtonEndsSellModeAndOpensOneWindowOnTheFishTab) {
    ShopFixture f;
    f.state().shopCategory = "deco";  // closed on decorations last time
    f.state().Mode = "sell";
    auto& sell = f.scene().create<starreef::SellSwitch>(0, 0, *f.t.game);
    sell.frame = 1;
    auto& button = f.scene().create<starreef::ShopButton>(0, 0, *f.t.game);
    button.onClick();
    EXPECT_EQ(f.state().Mode, "normal");
    EXPECT_EQ(sell.frame, 0);
    EXPECT_EQ(f.count(kinds::shopWindow), 1);
    EXPECT_EQ(f.count(kinds::shopClose), 1);
    EXPECT_EQ(f.state().shopCategory, "fish");
    for (const char* tab : {kinds::buyFish, kinds::buyDeco, kinds::buyBackground, kinds::buySale}) {
        ASSERT_EQ(f.count(tab), 1) << tab;
        // Comparing with a std::string compares the text; two const char* would compare addresses.
        EXPECT_EQ(f.first(tab)->frame, tab == std::string(kinds::buyFish) ? 1 : 0) << tab;
    }
    EXPECT_EQ(f.count(kinds::shopItem), 8);
    EXPECT_EQ(f.count(kinds::shopBuyButton), 8);
    EXPECT_EQ(f.sounds("s_click"), 1);

    f.state().Mode = "sell";
    button.onClick();  // a second press only ends the mode
    EXPECT_EQ(f.state().Mode, "normal");
    EXPECT_EQ(f.count(kinds::shopWindow), 1);
    EXPECT_EQ(f.count(kinds::shopItem), 8);
    EXPECT_EQ(f.sounds("s_click"), 1);
}

TEST(ShopWindow, TheWindowTakesEveryPressThatNoneOfItsControlsTakes) {
    ShopFixture f;
    f.scene().create<starreef::InputRouter>(0, 0, *f.t.game);
    auto& fish = starreef::Fish::spawn(*f.t.game, 1024, 1300, 0);  // ready, under the window's foot
    // The position is read once per press, so press and release meet at one point even if the fish
    // swims on in the frame between them.
    auto press = [&] {
        const double x = fish.x, y = fish.y;
        f.t.engine->runFrame({{platform::PointerEvent::Type::press, x, y}});
        f.t.engine->runFrame({{platform::PointerEvent::Type::release, x, y}});
    };
    f.open();
    press();
    EXPECT_EQ(f.state().Points, 1000);
    // The star still waits at the fish, so the window kept the press from reaching what lies
    // below. The same press after closing earns 5 stars, which proves that it was aimed right.
    EXPECT_EQ(f.state().fishStars[0], 1);
    f.click(kinds::shopClose);
    press();
    EXPECT_EQ(f.state().Points, 1005);
}

TEST(ShopWindow, ArrowsExistExactlyWhileThereIsAPageInTheirDirection) {
    struct Case {
        int entries, pages;
    };
    // The counts sit at the edges of a page of 8: an empty list has no page, 8 fill one exactly, 9
    // need a second, and 17 need a third with a single card, 17 - 8 * 2 = 1.
    for (const Case c : {Case{0, 0}, Case{8, 1}, Case{9, 2}, Case{17, 3}}) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries");
        ShopFixture f(starreef::testing::assetsWith({{"shop_fish.txt", starreef::testing::fishCatalogue(c.entries)}}));
        f.open();
        EXPECT_EQ(starreef::shopPageCount(f.state()), c.pages);
        auto expectPage = [&](int page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            EXPECT_EQ(f.state().shopPage, page);
            EXPECT_EQ(f.count(kinds::shopArrowLeft), page > 0 ? 1 : 0);
            EXPECT_EQ(f.count(kinds::shopArrowRight), page + 1 < c.pages ? 1 : 0);
            EXPECT_EQ(f.count(kinds::shopItem), std::min(8, c.entries - 8 * page));
            for (engine::Entity* e : f.scene().all(kinds::shopItem)) {
                const auto& card = dynamic_cast<ShopItem&>(*e);
                // Drops the 8 characters of "sp_fish_" to get the number: sp_fish_9 gives entry 8,
                // and 8 / 8 is page 1. This works because fishCatalogue numbers its fish in file
                // order.
                const int entry = std::stoi(card.itemSprite.substr(8)) - 1;
                EXPECT_EQ(entry / 8, page) << card.itemSprite;
            }
        };
        expectPage(0);
        for (int page = 1; page < c.pages; ++page) {
            f.click(kinds::shopArrowRight);
            expectPage(page);
        }
        for (int page = c.pages - 2; page >= 0; --page) {
            f.click(kinds::shopArrowLeft);
            expectPage(page);
        }
        // One click per step there and back, so 3 pages give 4. Without the max an empty catalogue
        // would expect -2.
        EXPECT_EQ(f.sounds("s_click"), 2 * std::max(0, c.pages - 1));
    }
}

TEST(ShopWindow, OnlyAnotherCategoryRereadsItsFileAndStartsAtPageOne) {
    // shop_fish.txt has to be among the replaced files: assetsWith swaps its link for a real file,
    // so the rewrite further down stays in the temporary directory. Written through a link it
    // would change the shipped data.
    ShopFixture f(starreef::testing::assetsWith({{"shop_fish.txt", starreef::testing::fishCatalogue(12)}}));
    f.open();
    f.click(kinds::shopArrowRight);
    // The file changes under the open shop: the same tab keeps the page and the lists read before.
    std::ofstream(f.t.game->assetsDir + "/shop_fish.txt") << starreef::testing::fishCatalogue(3);
    engine::Entity* before = f.first(kinds::shopItem);
    f.click(kinds::buyFish);
    EXPECT_EQ(f.state().shopPage, 1);
    EXPECT_EQ(f.state().shopSprite.size(), 12u);
    EXPECT_EQ(f.count(kinds::shopItem), 4);
    EXPECT_TRUE(before->removed());  // the cards are made anew
    EXPECT_EQ(f.count(kinds::shopArrowLeft), 1);

    f.click(kinds::buyDeco);
    EXPECT_EQ(f.state().shopPage, 0);
    EXPECT_EQ(f.state().shopCategory, "deco");
    EXPECT_EQ(f.first(kinds::buyDeco)->frame, 1);
    EXPECT_EQ(f.first(kinds::buyFish)->frame, 0);
    EXPECT_EQ(f.count(kinds::shopArrowLeft), 0);
    EXPECT_EQ(f.count(kinds::shopArrowRight), 1);  // 25 decorations
    f.click(kinds::buyFish);
    EXPECT_EQ(f.state().shopSprite.size(), 3u);

    // The aquarium's price follows the aquariums owned each time the sale tab is shown again.
    f.click(kinds::buySale);
    EXPECT_EQ(f.button("sp_aquaChange")->cost, 3000);
    f.ownAquariums(2);
    // The sale tab is open already, so its list isn't read again and the price stays at 3000
    // although two aquariums are owned now. Going through another tab brings the 10000.
    f.click(kinds::buySale);
    EXPECT_EQ(f.button("sp_aquaChange")->cost, 3000);
    f.click(kinds::buyFish);
    f.click(kinds::buySale);
    EXPECT_EQ(f.button("sp_aquaChange")->cost, 10000);
}

TEST(ShopWindow, ClosingTakesEverythingAwayAndReloadsTheCurrentAquarium) {
    ShopFixture f;
    f.open();
    f.click(kinds::buyDeco);
    f.click(kinds::shopArrowRight);
    f.state().fishName[0] = "sp_fish_9";  // not saved: closing reads the file again
    // The stars are kept in user.txt and not with the aquarium, so this 1 has to outlive the
    // reload that undoes the fish name.
    f.state().Points = 1;
    f.click(kinds::shopClose);
    for (const char* kind : {kinds::shopWindow, kinds::buyFish, kinds::buyDeco, kinds::buyBackground, kinds::buySale,
                             kinds::shopClose, kinds::shopArrowLeft, kinds::shopArrowRight, kinds::shopItem,
                             kinds::shopBuyButton})
        EXPECT_EQ(f.count(kind), 0) << kind;
    EXPECT_EQ(f.state().shopPage, 0);
    EXPECT_EQ(f.state().shopCategory, "deco");
    EXPECT_EQ(f.state().fishName[0], "sp_fish_1");
    EXPECT_EQ(f.state().Points, 1);
    EXPECT_EQ(f.sounds("s_click"), 3);  // tab, arrow, close
    f.open();
    EXPECT_EQ(f.state().shopCategory, "fish");
    EXPECT_EQ(f.state().shopPage, 0);
}

// The window's close button leaves the shop button beside it free to see and press.
TEST(ShopWindow, TheCloseButtonLeavesTheShopButtonFree) {
    ShopFixture f;
    starreef::createShopButton(*f.t.game);
    f.open();
    const engine::Rect close = f.first(kinds::shopClose)->bounds(), shop = f.first(kinds::shop)->bounds();
    // Two rectangles are apart when one ends before the other starts on either axis. Touching
    // edges count as apart.
    const bool apart = close.right <= shop.left || shop.right <= close.left || close.bottom <= shop.top ||
                       shop.bottom <= close.top;
    EXPECT_TRUE(apart) << close.left << "," << close.top << " / " << shop.left << "," << shop.bottom;
}

// A message that arrives while the shop is open (a name taken) and is closed there leaves the shop whole.
TEST(ShopWindow, ClosingAMessageOverTheShopLeavesItsCards) {
    ShopFixture f;
    f.open();
    // The more space dialog carries buy buttons of this same kind, so closing a popup mustn't
    // clear them by kind alone while the shop is open. The counts from before the message are the
    // measure.
    const int items = f.count(kinds::shopItem), buttons = f.count(kinds::shopBuyButton);
    ASSERT_GT(items, 0);
    f.state().dialogType = "nameTaken";
    starreef::openDialog(*f.t.game, "nameTaken");
    f.frames(1);
    f.click(kinds::popupClose);
    f.frames(1);
    EXPECT_EQ(f.count(kinds::popup), 0);
    EXPECT_EQ(f.count(kinds::shopWindow), 1);
    EXPECT_EQ(f.count(kinds::shopItem), items);
    EXPECT_EQ(f.count(kinds::shopBuyButton), buttons);
}

TEST(ShopWindow, ATabPulsesDownToItsSmallestScaleAndBackToOne) {
    const std::pair<const char*, double> cases[] = {
        {kinds::buyFish, 0.85}, {kinds::buyDeco, 0.8}, {kinds::buyBackground, 0.8}, {kinds::buySale, 0.8}};
    for (const auto& [kind, smallest] : cases) {
        SCOPED_TRACE(kind);
        ShopFixture f;
        f.open();
        engine::Entity* tab = f.first(kind);
        tab->onClick();
        double lowest = 1;
        int frames = 0;
        // Ends on the first frame that brings the scale back to exactly 1. That frame isn't
        // counted, since the condition before && already fails. The 100 stops a pulse that never
        // ends.
        do {
            f.frames(1);
            lowest = std::min(lowest, tab->xscale);
            EXPECT_EQ(tab->xscale, tab->yscale);
        } while (tab->xscale != 1 && ++frames < 100);
        EXPECT_NEAR(lowest, smallest, 1e-9);
        EXPECT_EQ(tab->xscale, 1);
        // Steps of 0.05 down and up take 2 * 0.15 / 0.05 = 6 frames for the fish tab and 8 for the
        // others; less the uncounted last one that is 5 and 7. Rounding is needed because the
        // division may come out just below a whole number.
        EXPECT_EQ(frames, static_cast<int>(std::lround(2 * (1 - smallest) / 0.05)) - 1);
    }
}

TEST(ShopWindow, CardsDescribeTheirItemByCategory) {
    struct Case {
        const char* category;
        const char* sprite;
        starreef::Value points;
        double cooldown;
        const char* text;
    };
    // Times are cut to whole minutes, not rounded: 90 seconds show as 1:00 and 1830 as 30 min. For
    // a decoration the points hold a word, accepted as points or Points, and the cooldown holds
    // the amount; for a fish both are numbers.
    const Case cases[] = {
        {"deco", "sp_deco_2", std::string("time"), 2, "-2 seconds waiting time"},
        {"deco", "sp_deco_1", std::string("points"), 3, "+3 stars from every fish"},
        {"deco", "sp_deco_1", std::string("Points"), 4, "+4 stars from every fish"},
        {"sale", "sp_aquaPrem", std::string("aqua"), 0, "Room for 10 more fish"},
        {"sale", "sp_aquaChange", 0.0, 0, "Room for 10 more fish"},
        // The minutes and their unit are kept on one line.
        {"sale", "sp_fish_11", 150.0, 1830, "150 stars every 30\u00a0min."},
        {"fish", "sp_fish_4", 35.0, 300, "35 per 5:00"},
        {"fish", "sp_fish_2", 11.0, 90, "11 per 1:00"},
        {"background", "sp_backgrounds", 3.0, 0, ""},
    };
    ShopFixture f;
    for (const auto& c : cases) {
        auto& card = f.scene().create<ShopItem>(0, 0, *f.t.game);
        card.category = starreef::findShopCategory(c.category);
        card.itemSprite = c.sprite;
        card.itemPoints = c.points;
        card.itemCooldown = c.cooldown;
        nlohmann::json fields;
        card.describe(fields);
        EXPECT_EQ(fields["text"], c.text) << c.category << " " << c.sprite;
    }
    // The fish line's one word comes from the language file too.
    f.state().language = "de";
    starreef::loadLang(*f.t.game);
    auto& card = f.scene().create<ShopItem>(0, 0, *f.t.game);
    card.category = starreef::findShopCategory("fish");
    card.itemPoints = 35.0;
    card.itemCooldown = 300;
    nlohmann::json fields;
    card.describe(fields);
    EXPECT_EQ(fields["text"], "35 pro 5:00");
}

TEST(ShopWindow, BuyButtonsShowPriceMaxOrPremiumAndNeverComeBackOnTheirOwn) {
    // cheap; limit reached (2 owned); limit 0; too dear; premium, dear and with limit 0; cheap again.
    const std::string catalogue = "sp_fish_1\n5\n60\n10\n5\n"
                                  "sp_fish_2\n5\n60\n10\n2\n"
                                  "sp_fish_3\n5\n60\n10\n0\n"
                                  "sp_fish_4\n5\n60\n5000\n5\n"
                                  "sp_fish_6\n5\n60\n99999\n0\n"
                                  "sp_fish_7\n5\n60\n10\n5\n";
    ShopFixture f(starreef::testing::assetsWith({{"shop_fish.txt", catalogue}}));
    // Aquariums 1 and 2 get one sp_fish_2 each and the starter one has none, so the limit of 2 is
    // reached only if the count covers all the aquariums and not just the current one.
    f.ownAquariums(3, {"sp_fish_2"});
    f.state().fishName[0] = "sp_fish_9";  // not saved: a page that counts reloads the current aquarium
    f.open();
    struct Expect {
        const char* picture;
        int maxReached, frameAtStart, frameAfterCheck;
        bool premium;
    };
    // sp_fish_4 is disabled by its price of 5000 against 1000 stars while maxReached stays 0, so
    // the frame alone doesn't tell why a button is off. The premium sp_fish_6 starts disabled too,
    // and the first check enables it in spite of its limit and price.
    const Expect cases[] = {
        {"sp_fish_1", 0, 0, 0, false}, {"sp_fish_2", 1, 1, 1, false}, {"sp_fish_3", 1, 1, 1, false},
        {"sp_fish_4", 0, 1, 1, false}, {"sp_fish_6", 1, 1, 0, true},
    };
    for (const auto& c : cases) {
        BuyButton* b = f.button(c.picture);
        ASSERT_NE(b, nullptr) << c.picture;
        EXPECT_EQ(b->maxReached, c.maxReached) << c.picture;
        EXPECT_EQ(b->premium, c.premium) << c.picture;
        EXPECT_EQ(b->frame, c.frameAtStart) << c.picture;
    }
    // Counting looks into the other aquariums as well, so it has to end with the current one
    // loaded again; a fish left over from another would show in the whole list compared next.
    EXPECT_EQ(f.state().curAqua, 0);
    EXPECT_EQ(f.state().fishName, std::vector<std::string>{"sp_fish_1"});  // the current aquarium again
    f.state().fishName[0] = "sp_fish_9";
    f.click(kinds::buyFish);
    EXPECT_EQ(f.state().fishName[0], "sp_fish_1");
    f.state().fishName[0] = "sp_fish_9";
    f.click(kinds::buySale);  // no limit counts, no reload
    EXPECT_EQ(f.state().fishName[0], "sp_fish_9");
    // Makes the fish buttons anew, so the pointers used below are taken only after this.
    f.click(kinds::buyFish);

    f.frames(1);  // the first check
    for (const auto& c : cases) EXPECT_EQ(f.button(c.picture)->frame, c.frameAfterCheck) << c.picture;

    // Pointer over: only an enabled button lights up.
    BuyButton* cheap = f.button("sp_fish_1");
    BuyButton* dear = f.button("sp_fish_4");
    cheap->onEnter();
    dear->onEnter();
    EXPECT_EQ(cheap->frame, 2);
    EXPECT_EQ(dear->frame, 1);
    cheap->onLeave();
    EXPECT_EQ(cheap->frame, 0);

    // Stars run short: the next check, two frames on, disables; more stars later do not enable again.
    f.state().Points = 5;
    BuyButton* other = f.button("sp_fish_7");
    // Checks come on every second frame, starting with the first. That one has run, so this frame
    // passes with 5 stars against a price of 10 and the button still enabled, and the next one
    // disables it.
    f.frames(1);
    EXPECT_EQ(other->frame, 0);
    f.frames(1);
    EXPECT_EQ(other->frame, 1);
    f.state().Points = 1000;
    f.frames(10);
    EXPECT_EQ(other->frame, 1);
    // The shortage of stars that disabled sp_fish_7 leaves the premium button enabled.
    EXPECT_EQ(f.button("sp_fish_6")->frame, 0);

    // A disabled button does nothing at all.
    f.t.platform->audio.played.clear();
    other->onClick();
    EXPECT_EQ(f.sounds("s_click"), 0);
    EXPECT_EQ(f.count(kinds::shopWindow), 1);
    EXPECT_EQ(f.state().fishCount, 1);
}

TEST(ShopWindow, ThirteenAquariumsLeaveTheAquariumSlotEmptyAndTheOthersInPlace) {
    ShopFixture f;
    f.ownAquariums(13);
    f.open();
    f.click(kinds::buySale);
    EXPECT_EQ(f.button("sp_aquaChange"), nullptr);
    EXPECT_EQ(starreef::shopPageCount(f.state()), 1);
    using namespace starreef::shop_layout;
    // Walks the list and not the cards, as sp_aquaChange keeps its entry and just gets no card.
    // The column is i % 4 of that list, so entries after the gap don't move up: index 2 still has
    // its centre at gridX + 2 * (cardWidth + columnGap) + cardWidth / 2.
    for (std::size_t i = 0; i < f.state().shopSprite.size(); ++i) {
        const std::string& picture = f.state().shopSprite[i];
        if (picture == "sp_aquaChange") continue;
        BuyButton* b = f.button(picture);
        ASSERT_NE(b, nullptr) << picture;
        EXPECT_EQ(b->x, gridX + static_cast<double>(i % 4) * (cardWidth + columnGap) + cardWidth / 2) << picture;
    }
    EXPECT_EQ(f.count(kinds::shopItem), static_cast<int>(f.state().shopSprite.size()) - 1);
}

}  // namespace

// The shop catalogue: the shipped category files, owned backgrounds, tank prices, damaged files, premium set.
#include "core/save_test_helpers.h"

#include "platform/file_storage.h"
#include "shop/shop_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using starreef::GameState;
using starreef::loadShopContent;
using starreef::testing::TempAssets;
using starreef::testing::TestGame;

// Reads the source data folder without going through the catalogue loader, so the expected values
// come from the shipped text itself. A file that cannot be read gives no lines.
std::vector<std::string> shippedLines(const std::string& name) {
    auto text = platform::readFile(starreef::testing::sourceDataDir() + "/" + name);
    return text ? platform::splitLines(*text) : std::vector<std::string>{};
}

// std::get throws when the value holds another type, so reading through number or text also checks
// which type the loader stored.
double number(const starreef::Value& v) { return std::get<double>(v); }
std::string text(const starreef::Value& v) { return std::get<std::string>(v); }

// Entry i is spread over five lists, which must stay equally long; the tests index all of them by
// the size of shopSprite.
void expectParallel(const GameState& s) {
    EXPECT_EQ(s.shopPoints.size(), s.shopSprite.size());
    EXPECT_EQ(s.shopCooldown.size(), s.shopSprite.size());
    EXPECT_EQ(s.shopCost.size(), s.shopSprite.size());
    EXPECT_EQ(s.shopLimit.size(), s.shopSprite.size());
}

// The loader takes the category from the state, so it has to be set first. The lengths are
// compared after every load, damaged files included.
void load(TestGame& t, const std::string& category) {
    t.state().shopCategory = category;
    loadShopContent(*t.game);
    expectParallel(t.state());
}

TEST(ShopCatalogue, FishAndDecorationsFromTheShippedFiles) {
    TestGame t;
    auto& s = t.state();

    load(t, "fish");
    auto fish = shippedLines("shop_fish.txt");
    ASSERT_EQ(fish.size() % 5, 0u);
    ASSERT_EQ(s.shopSprite.size(), fish.size() / 5);
    for (std::size_t i = 0; i < s.shopSprite.size(); ++i) {
        SCOPED_TRACE(fish[5 * i]);
        EXPECT_EQ(s.shopSprite[i], fish[5 * i]);
        EXPECT_EQ(number(s.shopPoints[i]), std::stod(fish[5 * i + 1]));
        EXPECT_EQ(s.shopCooldown[i], std::stod(fish[5 * i + 2]));
        // Cost and limit are expected rounded down, points and cooldown exactly as written.
        EXPECT_EQ(s.shopCost[i], std::floor(std::stod(fish[5 * i + 3])));
        EXPECT_EQ(s.shopLimit[i], std::floor(std::stod(fish[5 * i + 4])));
    }
    // Empty lists would pass everything above, since 0 % 5 is 0 and the loop would not run.
    ASSERT_FALSE(s.shopSprite.empty());
    EXPECT_EQ(s.shopSprite[0], "sp_fish_1");
    EXPECT_EQ(number(s.shopPoints[0]), 5);
    EXPECT_EQ(s.shopCooldown[0], 60);

    // Loaded into the same game, so entries left over from the fish would make the size below
    // wrong.
    load(t, "deco");
    auto deco = shippedLines("shop_deco.txt");
    ASSERT_EQ(deco.size() % 5, 0u);
    ASSERT_EQ(s.shopSprite.size(), deco.size() / 5);
    for (std::size_t i = 0; i < s.shopSprite.size(); ++i) {
        SCOPED_TRACE(deco[5 * i]);
        EXPECT_EQ(s.shopSprite[i], deco[5 * i]);
        EXPECT_EQ(text(s.shopPoints[i]), deco[5 * i + 1]);  // the effect type stays text
        EXPECT_TRUE(deco[5 * i + 1] == "points" || deco[5 * i + 1] == "time");
        EXPECT_EQ(s.shopCooldown[i], std::stod(deco[5 * i + 2]));
        EXPECT_EQ(s.shopCost[i], std::floor(std::stod(deco[5 * i + 3])));
        EXPECT_EQ(s.shopLimit[i], std::floor(std::stod(deco[5 * i + 4])));
    }
    EXPECT_TRUE(t.platform->messageBox.shown.empty());
}

// Each background takes three lines: sprite, frame and cost. With the collection {0, 0, 2} the
// frames 0 and 2 must cost 0 and the others their listed price; with the empty collection every
// listed price stands.
TEST(ShopCatalogue, OwnedBackgroundsCostNothing) {
    auto bg = shippedLines("shop_bg.txt");
    ASSERT_EQ(bg.size() % 3, 0u);
    const std::vector<std::vector<double>> collections = {{0, 0}, {0, 0, 2}, {0, 0, 2, 5, 7}, {}};
    for (const auto& owned : collections) {
        SCOPED_TRACE(owned.size());
        TestGame t;
        auto& s = t.state();
        s.bgCollection = owned;
        load(t, "background");
        ASSERT_EQ(s.shopSprite.size(), bg.size() / 3);
        for (std::size_t i = 0; i < s.shopSprite.size(); ++i) {
            double frame = std::stod(bg[3 * i + 1]);
            // Ownership goes by the frame number, not by the position in the file, and the doubled
            // 0 makes no difference.
            bool isOwned = std::find(owned.begin(), owned.end(), frame) != owned.end();
            EXPECT_EQ(s.shopSprite[i], bg[3 * i]);
            EXPECT_EQ(number(s.shopPoints[i]), frame);
            EXPECT_EQ(s.shopCooldown[i], 0);
            EXPECT_EQ(s.shopCost[i], isOwned ? 0 : std::stod(bg[3 * i + 2])) << "frame " << frame;
        }
    }
}

// The list is one entry longer than its file: the premium aquarium stands at index 0 and entry k
// of the file, counted from 0, at index k + 1.
TEST(ShopCatalogue, SaleStartsWithThePremiumAquariumAndPricesTanksByPosition) {
    auto sale = shippedLines("shop_sale.txt");
    auto tanks = shippedLines("shop_tanks.txt");
    ASSERT_EQ(sale.size() % 4, 0u);
    ASSERT_EQ(tanks.size() % 2, 0u);
    ASSERT_GE(tanks.size() / 2, 14u);  // positions 0 to 13
    // Without this entry in the sale file the loop would compare no tank price at all.
    bool offersAquarium = false;
    for (std::size_t i = 0; i < sale.size(); i += 4) offersAquarium |= sale[i] == "sp_aquaChange";
    ASSERT_TRUE(offersAquarium);

    for (int aquas = 1; aquas <= 13; ++aquas) {
        SCOPED_TRACE(aquas);
        TestGame t;
        auto& s = t.state();
        s.Aquas = aquas;
        load(t, "sale");
        ASSERT_EQ(s.shopSprite.size(), 1 + sale.size() / 4);
        EXPECT_EQ(s.shopSprite[0], "sp_aquaPrem");
        EXPECT_EQ(text(s.shopPoints[0]), "aqua");
        EXPECT_EQ(s.shopCooldown[0], 0);
        EXPECT_EQ(s.shopCost[0], 0);
        for (std::size_t i = 1; i < s.shopSprite.size(); ++i) {
            const std::size_t at = 4 * (i - 1);
            EXPECT_EQ(s.shopSprite[i], sale[at]);
            EXPECT_EQ(number(s.shopPoints[i]), std::stod(sale[at + 1]));
            EXPECT_EQ(s.shopCooldown[i], std::stod(sale[at + 2]));
            // The tank price is the second line of the pair at position Aquas, whatever its key says.
            double price = sale[at] == "sp_aquaChange" ? std::stod(tanks[2 * aquas + 1]) : std::stod(sale[at + 3]);
            EXPECT_EQ(s.shopCost[i], price) << sale[at];
        }
    }
}

// The keys 9, 0 and 7 disagree with their positions 0, 1 and 2. With no aquarium the price must be
// 100, while a search for key 0 would give 200; for 1 and 2 such a search would find nothing.
TEST(ShopCatalogue, TankTableGoesByPositionNotKey) {
    TempAssets assets;
    assets.write("shop_tanks.txt", "9\n100\n0\n200\n7\n300\n");
    assets.write("shop_sale.txt", "sp_aquaChange\n0\n0\n55\n");
    for (int aquas : {0, 1, 2}) {
        TestGame t("2026-06-01T12:00:00", 7, assets.dir);
        t.state().Aquas = aquas;
        load(t, "sale");
        ASSERT_EQ(t.state().shopSprite.size(), 2u);
        // Gives 100, 200 and 300. The 55 in the sale file must not show up, because the tank table
        // replaces it.
        EXPECT_EQ(t.state().shopCost[1], 100.0 * (aquas + 1));
    }
}

// An empty file is accepted without a message. A missing file, or text where a number belongs,
// costs the entries of that file and brings one message naming it, while the premium aquarium
// stays in the sale list. Trouble in the tank table removes only the aquarium sold for stars.
TEST(ShopCatalogue, UnusualFiles) {
    // The category, the file to replace and its new text, and what the category then holds.
    struct Case {
        const char* what;
        const char* category;
        const char* file;
        std::string content;  // "-" removes the file
        // Counts the premium aquarium too: 1 in a sale case means that nothing came from the file,
        // and 3 in the tank cases that two file entries remain.
        std::size_t entries;
        std::size_t messages;
        // Empty for an empty list, and also where a trailing blank line adds an entry without a
        // sprite.
        std::string lastSprite;
    };
    const Case cases[] = {
        {"empty fish file", "fish", "shop_fish.txt", "", 0, 0, ""},
        {"empty deco file", "deco", "shop_deco.txt", "", 0, 0, ""},
        {"empty sale file: the premium aquarium only", "sale", "shop_sale.txt", "", 1, 0, "sp_aquaPrem"},
        {"trailing blank line: one extra empty entry", "fish", "shop_fish.txt", "sp_fish_1\n5\n60\n40\n5\n\n", 2, 0, ""},
        {"trailing blank line in backgrounds", "background", "shop_bg.txt", "sp_backgrounds\n3\n700\n\n", 2, 0, ""},
        {"missing fish file", "fish", "shop_fish.txt", "-", 0, 1, ""},
        {"missing background file", "background", "shop_bg.txt", "-", 0, 1, ""},
        {"missing sale file", "sale", "shop_sale.txt", "-", 1, 1, "sp_aquaPrem"},
        {"text for a fish's stars", "fish", "shop_fish.txt", "sp_fish_1\nfive\n60\n40\n5\n", 0, 1, ""},
        {"text for a decoration's price", "deco", "shop_deco.txt", "sp_deco_1\npoints\n2\nlots\n3\n", 0, 1, ""},
        {"text for a background frame", "background", "shop_bg.txt", "sp_backgrounds\nblue\n0\n", 0, 1, ""},
        {"text for a sale price", "sale", "shop_sale.txt", "sp_fish_11\n150\n1800\nfree\n", 1, 1, "sp_aquaPrem"},
        {"damaged tank table: no aquarium for stars", "sale", "shop_tanks.txt", "0\nten\n", 3, 1, "sp_fish_24"},
        {"missing tank table: no aquarium for stars", "sale", "shop_tanks.txt", "-", 3, 1, "sp_fish_24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempAssets assets;
        if (c.content == "-") assets.remove(c.file);
        else assets.write(c.file, c.content);
        TestGame t("2026-06-01T12:00:00", 7, assets.dir);
        t.state().Aquas = 1;
        t.state().bgCollection = {0, 0};
        load(t, c.category);
        const auto& s = t.state();
        EXPECT_EQ(s.shopSprite.size(), c.entries);
        // Calling back() on an empty vector is undefined; the empty cases are covered by the size
        // check above.
        if (!s.shopSprite.empty()) {
            EXPECT_EQ(s.shopSprite.back(), c.lastSprite);
        }
        // Has to stop the test on a mismatch, because shown[0] is read below.
        ASSERT_EQ(t.platform->messageBox.shown.size(), c.messages);
        if (c.messages) {
            EXPECT_NE(t.platform->messageBox.shown[0].find(c.file), std::string::npos);
        }
        for (const auto& sprite : s.shopSprite) EXPECT_NE(sprite, "sp_aquaChange");  // never offered for free
    }
}

// Lists that were appended to instead of replaced would have grown when the sale category comes
// round again. The fish at the end show that index 0 no longer holds the premium aquarium.
TEST(ShopCatalogue, ReloadReplacesTheLists) {
    TestGame t;
    load(t, "sale");
    std::size_t saleEntries = t.state().shopSprite.size();
    load(t, "deco");
    load(t, "sale");
    EXPECT_EQ(t.state().shopSprite.size(), saleEntries);
    load(t, "fish");
    EXPECT_EQ(t.state().shopSprite[0], "sp_fish_1");
}

TEST(ShopCatalogue, PremiumSet) {
    TestGame t;
    starreef::fillPremiumSet(*t.game);
    const std::map<std::string, std::string> expected = {
        {"sp_fish_6", "fish"},  {"sp_fish_11", "fish"}, {"sp_fish_15", "fish"}, {"sp_fish_18", "fish"},
        {"sp_fish_24", "fish"}, {"sp_fish_28", "fish"}, {"sp_deco_3", "deco"},  {"sp_deco_8", "deco"},
        {"sp_deco_14", "deco"}, {"sp_deco_18", "deco"}, {"sp_deco_25", "deco"}, {"sp_aquaPrem", "aqua"},
    };
    // Comparing the whole map catches surplus names and wrong kinds as well as missing names.
    EXPECT_EQ(t.state().premium, expected);
    for (const auto& [name, kind] : expected) EXPECT_TRUE(starreef::isPremium(*t.game, name)) << name;
    // Near misses: an ordinary fish and decoration, the aquarium sold for stars, the empty name,
    // and a bare prefix that a comparison by prefix would let through.
    for (const char* name : {"sp_fish_1", "sp_deco_1", "sp_aquaChange", "", "sp_fish_"})
        EXPECT_FALSE(starreef::isPremium(*t.game, name)) << name;
    // Filling again keeps the same twelve.
    starreef::fillPremiumSet(*t.game);
    EXPECT_EQ(t.state().premium.size(), 12u);

    // Every premium fish and decoration stands in a catalogue file.
    std::set<std::string> listed;
    // The lists are gathered over three categories, because each load replaces the one before. The
    // sale category also brings sp_aquaPrem, so the check below can cover all twelve names.
    for (const char* category : {"fish", "deco", "sale"}) {
        load(t, category);
        listed.insert(t.state().shopSprite.begin(), t.state().shopSprite.end());
    }
    for (const auto& [name, kind] : expected) EXPECT_TRUE(listed.count(name)) << name;
}

}  // namespace

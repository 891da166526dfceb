/*
 * Holds the constant table that drives the shop, and the lookups into it. A row ties a category's
 * name and tab kind to plain functions that read, draw, press and, where it has them, count and
 * add. Callers find a row by name, tab kind or granted type and call through it; the pointers that
 * default to null have to be tested first. The lookups hand out pointers into the table itself,
 * which stay valid as long as the program runs.
 */
#include "shop/shop_categories.h"

#include "core/aquarium_file.h"
#include "core/game.h"
#include "shop/card_looks.h"
#include "shop/purchases.h"
#include "shop/shop_catalogue.h"
#include "shop/shop_controls.h"

#include <array>

namespace starreef {

namespace {

// Gives the constructors of the different tab classes one common function type, so that a row can
// hold them.
template <class Tab>
engine::Entity& createTab(Game& game, double x, double y) {
    return game.scene().create<Tab>(x, y, game);
}

double fishOwned(const OwnedItems& items, const std::string& picture) { return items.fish(picture); }
double decoOwned(const OwnedItems& items, const std::string& picture) { return items.decorations(picture); }
double fishHeld(const GameState& s) { return s.fishCount; }
double decoHeld(const GameState& s) { return s.decoCount; }

// The order of the rows matters: tabs are made in it, the shop opens on the first row, and an
// unknown category is read as the last. Fields left out stay null, so backgrounds and the sale
// have no `owned` and changeCategory never marks their cards as having reached a limit.
const std::array<ShopCategory, 4> table{{
    {.name = "fish", .tabKind = kinds::buyFish, .createTab = createTab<FishTab>,
     .file = "shop_fish.txt", .read = readFish, .press = pressAquariumItem,
     .drawPicture = drawFishPicture, .drawLine = drawFishLine, .lineText = fishLineText,
     .grants = "fish", .add = buyFish, .owned = fishOwned, .hasRoom = fishRoom, .held = fishHeld},
    {.name = "deco", .tabKind = kinds::buyDeco, .createTab = createTab<DecorationTab>,
     .file = "shop_deco.txt", .read = readDeco, .press = pressAquariumItem,
     .drawPicture = drawDecoPicture, .drawLine = drawTextLine, .lineText = decoLineText,
     .grants = "deco", .add = buyDeco, .owned = decoOwned, .hasRoom = decoRoom, .held = decoHeld},
    // A background is shown, not added to the aquarium's items.
    {.name = "background", .tabKind = kinds::buyBackground, .createTab = createTab<BackgroundTab>,
     .file = "shop_bg.txt", .read = readBackgrounds, .press = pressBackground,
     .drawPicture = drawBackgroundPicture, .drawLine = drawTextLine, .lineText = noLineText},
    // The sale's own premium item is an aquarium; its premium fish and decorations are granted by their rows.
    {.name = "sale", .tabKind = kinds::buySale, .createTab = createTab<SaleTab>,
     .file = "shop_sale.txt", .read = readSale, .press = pressSale,
     .drawPicture = drawSalePicture, .drawLine = drawTextLine, .lineText = saleLineText,
     .grants = "aqua", .add = buyAqua},
}};

}  // namespace

std::span<const ShopCategory> shopCategories() { return table; }

const ShopCategory* findShopCategory(std::string_view name) {
    for (const ShopCategory& c : table)
        if (name == c.name) return &c;
    return nullptr;
}

const ShopCategory* categoryOfTab(std::string_view tabKind) {
    for (const ShopCategory& c : table)
        if (tabKind == c.tabKind) return &c;
    return nullptr;
}

// Rows without `grants` have to be skipped before the comparison, since a string_view cannot be
// compared with a null pointer. The background row is therefore never the result.
const ShopCategory* categoryGranting(std::string_view grants) {
    for (const ShopCategory& c : table)
        if (c.grants && grants == c.grants) return &c;
    return nullptr;
}

const ShopCategory& firstShopCategory() { return table.front(); }
// Position decides, not the name: a row added after the sale would become the fallback of
// loadShopContent.
const ShopCategory& saleCategory() { return table.back(); }

}  // namespace starreef

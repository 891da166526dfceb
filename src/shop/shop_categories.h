// The shop's categories, one row each: everything that differs between the fish, the decorations, the
// backgrounds and the sale. The rest of the shop asks the row; a new kind of item is a new row.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {
class Canvas;
class Entity;
}  // namespace engine

namespace starreef {

struct Game;
struct GameState;
class BuyButton;
class OwnedItems;
class ShopItem;

struct ShopCategory {
    const char* name;  // as shopCategory holds it
    // Its tab along the window's top, made left to right in the table's order.
    const char* tabKind;
    engine::Entity& (*createTab)(Game& game, double x, double y);
    // Its catalogue file, and the reader that fills the catalogue lists from it.
    const char* file;
    void (*read)(Game& game, const char* file);
    // What a press on one of its enabled buy buttons does.
    void (*press)(Game& game, BuyButton& button, const ShopCategory& category);
    // Its cards: the picture, the line under it and that line's text.
    void (*drawPicture)(const ShopItem& card, engine::Canvas& canvas);
    void (*drawLine)(const ShopItem& card, engine::Canvas& canvas);
    std::string (*lineText)(const ShopItem& card);
    // What it adds to an aquarium, under the premium set's name for it (null where it adds nothing itself).
    const char* grants = nullptr;
    void (*add)(Game& game, const BuyButton& button) = nullptr;
    // Copies owned over every aquarium, held against each entry's limit (null: no limit).
    double (*owned)(const OwnedItems& items, const std::string& picture) = nullptr;
    // Whether the current aquarium takes one more, and how many it holds against the premium bound (null
    // where the current aquarium does not hold them).
    bool (*hasRoom)(const Game& game) = nullptr;
    double (*held)(const GameState& state) = nullptr;
};

// Every category, in the order of the tabs.
std::span<const ShopCategory> shopCategories();
// The row of `name`, or null.
const ShopCategory* findShopCategory(std::string_view name);
// The row whose tab is of `tabKind`, or null.
const ShopCategory* categoryOfTab(std::string_view tabKind);
// The row whose items the premium set names `grants`, or null.
const ShopCategory* categoryGranting(std::string_view grants);
// The category the shop opens on and the one the more-space dialog offers.
const ShopCategory& firstShopCategory();
const ShopCategory& saleCategory();

}  // namespace starreef

/*
 * Builds, fills and takes down the shop window. Creating the window makes one tab per category and
 * the close button, then calls changeCategory, which lays out a page of cards from the catalogue
 * lists in the game state. The tabs have to exist before that call, because it sets their frames.
 * Showing another page or category replaces the cards, while the window and its tabs stay until
 * close_shop.
 */
#include "shop/shop_window.h"

#include "core/aquarium_file.h"
#include "core/line_file.h"
#include "core/player_file.h"
#include "engine/canvas.h"
#include "shop/page_arrows.h"
#include "shop/shop_cards.h"
#include "shop/shop_categories.h"
#include "shop/shop_catalogue.h"
#include "shop/shop_controls.h"
#include "shop/shop_layout.h"
#include "text/language.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace starreef {

using namespace shop_layout;

namespace {

// `entry` counts over the whole list, and the modulo drops the pages before it. Entry 13 gets
// column 13 % 4 = 1 and row (13 % 8) / 4 = 1, so its corner is at 234 + 400 = 634, 365 + 495 =
// 860.
CardPlace slotOf(std::size_t entry) {
    const std::size_t column = entry % columns, row = (entry % perPage) / columns;
    return {gridX + static_cast<double>(column) * (cardWidth + columnGap),
            gridY + static_cast<double>(row) * (cardHeight + rowGap), cardDepth, buyButtonDepth};
}

}  // namespace

// Rounds up: 9 entries give (9 + 7) / 8 = 2 pages, an empty list gives 0.
int shopPageCount(const GameState& s) {
    return static_cast<int>((s.shopSprite.size() + perPage - 1) / perPage);
}

void changeCategory(Game& game, const std::string& category) {
    GameState& s = game.state;
    engine::Scene& scene = game.scene();
    if (category != s.shopCategory) {
        s.shopPage = 0;
        s.shopCategory = category;
        loadShopContent(game);
        // The new category may fit on one page, so the old arrows go; a forward arrow is made
        // again below if there is more to show.
        scene.removeAll(kinds::shopArrowLeft);
        scene.removeAll(kinds::shopArrowRight);
    }
    const ShopCategory* shown = findShopCategory(s.shopCategory);
    for (const ShopCategory& c : shopCategories()) scene.forEach(c.tabKind, [](engine::Entity& tab) { tab.frame = 0; });
    if (shown) scene.forEach(shown->tabKind, [](engine::Entity& tab) { tab.frame = 1; });
    removeCards(game);

    const std::size_t n = s.shopSprite.size();
    // The page is bounded at 0 before the conversion, as a negative double does not convert to an
    // unsigned type. A page past the end of the list shows no cards, since the loop below then
    // starts at or after `end`.
    const std::size_t page = static_cast<std::size_t>(std::max(0.0, std::floor(s.shopPage)));
    std::size_t end = n;  // one past the page's last entry
    // Strictly greater: with 16 entries page 0 ends at 8 and asks for the arrow, while page 1 runs
    // to 16 and does not.
    if (n > (page + 1) * perPage) {
        end = (page + 1) * perPage;
        ensureForwardArrow(game);
    }
    const bool limited = shown && shown->owned;
    // The names of every aquarium are read once for the whole page (the count leaves the game state alone).
    // A page that counted ends by loading the current aquarium again, as the shop always has: its fish's
    // waits are worked out afresh from the file.
    std::optional<OwnedItems> owned;
    for (std::size_t i = page * perPage; i < end; ++i) {
        const std::string& picture = s.shopSprite[i];
        // The skipped offer leaves its slot blank, because the places of the other cards follow
        // from their index in the list.
        if (picture == "sp_aquaChange" && s.Aquas >= game.rules.mostAquariums) continue;
        int maxReached = 0;
        if (limited && picture != "sp_aquaChange") {
            if (!owned) owned.emplace(game);
            // A limit of 3 is reached with 3 copies owned but not with 2; a limit of 0 is reached
            // from the start.
            maxReached = s.shopLimit[i] <= shown->owned(*owned, picture) ? 1 : 0;
        }
        createCard(game, i, shown, slotOf(i), maxReached);
    }
    if (owned) loadAqua(game);
}

void close_shop(Game& game) {
    engine::Scene& scene = game.scene();
    for (const ShopCategory& c : shopCategories()) scene.removeAll(c.tabKind);
    scene.removeAll(kinds::shopClose);
    scene.removeAll(kinds::shopArrowLeft);
    scene.removeAll(kinds::shopArrowRight);
    removeCards(game);
    scene.removeAll(kinds::shopWindow);
    // changeCategory goes back to page 0 only when the name changes, so without this a shop
    // reopened on the same category would show the page it was left on.
    game.state.shopPage = 0;
    loadAqua(game);
}

void ShopWindow::onCreate() {
    x = windowX;
    y = windowY;
    sprite = "sp_shopWindow";
    imageSpeed = 0;
    depth = windowDepth;
    engine::Scene& sc = scene();
    double tabX = tabFirstX;
    for (const ShopCategory& c : shopCategories()) {
        c.createTab(game, tabX, tabY);
        tabX += tabPitch;
    }
    sc.create<ShopCloseButton>(closeX, closeY, game);
    changeCategory(game, firstShopCategory().name);
}

void ShopWindow::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    const GameState& s = game.state;
    canvas.setFont("fo_standard");
    canvas.setColor({0, 0, 0});
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    // shopPage counts from 0 and the label from 1.
    const std::string label = getString(game, "plain", "site") + " " + numberText(s.shopPage + 1) + " / " +
                              numberText(shopPageCount(s));
    canvas.drawText(x + windowWidth / 2, pageLabelY, label);
    canvas.reset();
}

}  // namespace starreef

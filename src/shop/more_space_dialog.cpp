#include "shop/more_space_dialog.h"

#include "core/player_file.h"

#include "shop/shop_cards.h"
#include "shop/shop_catalogue.h"
#include "shop/shop_categories.h"
#include "shop/shop_layout.h"
#include "text/language.h"
#include "ui/popup.h"

namespace starreef {

namespace {

// The two cards stand side by side across the scene's middle, low enough to leave the dialog's text free.
constexpr double cardsTop = engine::sceneHeight / 2 - shop_layout::cardHeight / 2 + 130;

}  // namespace

void createMoreSpaceDialog(Game& game) {
    GameState& s = game.state;
    if (s.Aquas >= game.rules.mostAquariums) return;
    Popup& dialog = openDialog(game, "noMoreSpace");
    dialog.header = getString(game, "plain", "noMoreSpace");
    dialog.text = getString(game, "plain", "needMoreSpace");
    s.shopCategory = saleCategory().name;
    loadShopContent(game);
    // The premium aquarium and the first offer of the sale file.
    using namespace shop_layout;
    const double left = engine::sceneWidth / 2 - cardWidth - columnGap / 2;
    for (std::size_t i = 0; i < 2 && i < s.shopSprite.size(); ++i) {
        const CardPlace place{left + static_cast<double>(i) * (cardWidth + columnGap), cardsTop, dialogCardDepth,
                              dialogButtonDepth};
        createCard(game, i, &saleCategory(), place, 0);
    }
}

}  // namespace starreef

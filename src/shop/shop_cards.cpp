/*
 * Builds each shop card from two separate entities, a ShopItem for the looks and a BuyButton for
 * the purchase, both filled from the same index of the shop lists in the game state. That index is
 * not checked, so the caller must keep it within the lists.
 */
#include "shop/shop_cards.h"

#include "shop/buy_button.h"
#include "shop/shop_catalogue.h"
#include "shop/shop_item.h"
#include "shop/shop_layout.h"

namespace starreef {

BuyButton& createCard(Game& game, std::size_t entry, const ShopCategory* category, const CardPlace& place,
                      int maxReached) {
    GameState& s = game.state;
    engine::Scene& scene = game.scene();
    auto& card = scene.create<ShopItem>(place.x, place.y, game);
    card.depth = place.cardDepth;
    card.category = category;
    card.itemSprite = s.shopSprite[entry];
    card.itemPoints = s.shopPoints[entry];
    card.itemCooldown = s.shopCooldown[entry];

    auto& button = scene.create<BuyButton>(place.x + shop_layout::cardWidth / 2, place.y + shop_layout::buttonY, game);
    button.depth = place.buttonDepth;
    button.cost = s.shopCost[entry];
    button.points = s.shopPoints[entry];
    button.spriteName = s.shopSprite[entry];
    button.cooldown = s.shopCooldown[entry];
    button.maxReached = maxReached;
    button.premium = isPremium(game, button.spriteName);
    // A price equal to the player's Points still counts as affordable. BuyButton's timer looks at
    // the price alone, so maxReached has to disable the button here.
    button.frame = (s.Points < button.cost || maxReached == 1) ? BuyButton::disabledFrame : BuyButton::enabledFrame;
    return button;
}

void removeCards(Game& game) {
    game.scene().removeAll(kinds::shopItem);
    game.scene().removeAll(kinds::shopBuyButton);
}

}  // namespace starreef

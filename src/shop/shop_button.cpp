/*
 * Shows the shop button with its icon and, on a click, ends sell mode and opens the shop window.
 */
#include "shop/shop_button.h"

#include "core/layers.h"
#include "engine/canvas.h"
#include "shop/shop_window.h"

namespace starreef {

void createShopButton(Game& game) { game.scene().create<ShopButton>(ShopButton::homeX, ShopButton::homeY, game); }

void ShopButton::onCreate() {
    sprite = "sp_shop";
    frame = 0;
    imageSpeed = 0;
    depth = depthOf(Layer::sideMenu);  // with the side menu's buttons
}

void ShopButton::onClick() {
    // Comes before the window check, so sell mode ends even when the shop is already open and the
    // click does nothing else.
    if (engine::Entity* sellSwitch = scene().first(kinds::sell)) {
        game.state.Mode = "normal";
        sellSwitch->frame = 0;
    }
    if (scene().exists(kinds::shopWindow)) return;
    scene().create<ShopWindow>(0, 0, game);
    game.playEffect("s_click");
}

void ShopButton::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    canvas.drawSprite("sp_icons", icon, x, y);
}

}  // namespace starreef

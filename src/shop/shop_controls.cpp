/*
 * Runs the category tabs and the close button of the shop window. A press on a tab passes its
 * row's name to changeCategory, which sets the tabs' frames and rebuilds the cards but leaves the
 * tabs themselves in place, and starts a pulse that the following steps carry through.
 */
#include "shop/shop_controls.h"

#include "engine/canvas.h"
#include "shop/shop_categories.h"
#include "shop/shop_layout.h"
#include "shop/shop_window.h"

#include <nlohmann/json.hpp>

namespace starreef {

namespace {

constexpr double pulseStep = 0.05;
// A pulse counts a scale within this of its turning point as reached, so that 1 - 3 x 0.05 stops at 0.85.
constexpr double pulseSlack = 1e-9;

}  // namespace

void CategoryTab::onCreate() {
    sprite = picture_;
    frame = 0;
    imageSpeed = 0;
    depth = shop_layout::controlDepth;
}

// Relies on the category table having a row for the kind of each tab class; the result is not
// tested for null.
const ShopCategory& CategoryTab::category() const { return *categoryOfTab(kind()); }

void CategoryTab::onClick() {
    changeCategory(game, category().name);
    pulse = -1;
    game.playEffect("s_click");
}

// With a turning point of 0.85 the scale runs 1, 0.95, 0.9, 0.85 and back up in three more steps.
// The end is set to exactly 1, so rounding does not build up from press to press.
void CategoryTab::onStep() {
    if (pulse < 0) {
        xscale = yscale = xscale - pulseStep;
        if (xscale <= smallest_ + pulseSlack) pulse = 1;
    } else if (pulse > 0) {
        xscale = yscale = xscale + pulseStep;
        if (xscale >= 1 - pulseSlack) {
            xscale = yscale = 1;
            pulse = 0;
        }
    }
}

void CategoryTab::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    canvas.drawSprite("sp_shopHeader", header_, x, y, xscale, yscale);
}

void CategoryTab::describe(nlohmann::json& fields) const {
    fields["category"] = category().name;
    fields["pulse"] = pulse;
}

void ShopCloseButton::onCreate() {
    sprite = "sp_shopClose";
    frame = 0;
    imageSpeed = 0;
    depth = shop_layout::controlDepth;
}

void ShopCloseButton::onClick() {
    close_shop(game);
    game.playEffect("s_click");
}

}  // namespace starreef

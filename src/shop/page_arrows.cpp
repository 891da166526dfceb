/*
 * Turns the shop's pages. A click moves shopPage by one, passes the unchanged category to
 * changeCategory, makes sure the opposite arrow exists and removes the clicked arrow at the end of
 * its direction.
 */
#include "shop/page_arrows.h"

#include "shop/shop_layout.h"
#include "shop/shop_window.h"

namespace starreef {

void PageArrow::onCreate() {
    sprite = picture_;
    frame = 0;
    imageSpeed = 0;
    depth = shop_layout::controlDepth;
}

void ensureBackArrow(Game& game) {
    if (!game.scene().exists(kinds::shopArrowLeft))
        game.scene().create<PageBackArrow>(shop_layout::arrowLeftX, shop_layout::arrowY, game);
}

void ensureForwardArrow(Game& game) {
    if (!game.scene().exists(kinds::shopArrowRight))
        game.scene().create<PageForwardArrow>(shop_layout::arrowRightX, shop_layout::arrowY, game);
}

void PageForwardArrow::onClick() {
    GameState& s = game.state;
    const double pages = shopPageCount(s);
    // shopPage counts from 0: with 3 pages, a click on page 1 leads to page 2, where 2 + 1 equals
    // the count and the arrow goes.
    if (s.shopPage + 1 < pages) {
        s.shopPage += 1;
        changeCategory(game, s.shopCategory);
    }
    ensureBackArrow(game);
    if (s.shopPage + 1 == pages) remove();
    game.playEffect("s_click");
}

void PageBackArrow::onClick() {
    GameState& s = game.state;
    if (s.shopPage > 0) {
        s.shopPage -= 1;
        changeCategory(game, s.shopCategory);
    }
    ensureForwardArrow(game);
    if (s.shopPage == 0) remove();
    game.playEffect("s_click");
}

}  // namespace starreef

/*
 * Places a half-size info button in the scene's bottom right corner, draws an outlined "i" over it
 * and opens the info dialog on a press, unless a dialog is already open.
 */
#include "ui/info_button.h"

#include "engine/canvas.h"
#include "ui/outlined_text.h"
#include "ui/popup.h"
#include "ui/side_menu.h"

namespace starreef {

namespace {

using namespace side_menu;

constexpr double W = engine::sceneWidth, H = engine::sceneHeight;
constexpr engine::Color white{255, 255, 255};
constexpr engine::Color infoOutline{20, 80, 200};
constexpr int infoOutlineRadius = 3;

}  // namespace

void InfoButton::onCreate() {
    setUpButton(*this, "sp_info");
    depth = infoDepth;
    xscale = yscale = 0.5;
    // The box is read after scaling, so it has the final size. Moving by the gap between its edges
    // and the margin works wherever the sprite's origin lies.
    const engine::Rect box = bounds();
    x += W - infoMargin - box.right;
    y += H - infoMargin - box.bottom;
}

void InfoButton::onClick() {
    if (dialogOpen(game)) return;
    openDialog(game, "info").setHeader("info");
    game.playEffect("s_click");
}

void InfoButton::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    const engine::Rect box = bounds();
    canvas.setFont("fo_header");
    canvas.setAlign(engine::HAlign::center, engine::VAlign::top);
    drawOutlinedText(canvas, infoOutline, white, x, y - (box.bottom - box.top) / 3, infoOutlineRadius, "i");
    canvas.reset();
}

}  // namespace starreef

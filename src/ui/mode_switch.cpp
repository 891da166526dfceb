/*
 * Turns construct or sell mode on and off from the side menu. Both switches write the one string
 * game.state.Mode, so turning one on replaces the other's mode. Each also polls that string on a
 * timer to set its own frame, which is how it notices changes made elsewhere.
 */
#include "ui/mode_switch.h"

#include "engine/canvas.h"
#include "text/language.h"
#include "ui/side_menu.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace starreef {

namespace {

using namespace side_menu;

constexpr int modeTimer = 0;
constexpr int modeFollowFrames = 2;

// The sell hint: a white rounded panel across the upper middle of the scene.
constexpr double W = engine::sceneWidth, H = engine::sceneHeight;
constexpr engine::Color white{255, 255, 255}, black{0, 0, 0};
constexpr double hintLeft = 0.33 * W, hintRight = 0.66 * W, hintTop = 0.125 * H, hintBottom = 0.33 * H;
constexpr double hintRadius = 50, hintAlpha = 0.65;
constexpr double hintTextWidth = 0.9 * (hintRight - hintLeft);  // the text stays inside the panel

}  // namespace

void ModeSwitch::onCreate() {
    setUpButton(*this, mode == "construct" ? "sp_construct" : "sp_sell");
    followMode();
}

void ModeSwitch::followMode() {
    frame = game.state.Mode == mode ? 1 : 0;
    // Set again on each call, so the polling goes on; when the other switch takes over the mode,
    // this one goes dark at its next poll.
    setTimer(modeTimer, modeFollowFrames);
}

void ModeSwitch::onTimer(int i) {
    if (i == modeTimer) followMode();
}

void ModeSwitch::onClick() {
    if (dialogOpen(game)) return;
    std::string& current = game.state.Mode;
    if (current == mode) {
        current = "normal";
        frame = 0;
    } else {
        current = mode;
        frame = 1;
    }
    game.playEffect("s_click");
}

void ModeSwitch::onDraw(engine::Canvas& canvas) {
    const bool construct = mode == "construct";
    // Drawn before the button, so the button and its icon lie over the overlay.
    if (construct && game.state.Mode == "construct") canvas.drawSprite("sp_mode_construct", 0, 0, 0);
    Entity::onDraw(canvas);
    canvas.drawSprite("sp_icons", construct ? constructIcon : sellIcon, x, y);
    // Goes by the frame rather than by Mode, so the hint can lag up to 2 frames behind a change
    // made elsewhere.
    if (!construct && std::floor(frame) == 1) drawSellHint(canvas);
}

void ModeSwitch::drawSellHint(engine::Canvas& canvas) const {
    canvas.fillRoundRect(hintLeft, hintTop, hintRight, hintBottom, hintRadius, white, hintAlpha);
    canvas.setFont("fo_standard");
    canvas.setColor(black);
    // Centred in the panel, both ways.
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    canvas.drawText(W / 2, (hintTop + hintBottom) / 2, getString(game, "plain", "howToSell"), hintTextWidth);
    canvas.reset();
}

void ModeSwitch::describe(nlohmann::json& fields) const { fields["mode"] = mode; }

}  // namespace starreef

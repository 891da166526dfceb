#include "shop/buy_button.h"

#include "core/line_file.h"
#include "engine/canvas.h"
#include "shop/purchases.h"
#include "text/language.h"
#include "ui/popup.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace starreef {

namespace {

constexpr int checkFrames = 2;
constexpr double iconInset = 48;  // the icon's centre from the button's left end
constexpr double labelShift = 24;  // the label's centre right of the button's middle, clear of the icon
constexpr double badgeScale = 0.62, starScale = 0.5;
constexpr double faceRise = 3;  // the face's middle above the picture's (its lower edge is the raised side)

}  // namespace

void BuyButton::onCreate() {
    sprite = "sp_shopBuyButton";
    frame = enabledFrame;
    imageSpeed = 0;
    setTimer(checkTimer, 1);
}

bool BuyButton::disabled() const { return std::floor(frame) == disabledFrame; }

void BuyButton::onTimer(int index) {
    if (index != checkTimer) return;
    // A button never comes back from disabled by itself; a premium one is never shown disabled.
    if (premium) frame = enabledFrame;
    else if (cost > game.state.Points) frame = disabledFrame;
    setTimer(checkTimer, checkFrames);
}

void BuyButton::onEnter() {
    if (std::floor(frame) == enabledFrame) frame = highlightFrame;
}

void BuyButton::onLeave() {
    if (std::floor(frame) == highlightFrame) frame = enabledFrame;
}

void BuyButton::onClick() {
    if (disabled()) return;
    game.playEffect("s_click");
    buyButtonPressed(game, *this);
}

void BuyButton::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    const double left = x - pictureWidth(game, sprite) / 2;
    const double y = this->y - faceRise;
    canvas.setFont("fo_standard");
    canvas.setColor({0, 0, 0});
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    if (premium) {
        canvas.drawSprite("sp_premium", 0, left + iconInset, y, badgeScale, badgeScale);
        canvas.drawText(x + labelShift, y, getString(game, "plain", "buy"));
    } else if (maxReached == 1) {
        canvas.drawText(x, y, "max.");
    } else {
        canvas.drawSprite("sp_star", 1, left + iconInset, y, starScale, starScale);
        canvas.drawText(x + labelShift, y, numberText(cost));
    }
    canvas.reset();
}

void BuyButton::describe(nlohmann::json& fields) const {
    fields["cost"] = numberJson(cost);
    fields["maxReached"] = maxReached;
    fields["points"] = valueJson(points);
    fields["sprite"] = spriteName;
    fields["cooldown"] = numberJson(cooldown);
    fields["premium"] = premium;
}

}  // namespace starreef

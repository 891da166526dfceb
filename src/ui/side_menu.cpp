#include "ui/side_menu.h"

#include "engine/engine.h"
#include "text/language.h"
#include "ui/outlined_text.h"
#include "ui/popup.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace starreef {

namespace {

using namespace side_menu;

constexpr int stepTimer = 0;
constexpr int modeTimer = 0;
constexpr int modeFollowFrames = 2;

constexpr double W = engine::sceneWidth, H = engine::sceneHeight;
constexpr double buttonHeight = 165;  // sp_construct, sp_sell, sp_highscores, sp_settings
constexpr double buttonPitch = buttonHeight + buttonGap;

// Icons of sp_icons drawn on the buttons.
constexpr int constructIcon = 0, settingsIcon = 1, rankingIcon = 2, sellIcon = 4;

// The arrows are drawn pointing right (open) and left (close); turned a quarter turn clockwise the open
// toggle points down, the way the menu opens, and the close toggle up.
constexpr double toggleAngle = -90;

// The sell hint: a white rounded panel across the upper middle of the scene.
constexpr engine::Color white{255, 255, 255}, black{0, 0, 0};
constexpr double hintLeft = 0.33 * W, hintRight = 0.66 * W, hintTop = 0.125 * H, hintBottom = 0.33 * H;
constexpr double hintRadius = 50, hintAlpha = 0.65;
constexpr double hintTextWidth = 0.9 * (hintRight - hintLeft);  // the text stays inside the panel

constexpr engine::Color infoOutline{20, 80, 200};
constexpr int infoOutlineRadius = 3;

double columnY(int row) { return columnTop + row * buttonPitch; }

bool dialogOpen(Game& game) { return game.scene().exists(kinds::popup); }

// The button of a kind nearest the scene's top left corner (the first made on a tie).
void removeNearestTopLeft(engine::Scene& scene, const std::string& kind) {
    engine::Entity* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (engine::Entity* e : scene.all(kind)) {
        const double d = std::hypot(e->x, e->y);
        if (d < best) {
            best = d;
            nearest = e;
        }
    }
    if (nearest) nearest->remove();
}

void setUpButton(engine::Entity& e, const std::string& picture) {
    e.sprite = picture;
    e.frame = 0;
    e.imageSpeed = 0;
    e.depth = depth;
}

}  // namespace

void createSideMenuToggle(Game& game) { game.scene().create<OpenToggle>(columnX, toggleStartY, game); }

void createInfoButton(Game& game) { game.scene().create<InfoButton>(0, 0, game); }

// ---- the toggles ---------------------------------------------------------------------------------------

void OpenToggle::onCreate() {
    setUpButton(*this, "sp_showButtons");
    angle = toggleAngle;
    run = 0;
}

void OpenToggle::onClick() {
    // A press while the menu is still opening starts the count again from where the toggle stands.
    run = 0;
    game.playEffect("s_click");
    setTimer(stepTimer, 1);
}

void OpenToggle::onTimer(int i) {
    if (i != stepTimer) return;
    engine::Scene& sc = scene();
    switch (run) {
        case 3: sc.create<ConstructSwitch>(columnX, columnY(0), game); break;
        case 6: sc.create<SellSwitch>(columnX, columnY(1), game); break;
        case 9: sc.create<RankingButton>(columnX, columnY(2), game); break;
        case 12: sc.create<SettingsButton>(columnX, columnY(3), game); break;
        case lastStep:
            sc.create<CloseToggle>(columnX, closeToggleY, game);
            remove();
            return;
        default: break;
    }
    y += toggleStep;
    run += 1;
    setTimer(stepTimer, 1);
}

void OpenToggle::describe(nlohmann::json& fields) const { fields["run"] = run; }

void CloseToggle::onCreate() {
    setUpButton(*this, "sp_hideButtons");
    angle = toggleAngle;
    run = 0;
}

void CloseToggle::onClick() {
    run = 0;
    game.state.Mode = "normal";
    if (engine::Entity* sell = scene().first(kinds::sell)) sell->frame = 0;
    game.playEffect("s_click");
    setTimer(stepTimer, 1);
}

void CloseToggle::onTimer(int i) {
    if (i != stepTimer) return;
    engine::Scene& sc = scene();
    switch (run) {
        case 3: removeNearestTopLeft(sc, kinds::settings); break;
        case 6: removeNearestTopLeft(sc, kinds::highscores); break;
        case 9: removeNearestTopLeft(sc, kinds::sell); break;
        case 12: removeNearestTopLeft(sc, kinds::construct); break;
        case lastStep:
            createSideMenuToggle(game);
            remove();
            return;
        default: break;
    }
    y -= toggleStep;
    run += 1;
    setTimer(stepTimer, 1);
}

void CloseToggle::describe(nlohmann::json& fields) const { fields["run"] = run; }

// ---- the mode switches ---------------------------------------------------------------------------------

void ModeSwitch::onCreate() {
    setUpButton(*this, mode == "construct" ? "sp_construct" : "sp_sell");
    followMode();
}

void ModeSwitch::followMode() {
    frame = game.state.Mode == mode ? 1 : 0;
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
    if (construct && game.state.Mode == "construct") canvas.drawSprite("sp_mode_construct", 0, 0, 0);
    Entity::onDraw(canvas);
    canvas.drawSprite("sp_icons", construct ? constructIcon : sellIcon, x, y);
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

// ---- ranking and settings ------------------------------------------------------------------------------

void MenuButton::onCreate() { setUpButton(*this, picture_); }

void MenuButton::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    canvas.drawSprite("sp_icons", icon_, x, y);
}

SettingsButton::SettingsButton(Game& game) : MenuButton(game, kinds::settings, "sp_settings", settingsIcon) {}

void SettingsButton::onClick() {
    if (dialogOpen(game)) return;
    openDialog(game, "settings").setHeader("settings");
    game.playEffect("s_click");
}

RankingButton::RankingButton(Game& game) : MenuButton(game, kinds::highscores, "sp_highscores", rankingIcon) {}

// The dialog's contents (the sort arrows and the list) come from its row of the dialog table.
void RankingButton::onClick() {
    if (scene().exists(kinds::popup)) return;
    openDialog(game, "Score").setHeader("ranking");
    game.playEffect("s_click");
}

// ---- the info button -----------------------------------------------------------------------------------

void InfoButton::onCreate() {
    setUpButton(*this, "sp_info");
    depth = infoDepth;
    xscale = yscale = 0.5;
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

#include "ui/menu_toggles.h"

#include "ui/side_menu.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace starreef {

namespace {

using namespace side_menu;

constexpr int stepTimer = 0;

constexpr double buttonHeight = 165;  // sp_construct, sp_sell, sp_highscores, sp_settings
constexpr double buttonPitch = buttonHeight + buttonGap;

// The arrows are drawn pointing right (open) and left (close); turned a quarter turn clockwise the open
// toggle points down, the way the menu opens, and the close toggle up.
constexpr double toggleAngle = -90;

double columnY(int row) { return columnTop + row * buttonPitch; }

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

}  // namespace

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

}  // namespace starreef

#include "flow/input_router.h"

#include "aquarium/aquarium_switch.h"
#include "online/load_data.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace starreef {

void InputRouter::onCreate() {
    game.state.mouseclick.clear();
    game.state.mousex = 0;
    game.state.counterTest = 0;
    game.state.hasRouter = true;
}

void InputRouter::onGlobalPress() {
    engine::Input& input = engine().input();
    GameState& s = game.state;
    s.mousex = input.x;
    s.addSell = 0;
    for (const std::string& kind : clickableKinds()) {
        if (engine::Entity* e = scene().at(kind, input.x, input.y)) s.mouseclick.push_back(e->id());
    }
    input.consumePress();
    // Every sendDataCount collections the next press uploads the score.
    if (s.counterTest != 0 && s.sendDataCount > 0 && std::fmod(s.counterTest, s.sendDataCount) == 0) {
        startRequest(game, "setDataStars");
        s.counterTest = 0;
    }
}

void InputRouter::onGlobalRelease() {
    // A swipe of a quarter of the scene width or more changes aquarium, whatever the press started.
    GameState& s = game.state;
    if (scene().name() != "rm_game" || s.mousex == 0) return;
    double x = engine().input().x;
    double quarter = engine::sceneWidth / 4;
    if (x <= s.mousex - quarter) {
        if (s.Aquas - 1 > s.curAqua) {
            s.mousex = x;
            nextAquarium(game);
        }
    } else if (x >= s.mousex + quarter) {
        if (s.curAqua > 0) previousAquarium(game);
    }
}

void InputRouter::onEndStep() {
    dispatch();
    pauseCheck();
}

void InputRouter::dispatch() {
    GameState& s = game.state;
    // The topmost wins; on equal depths the first registered.
    engine::Entity* choice = nullptr;
    for (engine::EntityId id : s.mouseclick) {
        engine::Entity* e = scene().find(id);  // gone since the press: skipped
        if (e && (!choice || e->depth < choice->depth)) choice = e;
    }
    s.mouseclick.clear();
    if (choice) choice->onClick();
}

void InputRouter::pauseCheck() {
    if (!game.platform.device.takePauseReport()) return;
    if (scene().name() == "rm_init") return;
    for (const std::string& kind : pauseHoldingKinds())
        if (scene().exists(kind)) return;
    scene().goTo("rm_wait");
}

void InputRouter::describe(nlohmann::json&) const {}

}  // namespace starreef

#include "aquarium/hint_arrow.h"

#include "aquarium/effects.h"
#include "core/layers.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace starreef {

namespace {

// Closer than this is home: the steps back need not add up exactly.
constexpr double atHome = 1e-6;

}  // namespace

void HintArrow::onCreate() {
    sprite = "sp_arrow_info";
    imageSpeed = 0;
    depth = depthOf(Layer::hud);
    home_x = x;
    home_y = y;
    nextMove(0);
}

double HintArrow::distanceFromHome() const { return std::hypot(x - home_x, y - home_y); }

void HintArrow::nextMove(int index) {
    setTimer(index, 1);
    armedFrame_ = engine().frameNumber();
}

void HintArrow::onTimer(int index) {
    // Timers fire in order of their number within a frame, so timer 1 armed by timer 0 could fire in the
    // same frame; it waits for the next one, as every move does.
    if (engine().frameNumber() == armedFrame_) {
        setTimer(index, 1);
        return;
    }
    if (index == 0) {
        // Out: down and to the left, until it has gone the reach.
        x -= step;
        y += step;
        nextMove(distanceFromHome() < reach ? 0 : 1);
    } else if (index == 1) {
        // Back: up and to the right, until it is home.
        x += step;
        y -= step;
        if (distanceFromHome() > atHome) {
            nextMove(1);
        } else {
            x = home_x;
            y = home_y;
            nextMove(0);
        }
    }
}

void HintArrow::describe(nlohmann::json& fields) const {
    fields["home_x"] = home_x;
    fields["home_y"] = home_y;
    fields["step"] = step;
    fields["reach"] = reach;
}

}  // namespace starreef

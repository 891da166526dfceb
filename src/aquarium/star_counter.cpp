#include "aquarium/star_counter.h"

#include "aquarium/effects.h"
#include "core/layers.h"
#include "core/line_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace starreef {

namespace {

// Places on the counter's picture, relative to its position (its origin lies 24 px in from the left end).
constexpr double starSlotX = 40, starSlotY = 56;
constexpr double numberCentreX = 242, numberCentreY = 55;

}  // namespace

void StarCounter::onCreate() {
    sprite = "sp_points";
    imageSpeed = 0;
    depth = depthOf(Layer::hud);
    last_point = game.state.Points;
    star_scale = 1;
}

void StarCounter::onStep() {
    const double points = game.state.Points;
    // Counts up one star a frame; a lower balance shows at once.
    if (last_point < points)
        last_point += 1;
    else
        last_point = points;
    star_scale = star_scale > 1 ? std::max(1.0, star_scale - 0.05) : 1;
}

void StarCounter::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    canvas.drawSprite("sp_star", 0, x + starSlotX, y + starSlotY, star_scale, star_scale);
    canvas.setFont("fo_standard");
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    canvas.setColor({255, 255, 255});
    canvas.drawText(x + numberCentreX, y + numberCentreY, numberText(last_point));
    canvas.reset();
}

void StarCounter::describe(nlohmann::json& fields) const {
    fields["last_point"] = last_point;
    fields["star_scale"] = star_scale;
}

}  // namespace starreef

/*
 * Draws a black text that climbs one pixel and loses a hundredth of its opacity each step, then
 * removes itself once faded.
 */
#include "aquarium/floating_message.h"

#include "aquarium/effects.h"
#include "core/layers.h"

#include <nlohmann/json.hpp>

namespace starreef {

namespace {

// A hundred steps of 0.01 do not land exactly on 0.
constexpr double faded = 1e-9;

}  // namespace

void FloatingMessage::onCreate() {
    depth = depthOf(Layer::effects);
    alpha = 1;
}

void FloatingMessage::onStep() {
    alpha -= 0.01;
    y -= 1;
    if (alpha <= faded) remove();
}

void FloatingMessage::onDraw(engine::Canvas& canvas) {
    canvas.setFont("fo_shop");
    canvas.setColor({0, 0, 0});
    canvas.setAlpha(alpha);
    canvas.drawText(x, y, error_txt);
    // Font, colour and opacity were set on the shared canvas, so they are put back here.
    canvas.reset();
}

void FloatingMessage::describe(nlohmann::json& fields) const { fields["error_txt"] = error_txt; }

}  // namespace starreef

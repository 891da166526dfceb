#include "aquarium/bubbles.h"

#include "aquarium/effect_paths.h"
#include "aquarium/effects.h"
#include "core/layers.h"

namespace starreef {

namespace {

// The look shared by both bubbles: one of the three bubble pictures, held still.
void lookLikeBubble(engine::Entity& bubble, Game& game, double size) {
    bubble.sprite = "sp_bubble";
    bubble.frame = static_cast<double>(game.platform.random.whole(0, 2));
    bubble.imageSpeed = 0;
    bubble.depth = depthOf(Layer::bubbles);
    bubble.xscale = bubble.yscale = size;
    bubble.alpha = 0.6;
}

}  // namespace

void AmbientBubble::onCreate() {
    lookLikeBubble(*this, game, game.platform.random.real(0.5, 2));
    const engine::Path& path = pa_bubble();
    double startX = x - path.start().x, startY = y - path.start().y;
    startPath(path, game.platform.random.real(1, 4), engine::PathEnd::restart, true);
    // Joins the rise somewhere along the way, so the scene starts full of bubbles.
    pathPosition = game.platform.random.real(0, 1);
    engine::Point p = path.at(pathPosition);
    x = startX + p.x;
    y = startY + p.y;
}

void TrailBubble::onCreate() {
    x += static_cast<double>(game.platform.random.whole(-20, 20));
    lookLikeBubble(*this, game, game.platform.random.real(0.5, 1));
    double pace = static_cast<double>(game.platform.random.whole(2, 5));
    startPath(pa_bubble(), pace, engine::PathEnd::restart, true);
}

void TrailBubble::onLeaveArea() { remove(); }

}  // namespace starreef

/*
 * Sets up the aquarium scene with a controller, which fills the premium set on creation and paints
 * the backdrop, and an input router.
 */
#include "aquarium/aquarium_scene.h"

#include "flow/input_router.h"
#include "shop/shop_catalogue.h"

#include <cmath>

namespace starreef {

void setUpAquariumScene(Game& game) {
    engine::Scene& scene = game.scene();
    scene.create<AquariumController>(0, 0, game);
    scene.create<InputRouter>(0, 0, game);
}

void AquariumController::onCreate() {
    // Larger depths are drawn further back, so this keeps the backdrop behind the rest.
    depth = 999000;
    fillPremiumSet(game);
}

void AquariumController::onDraw(engine::Canvas& canvas) {
    canvas.drawSprite("sp_backgrounds", static_cast<int>(std::floor(game.state.background)), 0, 0);
}

}  // namespace starreef

#include "flow/aquarium_scene.h"

#include "aquarium/aquarium_plate.h"
#include "aquarium/decoration.h"
#include "aquarium/effects.h"
#include "aquarium/fish.h"
#include "core/layers.h"
#include "flow/input_router.h"
#include "online/name_plate.h"
#include "online/rating_prompt.h"
#include "quests/quest_panel.h"
#include "shop/shop_button.h"
#include "shop/shop_catalogue.h"
#include "ui/side_menu.h"

#include <algorithm>
#include <cmath>

namespace starreef {

namespace {

constexpr int fallingStarClock = 11;

// Stars paid by a sale fly in from the centre when the scene comes back.
void saleBurst(Game& game) {
    GameState& s = game.state;
    if (s.addSell <= 0) return;
    s.addSell = std::min(s.addSell, 50.0);
    spawnFeedbackStars(game, engine::sceneWidth / 2, engine::sceneHeight / 2, static_cast<int>(s.addSell) + 1);
    spawnBurstSparks(game, engine::sceneWidth / 2, engine::sceneHeight / 2, 101);
    s.addSell = 0;
}

}  // namespace

void setUpAquariumScene(Game& game) {
    engine::Scene& scene = game.scene();
    scene.create<InputRouter>(0, 0, game);
    scene.create<AquariumController>(0, 0, game);
    saleBurst(game);
}

void AquariumController::onCreate() {
    GameState& s = game.state;
    // No decoration is held across a restart: a drag still open when the scene changed ends here,
    // or no decoration could ever be grabbed again.
    s.drag = 0;
    depth = depthOf(Layer::backdrop);
    sprite = "sp_backgrounds";
    imageSpeed = 0;
    frame = std::floor(s.background);
    setTimer(fallingStarClock, 3 * engine::frameRate);
    if (s.playSound == "on") game.playSound("s_blubber", 1, true);

    engine::Scene& sc = scene();
    sc.create<AquariumPlate>(0, 0, game);
    createNamePlate(game);
    createStarCounter(game);
    createShopButton(game);
    createQuestPanel(game);
    createSideMenuToggle(game);
    createInfoButton(game);
    createRatingPrompt(game);

    for (int i = 0; i < 30; ++i) spawnAmbientBubble(game, game.platform.random.real(0, engine::sceneWidth), engine::sceneHeight);
    for (int i = 0; i < static_cast<int>(s.fishName.size()); ++i)
        Fish::spawn(game, game.platform.random.real(150, 1824), game.platform.random.real(150, 1200), i);
    // New players are shown the way to the shop, top right.
    if (s.fishCount < 3 && s.curAqua == 0) createHintArrow(game, engine::sceneWidth - 190, 300);
    for (int i = 0; i < static_cast<int>(s.decoName.size()); ++i) Decoration::spawn(game, i, false);
    fillPremiumSet(game);
}

void AquariumController::onTimer(int i) {
    if (i != fallingStarClock) return;
    generateFallingStar(game);
    setTimer(fallingStarClock, static_cast<int>(game.platform.random.real(4, 5) * engine::frameRate));
}

void AquariumController::onDraw(engine::Canvas& canvas) {
    canvas.drawSprite("sp_backgrounds", static_cast<int>(std::floor(game.state.background)), 0, 0);
}

}  // namespace starreef

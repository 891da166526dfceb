/*
 * Sets up the wait scene and its continue button, which also serves as the aquarium scene's
 * message screen. Creating the button schedules the fish-ready notification; pressing it cancels
 * the notifications, reads the aquarium, backgrounds and shop content again and enters rm_game.
 */
#include "flow/wait_scene.h"

#include "core/aquarium_file.h"
#include "core/layers.h"
#include "flow/backdrop.h"
#include "flow/input_router.h"
#include "shop/background_collection.h"
#include "shop/shop_catalogue.h"
#include "text/language.h"
#include "ui/outlined_text.h"

#include <nlohmann/json.hpp>

namespace starreef {

void setUpWaitScene(Game& game) {
    game.scene().create<InputRouter>(0, 0, game);
    game.scene().create<ContinueButton>(0, 0, game);
    game.scene().create<WaitBackdrop>(0, 0, game);
}

void createPushNotification(Game& game) {
    // The longest wait counts, because only then are all the fish ready: waits of 0, 120 and 45
    // give 120. With no fish, or no wait above zero, nothing is scheduled.
    double due = 0;
    for (double wait : game.state.fishNextStar)
        if (wait > due) due = wait;
    if (due <= 0) return;
    game.platform.notifications.schedule({game.platform.clock.now() + due, "Schnapp dir die Sterne!",
                                          "Deine Fische sind bereit um dir neue Sterne zu liefern!",
                                          "all_fishes_ready"});
}

void ContinueButton::onCreate() {
    msg = getString(game, "plain", "welcome");
    sprite = "sp_pause";
    imageSpeed = 0;
    depth = depthOf(Layer::waitScreen);
    // It stands where the title's play button stands.
    const engine::Sprite* s = engine().sprites().sprite("sp_button_start");
    // The same formula as in StartButton::onCreate, including the assumed height of 200; change
    // both together.
    double height = s ? s->height : 200;
    x = engine::sceneWidth / 2;
    y = engine::sceneHeight / 2 + 1.25 * height;
    createPushNotification(game);
}

void ContinueButton::onClick() {
    game.playEffect("s_click");
    // Back in the game: the fish-ready notice of this pause is no longer due.
    game.platform.notifications.cancelAll();
    // The data is loaded before the scene change, so that rm_game is set up with it in place.
    loadAqua(game);
    loadBgs(game);
    loadShopContent(game);
    remove();
    scene().goTo("rm_game");
}

void ContinueButton::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    std::string text = msg;
    // Only the first space becomes a line break: "one two three" is drawn as "one" above "two
    // three". The change is made to a copy, so msg keeps its space for describe.
    if (auto space = text.find(' '); space != std::string::npos) text[space] = '\n';
    canvas.setFont("fo_wait");
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    canvas.setColor({255, 255, 255});
    drawOutlinedText(canvas, {0, 0, 0}, {255, 255, 255}, x, y, 3, text);
    canvas.reset();
}

void ContinueButton::describe(nlohmann::json& fields) const { fields["msg"] = msg; }

}  // namespace starreef

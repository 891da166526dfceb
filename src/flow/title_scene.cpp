/*
 * Sets up the title scene and its play button. The language is settled and loaded before the
 * entities are created, since the button's label is looked up in it. Pressing play creates
 * GlobalInit, which loads or makes the player's data and chooses the next scene.
 */
#include "flow/title_scene.h"

#include "core/layers.h"
#include "core/player_file.h"
#include "engine/engine.h"
#include "flow/backdrop.h"
#include "flow/input_router.h"
#include "flow/start_up.h"
#include "text/language.h"
#include "ui/legal_button.h"
#include "ui/outlined_text.h"

#include <nlohmann/json.hpp>

namespace starreef {

namespace {

constexpr double legalButtonWidth = 420;

}  // namespace

void setUpTitleScene(Game& game) {
    GameState& s = game.state;
    const std::string os = game.platform.device.osKind();
    game.platform.analytics.start(game.settings.get(os == "ios" ? "analytics.key_ios" : "analytics.key_other"));
    if (game.platform.storage.exists(playerFileName)) {
        loadUser(game);
    } else {
        s.language = deviceLanguage(game);
    }
    // Runs after the player file is read or the device's language is taken.
    loadLang(game);

    engine::Scene& scene = game.scene();
    scene.create<InputRouter>(0, 0, game);
    scene.create<StartButton>(engine::sceneWidth / 2, 0, game);
    // Centres a row of three: the buttons stand at -420, 0 and +420 from the middle of the scene.
    double left = engine::sceneWidth / 2 - legalButtonWidth;
    double y = engine::sceneHeight - 80;
    for (int i = 0; i < legalButtonCount; ++i) createLegalButton(game, i, left + i * legalButtonWidth, y, false);
    scene.create<TitleBackdrop>(0, 0, game);
}

void StartButton::onCreate() {
    sprite = "sp_button_start";
    imageSpeed = 0;
    depth = depthOf(Layer::title);
    const engine::Sprite* s = spriteInfo();
    // Without sprite data a height of 200 is assumed, which puts the button 1.25 * 200 = 250 below
    // the middle. This replaces the y of 0 given at creation.
    double height = s ? s->height : 200;
    y = engine::sceneHeight / 2 + 1.25 * height;
}

void StartButton::onClick() {
    frame = 1;
    scene().create<GlobalInit>(0, 0, game);
}

// The base draws the button's picture first, so that the label lies on top of it.
void StartButton::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    canvas.setFont("fo_start");
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    canvas.setColor({255, 255, 255});
    drawOutlinedText(canvas, {7, 37, 135}, {255, 255, 255}, x, y, 7, getString(game, "plain", "play"));
    canvas.reset();
}

}  // namespace starreef

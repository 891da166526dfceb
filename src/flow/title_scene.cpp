#include "flow/title_scene.h"

#include "core/player_file.h"
#include "engine/engine.h"
#include "flow/backdrop.h"
#include "flow/input_router.h"
#include "flow/start_up.h"
#include "text/language.h"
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
    loadLang(game);

    engine::Scene& scene = game.scene();
    scene.create<InputRouter>(0, 0, game);
    scene.create<StartButton>(engine::sceneWidth / 2, 0, game);
    double left = engine::sceneWidth / 2 - legalButtonWidth;
    double y = engine::sceneHeight - 80;
    scene.create<LegalButton>(left, y, game, "o_agb", false);
    scene.create<LegalButton>(left + legalButtonWidth, y, game, "o_privacy", false);
    scene.create<LegalButton>(left + 2 * legalButtonWidth, y, game, "o_imprint", false);
    scene.create<Backdrop>(0, 0, game, "o_title", "sp_title");
}

void StartButton::onCreate() {
    sprite = "sp_button_start";
    imageSpeed = 0;
    depth = -10;
    const engine::Sprite* s = spriteInfo();
    double height = s ? s->height : 200;
    y = engine::sceneHeight / 2 + 1.25 * height;
}

void StartButton::onClick() {
    frame = 1;
    scene().create<GlobalInit>(0, 0, game);
}

void StartButton::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    canvas.setFont("fo_start");
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    canvas.setColor({255, 255, 255});
    drawOutlinedText(canvas, {7, 37, 135}, {255, 255, 255}, x, y, 7, getString(game, "plain", "play"));
    canvas.reset();
}

LegalButton::LegalButton(Game& game, std::string kind, bool withPicture)
    : GameEntity(game, kind), withPicture_(withPicture) {
    if (kind == "o_agb") {
        label_ = "agb";
        link_ = "lk_agb";
    } else if (kind == "o_privacy") {
        label_ = "data";
        link_ = "lk_privacy";
    } else {
        label_ = "imprint";
        link_ = "lk_imprint";
    }
}

void LegalButton::onCreate() {
    sprite = "sp_" + kind().substr(2);  // sp_agb, sp_privacy, sp_imprint
    imageSpeed = 0;
    depth = -10;
}

void LegalButton::onClick() {
    game.playEffect("s_click");
    game.platform.browser.open(getString(game, "plain", link_));
}

void LegalButton::onDraw(engine::Canvas& canvas) {
    if (withPicture_) Entity::onDraw(canvas);
    canvas.setFont("fo_standard");
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    canvas.setColor({255, 255, 255});
    drawOutlinedText(canvas, {7, 37, 135}, {255, 255, 255}, x, y, 3, getString(game, "plain", label_));
    canvas.reset();
}

void LegalButton::describe(nlohmann::json& fields) const {
    fields["label"] = label_;
    fields["link"] = link_;
}

}  // namespace starreef

/*
 * Creates and runs the terms, privacy and imprint buttons, which share all behaviour and differ
 * only in the picture, label key and link key they are constructed with; a click looks the address
 * up and hands it to the browser.
 */
#include "ui/legal_button.h"

#include "core/layers.h"
#include "engine/canvas.h"
#include "text/language.h"
#include "ui/outlined_text.h"

#include <nlohmann/json.hpp>

namespace starreef {

LegalButton& createLegalButton(Game& game, int index, double x, double y, bool withPicture) {
    engine::Scene& scene = game.scene();
    if (index == 0) return scene.create<TermsButton>(x, y, game, withPicture);
    if (index == 1) return scene.create<PrivacyButton>(x, y, game, withPicture);
    // Every index other than 0 and 1 ends up here.
    return scene.create<ImprintButton>(x, y, game, withPicture);
}

void LegalButton::onCreate() {
    sprite = picture_;
    imageSpeed = 0;
    // The depth for the title scene; fillInfoDialog replaces it with popupControlDepth after
    // creation.
    depth = depthOf(Layer::title);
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

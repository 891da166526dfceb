/*
 * Runs the dialog box with its close button and its action button. openDialog stores the type in
 * game.state.dialogType and creates the Popup, whose onCreate reads that type, finds its table row
 * and lets the row add controls. The opener sets header and text afterwards. The rows also supply
 * extra drawing and what the action button does. Closing goes through the scene by entity kind
 * rather than through a list held by the dialog.
 */
#include "ui/popup.h"

#include "engine/engine.h"
#include "text/language.h"
#include "ui/dialog_table.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace starreef {

namespace {

constexpr const char* background = "sp_back_shop";
constexpr engine::Color black{0, 0, 0};

constexpr double headerTop = 50;        // px below the dialog's top
constexpr double textTop = 200;         // px below the dialog's top
constexpr double textWidth = 0.85;      // of the dialog's width
constexpr double buttonGap = 15;        // action button above the foot
constexpr double labelRise = 30;        // the action button's label above its origin

}  // namespace

const engine::Sprite* pictureOf(Game& game, const std::string& name) { return game.engine.sprites().sprite(name); }
double pictureWidth(Game& game, const std::string& name) {
    const engine::Sprite* s = pictureOf(game, name);
    return s ? s->width : 0;
}
double pictureHeight(Game& game, const std::string& name) {
    const engine::Sprite* s = pictureOf(game, name);
    return s ? s->height : 0;
}

// A game without a dialog table gives nullptr as well; the dialog then still opens, at scale 1 and
// without contents of its own.
const DialogRow* dialogRow(const Game& game, const std::string& dialogType) {
    return game.dialogs ? game.dialogs->dialog(dialogType) : nullptr;
}

DialogScale dialogScale(const Game& game, const std::string& dialogType) {
    const DialogRow* row = dialogRow(game, dialogType);
    return row ? DialogScale{row->xscale, row->yscale} : DialogScale{};
}

// ---- the dialog ----------------------------------------------------------------------------------------

double Popup::width() const { return pictureWidth(game, background) * xscale; }
double Popup::height() const { return pictureHeight(game, background) * yscale; }

void Popup::onCreate() {
    const std::string& type = game.state.dialogType;
    sprite = background;
    imageSpeed = 0;
    depth = popupDepth;
    row_ = dialogRow(game, type);
    const DialogScale scale = dialogScale(game, type);
    xscale = scale.x;
    yscale = scale.y;
    // width() and height() include the scale, so xscale and yscale must be set before this. A
    // background 800 wide at scale 0.5 measures 400 and starts 200 left of the scene's middle.
    x = engine::sceneWidth / 2 - width() / 2;
    y = engine::sceneHeight / 2 - height() / 2;
    header.clear();
    text.clear();

    // The close button on the top right corner, half of it above the top edge.
    auto& close = scene().create<CloseButton>(x + width() - pictureWidth(game, "sp_popupClose") / 2, y, game);
    // Lets closeDialogs tell this button from one made by another screen, which keeps noEntity.
    close.dialog = id();

    if (!row_) return;
    // Runs after position, size and scale are settled, because a fill such as fillInfoDialog
    // places its controls by them.
    if (row_->fill) row_->fill(*this);
    if (!row_->action.empty()) createActionButton(game, row_->action).setLabel(row_->actionLabel);
}

void Popup::onDraw(engine::Canvas& canvas) {
    canvas.drawSprite(background, 0, x, y, xscale, yscale);
    // Drawn between background and texts, so header and text lie over the row's own drawing.
    if (row_ && row_->draw) row_->draw(*this, canvas);

    canvas.setColor(black);
    canvas.setAlign(engine::HAlign::center, engine::VAlign::top);
    canvas.setFont("fo_header");
    canvas.drawText(x + width() / 2, y + headerTop, header);
    canvas.setFont("fo_standard");
    canvas.drawText(x + width() / 2, y + textTop, text, textWidth * width());
    canvas.reset();
}

void Popup::setHeader(const std::string& key) {
    headerKey = key;
    header = getString(game, "plain", key);
}

void Popup::onLanguageChanged() {
    // An empty key means the header was written directly as finished text; it is left as it is.
    if (!headerKey.empty()) header = getString(game, "plain", headerKey);
}

void languageChanged(Game& game) { tellEntities(game, &GameEntity::onLanguageChanged); }

void Popup::describe(nlohmann::json& fields) const {
    fields["header"] = header;
    fields["text"] = text;
    fields["status"] = status;
}

Popup& openDialog(Game& game, const std::string& type) {
    // Must come before the creation, since Popup::onCreate picks its row and scale by this value.
    game.state.dialogType = type;
    return game.scene().create<Popup>(0, 0, game);
}

// ---- closing -------------------------------------------------------------------------------------------

void CloseButton::onCreate() {
    sprite = "sp_popupClose";
    frame = 0;
    imageSpeed = 0;
    depth = popupControlDepth;
}

void CloseButton::onClick() { closeDialogs(game, this); }

void closeDialogs(Game& game, engine::Entity* pressedClose) {
    engine::Scene& scene = game.scene();
    // Has to run before the dialogs are removed: a close button goes only if its dialog can still
    // be found in the scene. Buttons without a dialog stay.
    if (!pressedClose) {
        for (engine::Entity* e : scene.all(kinds::popupClose)) {
            auto* close = dynamic_cast<CloseButton*>(e);
            if (close && close->dialog != engine::noEntity && scene.find(close->dialog)) close->remove();
        }
    }
    // The cards of an open shop window are the shop's, not a dialog's: a message closed over the shop (a
    // name taken) leaves them, or the window would stand empty.
    const bool shopOpen = scene.exists(kinds::shopWindow);
    // Removal is by kind, so a control made by a row's fill goes here only if its kind is among
    // dialogKinds().
    for (const std::string& kind : dialogKinds())
        if (!shopOpen || (kind != kinds::shopItem && kind != kinds::shopBuyButton)) scene.removeAll(kind);
    if (pressedClose) pressedClose->remove();
    game.playEffect("s_click");
}

// ---- the action button ---------------------------------------------------------------------------------

void ActionButton::onCreate() {
    sprite = "sp_sellButton";
    frame = 0;
    imageSpeed = 0;
    depth = popupControlDepth;
    // labelKey starts as "sell", so a button that never gets setLabel, like the one
    // offerFishForSale makes, shows that text.
    text = getString(game, "plain", labelKey);
    if (auto* dialog = scene().firstAs<Popup>(kinds::popup)) {
        x = dialog->x + pictureWidth(game, background) * dialog->xscale / 2;
        // Measured up from the dialog's foot: with a scaled background 600 high and a button 100
        // high, y is 600 - 100 - 15 = 485 below the dialog's top.
        y = dialog->y + pictureHeight(game, background) * dialog->yscale -
            pictureHeight(game, sprite) * yscale - buttonGap;
    }
}

void ActionButton::onEnter() {
    // Only frame 0 changes to 2 here, and onLeave turns only 2 back to 0, so a different frame
    // survives the pointer passing over.
    if (frame == 0) frame = 2;
}

void ActionButton::onLeave() {
    if (frame == 2) frame = 0;
}

void ActionButton::onClick() {
    // Looked up at the click, because createActionButton assigns the type only after the button
    // exists. A type without a row or a run function does nothing.
    const ActionRow* row = game.dialogs ? game.dialogs->action(type) : nullptr;
    if (row && row->run) row->run(*this);
}

void ActionButton::setLabel(const std::string& key) {
    labelKey = key;
    text = getString(game, "plain", key);
}

void ActionButton::onLanguageChanged() {
    if (!labelKey.empty()) text = getString(game, "plain", labelKey);
}

void ActionButton::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    canvas.setFont("fo_standard");
    canvas.setColor(black);
    canvas.setAlign(engine::HAlign::center, engine::VAlign::top);
    canvas.drawText(x, y - labelRise, text);
    canvas.reset();
}

void ActionButton::describe(nlohmann::json& fields) const {
    fields["type"] = type;
    fields["text"] = text;
    fields["fishID"] = fishID;
    fields["decoID"] = decoID;
}

ActionButton& createActionButton(Game& game, std::string_view type, double x, double y) {
    auto& button = game.scene().create<ActionButton>(x, y, game);
    button.type = std::string(type);
    return button;
}

}  // namespace starreef

#include "ui/popup.h"

#include "engine/engine.h"
#include "flow/title_scene.h"
#include "quests/quest_panel.h"
#include "text/language.h"
#include "text/language_flag.h"
#include "ui/selling.h"
#include "ui/settings_controls.h"

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

namespace starreef {

namespace {

constexpr const char* background = "sp_back_shop";
constexpr const char* flagSprite = "sp_language";
constexpr const char* chosenFlagSprite = "sp_language_choosen";
constexpr engine::Color black{0, 0, 0};

constexpr double headerTop = 50;        // px below the dialog's top
constexpr double textTop = 200;         // px below the dialog's top
constexpr double textWidth = 0.85;      // of the dialog's width
constexpr double logoTop = 150;         // the maker's logo in the info dialog: its top edge, px below the top
constexpr double logoScale = 0.55;      // small enough to stay clear of the header and the legal buttons
constexpr double buttonGap = 15;        // action button above the foot; legal buttons between each other
constexpr double labelRise = 30;        // the action button's label above its origin
constexpr double pictureGap = 20;       // a sold item's picture above the action button
constexpr double legalTop = 0.4;        // first legal button, of the dialog's height
constexpr double controlSpacing = 1.5;  // flags and toggles: widths apart
// The settings dialog's rows, of the dialog's height: the sound toggles above the language flags.
constexpr double toggleRow = 0.36;
constexpr double flagRow = 0.6;

const engine::Sprite* spriteOf(Game& game, const std::string& name) { return game.engine.sprites().sprite(name); }
double spriteWidth(Game& game, const std::string& name) {
    const engine::Sprite* s = spriteOf(game, name);
    return s ? s->width : 0;
}
double spriteHeight(Game& game, const std::string& name) {
    const engine::Sprite* s = spriteOf(game, name);
    return s ? s->height : 0;
}

// Every kind that belongs to a dialog and goes when one is closed.
const std::vector<std::string>& dialogKinds() {
    static const std::vector<std::string> kinds{
        "o_popup",       "o_sortRanking", "o_sellButton", "o_q_popup", "o_playSound", "o_playFX",       "o_language",
        "o_button_mini", "o_agb",         "o_privacy",    "o_imprint", "o_shopItem",  "o_shopBuyButton"};
    return kinds;
}

}  // namespace

DialogScale dialogScale(const std::string& dialogType) {
    static const std::map<std::string, DialogScale> scales{
        {"sellFish", {0.75, 0.75}},   {"sellDeco", {0.75, 0.75}},   {"cantSellFish", {1, 1}},
        {"info", {0.75, 0.75}},       {"settings", {0.5, 0.75}},    {"Score", {1, 1}},
        {"noMoreSpace", {0.5, 0.75}}, {"noConnection", {0.5, 0.5}}, {"nameTaken", {0.5, 0.5}}};
    auto it = scales.find(dialogType);
    return it == scales.end() ? DialogScale{} : it->second;
}

// ---- the dialog ----------------------------------------------------------------------------------------

double Popup::width() const { return spriteWidth(game, background) * xscale; }
double Popup::height() const { return spriteHeight(game, background) * yscale; }

void Popup::onCreate() {
    const std::string& type = game.state.dialogType;
    sprite = background;
    imageSpeed = 0;
    depth = popupDepth;
    const DialogScale scale = dialogScale(type);
    xscale = scale.x;
    yscale = scale.y;
    x = engine::sceneWidth / 2 - width() / 2;
    y = engine::sceneHeight / 2 - height() / 2;
    header.clear();
    text.clear();

    // The close button on the top right corner, half of it above the top edge.
    auto& close = scene().create<CloseButton>(x + width() - spriteWidth(game, "sp_popupClose") / 2, y, game);
    close.dialog = id();

    if (type == "settings") {
        createSettingsControls();
    } else if (type == "info") {
        createLegalButtons();
    } else if (type == "nameTaken") {
        createActionButton(game, "changeName").text = getString(game, "plain", "changeName");
    }
    // "Score": the six sort arrows of the ranking list come with the ranking dialog.
}

void Popup::createSettingsControls() {
    const double middle = x + width() / 2;

    // One flag per frame of the flag picture, in a row centred on the dialog.
    const int flags = game.engine.sprites().frameCount(flagSprite);
    const double flagStep = controlSpacing * spriteWidth(game, flagSprite);
    for (int i = 0; i < flags; ++i) {
        const double fx = middle + (i - (flags - 1) / 2.0) * flagStep;
        auto& flag = scene().create<LanguageFlag>(fx, y + flagRow * height(), game, i);
        flag.sprite = flag.code == game.state.language ? chosenFlagSprite : flagSprite;
        flag.frame = i;
        flag.imageSpeed = 0;
        flag.depth = popupControlDepth;
    }

    createActionButton(game, "changeName").text = getString(game, "plain", "changeName");

    // Music left of the middle, effects right of it, each on its mini frame.
    const double toggleY = y + toggleRow * height();
    for (bool music : {true, false}) {
        const std::string picture = music ? "sp_playSound" : "sp_playFX";
        const double offset = controlSpacing * spriteWidth(game, picture);
        const double tx = music ? middle - offset : middle + offset;
        auto& mini = scene().create<MiniFrame>(tx, toggleY, game);
        mini.sprite = "sp_button_mini";
        mini.frame = 0;
        mini.imageSpeed = 0;
        mini.depth = popupMiniFrameDepth;
        auto& toggle = scene().create<SoundToggle>(tx, toggleY, game, music);
        toggle.sprite = picture;
        toggle.frame = (music ? game.state.playSound : game.state.playFX) == "on" ? 0 : 1;
        toggle.imageSpeed = 0;
        toggle.depth = popupControlDepth;
    }
}

void Popup::createLegalButtons() {
    const double middle = x + width() / 2;
    double by = y + legalTop * height();
    for (const char* kind : {"o_agb", "o_privacy", "o_imprint"}) {
        auto& button = scene().create<LegalButton>(middle, by, game, kind, /*withPicture=*/true);
        button.depth = popupControlDepth;
        by += spriteHeight(game, button.sprite) + buttonGap;
    }
}

void Popup::onDraw(engine::Canvas& canvas) {
    const std::string& type = game.state.dialogType;
    canvas.drawSprite(background, 0, x, y, xscale, yscale);

    // "Score": the ranking table is drawn here, once the ranking dialog brings it.
    if (type == "sellFish" || type == "sellDeco") {
        drawItemPicture(canvas);
    } else if (type == "info") {
        drawLogo(canvas);
    }

    canvas.setColor(black);
    canvas.setAlign(engine::HAlign::center, engine::VAlign::top);
    canvas.setFont("fo_header");
    canvas.drawText(x + width() / 2, y + headerTop, header);
    canvas.setFont("fo_standard");
    canvas.drawText(x + width() / 2, y + textTop, text, textWidth * width());
    canvas.reset();
}

void Popup::drawLogo(engine::Canvas& canvas) const {
    const engine::Sprite* logo = spriteOf(game, "sp_kelvor");
    if (!logo) return;
    const double lx = x + width() / 2 + (logo->originX - logo->width / 2.0) * logoScale;
    const double ly = y + logoTop + logo->originY * logoScale;
    canvas.drawSprite(logo->name, 0, lx, ly, logoScale, logoScale);
}

// The picture of what this dialog's action button sells, centred just above that button. A dialog's button
// is made right after it, so it is the first selling button younger than the dialog.
void Popup::drawItemPicture(engine::Canvas& canvas) const {
    const GameState& s = game.state;
    for (engine::Entity* e : scene().all("o_sellButton")) {
        auto* button = dynamic_cast<ActionButton*>(e);
        if (!button || button->id() < id() || (button->type != "fish" && button->type != "deco")) continue;
        std::string picture;
        if (button->type == "fish" && button->fishID >= 0 && button->fishID < static_cast<int>(s.fishName.size()))
            picture = s.fishName[static_cast<std::size_t>(button->fishID)];
        if (button->type == "deco" && button->decoID >= 0 && button->decoID < static_cast<int>(s.decoName.size()))
            picture = s.decoName[static_cast<std::size_t>(button->decoID)];
        const engine::Sprite* item = spriteOf(game, picture);
        if (!item) return;
        const engine::Rect box = button->bounds();
        const double px = x + width() / 2 - item->width / 2.0 + item->originX;
        const double py = box.top - pictureGap - item->height + item->originY;
        canvas.drawSprite(picture, 0, px, py);
        return;
    }
}

void Popup::describe(nlohmann::json& fields) const {
    fields["header"] = header;
    fields["text"] = text;
}

Popup& openDialog(Game& game, const std::string& type) {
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
    if (!pressedClose) {
        for (engine::Entity* e : scene.all("o_popupClose")) {
            auto* close = dynamic_cast<CloseButton*>(e);
            if (close && close->dialog != engine::noEntity && scene.find(close->dialog)) close->remove();
        }
    }
    for (const std::string& kind : dialogKinds()) scene.removeAll(kind);
    if (pressedClose) pressedClose->remove();
    game.playEffect("s_click");
}

// ---- the action button ---------------------------------------------------------------------------------

void ActionButton::onCreate() {
    sprite = "sp_sellButton";
    frame = 0;
    imageSpeed = 0;
    depth = popupControlDepth;
    text = getString(game, "plain", "sell");
    if (auto* dialog = scene().firstAs<Popup>("o_popup")) {
        x = dialog->x + spriteWidth(game, background) * dialog->xscale / 2;
        y = dialog->y + spriteHeight(game, background) * dialog->yscale -
            spriteHeight(game, sprite) * yscale - buttonGap;
    }
}

void ActionButton::onEnter() {
    if (frame == 0) frame = 2;
}

void ActionButton::onLeave() {
    if (frame == 2) frame = 0;
}

void ActionButton::onClick() {
    if (type == "fish") {
        sellFish(game, fishID);
    } else if (type == "deco") {
        sellDeco(game, decoID);
    } else if (type == "quest") {
        confirmQuest(game);
    } else if (type == "changeName") {
        closeDialogs(game);
        // The name change itself starts here once the ranking service is in.
        game.playEffect("s_click");
    }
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

ActionButton& createActionButton(Game& game, const std::string& type, double x, double y) {
    auto& button = game.scene().create<ActionButton>(x, y, game);
    button.type = type;
    return button;
}

}  // namespace starreef

/*
 * Counts down in the aquarium scene, then slides in a panel that asks for a rating, with a yes and
 * a no button. The panel creates both buttons, keeps their ids and moves and removes them along
 * with itself. Yes writes the marker file and opens the store page; no finds the panel by its id
 * and starts the slide out. The slide text is the state that onStep acts on: in, out, or empty
 * while the panel stands still.
 */
#include "online/rating_prompt.h"

#include "core/layers.h"
#include "core/line_file.h"
#include "engine/engine.h"
#include "text/language.h"
#include "ui/outlined_text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace starreef {

namespace {

constexpr double panelDepth = depthOf(Layer::ratingPrompt);
constexpr double buttonDepth = depthOf(Layer::ratingButtons);
// Sets the countdown at creation, over the initial value of the field.
constexpr int countdownSeconds = 600;
constexpr double sendScale = 0.65;
constexpr double closeScale = 0.75;
constexpr double cornerScale = 0.75;   // logo and octopus on the panel's corners
constexpr double logoTurn = -25;       // degrees: turned clockwise
constexpr double messageTop = 200;     // px below the panel's top
constexpr double messageWidth = 0.85;  // of the panel's width
constexpr double lineGap = 2.5;        // font sizes between wrapped lines
constexpr const char* messageFont = "fo_shop";
constexpr engine::Color black{0, 0, 0};
constexpr engine::Color white{255, 255, 255};

// Packed iOS versions hold (major << 24) | (minor << 16) | patch; 117440516 is 7.0.4. A plain version number
// is read as major + minor / 100 + patch / 10000, so 7.0.4 is 7.0004 and 7.1 is later.
constexpr double packedIos704 = 117440516;
constexpr double plainIos704 = 7.0004;

// Gives 0 for an unknown sprite, so a layout built on it closes up instead of failing.
double spriteHeight(engine::Engine& engine, const std::string& name) {
    const engine::Sprite* s = engine.sprites().sprite(name);
    return s ? s->height : 0;
}

double fontSize(engine::Canvas& canvas, const std::string& font) {
    const platform::FontRef* f = canvas.sprites().font(font);
    return f ? f->size : 0;
}

}  // namespace

void createRatingPrompt(Game& game) { game.scene().create<RatingPrompt>(0, 0, game); }

std::string ratingStoreKey(const Game& game) {
    const platform::Device& device = game.platform.device;
    const std::string os = device.osKind();
    if (os == "ios") {
        const double v = device.osVersion();
        // Tells the two notations apart by size: packed values start in the millions (7.0.4 is 7 *
        // 16777216 + 4), while plain version numbers stay far below 1000.
        const bool current = v >= 1000 ? v >= packedIos704 : v >= plainIos704;
        return current ? "store.ios" : "store.ios_legacy";
    }
    if (os == "android") return "store.android";
    // Every other kind of system gets the home page key.
    return "store.home";
}

std::string ratingMessageLines(const std::string& message) {
    const std::size_t bang = message.find('!');
    if (bang == std::string::npos) return message;
    // "Hi! Rate us!" becomes "Hi!" and " Rate us!": the space after the mark stays at the start of
    // the second line.
    return message.substr(0, bang + 1) + '\n' + message.substr(bang + 1);
}

// ---- the panel -----------------------------------------------------------------------------------------

void RatingPrompt::onLanguageChanged() { message = getString(game, "plain", "rating_text"); }

void RatingPrompt::onCreate() {
    depth = panelDepth;
    sprite = "sp_rating";
    imageSpeed = 0;
    visible = false;
    // Leaves before a timer is set, so a removed prompt has no countdown running.
    if (game.platform.storage.exists(ratingMarkerFile)) {
        remove();
        return;
    }
    message = getString(game, "plain", "rating_text");
    vsp = 0;
    countdown = countdownSeconds;
    // The first tick comes after one frame and takes the countdown from 600 to 599; the others
    // follow a second apart.
    setTimer(0, 1);
}

void RatingPrompt::onTimer(int index) {
    if (index != 0) return;
    // Guarded because the timer goes on firing at 0 while the shop window is open, and the count
    // must not fall below zero.
    if (countdown > 0) --countdown;
    if (countdown > 0)
        setTimer(0, engine::frameRate);
    else if (scene().exists(kinds::shopWindow))
        setTimer(0, 1);  // the shop window would hide it, buttons and all: it comes when the shop is closed
    else
        show();
}

double RatingPrompt::width() const {
    const engine::Sprite* s = spriteInfo();
    return s ? s->width : 0;
}

double RatingPrompt::height() const {
    const engine::Sprite* s = spriteInfo();
    return s ? s->height : 0;
}

void RatingPrompt::show() {
    // Looked up again because the marker may have been written during the countdown.
    if (game.platform.storage.exists(ratingMarkerFile)) {
        remove();
        return;
    }
    shown = 1;
    x = (engine::sceneWidth - width()) / 2;
    // Starts just above the scene, its lower edge on the top edge. The buttons are placed relative
    // to this hidden position, and moveBy keeps them there on the panel.
    y = -height();
    const double middle = x + width() / 2;
    const double sendY = y + 0.65 * height();
    sendButton = scene().create<RatingSendButton>(middle, sendY, game).id();
    auto& close =
        scene().create<RatingCloseButton>(middle, sendY + 0.75 * spriteHeight(engine(), "sp_button_start"), game);
    // The button needs this id to reach the panel when pressed.
    close.panel = id();
    closeButton = close.id();
    visible = true;
    vsp = 0;
    slide = "in";
}

void RatingPrompt::slideOut() {
    if (slide == "out") return;  // already on its way
    // May come while the panel is still sliding in; it then turns round from a standstill. A
    // second press is ignored above, since it would set the speed back to zero.
    slide = "out";
    vsp = 0;
}

void RatingPrompt::moveBy(double dy) {
    y += dy;
    // Looked up by id each time, so a button that no longer exists is skipped.
    for (engine::EntityId b : {sendButton, closeButton})
        if (engine::Entity* e = scene().find(b)) e->y += dy;
}

void RatingPrompt::removeAll() {
    for (engine::EntityId b : {sendButton, closeButton})
        if (engine::Entity* e = scene().find(b)) e->remove();
    remove();
}

void RatingPrompt::onStep() {
    if (slide == "in") {
        // Down until the top reaches the place where the panel stands centred in the scene.
        if (y < (engine::sceneHeight - height()) / 2) {
            // The speed grows before each move, so the first steps are 3, 6 and 9 px.
            vsp += grav;
            moveBy(vsp);
        } else {
            // Stops in the first frame at or past the centre, without moving back. A panel 600 px
            // high in a scene of 800 starts at -600, is at 93 after 21 steps, still short of 100,
            // and comes to rest at 159 after the next.
            vsp = 0;
            slide.clear();
        }
    } else if (slide == "out") {
        if (y + height() > 0) {
            vsp += grav;
            moveBy(-vsp);
        }
        // Tested after the move, so panel and buttons go in the same frame in which the panel
        // leaves the scene.
        if (y + height() <= 0) removeAll();
    }
}

void RatingPrompt::onDraw(engine::Canvas& canvas) {
    const double w = width(), h = height();
    canvas.drawSprite(sprite, 0, x, y);
    canvas.drawSprite("sp_rating_logo", 0, x + w, y, cornerScale, cornerScale, logoTurn);
    // The octopus waves: its two frames take turns every half second.
    const int wave = static_cast<int>((engine().frameNumber() / (engine::frameRate / 2)) % 2);
    canvas.drawSprite("sp_tintenfisch", wave, x, y + h, cornerScale, cornerScale);
    canvas.setFont(messageFont);
    canvas.setColor(black);
    canvas.setAlign(engine::HAlign::center, engine::VAlign::top);
    // Wraps at 85 % of the panel's width, in addition to the break after the first exclamation
    // mark.
    canvas.drawText(x + w / 2, y + messageTop, ratingMessageLines(message), messageWidth * w,
                    lineGap * fontSize(canvas, messageFont));
    canvas.reset();
}

void RatingPrompt::describe(nlohmann::json& fields) const {
    fields["shown"] = shown;
    fields["message"] = message;
    fields["vsp"] = vsp;
    fields["grav"] = grav;
    fields["countdown"] = countdown;
    fields["slide"] = slide;
    fields["sendButton"] = sendButton;
    fields["closeButton"] = closeButton;
}

// ---- yes -----------------------------------------------------------------------------------------------

void RatingSendButton::onCreate() {
    depth = buttonDepth;
    sprite = "sp_rating_send";
    imageSpeed = 0;
    frame = 0;
    xscale = yscale = sendScale;
}

void RatingSendButton::onClick() {
    // No sound, and the prompt stays; the marker keeps it away from every later scene start.
    game.platform.storage.writeLines(ratingMarkerFile, {numberText(1)});
    game.platform.browser.open(game.settings.get(ratingStoreKey(game)));
}

void RatingSendButton::onDraw(engine::Canvas& canvas) {
    // Draws the picture itself so that the label can go on top, with the frame rounded down to a
    // whole picture index.
    canvas.drawSprite(sprite, static_cast<int>(std::floor(frame)), x, y, xscale, yscale);
    canvas.setFont("fo_wait");
    canvas.setColor(white);
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    drawOutlinedText(canvas, black, white, x, y, 2, getString(game, "plain", "rating_yes"));
    canvas.reset();
}

// ---- no ------------------------------------------------------------------------------------------------

void RatingCloseButton::onCreate() {
    depth = buttonDepth;
    sprite = "sp_rating_close";
    imageSpeed = 0;
    xscale = yscale = closeScale;
}

void RatingCloseButton::onClick() {
    // Does nothing when the panel is already gone.
    if (auto* p = scene().findAs<RatingPrompt>(panel)) p->slideOut();
}

void RatingCloseButton::onDraw(engine::Canvas& canvas) {
    canvas.setFont("fo_shop");
    canvas.setColor(black);
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    canvas.drawText(x, y, getString(game, "plain", "rating_no"));
    canvas.reset();
}

}  // namespace starreef

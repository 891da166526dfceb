#include "quests/quest_panel.h"

#include "aquarium/effects.h"
#include "aquarium/sparkle.h"
#include "core/game.h"
#include "core/layers.h"
#include "core/line_file.h"
#include "engine/canvas.h"
#include "core/quest.h"
#include "text/language.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace starreef {

namespace {

// Heads-up: in front of the fish, the effects and the construct stripe that the side menu draws over the scene
// (the side menu lies at -6000 and never reaches the left edge), behind the info button and the dialogs.
constexpr double panelDepth = depthOf(Layer::questPanel);

// Places on the panel's picture, from its top left corner: the icon circle and the text column beside it.
constexpr double iconX = 82, iconY = 84;
constexpr double textX = 158, textMiddleY = 107, textGap = 6;
constexpr double textWrap = 255;
constexpr engine::Color ink{20, 35, 74};

// The five bubbles rising over the icon of a catch-falling-stars quest: offset from the icon and scale.
struct Bubble {
    double dx, dy, scale;
};
constexpr std::array<Bubble, 5> fallingBubbles{{
    {-34, -74, 1},
    {8, -92, 0.8},
    {40, -66, 0.75},
    {-8, -126, 0.65},
    {30, -142, 0.95},
}};

// The picture's size, or the fallback when the picture library does not hold it.
double spriteWidth(const engine::Entity& e, double fallback) {
    const engine::Sprite* info = e.spriteInfo();
    return info && info->width > 0 ? info->width * e.xscale : fallback;
}
double spriteHeight(const engine::Entity& e, double fallback) {
    const engine::Sprite* info = e.spriteInfo();
    return info && info->height > 0 ? info->height * e.yscale : fallback;
}

}  // namespace

QuestLook questLook(const Game& game) {
    const std::string mode = tableText(game.state.quest, "mode");
    if (mode == "collect") return {0, "q_have"};
    if (mode == "click") return {0, "q_click"};
    return {1, "q_collect"};  // "normal" and "falling": star quests
}

std::string questProgressText(const Game& game) {
    return numberText(game.state.questCollect) + "/" + numberText(tableNumber(game.state.quest, "val"));
}

bool questFulfilled(const Game& game) {
    return game.state.questCollect >= tableNumber(game.state.quest, "val");
}

void createQuestPanel(Game& game) {
    game.scene().create<QuestPanel>(QuestPanel::panelX, QuestPanel::panelY, game);
}

void showQuestReward(Game& game, double reward) {
    engine::Entity* panel = game.scene().first(kinds::quest);
    if (!panel) return;
    const int a = static_cast<int>(std::clamp(std::floor(reward), 0.0, 50.0));
    const double x = panel->x + spriteWidth(*panel, 440) / 2;
    const double y = panel->y + spriteHeight(*panel, 220) * 0.35;
    spawnFeedbackStars(game, x, y, a + 1);
    spawnBurstSparks(game, x, y, 2 * a + 1);
}

void confirmQuest(Game& game) {
    engine::Scene& scene = game.scene();
    scene.removeAll(kinds::questPopup);
    scene.removeAll(kinds::sellButton);
    scene.removeAll(kinds::popupClose);
    // The celebration ends: no burst may renew itself once it is gone.
    for (engine::Entity* e : scene.all(kinds::sparkle)) {
        if (auto* sparkle = dynamic_cast<Sparkle*>(e)) sparkle->recreate = 0;
        e->remove();
    }
    generateQuest(game);
    game.playEffect("s_click");
}

void QuestPanel::onQuestCompleted() {
    showQuestReward(game, tableNumber(game.state.quest, "reward"));
    // Over the open shop the popup would take no press (the buy buttons beneath it would): it waits until
    // the shop is closed.
    if (scene().exists(kinds::shopWindow)) popupHeld = true;
    else openQuestPopup(game);
}

void QuestPanel::onCreate() {
    sprite = "sp_quest";
    imageSpeed = 0;
    frame = 0;
    depth = panelDepth;
}

void QuestPanel::onStep() {
    if (!popupHeld || scene().exists(kinds::shopWindow)) return;
    popupHeld = false;
    openQuestPopup(game);
}

void QuestPanel::onClick() {
    game.playEffect("s_click");
    openQuestPopup(game);
}

void QuestPanel::onDraw(engine::Canvas& canvas) {
    const GameState& s = game.state;
    if (!s.quest.count("type")) return;
    Entity::onDraw(canvas);
    const QuestLook look = questLook(game);
    canvas.drawSprite("sp_q_icon", look.icon, x + iconX, y + iconY);
    if (tableText(s.quest, "mode") == "falling") {
        for (const Bubble& b : fallingBubbles)
            canvas.drawSprite("sp_bubble", 0, x + iconX + b.dx, y + iconY + b.dy, b.scale, b.scale);
    }
    // The label (one or two lines) and the progress under it, as one block centred in the panel.
    const std::string label = getString(game, "plain", look.key);
    const std::string progress = questProgressText(game);
    canvas.setColor(ink);
    canvas.setAlign(engine::HAlign::left, engine::VAlign::top);
    // A label that would take more than two lines or has a word too long for the panel takes the small font.
    canvas.setFont("fo_shop");
    const platform::TextSize wrapped = canvas.measureText(label, textWrap);
    const bool fits = wrapped.width <= textWrap && wrapped.height <= 2.5 * canvas.measureText("Ag").height;
    const char* labelFont = fits ? "fo_shop" : "fo_small";
    canvas.setFont(labelFont);
    const double labelHeight = canvas.measureText(label, textWrap).height;
    canvas.setFont("fo_standard");
    const double progressHeight = canvas.measureText(progress).height;
    const double top = y + textMiddleY - (labelHeight + textGap + progressHeight) / 2;
    canvas.setFont(labelFont);
    canvas.drawText(x + textX, top, label, textWrap);
    canvas.setFont("fo_standard");
    // A progress of many digits is drawn narrower, inside the panel as the label is.
    const double progressWidth = canvas.measureText(progress).width;
    const double narrower = progressWidth > textWrap ? textWrap / progressWidth : 1;
    canvas.drawText(x + textX, top + labelHeight + textGap, progress, -1, -1, narrower, 1);
    canvas.reset();
}

}  // namespace starreef

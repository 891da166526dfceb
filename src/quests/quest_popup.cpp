// The quest popup o_q_popup with its OK or close button.
#include "quests/quest_panel.h"

#include "aquarium/effects.h"
#include "core/game.h"
#include "core/layers.h"
#include "core/line_file.h"
#include "engine/canvas.h"
#include "text/language.h"
#include "ui/dialog_table.h"
#include "ui/popup.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace starreef {

namespace {

constexpr double questPopupDepth = depthOf(Layer::questPopup);
constexpr double popupButtonDepth = depthOf(Layer::questButtons);
constexpr double celebrationDepth = depthOf(Layer::questCelebration);

// The popup picture's size and the places on it, from its top left corner.
constexpr double popupWidth = 1000, popupHeight = 860;
constexpr double titleY = 95;  // the middle of the ribbon
constexpr double iconX = 180, iconY = 322;
constexpr double statusX = 258, statusY = 372;
constexpr double messageX = 330, messageWrap = 600;
constexpr double rewardLabelY = 515;
constexpr double rewardY = 605;
constexpr double okY = 755;                        // the OK button's centre
// The close button stands out beside the top right corner, clear of the corner's ornament.
constexpr double closeX = popupWidth + 45, closeY = 45;
constexpr engine::Color ink{20, 35, 74};

}  // namespace

void openQuestPopup(Game& game) {
    const double x = (engine::sceneWidth - popupWidth) / 2;
    const double y = (engine::sceneHeight - popupHeight) / 2;
    game.scene().create<QuestPopup>(x, y, game);
}

void QuestPopup::onCreate() {
    sprite = "sp_q_popup";
    imageSpeed = 0;
    frame = 0;
    depth = questPopupDepth;
    GameState& s = game.state;
    if (s.quest.count("type")) {
        const QuestLook look = questLook(game);
        icon = look.icon;
        message = getString(game, "plain", look.key);
    }
    if (questFulfilled(game) && s.questAction == tableText(s.quest, "mode")) {
        ActionButton& ok = createActionButton(game, actionTypes::quest, x + popupWidth / 2, y + okY);
        ok.labelKey.clear();  // a fixed text in every language
        ok.text = "OK";
        ok.depth = popupButtonDepth;
        platform::Random& random = game.platform.random;
        const double w = engine::sceneWidth, h = engine::sceneHeight;
        for (int i = 0; i < sparkleBursts; ++i) {
            const auto sx = static_cast<double>(random.whole(static_cast<long long>(std::ceil(0.25 * w)),
                                                             static_cast<long long>(std::floor(0.75 * w))));
            const auto sy = static_cast<double>(random.whole(50, static_cast<long long>(std::floor(0.65 * h))));
            // In front of the popup, which covers most of where they burst, behind its button.
            spawnSparkle(game, sx, sy, true, celebrationDepth);
        }
    } else {
        // A close button of no dialog: it closes as every dialog's close button does.
        CloseButton& close = scene().create<CloseButton>(x + closeX, y + closeY, game);
        close.depth = popupButtonDepth;
    }
}

void QuestPopup::onDraw(engine::Canvas& canvas) {
    const GameState& s = game.state;
    Entity::onDraw(canvas);
    const double cx = x + popupWidth / 2;

    canvas.setColor(ink);
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    canvas.setFont("fo_header");
    canvas.drawText(cx, y + titleY, getString(game, "plain", "quest"));

    canvas.drawSprite("sp_q_isolator", 0, cx, y + popupHeight * 0.2);
    canvas.drawSprite("sp_q_isolator", 0, cx, y + popupHeight * 0.55);

    const bool hasQuest = s.quest.count("type") > 0;
    if (hasQuest) canvas.drawSprite("sp_q_icon", icon, x + iconX, y + iconY);
    if (questFulfilled(game)) canvas.drawSprite("sp_q_status", 0, x + statusX, y + statusY);

    canvas.setFont("fo_standard");
    canvas.setAlign(engine::HAlign::left, engine::VAlign::middle);
    canvas.drawText(x + messageX, y + iconY, message + " " + questProgressText(game), messageWrap);

    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    canvas.drawText(cx, y + rewardLabelY, getString(game, "plain", "yourReward"));

    const std::string reward = numberText(tableNumber(s.quest, "reward"));
    canvas.setFont("fo_big");
    const double rewardWidth = canvas.measureText(reward).width;
    const double starSize = 100, gap = 20;
    const double left = cx - (starSize + gap + rewardWidth) / 2;
    canvas.drawSprite("sp_star", 1, left + starSize / 2, y + rewardY);
    canvas.setAlign(engine::HAlign::left, engine::VAlign::middle);
    canvas.drawText(left + starSize + gap, y + rewardY, reward);
    canvas.reset();
}

void QuestPopup::describe(nlohmann::json& fields) const {
    fields["icon"] = icon;
    fields["message"] = message;
}

}  // namespace starreef

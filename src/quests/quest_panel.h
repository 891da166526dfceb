// The quest panel o_quest, the quest popup o_q_popup and the reward shown when a quest is completed.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

struct Game;

// The panel, made by the aquarium scene's set-up; it also makes the game show the reward burst and the
// popup when a quest is completed.
void createQuestPanel(Game& game);
void openQuestPopup(Game& game);
// The OK button of a completed quest.
void confirmQuest(Game& game);

// The stars of a completed quest bursting from the panel: min(reward, 50) + 1 feedback stars and twice
// min(reward, 50) + 1 sparks. Nothing without a panel.
void showQuestReward(Game& game, double reward);

// Quest panels and popups show the running quest's kind by its icon (frame of sp_q_icon) and text key.
struct QuestLook {
    int icon = 0;     // 0 fish quest, 1 star quest
    std::string key;  // "q_have", "q_click" or "q_collect"
};
// The look of the quest record's kind, from its "mode".
QuestLook questLook(const Game& game);
// "questCollect/val", as both the panel and the popup show the progress.
std::string questProgressText(const Game& game);
// Progress has reached the target.
bool questFulfilled(const Game& game);

// o_quest: the panel at the left edge; a press opens a quest popup.
class QuestPanel : public GameEntity {
public:
    static constexpr double panelX = 0;
    static constexpr double panelY = 300;

    explicit QuestPanel(Game& game) : GameEntity(game, kinds::quest) {}
    void onCreate() override;
    // A completed quest shows its reward on the panel and opens the quest popup.
    void onQuestCompleted() override;
    void onStep() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;

    bool popupHeld = false;  // a quest completed while the shop was open: its popup comes when the shop closes
};

// o_q_popup: the quest's progress and reward, centred; OK when the quest is complete, else a close button.
// It takes no presses itself.
class QuestPopup : public GameEntity {
public:
    static constexpr int sparkleBursts = 6;

    explicit QuestPopup(Game& game) : GameEntity(game, kinds::questPopup) {}
    void onCreate() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    int icon = 0;         // frame of sp_q_icon for the quest's kind
    std::string message;  // the localized text of the kind's key ("" without a quest)
};

}  // namespace starreef

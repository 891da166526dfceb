// The quest panel o_quest, the quest popup o_q_popup and the reward shown when a quest is completed.
#pragma once

namespace starreef {

struct Game;

// The panel, made by the aquarium scene's set-up; it also makes the game show the reward burst and the
// popup when a quest is completed.
void createQuestPanel(Game& game);
void openQuestPopup(Game& game);
// The OK button of a completed quest.
void confirmQuest(Game& game);

}  // namespace starreef

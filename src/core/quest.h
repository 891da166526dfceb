// The running quest: its record, its file mv_quest.txt and its progress.
#pragma once

namespace starreef {

struct Game;

inline constexpr const char* questFileName = "mv_quest.txt";

// Draws a quest of another kind than the one before, stores it and saves it.
void generateQuest(Game& game);
// Counts one step when the last progress event is the running quest's own; pays the reward when it is done.
void checkQuest(Game& game);
// Reads mv_quest.txt into a new record (no "done" entry: the quest counts as running).
void loadQuest(Game& game);

}  // namespace starreef

// The background collection bgs.txt: the background frames the player has paid for.
#pragma once

namespace starreef {

struct Game;

inline constexpr const char* backgroundFileName = "bgs.txt";

void saveBgs(Game& game);
// Reads bgs.txt; an entry whose check string fails is reset to 0 with a message, and the file rewritten.
void loadBgs(Game& game);

}  // namespace starreef

// The player file user.txt: name, balances, language, open counter, aquariums, sound settings, quest progress.
#pragma once

namespace starreef {

struct Game;

inline constexpr const char* playerFileName = "user.txt";
inline constexpr int playerFileLines = 19;

// Reads user.txt; the caller makes sure it exists.
void loadUser(Game& game);
void saveUser(Game& game);

}  // namespace starreef

// A first run's player: guest name, starting balance, sound on, a background collection and a first quest.
#pragma once

namespace starreef {

struct Game;

// Makes the new player and saves the player file, the background collection and the quest file.
void generateUser(Game& game);

}  // namespace starreef

// Moving between the player's aquariums (the plate's arrows and the swipe).
#pragma once

namespace starreef {

struct Game;

// To aquarium curAqua + 1, made if its file is missing; plays s_click whatever the effects setting says.
void nextAquarium(Game& game);
// To aquarium curAqua - 1.
void previousAquarium(Game& game);

}  // namespace starreef

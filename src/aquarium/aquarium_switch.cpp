/*
 * Switches aquariums by changing curAqua first, so that the saves and file lookups that follow see
 * the new index; the scene restarts last, once the new state is in place.
 */
#include "aquarium/aquarium_switch.h"

#include "core/aquarium_file.h"
#include "core/game.h"
#include "core/player_file.h"

namespace starreef {

void nextAquarium(Game& game) {
    GameState& s = game.state;
    s.curAqua += 1;
    saveUser(game);
    if (game.platform.storage.exists(aquariumFileName(s.curAqua))) loadAqua(game);
    else generateAqua(game);
    game.playSound("s_click", 10);
    game.platform.audio.stopAll();
    game.scene().restart();
}

// Tests no lower bound: callers must make sure curAqua is above 0.
void previousAquarium(Game& game) {
    GameState& s = game.state;
    s.curAqua -= 1;
    saveUser(game);
    loadAqua(game);
    game.platform.audio.stopAll();
    game.scene().restart();
}

}  // namespace starreef

/*
 * Connects the three scene names with the functions that fill them and starts the game in the
 * title scene.
 */
#include "flow/scenes.h"

#include "flow/aquarium_scene.h"
#include "core/game.h"
#include "flow/dialogs.h"
#include "flow/title_scene.h"
#include "flow/wait_scene.h"

namespace starreef {

void defineScenes(Game& game) {
    engine::Scene& scene = game.scene();
    // The set-up functions hold game by reference, so it must outlive the scene definitions.
    scene.define("rm_init", [&game] { setUpTitleScene(game); });
    scene.define("rm_game", [&game] { setUpAquariumScene(game); });
    scene.define("rm_wait", [&game] { setUpWaitScene(game); });
}

void startGame(Game& game) {
    // Set before the first scene starts: showNoConnection shows nothing while this pointer is
    // null.
    game.dialogs = &gameDialogs();
    defineScenes(game);
    game.scene().start("rm_init");
}

}  // namespace starreef

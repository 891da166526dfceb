#pragma once

namespace starreef {

struct Game;

// Makes the game's scenes known to the engine and starts the title scene.
void defineScenes(Game& game);
void startGame(Game& game);

}  // namespace starreef

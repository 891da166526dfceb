// The aquarium scene rm_game, built afresh from the game state at every start by its controller.
#pragma once

#include "core/game_entity.h"

namespace starreef {

void setUpAquariumScene(Game& game);

// o_controll: builds the scene, draws the aquarium's backdrop below everything and runs the falling-star clock.
class AquariumController : public GameEntity {
public:
    explicit AquariumController(Game& game) : GameEntity(game, kinds::controll) {}
    void onCreate() override;
    void onTimer(int i) override;
    void onDraw(engine::Canvas& canvas) override;
};

}  // namespace starreef

// The aquarium scene rm_game, built afresh from the game state at every start by its controller.
#pragma once

#include "core/game_entity.h"

namespace starreef {

void setUpAquariumScene(Game& game);

// o_controll: the scene's controller; it draws the aquarium's backdrop below everything.
class AquariumController : public GameEntity {
public:
    explicit AquariumController(Game& game) : GameEntity(game, "o_controll") {}
    void onCreate() override;
    void onDraw(engine::Canvas& canvas) override;
};

}  // namespace starreef

// An entity of the game: it knows the game it belongs to.
#pragma once

#include "core/game.h"
#include "engine/entity.h"

namespace starreef {

class GameEntity : public engine::Entity {
public:
    GameEntity(Game& game, std::string kind) : engine::Entity(std::move(kind)), game(game) {}

protected:
    Game& game;
};

}  // namespace starreef

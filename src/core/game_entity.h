// An entity of the game: it knows the game it belongs to.
#pragma once

#include "core/game.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace starreef {

class GameEntity : public engine::Entity {
public:
    GameEntity(Game& game, std::string kind) : engine::Entity(std::move(kind)), game(game) {}
    // The game the entity belongs to, for the scripts that work on it from outside.
    Game& owner() const { return game; }
    // The language has just been switched: an entity that shows looked-up texts looks them up again.
    virtual void onLanguageChanged() {}
    // The running quest has just been completed (and paid).
    virtual void onQuestCompleted() {}

protected:
    Game& game;
};

// Delivers an event of the game to every entity of the running scene, in creation order.
void tellEntities(Game& game, void (GameEntity::*event)());

}  // namespace starreef

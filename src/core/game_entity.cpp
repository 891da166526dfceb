/*
 * Calls one member function on each GameEntity in the scene, skipping other entities.
 */
#include "core/game_entity.h"

#include "engine/scene.h"

namespace starreef {

void tellEntities(Game& game, void (GameEntity::*event)()) {
    for (engine::Entity* e : game.scene().all())
        if (auto* entity = dynamic_cast<GameEntity*>(e)) (entity->*event)();
}

}  // namespace starreef

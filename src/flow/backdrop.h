#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

// A scene's still picture behind everything else (the title and wait scenes).
class Backdrop : public GameEntity {
public:
    Backdrop(Game& game, std::string kind, std::string picture) : GameEntity(game, std::move(kind)) {
        sprite = std::move(picture);
        depth = 999000;
        imageSpeed = 0;
    }
};

}  // namespace starreef

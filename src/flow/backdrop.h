#pragma once

#include "core/game_entity.h"
#include "core/layers.h"

#include <string>

namespace starreef {

// A scene's still picture behind everything else (the title and wait scenes).
class Backdrop : public GameEntity {
protected:
    Backdrop(Game& game, const char* kind, const char* picture) : GameEntity(game, kind) {
        sprite = picture;
        depth = depthOf(Layer::backdrop);
        imageSpeed = 0;
    }
};

class TitleBackdrop : public Backdrop {
public:
    explicit TitleBackdrop(Game& game) : Backdrop(game, kinds::title, "sp_title") {}
};

class WaitBackdrop : public Backdrop {
public:
    explicit WaitBackdrop(Game& game) : Backdrop(game, kinds::wait, "sp_wait") {}
};

}  // namespace starreef

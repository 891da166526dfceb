// A button that lights up under the pointer: frame 1 while the pointer is over it, frame 0 otherwise.
#pragma once

#include "core/game_entity.h"

namespace starreef {

class HoverButton : public GameEntity {
public:
    void onEnter() override { frame = 1; }
    void onLeave() override { frame = 0; }

protected:
    using GameEntity::GameEntity;
};

}  // namespace starreef

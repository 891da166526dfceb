// The bubbles: ambient bubbles o_bubble that rise through the aquarium for as long as the scene runs,
// and trail bubbles o_fallingBubble behind falling stars and sinking decorations.
#pragma once

#include "core/game_entity.h"

namespace starreef {

class AmbientBubble : public GameEntity {
public:
    explicit AmbientBubble(Game& game) : GameEntity(game, kinds::bubble) {}
    void onCreate() override;
};

class TrailBubble : public GameEntity {
public:
    explicit TrailBubble(Game& game) : GameEntity(game, kinds::fallingBubble) {}
    void onCreate() override;
    void onLeaveArea() override;
};

}  // namespace starreef

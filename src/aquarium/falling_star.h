// A falling bonus star o_fallingStar: it drifts down the aquarium trailing bubbles; caught, it pays one star.
#pragma once

#include "core/game_entity.h"

namespace starreef {

class FallingStar : public GameEntity {
public:
    explicit FallingStar(Game& game) : GameEntity(game, kinds::fallingStar) {}
    void onCreate() override;
    void onStep() override;
    void onLeaveArea() override;
    void onClick() override;
};

}  // namespace starreef

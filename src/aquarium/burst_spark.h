// A burst spark o_click_effect: thrown out along its own turned copy of the burst path, fading as it goes.
#pragma once

#include "core/game_entity.h"

namespace starreef {

class BurstSpark : public GameEntity {
public:
    explicit BurstSpark(Game& game) : GameEntity(game, kinds::clickEffect) {}
    void onCreate() override;
    void onStep() override;
    void onPathEnd() override;
};

}  // namespace starreef

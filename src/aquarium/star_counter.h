// The star counter o_points at the top of the aquarium: it shows Points, counting up one star a frame.
#pragma once

#include "core/game_entity.h"

namespace starreef {

class StarCounter : public GameEntity {
public:
    explicit StarCounter(Game& game) : GameEntity(game, kinds::points) {}
    void onCreate() override;
    void onStep() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    double last_point = 0;  // the number shown
    double star_scale = 1;  // 1 at rest, 2 right after a feedback star arrived
};

}  // namespace starreef

// The hint arrow o_arrow_info: it nods along the diagonal below the shop button, pointing new players at it.
#pragma once

#include "core/game_entity.h"

namespace starreef {

class HintArrow : public GameEntity {
public:
    static constexpr double step = 1;    // pixels on each axis per move
    static constexpr double reach = 25;  // how far from home a leg goes

    explicit HintArrow(Game& game) : GameEntity(game, kinds::arrowInfo) {}
    void onCreate() override;
    void onTimer(int index) override;
    void describe(nlohmann::json& fields) const override;

    double home_x = 0, home_y = 0;  // where it was created

private:
    double distanceFromHome() const;
    void nextMove(int index);
    long long armedFrame_ = -1;  // the frame in which the next move was set
};

}  // namespace starreef

// A sparkle burst o_sparkle: 33 twinkling particles kept inside the one entity. With recreate 1 a new
// burst starts elsewhere when this one has faded, so a display of bursts renews itself.
#pragma once

#include "core/game_entity.h"

#include <vector>

namespace starreef {

class Sparkle : public GameEntity {
public:
    static constexpr int particleCount = 33;

    struct Particle {
        int frame = 0;  // 0, 1 or 2 of sp_bubble and sp_sparkle
        double x = 0, y = 0;
        double xstep = 0, ystep = 0;  // per frame
        double alpha = 1;
        double scale = 1;
        double rotation = 0;  // degrees
    };

    explicit Sparkle(Game& game) : GameEntity(game, kinds::sparkle) {}
    void onCreate() override;
    void onTimer(int index) override;
    void onStep() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    int recreate = 0;  // set by the creator right after creation
    std::vector<Particle> particles;  // made one frame after creation
};

}  // namespace starreef

// The aquarium plate o_changeAqua (number and fish count) and its arrows to the other aquariums.
#pragma once

#include "core/game_entity.h"

namespace starreef {

class AquariumPlate : public GameEntity {
public:
    explicit AquariumPlate(Game& game) : GameEntity(game, "o_changeAqua") {}
    void onCreate() override;
    void onDraw(engine::Canvas& canvas) override;
};

class AquariumArrow : public GameEntity {
public:
    // `next`: o_arrowRight, else o_arrowLeft.
    AquariumArrow(Game& game, bool next) : GameEntity(game, next ? "o_arrowRight" : "o_arrowLeft"), next_(next) {}
    void onCreate() override;
    void onEnter() override { frame = 1; }
    void onLeave() override { frame = 0; }
    void onClick() override;

private:
    bool next_;
};

}  // namespace starreef

// The aquarium plate o_changeAqua (number and fish count) and its arrows to the other aquariums.
#pragma once

#include "core/game_entity.h"
#include "ui/hover_button.h"

namespace starreef {

class AquariumPlate : public GameEntity {
public:
    explicit AquariumPlate(Game& game) : GameEntity(game, kinds::changeAqua) {}
    void onCreate() override;
    void onDraw(engine::Canvas& canvas) override;
};

// The arrows beside the plate: to the next or the previous aquarium.
class AquariumArrow : public HoverButton {
public:
    void onCreate() override;
    void onClick() override;

protected:
    AquariumArrow(Game& game, const char* kind, bool next) : HoverButton(game, kind), next_(next) {}

private:
    bool next_;
};

class NextAquariumArrow : public AquariumArrow {
public:
    explicit NextAquariumArrow(Game& game) : AquariumArrow(game, kinds::arrowRight, true) {}
};

class PreviousAquariumArrow : public AquariumArrow {
public:
    explicit PreviousAquariumArrow(Game& game) : AquariumArrow(game, kinds::arrowLeft, false) {}
};

}  // namespace starreef

// A decoration of the aquarium on screen (o_deco): perspective, sinking into place, dragging in construct mode.
#pragma once

#include "core/game_entity.h"

namespace starreef {

// (y - 490) / 900: larger the lower a decoration stands.
double perspectiveScale(double y);

// The floor line: a decoration pulled above it is set down at `decoSetDownY`.
inline constexpr double decoFloorLine = 1170;
inline constexpr double decoSetDownY = 1180;

class Decoration : public GameEntity {
public:
    explicit Decoration(Game& game) : GameEntity(game, kinds::deco) {}
    // Creates decoration entity number `decoID` at its stored place with its picture and scale; with `falling`
    // it starts at y = 50 and sinks to its stored y.
    static Decoration& spawn(Game& game, int decoID, bool falling);

    void onCreate() override;
    void onClick() override;
    void onRelease() override;
    void onStep() override;
    void describe(nlohmann::json& fields) const override;

    int decoID = 0;
    int move_me = 0;          // 1 while this is the decoration being dragged
    double clX = 0, clY = 0;  // grab offset: pointer minus position
    int fall = 0;             // 1 while sinking to its place after a purchase
    double vsp = 0;           // sinking speed, px per frame
    double grav = 0.125;      // sinking acceleration, px per frame per frame

private:
    bool hasEntry() const;
    void followPointer();
    // Writes x, y and scale into this decoration's entry and saves the aquarium.
    void storePlace();
    void sink();
};

}  // namespace starreef

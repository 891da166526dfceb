// A fish of the aquarium on screen (o_fish): it swims, counts its cool-down down and pays its stars.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

// The countdown text of a fish: whole minutes, ":" and two-digit seconds (65 -> "1:05").
std::string countdownText(double seconds);

class Fish : public GameEntity {
public:
    // Timers of the fish.
    static constexpr int starTimer = 0;
    static constexpr int moveTimer = 1;
    static constexpr int tiltTimer = 2;
    static constexpr int flipTimer = 3;

    // Where the fish may swim before it turns or levels out.
    static constexpr double bottomY = 1290;
    static constexpr double topY = 200;
    static constexpr double leftX = 150;
    static constexpr double rightX = 1900;

    explicit Fish(Game& game) : GameEntity(game, kinds::fish) {}
    // Creates fish entity number `fishID` with the picture of its entry.
    static Fish& spawn(Game& game, double x, double y, int fishID);

    void onCreate() override;
    void onTimer(int index) override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    int fishID = 0;

    // Motion: xMove 1 swims left (the picture as drawn), -1 swims right (mirrored); yMove climbs in the
    // picture's own frame, so the fish moves down by yMove * xMove.
    double xMove = 1;
    double yMove = 0;
    double moveSpeed = 5;
    double maxMove = 150;
    double moves = 0;
    // Step counters of the turn and tilt animations, 0 when idle.
    double flipCounter = 0;
    double tiltCounter = 0;
    // The countdown under the fish; empty while a star is ready.
    std::string currentTimer;

    // One movement step, as timer 1 runs it (public so the swimming can be checked step by step).
    void moveStep();
    // The middle of its label box right under its picture, before the labels are kept apart.
    double naturalLabelY() const;

private:
    void tiltStep();
    void flipStep();
    void starStep();
    bool hasEntry() const;
    double reward() const;
};

}  // namespace starreef

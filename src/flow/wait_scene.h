// The wait scene rm_wait, shown after the game was paused: one continue button with a greeting.
// The same button serves as the message screen of the aquarium scene.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

void setUpWaitScene(Game& game);
// Schedules the fish-ready notification for the longest wait of the aquarium's fish, if any fish waits.
void createPushNotification(Game& game);

class ContinueButton : public GameEntity {
public:
    explicit ContinueButton(Game& game) : GameEntity(game, kinds::pause) {}
    void onCreate() override;
    void onEnter() override { frame = 1; }
    void onLeave() override { frame = 0; }
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    std::string msg;
};

}  // namespace starreef

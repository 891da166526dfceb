// The wait scene rm_wait, shown after the game was paused: one continue button with a greeting.
// The same button serves as the message screen of the aquarium scene.
#pragma once

#include "core/game_entity.h"
#include "ui/hover_button.h"

#include <string>

namespace starreef {

void setUpWaitScene(Game& game);
// Schedules the fish-ready notification for the longest wait of the aquarium's fish, if any fish waits.
void createPushNotification(Game& game);

class ContinueButton : public HoverButton {
public:
    explicit ContinueButton(Game& game) : HoverButton(game, kinds::pause) {}
    void onCreate() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    std::string msg;
};

}  // namespace starreef

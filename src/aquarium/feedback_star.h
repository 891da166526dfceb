// A feedback star o_click_feedback: it bursts out along its own turned copy of the feedback path,
// then flies straight to the star counter, where it counts for a quest of mode "normal".
#pragma once

#include "core/game_entity.h"

namespace starreef {

class FeedbackStar : public GameEntity {
public:
    explicit FeedbackStar(Game& game) : GameEntity(game, kinds::clickFeedback) {}
    void onCreate() override;
    void onPathEnd() override;
    void onContact(engine::Entity& other) override;
    void onLeaveArea() override;
    void describe(nlohmann::json& fields) const override;

    bool heading = false;  // past the burst, on the way to the counter
};

}  // namespace starreef

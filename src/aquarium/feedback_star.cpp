#include "aquarium/feedback_star.h"

#include "aquarium/effect_paths.h"
#include "aquarium/effects.h"
#include "aquarium/star_counter.h"
#include "core/layers.h"
#include "core/quest.h"

#include <nlohmann/json.hpp>

namespace starreef {

namespace {

constexpr double burstSpeed = 10;
// Where the counter stands when there is none to find (it always stands there).
constexpr double counterX = engine::sceneWidth / 2, counterY = 15;

}  // namespace

void FeedbackStar::onCreate() {
    sprite = "sp_star_small";
    imageSpeed = 0;
    depth = depthOf(Layer::effects);
    contactKinds = {kinds::points};
    double turn = static_cast<double>(game.platform.random.whole(0, 360));
    startPath(feedbackPath().rotated(turn), burstSpeed, engine::PathEnd::stop, true);
}

void FeedbackStar::onPathEnd() {
    double tx = counterX, ty = counterY;
    if (engine::Entity* counter = scene().first(kinds::points)) {
        tx = counter->x;
        ty = counter->y;
    }
    heading = true;
    moveTowards(tx, ty + counterTargetOffset, game.platform.random.real(15, 30));
}

void FeedbackStar::onContact(engine::Entity& other) {
    endPath();
    remove();
    if (auto* counter = dynamic_cast<StarCounter*>(&other)) counter->star_scale = 2;
    game.state.questAction = "normal";
    checkQuest(game);
}

void FeedbackStar::onLeaveArea() {
    // Heading for a point inside the scene, it leaves only when it has missed the counter: there is none.
    if (heading) remove();
}

void FeedbackStar::describe(nlohmann::json& fields) const { fields["heading"] = heading; }

}  // namespace starreef

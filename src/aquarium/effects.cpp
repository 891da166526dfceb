/*
 * Creates the aquarium's small effect entities, so that callers need only these functions and not
 * the entity classes. Each function places its entity in the current scene, and some then fill in
 * fields. After that the entities run on their own: feedback stars, for instance, look up the star
 * counter themselves when their burst ends.
 */
#include "aquarium/effects.h"

#include "aquarium/bubbles.h"
#include "aquarium/burst_spark.h"
#include "aquarium/falling_star.h"
#include "aquarium/feedback_star.h"
#include "aquarium/floating_message.h"
#include "aquarium/hint_arrow.h"
#include "aquarium/sparkle.h"
#include "aquarium/star_counter.h"
#include "core/game.h"

#include <algorithm>
#include <cmath>

namespace starreef {

namespace {

// A collection shows at most this many feedback stars besides the one it always shows.
constexpr double maxFeedbackStars = 50;

}  // namespace

void spawnFeedbackStars(Game& game, double x, double y, int count) {
    for (int i = 0; i < count; ++i) game.scene().create<FeedbackStar>(x, y, game);
}

void spawnBurstSparks(Game& game, double x, double y, int count) {
    for (int i = 0; i < count; ++i) game.scene().create<BurstSpark>(x, y, game);
}

void spawnRewardBurst(Game& game, double x, double y, double stars, int sparks) {
    // The extra star below means that even a reward under 1 shows something: 0.5 stars give 1
    // feedback star, 7.9 give 8 and 200 give 51. Only the display is capped, not the stars paid.
    double shown = std::clamp(std::floor(stars), 0.0, maxFeedbackStars);
    spawnFeedbackStars(game, x, y, static_cast<int>(shown) + 1);
    spawnBurstSparks(game, x, y, sparks);
}

void generateFallingStar(Game& game) {
    platform::Random& random = game.platform.random;
    const double w = engine::sceneWidth;
    // Whole x from 12.5 % to 85 % of the width.
    double x = static_cast<double>(random.whole(static_cast<long long>(std::ceil(w * 0.125)),
                                                static_cast<long long>(std::floor(w * 0.85))));
    game.scene().create<FallingStar>(x, 0, game);
}

void spawnTrailBubble(Game& game, double x, double y) { game.scene().create<TrailBubble>(x, y, game); }

void spawnAmbientBubble(Game& game, double x, double y) { game.scene().create<AmbientBubble>(x, y, game); }

void spawnSparkle(Game& game, double x, double y, bool recreate, double depth) {
    Sparkle& sparkle = game.scene().create<Sparkle>(x, y, game);
    // Set after create, so the caller's depth replaces one chosen during creation.
    sparkle.recreate = recreate ? 1 : 0;
    sparkle.depth = depth;
}

void showFloatingMessage(Game& game, double x, double y, const std::string& text) {
    FloatingMessage& message = game.scene().create<FloatingMessage>(x, y, game);
    message.error_txt = text;
}

void createStarCounter(Game& game) {
    // FeedbackStar falls back on this same place when it finds no counter, so the two must be
    // changed together.
    game.scene().create<StarCounter>(engine::sceneWidth / 2, 15, game);
}

void createHintArrow(Game& game, double x, double y) { game.scene().create<HintArrow>(x, y, game); }

}  // namespace starreef

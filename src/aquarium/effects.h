// The small entities that make earning stars visible and keep the aquarium alive: star counter,
// feedback stars, burst sparks, bubbles, falling stars, sparkle bursts, floating message, hint arrow.
#pragma once

#include "core/layers.h"

#include <string>

namespace starreef {

struct Game;

// Feedback stars head for this far below the star counter's position, a point inside its picture.
inline constexpr double counterTargetOffset = 30;

// n feedback stars (o_click_feedback) that fly to the star counter, each reporting "normal" to the quest.
void spawnFeedbackStars(Game& game, double x, double y, int count);
// n burst sparks (o_click_effect) thrown out from the point.
void spawnBurstSparks(Game& game, double x, double y, int count);
// The reward feedback wherever stars are earned: min(stars, 50) + 1 feedback stars and `sparks` sparks.
void spawnRewardBurst(Game& game, double x, double y, double stars, int sparks);
// One falling star (o_fallingStar) at the top edge.
void generateFallingStar(Game& game);
// A trail bubble (o_fallingBubble) at the point.
void spawnTrailBubble(Game& game, double x, double y);
// An ambient bubble (o_bubble).
void spawnAmbientBubble(Game& game, double x, double y);
// A sparkle burst (o_sparkle); with `recreate` it renews itself elsewhere, at the same depth, when it has faded.
void spawnSparkle(Game& game, double x, double y, bool recreate, double depth = depthOf(Layer::effects));
// A floating message (o_errorTxt) that rises and fades.
void showFloatingMessage(Game& game, double x, double y, const std::string& text);
// The star counter (o_points) and the hint arrow (o_arrow_info).
void createStarCounter(Game& game);
void createHintArrow(Game& game, double x, double y);

}  // namespace starreef

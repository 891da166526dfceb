/*
 * Throws a spark along a randomly turned burst path while it fades.
 */
#include "aquarium/burst_spark.h"

#include "aquarium/effect_paths.h"
#include "aquarium/effects.h"
#include "core/layers.h"

namespace starreef {

void BurstSpark::onCreate() {
    sprite = "sp_click_effect";
    imageSpeed = 0;
    depth = depthOf(Layer::effects);
    double turn = static_cast<double>(game.platform.random.whole(0, 360));
    double pace = static_cast<double>(game.platform.random.whole(10, 15));
    startPath(burstPath().rotated(turn), pace, engine::PathEnd::stop, true);
}

// Fading alone never removes the spark; the end of its path does, even if some alpha is left.
void BurstSpark::onStep() { alpha -= 0.03; }

void BurstSpark::onPathEnd() { remove(); }

}  // namespace starreef

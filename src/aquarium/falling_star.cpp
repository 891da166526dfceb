/*
 * Lets a star drift down until it is caught or leaves the area. A catch adds to both star totals,
 * shows the effects and reports to the quest at once.
 */
#include "aquarium/falling_star.h"

#include "aquarium/effect_paths.h"
#include "aquarium/effects.h"
#include "core/layers.h"
#include "core/quest.h"

namespace starreef {

void FallingStar::onCreate() {
    sprite = "sp_fallingStar";
    imageSpeed = 0.1;  // a slow twinkle
    depth = depthOf(Layer::fallingStars);
    xscale = yscale = game.platform.random.real(0.75, 1);
    startPath(pa_fallingStar(), game.platform.random.real(3.5, 5), engine::PathEnd::continueOn, true);
}

void FallingStar::onStep() {
    if (game.platform.random.whole(1, 6) == 1) spawnTrailBubble(game, x, y);
}

void FallingStar::onLeaveArea() { remove(); }

void FallingStar::onClick() {
    game.playEffect("s_sell");
    GameState& s = game.state;
    s.Points += 1;
    s.realPoints += 1;
    // This feedback star reports "normal" when it reaches the counter, separately from the
    // "falling" reported here.
    spawnFeedbackStars(game, x, y, 1);
    spawnBurstSparks(game, x, y, 11);
    // checkQuest takes no action argument, so questAction must be set before the call.
    s.questAction = "falling";
    checkQuest(game);
    // The caught star reaches the player file with its next write.
    remove();
}

}  // namespace starreef

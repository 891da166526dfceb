// The path shapes the effects follow. Each begins at (0, 0) and is started relative to the entity,
// so it describes a motion, not a place.
#pragma once

#include "engine/path.h"

namespace starreef {

// Feedback star: a short curved burst outwards (about 150 px) before it heads for the star counter.
const engine::Path& feedbackPath();
// Burst spark: a slightly curved throw of about 120 px.
const engine::Path& burstPath();
// pa_bubble: a wobbly rise of 1700 px, from the bottom of the scene to above its top.
const engine::Path& pa_bubble();
// pa_fallingStar: a gentle S-curve, 420 px down and 140 px across; repeated rounds drift on.
const engine::Path& pa_fallingStar();

}  // namespace starreef

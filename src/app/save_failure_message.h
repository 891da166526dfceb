// What the player is told when the game cannot save.
#pragma once

#include "platform/services.h"

#include <string>

namespace starreef {

std::string saveFailureMessage(const platform::SaveFailure& failure);

}  // namespace starreef

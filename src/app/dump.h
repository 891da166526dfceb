// The JSON snapshot a headless script asks for with `dump`.
#pragma once

#include "app/game_session.h"
#include "platform/headless/headless_platform.h"

#include <nlohmann/json.hpp>

namespace starreef {

// Builds the snapshot and clears what the platform recorded since the previous one.
nlohmann::json makeDump(GameSession& session, platform::HeadlessPlatform& platform);
nlohmann::json entityJson(const engine::Entity& entity);
std::string localTimeText(double when);

}  // namespace starreef

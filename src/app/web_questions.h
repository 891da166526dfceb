// What the page's scripts may ask the running game in the browser, for tests and measurements: the scene,
// the player, and where the entities of a kind are (as the headless driver's tap-kind finds them).
#pragma once

#include "app/game_session.h"

#include <string>

namespace starreef {

// "scene" -> {"scene": NAME, "frame": N}; "player" -> {"scene", "name", "points", "language"}; "find KIND" -> {"scene": NAME, "boxes": [[left, top, right, bottom],
// …]} in scene coordinates, in creation order; anything else -> {"error": …}.
std::string answerPageQuestion(GameSession& session, const std::string& question);

}  // namespace starreef

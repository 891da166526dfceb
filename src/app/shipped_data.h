// What a game starts from in the shipped data folder, each file read once: the build settings, the rules and
// the art's manifests, with everything wrong with them.
#pragma once

#include "core/rules.h"
#include "core/settings.h"
#include "engine/sprite_library.h"

#include <string>
#include <vector>

namespace starreef {

struct ShippedData {
    Settings settings;
    Rules rules;
    engine::SpriteLibrary art;
    // Each names its file and key. With any of them the game does not start (and writes nothing): without a
    // salt every check string fails, without its art there is no play button.
    std::vector<std::string> problems;
};

ShippedData readShippedData(const std::string& assetsDir);
// What the player is told when the game refuses to start: "Star Reef cannot start:" and a line for each problem.
std::string cannotStartText(const std::vector<std::string>& problems);

}  // namespace starreef

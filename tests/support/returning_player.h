// Save files of a returning player, written before a script starts the game.
#pragma once

#include "support/script_run.h"
#include "support/test_game.h"

#include <string>
#include <vector>

namespace starreef::testing {

struct FishEntry {
    std::string name = "sp_fish_1";
    double rate = 5, timeSpan = 60;
    double nextStar = 0;  // 0: ready
};

struct DecorationEntry {
    std::string name = "sp_deco_1", effectType = "points";
    double effect = 2, x = 500, y = 1300;
};

struct AquariumLayout {
    std::vector<FishEntry> fish;
    std::vector<DecorationEntry> decorations;
};

struct QuestEntry {
    std::string mode = "collect";  // "collect" with a far target: nothing in a test advances it by accident
    double target = 99, reward = 500;
};

struct ReturningPlayer {
    ReturningPlayer(const std::vector<AquariumLayout>& aquariums, const QuestEntry& quest = {}, double points = 1000);
    TestGame t;
    ScriptOptions options;  // its storage folder is the player's
};

}  // namespace starreef::testing

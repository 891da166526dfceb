// The aquariums of a returning player as the window figures measure them (and a window test plays them): ten
// fish and ten decorations each.
#pragma once

#include "support/returning_player.h"

#include <string>

namespace starreef::testing {

inline AquariumLayout stockedAquarium() {
    AquariumLayout layout;
    for (int i = 0; i < 10; ++i) {
        FishEntry fish;
        fish.name = "sp_fish_" + std::to_string(i * 3 % 28 + 1);
        fish.rate = 10 * (i + 1);
        fish.timeSpan = 600;
        fish.nextStar = 300 + 60 * i;
        layout.fish.push_back(fish);
        DecorationEntry deco;
        deco.name = "sp_deco_" + std::to_string(i * 2 + 1);
        deco.effectType = i % 2 ? "points" : "time";
        deco.x = 250 + 170 * i;
        deco.y = 1180 + 30 * i;
        layout.decorations.push_back(deco);
    }
    return layout;
}

}  // namespace starreef::testing

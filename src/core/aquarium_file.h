// The aquarium files aqua<N>.txt: background, decorations and fish of one aquarium each.
#pragma once

#include <string>
#include <vector>

namespace starreef {

struct Game;

std::string aquariumFileName(double number);

// Makes aquarium number curAqua new and saves it.
void generateAqua(Game& game);
void saveAqua(Game& game);
// What a load noticed: check strings that did not match.
struct AquariumCheck {
    bool decorationFailed = false;
    bool fishFailed = false;
};

// Reads aquarium curAqua and works out how far each fish's cool-down has run since the save.
AquariumCheck loadAqua(Game& game);
// Fish over all owned aquariums, from their files.
double getFishAll(Game& game);
// The fish and decoration names of every owned aquarium, read from their files once, for many counts. The
// names are taken as they stand (a count does not use their check strings); the game state is not touched.
class OwnedItems {
public:
    explicit OwnedItems(Game& game);
    // Copies of one fish picture, of one decoration picture, over all owned aquariums.
    double fish(const std::string& picture) const;
    double decorations(const std::string& picture) const;

private:
    std::vector<std::string> fish_, deco_;
};

}  // namespace starreef

// The shop's offer: the five catalogue files, the lists of the current category and the premium set.
#pragma once

#include <string>
#include <vector>

namespace starreef {

struct Game;

// Replaces the catalogue lists with the entries of shopCategory.
void loadShopContent(Game& game);
// The readers of the category rows: each appends the entries of a catalogue file in its format to the lists.
// A fish: picture, stars, cool-down, price, limit.
void readFish(Game& game, const char* file);
// A decoration: picture, "points" or "time", amount, price, limit.
void readDeco(Game& game, const char* file);
// A background: picture, frame, price (none for one the collection holds).
void readBackgrounds(Game& game, const char* file);
// The premium aquarium first, then the file's offers: picture, stars, cool-down, price (an aquarium's from
// the tank price table).
void readSale(Game& game, const char* file);
// The premium items of the rules and what each grants ("fish", "deco" or "aqua").
void fillPremiumSet(Game& game);
bool isPremium(const Game& game, const std::string& picture);
// The tank price table: the price of one more aquarium by the number owned.
std::vector<double> readTankPrices(Game& game);

}  // namespace starreef

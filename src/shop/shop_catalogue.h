// The shop's offer: the five catalogue files, the lists of the current category and the premium set.
#pragma once

#include <string>
#include <vector>

namespace starreef {

struct Game;

// Replaces the catalogue lists with the entries of shopCategory.
void loadShopContent(Game& game);
// The twelve premium items and what each grants ("fish", "deco" or "aqua").
void fillPremiumSet(Game& game);
bool isPremium(const Game& game, const std::string& picture);
// The tank price table: the price of one more aquarium by the number owned.
std::vector<double> readTankPrices(Game& game);

}  // namespace starreef

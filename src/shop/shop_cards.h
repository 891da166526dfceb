// Making a card with its buy button from one entry of the catalogue lists.
#pragma once

#include <cstddef>

namespace starreef {

struct Game;
struct ShopCategory;
class BuyButton;

struct CardPlace {
    double x = 0, y = 0;  // the card's top left corner
    double cardDepth = 0, buttonDepth = 0;
};

// A card for catalogue entry `entry`, drawn as `category`'s cards (none where it is null), and its buy button with the entry's data. The
// button starts disabled when the stars do not reach the price or `maxReached` is 1.
BuyButton& createCard(Game& game, std::size_t entry, const ShopCategory* category, const CardPlace& place,
                      int maxReached);
// Takes every card and every buy button away.
void removeCards(Game& game);

}  // namespace starreef

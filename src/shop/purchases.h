// The purchases of the shop: a fish, a decoration, a background and an aquarium, with their capacity rules.
#pragma once

namespace starreef {

struct Game;
class BuyButton;

// What a press on an enabled buy button does, by shopCategory.
void buyButtonPressed(Game& game, BuyButton& button);
// Adds a fish with the button's data to the current aquarium and to the running scene.
void buyFish(Game& game, const BuyButton& button);
// Adds a decoration with the button's data; it falls into place.
void buyDeco(Game& game, const BuyButton& button);
// Adds an aquarium, makes it the current one and restarts the scene on it.
void buyAqua(Game& game, const BuyButton& button);
// Shows the button's background frame; a paid one joins the collection.
void buyBackground(Game& game, const BuyButton& button);

}  // namespace starreef

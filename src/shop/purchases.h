// The purchases of the shop: a fish, a decoration, a background and an aquarium, with their capacity rules.
#pragma once

namespace starreef {

struct Game;
struct ShopCategory;
class BuyButton;

// What a press on an enabled buy button does: the rule of shopCategory's row.
void buyButtonPressed(Game& game, BuyButton& button);
// The purchase rules of the category rows. Fish and decorations need room in the current aquarium (else
// the more-space dialog); a premium one is granted, another is bought when affordable.
void pressAquariumItem(Game& game, BuyButton& button, const ShopCategory& category);
void pressBackground(Game& game, BuyButton& button, const ShopCategory& category);
// The sale acts only below the most aquariums; a premium item past its bound offers more space.
void pressSale(Game& game, BuyButton& button, const ShopCategory& category);
// Room for one more fish, one more decoration in the current aquarium.
bool fishRoom(const Game& game);
bool decoRoom(const Game& game);
// Adds a fish with the button's data to the current aquarium and to the running scene.
void buyFish(Game& game, const BuyButton& button);
// Adds a decoration with the button's data; it falls into place.
void buyDeco(Game& game, const BuyButton& button);
// Adds an aquarium, makes it the current one and restarts the scene on it.
void buyAqua(Game& game, const BuyButton& button);
// Shows the button's background frame; a paid one joins the collection.
void buyBackground(Game& game, const BuyButton& button);

}  // namespace starreef

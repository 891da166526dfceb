// Selling fish and decorations back for stars, in sell mode.
#pragma once

namespace starreef {

struct Game;

// A fish or decoration tapped in sell mode: the sale offer (or the refusal).
void offerFishForSale(Game& game, int fishID);
void offerDecoForSale(Game& game, int decoID);
// The action button's sale.
void sellFish(Game& game, int fishID);
void sellDeco(Game& game, int decoID);

}  // namespace starreef

// The shop window o_shopWindow: the page of the current category, and the two scripts that change and
// close it.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

// Shows `category` (a row name of the category table) at the current page: a different category starts
// at page 1 and is read from its file; the same one keeps its page and only rebuilds the cards.
void changeCategory(Game& game, const std::string& category);
// Takes the window and everything of it away, goes back to page 1 and reloads the current aquarium.
void close_shop(Game& game);
// Pages of the catalogue lists: every entry counts, shown or not.
int shopPageCount(const GameState& state);

// x, y is its top left corner. It takes presses without doing anything with them, so nothing behind it
// reacts; it draws the page label.
class ShopWindow : public GameEntity {
public:
    explicit ShopWindow(Game& game) : GameEntity(game, kinds::shopWindow) {}
    // Makes the tabs and the close button and opens on the fish category.
    void onCreate() override;
    void onDraw(engine::Canvas& canvas) override;
};

}  // namespace starreef

#include "ui/sell_dialog.h"

#include "engine/canvas.h"
#include "engine/scene.h"
#include "ui/dialog_table.h"
#include "ui/popup.h"

#include <string>

namespace starreef {

namespace {

constexpr double pictureGap = 20;  // the item's picture above the sell button

}  // namespace

// The dialog's button is made right after it, so it is the first selling button younger than the dialog.
void drawSoldItem(const Popup& dialog, engine::Canvas& canvas) {
    Game& game = dialog.owner();
    const GameState& s = game.state;
    for (engine::Entity* e : game.scene().all(kinds::sellButton)) {
        auto* button = dynamic_cast<ActionButton*>(e);
        if (!button || button->id() < dialog.id()) continue;
        const bool fish = button->type == actionTypes::sellFish, deco = button->type == actionTypes::sellDeco;
        if (!fish && !deco) continue;
        std::string picture;
        if (fish && button->fishID >= 0 && button->fishID < static_cast<int>(s.fishName.size()))
            picture = s.fishName[static_cast<std::size_t>(button->fishID)];
        if (deco && button->decoID >= 0 && button->decoID < static_cast<int>(s.decoName.size()))
            picture = s.decoName[static_cast<std::size_t>(button->decoID)];
        const engine::Sprite* item = pictureOf(game, picture);
        if (!item) return;
        const engine::Rect box = button->bounds();
        const double px = dialog.x + dialog.width() / 2 - item->width / 2.0 + item->originX;
        const double py = box.top - pictureGap - item->height + item->originY;
        canvas.drawSprite(picture, 0, px, py);
        return;
    }
}

}  // namespace starreef

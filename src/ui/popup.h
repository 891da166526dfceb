// The dialog box o_popup, its close button o_popupClose and its action button o_sellButton.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

class Popup : public GameEntity {
public:
    explicit Popup(Game& game) : GameEntity(game, "o_popup") {}
    std::string header, text;
};

// o_sellButton: the action button at a dialog's foot; `type` is "fish", "deco", "changeName" or "quest".
class ActionButton : public GameEntity {
public:
    explicit ActionButton(Game& game) : GameEntity(game, "o_sellButton") {}
    std::string type, text;
    int fishID = -1, decoID = -1;
};

// Sets dialogType and creates the dialog (with what that type creates inside itself); the opener then sets
// its header and text.
Popup& openDialog(Game& game, const std::string& type);
// Creates an action button of `type` (placed on the first dialog when one exists, else at x, y).
ActionButton& createActionButton(Game& game, const std::string& type, double x = 0, double y = 0);
// What the close button does: removes every dialog entity (and `pressedClose`, when given); plays the click.
void closeDialogs(Game& game, engine::Entity* pressedClose = nullptr);

}  // namespace starreef

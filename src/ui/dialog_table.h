// The dialog types as data: one row per dialogType (its scale, what it makes inside itself and draws, its
// action button) and one row per action of the action button. The game's table is put together where every
// subsystem is known (flow/dialogs.cpp); a dialog of its own is one file and one row there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Canvas;
}

namespace starreef {

class ActionButton;
class Popup;
struct Game;

struct DialogRow {
    std::string type;  // the value of dialogType
    double xscale = 1, yscale = 1;
    // Makes what lies inside the dialog, once its box and close button exist.
    void (*fill)(Popup& dialog) = nullptr;
    // Draws the dialog's own pictures, over its background and under its header and text.
    void (*draw)(const Popup& dialog, engine::Canvas& canvas) = nullptr;
    // The action button the dialog makes at its foot ("" for none), and the key of its label.
    std::string action, actionLabel;
};

// The action buttons' types, each named once here; the game's table has a row for each.
namespace actionTypes {
inline constexpr std::string_view sellFish = "fish";
inline constexpr std::string_view sellDeco = "deco";
inline constexpr std::string_view quest = "quest";
inline constexpr std::string_view changeName = "changeName";
}  // namespace actionTypes

struct ActionRow {
    std::string type;  // the action button's `type`
    void (*run)(ActionButton& button) = nullptr;
};

struct DialogTable {
    std::vector<DialogRow> dialogs;
    std::vector<ActionRow> actions;
    // The message screen: the continue button of the wait scene, showing `message`, in the running scene.
    void (*showMessageScreen)(Game& game, const std::string& message) = nullptr;

    // nullptr for a type without a row: such a dialog is 1 x 1 and makes and draws nothing of its own.
    const DialogRow* dialog(std::string_view type) const;
    const ActionRow* action(std::string_view type) const;
};

}  // namespace starreef

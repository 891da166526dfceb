// The dialog box o_popup, its close button o_popupClose and its action button o_sellButton.
#pragma once

#include "core/game_entity.h"
#include "core/layers.h"

#include <string>
#include <string_view>

namespace starreef {

// Depths of a dialog and of what lies on it (smaller is on top).
inline constexpr double popupDepth = depthOf(Layer::dialog);
inline constexpr double popupMiniFrameDepth = depthOf(Layer::dialogMiniFrames);
inline constexpr double popupControlDepth = depthOf(Layer::dialogControls);

struct DialogRow;

// The scale of the dialog background for a dialog type; 1 x 1 for a type the game does not know.
struct DialogScale {
    double x = 1, y = 1;
};
DialogScale dialogScale(const Game& game, const std::string& dialogType);
// The row of a dialog type in the game's dialog table; nullptr for a type without one.
const DialogRow* dialogRow(const Game& game, const std::string& dialogType);

// A picture of the shipped art and its size (nullptr and 0 when it is missing).
const engine::Sprite* pictureOf(Game& game, const std::string& name);
double pictureWidth(Game& game, const std::string& name);
double pictureHeight(Game& game, const std::string& name);

// o_popup: the dialog box. It takes presses (so nothing beneath it gets them) but does nothing with them.
// Its look, what it makes inside itself and what it draws come from the row of dialogType as it was when the
// dialog was made. x, y is its top left corner.
class Popup : public GameEntity {
public:
    explicit Popup(Game& game) : GameEntity(game, kinds::popup) {}
    void onCreate() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    // The background's size at the dialog's scale.
    double width() const;
    double height() const;

    // The header as a key of the language file: looked up now and again after a language switch.
    void setHeader(const std::string& key);
    void onLanguageChanged() override;

    std::string header, text;
    std::string headerKey;
    // A word on what the dialog's contents lack (the ranking's list that could not be had), drawn by them.
    std::string status;

private:
    const DialogRow* row_ = nullptr;  // none for a type without a row
};

// o_popupClose: removes every dialog and what belongs to dialogs, and itself.
class CloseButton : public GameEntity {
public:
    explicit CloseButton(Game& game) : GameEntity(game, kinds::popupClose) {}
    void onCreate() override;
    void onClick() override;

    // The dialog that made it; none for a close button made by another screen.
    engine::EntityId dialog = engine::noEntity;
};

// o_sellButton: the action button at a dialog's foot; `type` is one of actionTypes (ui/dialog_table.h).
class ActionButton : public GameEntity {
public:
    explicit ActionButton(Game& game) : GameEntity(game, kinds::sellButton) {}
    void onCreate() override;
    void onEnter() override;
    void onLeave() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    // The label as a key of the language file: looked up now and again after a language switch.
    void setLabel(const std::string& key);
    void onLanguageChanged() override;

    std::string type, text;
    std::string labelKey = "sell";
    int fishID = -1, decoID = -1;
};

// Sets dialogType and creates the dialog (with what that type creates inside itself); the opener then sets
// its header and text.
Popup& openDialog(Game& game, const std::string& type);
// Creates an action button of `type` (placed on the first dialog when one exists, else at x, y).
ActionButton& createActionButton(Game& game, std::string_view type, double x = 0, double y = 0);
// What the close button does: removes every dialog entity and `pressedClose`; plays the click. Without a
// pressed button (another screen closing the dialogs) the close buttons of the removed dialogs go with them.
void closeDialogs(Game& game, engine::Entity* pressedClose = nullptr);
// Tells every entity of the scene that the language has been switched.
void languageChanged(Game& game);

}  // namespace starreef

// The side menu (open and close toggles, construct, sell, settings and ranking buttons) and the info button.
#pragma once

#include "core/game_entity.h"
#include "core/layers.h"
#include "ui/hover_button.h"

#include <string>

namespace starreef {

struct Game;

// The open toggle o_showButtons, made by the aquarium scene's set-up.
void createSideMenuToggle(Game& game);
// The info button o_info, made by the aquarium scene's set-up.
void createInfoButton(Game& game);

// Where the menu stands (scene pixels; every button has its origin at its centre).
namespace side_menu {
inline constexpr double depth = depthOf(Layer::sideMenu);
inline constexpr double infoDepth = depthOf(Layer::infoButton);
inline constexpr double columnX = 1950;        // the column's centre line, at the right edge
inline constexpr double columnTop = 470;       // centre of the first button
inline constexpr double buttonGap = 15;        // between two buttons
inline constexpr double toggleStartY = 460;    // the open toggle's place while the menu is closed
inline constexpr double toggleStep = 48;       // a toggle's move per step
inline constexpr int lastStep = 15;            // the step that swaps the toggles
// The close toggle's own place, below the column: where a full opening pass leaves the open toggle.
inline constexpr double closeToggleY = toggleStartY + lastStep * toggleStep;
inline constexpr double infoMargin = 20;       // the info button's distance from the bottom right corner
}  // namespace side_menu

// o_showButtons: a press starts (or restarts) the opening pass, one step a frame; the buttons appear at
// steps 3, 6, 9 and 12 and the close toggle takes its place at step 15.
class OpenToggle : public HoverButton {
public:
    explicit OpenToggle(Game& game) : HoverButton(game, kinds::showButtons) {}
    void onCreate() override;
    void onClick() override;
    void onTimer(int i) override;
    void describe(nlohmann::json& fields) const override;

    int run = 0;  // the step counter
};

// o_hideButtons: a press ends any mode and starts the closing pass, which takes the buttons away in the
// reverse order and puts the open toggle back at its place at step 15.
class CloseToggle : public GameEntity {
public:
    explicit CloseToggle(Game& game) : GameEntity(game, kinds::hideButtons) {}
    void onCreate() override;
    void onClick() override;
    void onTimer(int i) override;
    void describe(nlohmann::json& fields) const override;

    int run = 0;  // the step counter
};

// o_construct or o_sell: switches its mode on and off; its frame follows Mode every 2 frames. The
// construct switch draws the construct overlay while construct mode is on; the sell switch draws the sell
// hint while it shows itself switched on.
class ModeSwitch : public GameEntity {
public:
    void onCreate() override;
    void onTimer(int i) override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    const std::string mode;  // "construct" or "sell"

protected:
    ModeSwitch(Game& game, const char* kind, std::string mode) : GameEntity(game, kind), mode(std::move(mode)) {}

private:
    void followMode();
    void drawSellHint(engine::Canvas& canvas) const;
};

class ConstructSwitch : public ModeSwitch {
public:
    explicit ConstructSwitch(Game& game) : ModeSwitch(game, kinds::construct, "construct") {}
};

class SellSwitch : public ModeSwitch {
public:
    explicit SellSwitch(Game& game) : ModeSwitch(game, kinds::sell, "sell") {}
};

// A plain button of the menu column with its icon, lit while the pointer is over it.
class MenuButton : public HoverButton {
public:
    void onCreate() override;
    void onDraw(engine::Canvas& canvas) override;

protected:
    MenuButton(Game& game, const char* kind, const char* picture, int icon)
        : HoverButton(game, kind), picture_(picture), icon_(icon) {}

private:
    const char* picture_;
    int icon_;  // frame of sp_icons
};

// o_settings: opens the settings dialog.
class SettingsButton : public MenuButton {
public:
    explicit SettingsButton(Game& game);
    void onClick() override;
};

// o_highscores: opens the ranking dialog.
class RankingButton : public MenuButton {
public:
    explicit RankingButton(Game& game);
    void onClick() override;
};

// o_info: the small round button in the bottom right corner; opens the info dialog.
class InfoButton : public HoverButton {
public:
    explicit InfoButton(Game& game) : HoverButton(game, kinds::info) {}
    void onCreate() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
};

}  // namespace starreef

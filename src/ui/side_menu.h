// The side menu (open and close toggles, construct, sell, settings and ranking buttons) and the info button:
// where they stand and how they are made. Each sort of button has its own file.
#pragma once

#include "core/game_entity.h"
#include "core/layers.h"
#include "ui/info_button.h"
#include "ui/menu_buttons.h"
#include "ui/menu_toggles.h"
#include "ui/mode_switch.h"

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

namespace side_menu {
// Icons of sp_icons drawn on the buttons.
inline constexpr int constructIcon = 0, settingsIcon = 1, rankingIcon = 2, sellIcon = 4;
// The menu's look for a button: its picture, frame 0, not animated, at the menu's depth.
void setUpButton(engine::Entity& e, const std::string& picture);
// Whether a dialog is open: the menu's buttons then do nothing.
bool dialogOpen(Game& game);
}  // namespace side_menu

}  // namespace starreef

// The side menu (open and close toggles, construct, sell, settings and ranking buttons) and the info button.
#pragma once

namespace starreef {

struct Game;

// The open toggle o_showButtons, made by the aquarium scene's set-up.
void createSideMenuToggle(Game& game);
// The info button o_info, made by the aquarium scene's set-up.
void createInfoButton(Game& game);

}  // namespace starreef

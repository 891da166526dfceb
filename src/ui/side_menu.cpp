/*
 * Puts the open toggle and the info button into the scene and gives menu buttons a shared look; a
 * popup entity in the scene counts as an open dialog.
 */
#include "ui/side_menu.h"

namespace starreef {

void createSideMenuToggle(Game& game) {
    game.scene().create<OpenToggle>(side_menu::columnX, side_menu::toggleStartY, game);
}

void createInfoButton(Game& game) { game.scene().create<InfoButton>(0, 0, game); }

namespace side_menu {

void setUpButton(engine::Entity& e, const std::string& picture) {
    e.sprite = picture;
    e.frame = 0;
    e.imageSpeed = 0;
    e.depth = depth;
}

bool dialogOpen(Game& game) { return game.scene().exists(kinds::popup); }

}  // namespace side_menu

}  // namespace starreef

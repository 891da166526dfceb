#include "ui/menu_buttons.h"

#include "engine/canvas.h"
#include "ui/popup.h"
#include "ui/side_menu.h"

namespace starreef {

using namespace side_menu;

void MenuButton::onCreate() { setUpButton(*this, picture_); }

void MenuButton::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    canvas.drawSprite("sp_icons", icon_, x, y);
}

SettingsButton::SettingsButton(Game& game) : MenuButton(game, kinds::settings, "sp_settings", settingsIcon) {}

void SettingsButton::onClick() {
    if (dialogOpen(game)) return;
    openDialog(game, "settings").setHeader("settings");
    game.playEffect("s_click");
}

RankingButton::RankingButton(Game& game) : MenuButton(game, kinds::highscores, "sp_highscores", rankingIcon) {}

// The dialog's contents (the sort arrows and the list) come from its row of the dialog table.
void RankingButton::onClick() {
    if (scene().exists(kinds::popup)) return;
    openDialog(game, "Score").setHeader("ranking");
    game.playEffect("s_click");
}

}  // namespace starreef

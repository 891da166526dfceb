// The side menu's settings and ranking buttons.
#pragma once

#include "ui/hover_button.h"

#include <string>

namespace starreef {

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

}  // namespace starreef

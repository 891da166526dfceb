// The side menu's open and close toggles: each runs a pass of steps that brings the menu's buttons in or
// takes them away.
#pragma once

#include "core/game_entity.h"
#include "ui/hover_button.h"

#include <string>

namespace starreef {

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

}  // namespace starreef

// The title scene rm_init: the play button and the three legal buttons.
#pragma once

#include "core/game_entity.h"
#include "ui/hover_button.h"

namespace starreef {

void setUpTitleScene(Game& game);

// The play button.
class StartButton : public HoverButton {
public:
    explicit StartButton(Game& game) : HoverButton(game, kinds::start) {}
    void onCreate() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
};

}  // namespace starreef

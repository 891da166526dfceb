// The title scene rm_init: the play button and the three legal buttons.
#pragma once

#include "core/game_entity.h"

namespace starreef {

void setUpTitleScene(Game& game);

// The play button.
class StartButton : public GameEntity {
public:
    explicit StartButton(Game& game) : GameEntity(game, kinds::start) {}
    void onCreate() override;
    void onEnter() override { frame = 1; }
    void onLeave() override { frame = 0; }
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
};

}  // namespace starreef

// The start-up sequence, run when play is pressed: it tells a returning player from a first run and
// loads or makes everything the aquarium scene needs.
#pragma once

#include "core/game_entity.h"

namespace starreef {

// Sets the run-time fields to their start values.
void setRunDefaults(Game& game);

class GlobalInit : public GameEntity {
public:
    explicit GlobalInit(Game& game) : GameEntity(game, kinds::globalInit) {}
    void onCreate() override;
    void onDraw(engine::Canvas& canvas) override;

private:
    void returningPlayer();
    void firstRun();
};

}  // namespace starreef

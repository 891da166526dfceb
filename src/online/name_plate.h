// o_name: the name plate at the top of the aquarium scene. It shows the player's name and, pressed, starts
// a name change.
#pragma once

#include "core/game_entity.h"

namespace starreef {

inline constexpr double namePlateTop = 15;
inline constexpr double namePlateTextTop = 20;  // the name's top, below the plate's top
inline constexpr double namePlateMargin = 80;   // the name keeps this far from the plate's ends (clear of its icon)

void createNamePlate(Game& game);

class NamePlate : public GameEntity {
public:
    explicit NamePlate(Game& game) : GameEntity(game, kinds::name) {}
    void onCreate() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
};

}  // namespace starreef

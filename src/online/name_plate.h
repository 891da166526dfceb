// o_name: the name plate at the top of the aquarium scene. It shows the player's name and, pressed, starts
// a name change.
#pragma once

#include "core/game_entity.h"

namespace starreef {

inline constexpr double namePlateTop = 15;
inline constexpr double namePlateTextTop = 20;  // the name's top, below the plate's top
// The name's room on the plate, from its left: right of the person icon, left of where the star counter
// covers the plate's end; the name keeps a margin from both.
inline constexpr double namePlateRoomLeft = 90;
inline constexpr double namePlateRoomRight = 405;
inline constexpr double namePlateMargin = 15;

void createNamePlate(Game& game);

class NamePlate : public GameEntity {
public:
    explicit NamePlate(Game& game) : GameEntity(game, kinds::name) {}
    void onCreate() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
};

}  // namespace starreef

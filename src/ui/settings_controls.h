// The controls inside the settings dialog: the music and effects toggles with their mini frames.
#pragma once

#include "core/game_entity.h"

namespace starreef {

// o_playSound (music) or o_playFX (effects): frame 0 while its setting is "on", 1 while "off".
class SoundToggle : public GameEntity {
public:
    SoundToggle(Game& game, bool music) : GameEntity(game, music ? "o_playSound" : "o_playFX"), music(music) {}
    bool music;
};

// o_button_mini: the frame drawn just behind a toggle.
class MiniFrame : public GameEntity {
public:
    explicit MiniFrame(Game& game) : GameEntity(game, "o_button_mini") {}
};

}  // namespace starreef

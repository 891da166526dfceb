// The controls inside the settings dialog: the music and effects toggles with their mini frames.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

// o_playSound (music) or o_playFX (effects): frame 0 while its setting is "on", 1 while "off".
// A press switches the setting and saves the player file; the music toggle also starts or stops the
// ambient loop s_blubber.
class SoundToggle : public GameEntity {
public:
    SoundToggle(Game& game, bool music) : GameEntity(game, music ? "o_playSound" : "o_playFX"), music(music) {}
    void onCreate() override;
    void onClick() override;
    void describe(nlohmann::json& fields) const override;

    bool music;

private:
    std::string& setting() const;
};

// o_button_mini: the frame drawn just behind a toggle, lit while the pointer is over it. Takes no presses.
class MiniFrame : public GameEntity {
public:
    explicit MiniFrame(Game& game) : GameEntity(game, "o_button_mini") {}
    void onCreate() override;
    void onEnter() override { frame = 1; }
    void onLeave() override { frame = 0; }
};

}  // namespace starreef

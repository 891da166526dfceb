// The controls inside the settings dialog: the music and effects toggles with their mini frames.
#pragma once

#include "core/game_entity.h"
#include "ui/hover_button.h"

#include <string>

namespace starreef {

// o_playSound (music) or o_playFX (effects): frame 0 while its setting is "on", 1 while "off".
// A press switches the setting and saves the player file; the music toggle also starts or stops the
// ambient loop s_blubber.
class SoundToggle : public GameEntity {
public:
    void onCreate() override;
    void onClick() override;
    void describe(nlohmann::json& fields) const override;

    const bool music;

protected:
    SoundToggle(Game& game, const char* kind, bool music) : GameEntity(game, kind), music(music) {}

private:
    std::string& setting() const;
};

class MusicToggle : public SoundToggle {
public:
    explicit MusicToggle(Game& game) : SoundToggle(game, kinds::playSound, true) {}
};

class EffectsToggle : public SoundToggle {
public:
    explicit EffectsToggle(Game& game) : SoundToggle(game, kinds::playFX, false) {}
};

// The music toggle or the effects toggle at x, y.
SoundToggle& createSoundToggle(Game& game, double x, double y, bool music);

// o_button_mini: the frame drawn just behind a toggle, lit while the pointer is over it. Takes no presses.
class MiniFrame : public HoverButton {
public:
    explicit MiniFrame(Game& game) : HoverButton(game, kinds::buttonMini) {}
    void onCreate() override;
};

}  // namespace starreef

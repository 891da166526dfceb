#include "ui/settings_controls.h"

#include "core/player_file.h"
#include "ui/popup.h"

#include <nlohmann/json.hpp>

namespace starreef {

namespace {

constexpr const char* ambientLoop = "s_blubber";

}  // namespace

SoundToggle& createSoundToggle(Game& game, double x, double y, bool music) {
    if (music) return game.scene().create<MusicToggle>(x, y, game);
    return game.scene().create<EffectsToggle>(x, y, game);
}

std::string& SoundToggle::setting() const { return music ? game.state.playSound : game.state.playFX; }

void SoundToggle::onCreate() {
    sprite = music ? "sp_playSound" : "sp_playFX";
    imageSpeed = 0;
    depth = popupControlDepth;
    frame = setting() == "on" ? 0 : 1;
}

void SoundToggle::onClick() {
    std::string& value = setting();
    const bool switchOn = value != "on";
    value = switchOn ? "on" : "off";
    frame = switchOn ? 0 : 1;
    if (music) {
        // Never a second loop: start it only when it is not already playing.
        platform::Audio& audio = game.platform.audio;
        if (!switchOn && audio.isPlaying(ambientLoop)) audio.stop(ambientLoop);
        if (switchOn && !audio.isPlaying(ambientLoop)) game.playSound(ambientLoop, 1, true);
    }
    saveUser(game);
    // Tested after switching: switching effects on is heard, switching them off is silent.
    game.playEffect("s_click");
}

void SoundToggle::describe(nlohmann::json& fields) const { fields["music"] = music; }

void MiniFrame::onCreate() {
    sprite = "sp_button_mini";
    frame = 0;
    imageSpeed = 0;
    depth = popupMiniFrameDepth;
}

}  // namespace starreef

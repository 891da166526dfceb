// Sound effects and loops through SDL2_mixer.
#pragma once

#include "platform/services.h"

#include <memory>
#include <string>

namespace platform {

// Sixteen channels. When every channel is busy, a sound takes the channel of the lowest-priority sound
// playing if that one's priority is lower than its own; otherwise it is dropped. Without an audio
// device every call does nothing.
class MixerAudio : public Audio {
public:
    // Opens the audio device; SDL's audio subsystem must be started.
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void play(const std::string& name, const std::string& file, int priority, bool loop) override;
    void stop(const std::string& name) override;
    void stopAll() override;
    bool isPlaying(const std::string& name) const override;

    bool deviceOpen() const;
    static constexpr int channelCount = 16;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform

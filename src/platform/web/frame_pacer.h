// The game's 60 frames a second on a browser's animation frames, which come as often as the display
// refreshes (60, 120, 144 or 50 times a second) and not at all while the page is hidden.
#pragma once

namespace platform {

class FramePacer {
public:
    // How many game frames are due at `nowMs` (a steady clock in milliseconds): at most `maxFrames`, and
    // none that a long stall (a hidden page, a busy machine) left behind.
    int due(double nowMs);

    static constexpr double periodMs = 1000.0 / 60;
    // An animation frame this early for a game frame still runs it: a display's own 60 Hz wobbles.
    static constexpr double earlyMs = periodMs / 4;
    static constexpr double stallMs = 250;
    static constexpr int maxFrames = 4;

private:
    bool started_ = false;
    double next_ = 0;  // when the next game frame is due
};

}  // namespace platform

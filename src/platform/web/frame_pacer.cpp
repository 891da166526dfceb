#include "platform/web/frame_pacer.h"

namespace platform {

int FramePacer::due(double now) {
    if (!started_ || now - next_ > stallMs) {
        started_ = true;
        next_ = now;  // carry on from here instead of rushing through what was missed
    }
    int frames = 0;
    while (frames < maxFrames && now + earlyMs >= next_) {
        next_ += periodMs;
        ++frames;
    }
    return frames;
}

}  // namespace platform

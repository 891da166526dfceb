// The pointer as the entities of a frame see it.
#pragma once

namespace engine {

struct Input {
    double x = 0, y = 0;    // scene coordinates
    bool held = false;      // button or finger down
    bool pressed = false;   // went down in this frame (cleared by consumePress)
    bool released = false;  // went up in this frame
    void consumePress() { pressed = false; }
};

}  // namespace engine

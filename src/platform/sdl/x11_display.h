// What the X display the game would open offers, asked over a connection of its own before SDL starts.
#pragma once

#include <optional>

namespace platform {

// Asks at once; keeps its connection until it goes, so that an X server with no other client (a bare Xvfb)
// does not reset itself between this connection and SDL's: keep it until SDL has opened the window.
class XDisplayCheck {
public:
    XDisplayCheck();
    ~XDisplayCheck();
    XDisplayCheck(const XDisplayCheck&) = delete;
    XDisplayCheck& operator=(const XDisplayCheck&) = delete;

    // Whether OpenGL on the X display of $DISPLAY can reach a graphics card at all: only through Mesa's
    // direct rendering (the server's DRI3 or DRI2) or NVIDIA's own GLX (NV-GLX). False when the server
    // offers none of them (Xvfb, a server without a card): its OpenGL can only rasterise on the CPU.
    // Nothing when SDL would not draw on X (SDL_VIDEODRIVER names another driver) or the display cannot
    // be opened.
    std::optional<bool> reachesAGpu() const { return reaches_; }

private:
    void* display_ = nullptr;  // Xlib's Display
    std::optional<bool> reaches_;
};

}  // namespace platform

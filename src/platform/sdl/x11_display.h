// What the X display the game would open offers, asked over a connection of its own before SDL starts.
#pragma once

#include <optional>

namespace platform {

// Whether OpenGL on the X display of $DISPLAY can reach a graphics card at all: only through Mesa's direct
// rendering (the server's DRI3 or DRI2) or NVIDIA's own GLX (NV-GLX). False when the server offers none of
// them (Xvfb, a server without a card): its OpenGL can only rasterise on the CPU. Nothing when SDL would not
// draw on X (SDL_VIDEODRIVER names another driver) or the display cannot be opened.
std::optional<bool> xDisplayReachesAGpu();

}  // namespace platform

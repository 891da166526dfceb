// Which OpenGL the desktop offers, found out without loading a GL driver into the game itself.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace platform {

// The renderer name (GL_RENDERER) of the OpenGL that SDL's default renderer would draw with, asked in a
// short-lived child process: a driver's libraries, once loaded, stay in a process for good, and a
// software one's are large. Nothing when there is no OpenGL, the child fails, or it takes longer than
// `limit`. Call before SDL is started.
std::optional<std::string> openGlRendererName(std::chrono::milliseconds limit);

// Whether an OpenGL of that name rasterises on the CPU (Mesa's llvmpipe, softpipe and the like): the
// game's own software drawing is then cheaper in time and memory than going through it.
bool rasterisesOnTheCpu(const std::string& glRenderer);

}  // namespace platform

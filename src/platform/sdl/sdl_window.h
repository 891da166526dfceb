// The SDL window behind a platform, for code inside the platform folder (and its tests).
#pragma once

#include "platform/sdl/sdl_platform.h"

struct SDL_Window;

namespace platform {

// The window of a platform made by makeSdlPlatform.
SDL_Window* sdlWindowOf(SdlPlatform& platform);

}  // namespace platform

// The SDL window behind a platform, for code inside the platform folder (and its tests).
#pragma once

#include "platform/sdl/sdl_platform.h"

struct SDL_Window;

namespace platform {

class SdlRenderer;

// The window of a platform made by makeSdlPlatform.
SDL_Window* sdlWindowOf(SdlPlatform& platform);
// The renderer that draws in that window.
SdlRenderer& sdlRendererOf(SdlPlatform& platform);
// How many frames the window has drawn and shown (a frame like the one before, or one while the window
// cannot be seen, is not drawn).
long framesShownBy(SdlPlatform& platform);
// How many of those were drawn only where they changed.
long partialFramesBy(SdlPlatform& platform);
// And how many of those started their parts from the underlay (see SdlRenderer::keepUnderlay).
long framesOverUnderlayBy(SdlPlatform& platform);
// How many frames were drawn ahead of their turn and held back until it (a window left alone).
long framesDrawnAheadBy(SdlPlatform& platform);
// How many frames were handed to the X server to show at their own ticks (a window left alone on an X display
// that can).
long framesQueuedBy(SdlPlatform& platform);
// Draws the last frame whole onto the window's pixels again, without showing it (to compare with what the
// window drew in parts).
void drawWholeFrame(SdlPlatform& platform);

}  // namespace platform

// A window destroyed from outside (on X11 a tool or window manager may destroy it instead of asking it to
// close): the X server's errors about it mean the window is gone, not that the game must die.
#pragma once

struct SDL_Window;

namespace platform {

// Watches for the X server reporting `window` gone, from the first call on (call it before each look at the
// window's events: SDL may have made its X window anew); does nothing where the window is not an X11 one.
void watchForWindowGone(SDL_Window* window);
// Whether the watched window has been reported gone: the game then ends as if it had been closed.
bool windowGone();
// Right after SDL has destroyed a window reported gone: the X server's answers to what that did arrive now,
// while they are still known to be about it (later, SDL's shutdown would hand them to Xlib's default).
void settleWindowGone();

}  // namespace platform

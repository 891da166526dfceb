#include "platform/sdl/window_gone.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <dlfcn.h>

namespace platform {

namespace {

std::atomic<bool> gone{false};

#if defined(SDL_VIDEO_DRIVER_X11)
// Every X window the game's window has had: SDL makes it anew when its drawing changes, and one destroyed
// from outside before that is reported when SDL destroys it itself.
constexpr std::size_t remembered = 8;
std::array<std::atomic<unsigned long>, remembered> ours{};
std::size_t next = 0;
Display* display = nullptr;
void* xlib = nullptr;
bool installed = false;
XErrorHandler previous = nullptr;

bool isOurs(unsigned long window) {
    for (const auto& w : ours)
        if (window != 0 && w == window) return true;
    return false;
}

// Xlib's default answer to an error is to print it and end the process at once, saves not yet written.
// An error about a window of ours says it is gone, nothing more; any other goes on to the handler before.
int onXError(Display* d, XErrorEvent* error) {
    // A window gone is a bad window or drawable to the core protocol, and to OpenGL's extension (its errors
    // are numbered from the extension's base, past the core ones) a bad drawable.
    const bool badWindow = error->error_code == BadWindow || error->error_code == BadDrawable ||
                           error->error_code >= FirstExtensionError;
    if (isOurs(error->resourceid) && badWindow) {
        gone = true;
        return 0;
    }
    return previous ? previous(d, error) : 0;
}
#endif

}  // namespace

void watchForWindowGone(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    if (!isOurs(info.info.x11.window)) ours[next++ % remembered] = info.info.x11.window;
    display = info.info.x11.display;
    if (installed) return;
    installed = true;
    // SDL has loaded Xlib for itself; it stays loaded for as long as the handler may be called.
    xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    auto setHandler = reinterpret_cast<SetHandler>(::dlsym(xlib, "XSetErrorHandler"));
    if (setHandler) previous = setHandler(onXError);
#else
    (void)window;
#endif
}

bool windowGone() { return gone; }

void settleWindowGone() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!gone || !xlib || !display) return;
    using Sync = int (*)(Display*, int);
    if (auto sync = reinterpret_cast<Sync>(::dlsym(xlib, "XSync"))) sync(display, 0);
#endif
}

}  // namespace platform

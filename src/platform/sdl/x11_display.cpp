#include "platform/sdl/x11_display.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace platform {

std::optional<bool> xDisplayReachesAGpu() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver && std::strcmp(driver, "x11") != 0) return std::nullopt;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return std::nullopt;
    Display* display = XOpenDisplay(name);
    if (!display) return std::nullopt;
    bool reaches = false;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(display, extension, &opcode, &event, &error)) reaches = true;
    }
    XCloseDisplay(display);
    return reaches;
}

}  // namespace platform

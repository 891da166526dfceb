/*
 * Opens the display named by $DISPLAY, asks which extensions it offers and holds the connection
 * until destruction; each early return leaves the answer empty, which is distinct from false.
 */
#include "platform/sdl/x11_display.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform {

XDisplayCheck::XDisplayCheck() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An unset or empty variable still leads on to the X check.
    if (driver && *driver && std::strcmp(driver, "x11") != 0) return;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return;
    Display* display = XOpenDisplay(name);
    if (!display) return;
    display_ = display;
    bool reaches = false;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(display, extension, &opcode, &event, &error)) reaches = true;
    }
    reaches_ = reaches;
}

XDisplayCheck::~XDisplayCheck() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

}  // namespace platform

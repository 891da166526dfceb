#include "app/window_run.h"

#include "app/game_session.h"
#include "platform/sdl/sdl_platform.h"

#include <iostream>

namespace starreef {

int runWindow(const WindowRunOptions& o) {
    platform::SdlOptions so;
    so.storageDir = o.storageDir;
    so.osKind = o.os;
    so.osVersion = o.osVersion;
    auto sdl = platform::makeSdlPlatform(so);
    if (!sdl) return 1;
    GameSession session(sdl->services(), {o.assetsDir, "", o.storageDir});
    for (const auto& p : session.problems()) std::cerr << "warning: " << p << "\n";
    std::vector<platform::PointerEvent> events;
    while (true) {
        events.clear();
        if (!sdl->window().pumpEvents(events)) break;
        session.frame(events);
        sdl->window().present();
    }
    return 0;
}

}  // namespace starreef

/*
 * Runs the game in a window, from checking the shipped data to the exit code. The data is checked
 * before the platform is made, and the save folder is locked before the session starts. Each turn
 * of the loop passes the pointer events through one game frame and then presents it; a last flush
 * decides between exit codes 0 and 1.
 */
#include "app/window_run.h"

#include "app/game_session.h"
#include "app/told_services.h"
#include "platform/folder_lock.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/stop_signal.h"
#include "platform/system_clock.h"

#include <iostream>

namespace starreef {

namespace {

ToldFacts toldFacts(const WindowRunOptions& o) {
    ToldFacts facts{o.seed, std::nullopt, o.language, o.network};
    platform::DateTime parts;
    // A time that cannot be parsed leaves `clockStart` empty, and the game then runs on the
    // machine's clock.
    if (o.clock && platform::parseLocalTime(*o.clock, parts)) facts.clockStart = platform::momentOfLocalParts(parts);
    return facts;
}

}  // namespace

int runWindow(const WindowRunOptions& o) {
    // A broken install starts nothing and writes nothing: not even the save folder is made.
    ShippedData shipped = readShippedData(o.assetsDir);
    if (!shipped.problems.empty()) {
        const std::string text = cannotStartText(shipped.problems);
        std::cerr << text << "\n";
        platform::showStartupMessage("Star Reef", text);
        return 1;
    }
    platform::watchStopSignals();
    platform::SdlOptions so;
    so.storageDir = o.storageDir;
    so.uiFont = o.assetsDir + "/fonts/Quicksand-Bold.ttf";  // the name box in the game's own font
    so.picturesOffTheFrame = true;
    auto sdl = platform::makeSdlPlatform(so);
    if (!sdl) return 1;
    bool busy = false;
    // The lock is held by this local until runWindow returns, which is after the last flush.
    const auto lock = platform::FolderLock::take(o.storageDir, &busy);
    // Only a folder in use by another run stops the start; if the lock fails for another reason,
    // the game goes on without it.
    if (!lock && busy) {
        const std::string text = "Star Reef is already running with the save folder " + o.storageDir + ".";
        std::cerr << text << "\n";
        platform::showStartupMessage("Star Reef", text);
        return 1;
    }
    // ToldServices passes the storage through unchanged, so this is the one the session saves to.
    platform::Storage& storage = sdl->services().storage;
    platform::setStopLastResort([&storage] { storage.flush(); });
    ToldServices told(sdl->services(), toldFacts(o));
    GameSession session(told.services(), {o.assetsDir, o.rankingUrl, o.storageDir}, std::move(shipped));
    std::vector<platform::PointerEvent> events;
    while (!platform::stopRequested()) {
        events.clear();
        if (!sdl->window().pumpEvents(events)) break;
        session.frame(events);
        sdl->window().present();
    }
    // Everything still waiting goes to the disk before the game ends.
    const bool saved = storage.flush();
    // The callback holds a reference to storage that belongs to `sdl`, so it is removed before
    // `sdl` is destroyed on return.
    platform::setStopLastResort(nullptr);
    if (!saved) {
        std::cerr << "starreef: the last changes could not be saved\n";
        return 1;
    }
    return 0;
}

}  // namespace starreef

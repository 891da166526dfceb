// What the commands of a headless script act on: the game running on the headless platform, one frame at a
// time, with the pointer events a script queues for the next frame.
#pragma once

#include "app/game_session.h"
#include "app/live_http.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"

#include <ostream>
#include <string>
#include <vector>

namespace starreef {

class ScriptDriver {
public:
    ScriptDriver(platform::HeadlessPlatform& platform, platform::SoftwareRenderer& renderer, GameSession& session,
                 LiveHttp* live, std::ostream& out)
        : platform_(platform), renderer_(renderer), session_(session), live_(live), out_(out) {}

    platform::HeadlessPlatform& platform() { return platform_; }
    GameSession& session() { return session_; }

    // One frame of the game with the queued pointer events; what it saved is on the disk when it returns.
    void frame();
    // A pointer event taken by the next frame, at a point of the scene.
    void queue(platform::PointerEvent::Type type, double x, double y);
    // Press, one frame, release, one frame.
    void tap(double x, double y);
    // Press at the first point, move to the second over `steps` frames, release.
    void drag(double x1, double y1, double x2, double y2, long long steps);
    // Frames until no ranking request is in flight, for at most `seconds` of real time.
    void waitHttp(double seconds);
    // The current frame drawn by the real renderer into a PNG file; false when it could not be written.
    bool screenshot(const std::string& file);
    // The dump to the file, or to standard output for "-"; false when it could not be written.
    bool dump(const std::string& file);

private:
    platform::HeadlessPlatform& platform_;
    platform::SoftwareRenderer& renderer_;
    GameSession& session_;
    LiveHttp* live_;
    std::ostream& out_;
    std::vector<platform::PointerEvent> pending_;
};

}  // namespace starreef

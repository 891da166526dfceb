#include "app/script_driver.h"

#include "app/dump.h"

#include <chrono>
#include <fstream>

namespace starreef {

using platform::PointerEvent;

void ScriptDriver::frame() {
    session_.frame(pending_);
    // A script sees the disk in a known state after every frame: what the frame saved has been written
    // (or has failed, and the next frame says so), however busy the machine is.
    platform_.storage.flush();
    pending_.clear();
    platform_.clock.advance(1.0 / engine::frameRate);
}

void ScriptDriver::queue(PointerEvent::Type type, double x, double y) { pending_.push_back({type, x, y}); }

void ScriptDriver::tap(double x, double y) {
    queue(PointerEvent::Type::press, x, y);
    frame();
    queue(PointerEvent::Type::release, x, y);
    frame();
}

void ScriptDriver::drag(double x1, double y1, double x2, double y2, long long steps) {
    queue(PointerEvent::Type::press, x1, y1);
    frame();
    for (long long i = 1; i <= steps; ++i) {
        const double f = double(i) / double(steps);
        queue(PointerEvent::Type::move, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
        frame();
    }
    queue(PointerEvent::Type::release, x2, y2);
    frame();
}

// Runs frames until no request is in flight, and one frame more has started none (an answer can start the
// next request, which goes out a frame later). Frames run only when an answer is there to be delivered, so
// the game's clock moves on by no more than that. Without a real client nothing ever answers: two frames.
void ScriptDriver::waitHttp(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    frame();
    while (true) {
        if (!live_ || live_->inFlight() == 0) {
            frame();
            if (!live_ || live_->inFlight() == 0) return;
            continue;
        }
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !live_->waitForAnswer(left)) return;
        frame();
    }
}

bool ScriptDriver::screenshot(const std::string& file) {
    renderer_.setEnabled(true);
    session_.engine().drawFrame();
    const bool ok = renderer_.savePng(file);
    renderer_.setEnabled(false);
    return ok;
}

bool ScriptDriver::dump(const std::string& file) {
    const std::string text = makeDump(session_, platform_).dump(2) + "\n";
    if (file == "-") {
        out_ << text << std::flush;
        return true;
    }
    std::ofstream f(file);
    f << text;
    return static_cast<bool>(f);
}

}  // namespace starreef

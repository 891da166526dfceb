#include "app/headless_run.h"

#include "app/dump.h"
#include "app/game_session.h"
#include "app/live_http.h"
#include "encoding/number_text.h"
#include "platform/folder_lock.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/curl_http.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/system_clock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace starreef {

namespace {

using platform::PointerEvent;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool toNumber(const std::string& s, double& v) {
    const auto number = encoding::numberFromText(s);
    if (number) v = *number;
    return number.has_value();
}

bool toCount(const std::string& s, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && v >= 0;
}

class Runner {
public:
    Runner(platform::HeadlessPlatform& p, platform::SoftwareRenderer& r, GameSession& s, LiveHttp* live,
           std::ostream& out)
        : platform_(p), renderer_(r), session_(s), live_(live), out_(out) {}

    // An empty result means the line was carried out; otherwise it says what is wrong with it.
    std::string run(const std::vector<std::string>& w, const std::string& rest) {
        const std::string& c = w[0];
        auto point = [&](std::size_t at, double& x, double& y) {
            return w.size() > at + 1 && toNumber(w[at], x) && toNumber(w[at + 1], y);
        };
        double x = 0, y = 0;
        if (c == "frames") {
            long long n = 0;
            if (w.size() != 2 || !toCount(w[1], n)) return "frames takes one whole number";
            for (long long i = 0; i < n; ++i) frame();
        } else if (c == "press" || c == "release" || c == "move") {
            if (w.size() != 3 || !point(1, x, y)) return c + " takes X Y";
            queue(c == "press" ? PointerEvent::Type::press
                               : c == "release" ? PointerEvent::Type::release : PointerEvent::Type::move,
                  x, y);
        } else if (c == "tap") {
            if (w.size() != 3 || !point(1, x, y)) return "tap takes X Y";
            tap(x, y);
        } else if (c == "tap-kind") {
            long long index = 0;
            if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && !toCount(w[2], index)))
                return "tap-kind takes KIND [I]";
            auto list = session_.engine().scene().all(w[1]);
            if (index >= static_cast<long long>(list.size()))
                return "no entity " + w[1] + " number " + std::to_string(index);
            engine::Rect b = list[static_cast<std::size_t>(index)]->bounds();
            tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        } else if (c == "drag") {
            double x2 = 0, y2 = 0;
            long long n = 0;
            if (w.size() != 6 || !point(1, x, y) || !point(3, x2, y2) || !toCount(w[5], n) || n < 1)
                return "drag takes X1 Y1 X2 Y2 N";
            queue(PointerEvent::Type::press, x, y);
            frame();
            for (long long i = 1; i <= n; ++i) {
                double f = double(i) / double(n);
                queue(PointerEvent::Type::move, x + (x2 - x) * f, y + (y2 - y) * f);
                frame();
            }
            queue(PointerEvent::Type::release, x2, y2);
            frame();
        } else if (c == "clock") {
            if (w.size() != 2) return "clock takes +S or YYYY-MM-DDTHH:MM:SS";
            double s = 0;
            platform::DateTime parts;
            if (w[1].size() > 1 && w[1][0] == '+' && toNumber(w[1].substr(1), s)) platform_.clock.advance(s);
            else if (platform::parseLocalTime(w[1], parts)) platform_.clock.set(platform::momentOfLocalParts(parts));
            else return "clock takes +S or YYYY-MM-DDTHH:MM:SS";
        } else if (c == "pause") {
            if (w.size() != 1) return "pause takes nothing";
            platform_.device.pauseReported = true;
            // As in the window: the application may not come back, so everything saved goes to the disk.
            platform_.storage.flush();
        } else if (c == "network") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return "network takes on or off";
            platform_.device.network = platform_.http.network = w[1] == "on";
        } else if (c == "text") {
            if (!platform_.textInput.confirm(rest)) return "no text-input dialog is open";
        } else if (c == "text-cancel") {
            if (w.size() != 1) return "text-cancel takes nothing";
            if (!platform_.textInput.cancel()) return "no text-input dialog is open";
        } else if (c == "wait-http") {
            double seconds = 10;
            if (w.size() > 2 || (w.size() == 2 && (!toNumber(w[1], seconds) || seconds < 0)))
                return "wait-http takes [S]";
            waitHttp(seconds);
        } else if (c == "screenshot") {
            if (w.size() != 2) return "screenshot takes FILE";
            renderer_.setEnabled(true);
            session_.engine().drawFrame();
            bool ok = renderer_.savePng(w[1]);
            renderer_.setEnabled(false);
            if (!ok) return "could not write " + w[1];
        } else if (c == "dump") {
            if (w.size() != 2) return "dump takes FILE or -";
            std::string text = makeDump(session_, platform_).dump(2) + "\n";
            if (w[1] == "-") {
                out_ << text << std::flush;
            } else {
                std::ofstream f(w[1]);
                f << text;
                if (!f) return "could not write " + w[1];
            }
        } else {
            return "unknown command " + c;
        }
        return "";
    }

private:
    void queue(PointerEvent::Type t, double x, double y) { pending_.push_back({t, x, y}); }
    void tap(double x, double y) {
        queue(PointerEvent::Type::press, x, y);
        frame();
        queue(PointerEvent::Type::release, x, y);
        frame();
    }
    // Runs frames until no request is in flight, and one frame more has started none (an answer can start the
    // next request, which goes out a frame later). Frames run only when an answer is there to be delivered,
    // so the game's clock moves on by no more than that. Without a real client nothing ever answers: two frames.
    void waitHttp(double seconds) {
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
    void frame() {
        session_.frame(pending_);
        // A script sees the disk in a known state after every frame: what the frame saved has been written
        // (or has failed, and the next frame says so), however busy the machine is.
        platform_.storage.flush();
        pending_.clear();
        platform_.clock.advance(1.0 / engine::frameRate);
    }

    platform::HeadlessPlatform& platform_;
    platform::SoftwareRenderer& renderer_;
    GameSession& session_;
    LiveHttp* live_;
    std::ostream& out_;
    std::vector<PointerEvent> pending_;
};

}  // namespace

int runHeadless(const HeadlessRunOptions& o, std::ostream& out, std::ostream& err) {
    std::ifstream scriptFile(o.script);
    if (!scriptFile) {
        err << "cannot read the script " << o.script << "\n";
        return 2;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(scriptFile, line);) lines.push_back(line);

    // A broken install starts nothing and writes nothing.
    if (const auto problems = installProblems(o.assetsDir); !problems.empty()) {
        err << "Star Reef cannot start:\n";
        for (const auto& p : problems) err << p << "\n";
        return 1;
    }

    platform::HeadlessOptions ho;
    ho.storageDir = o.storageDir;
    ho.seed = o.seed;
    ho.language = o.language;
    ho.osKind = o.os;
    ho.osVersion = o.osVersion;
    ho.network = o.network;
    ho.writeBehind = true;
    ho.clockStart = platform::SystemClock().now();
    if (o.clock) {
        platform::DateTime parts;
        if (!platform::parseLocalTime(*o.clock, parts)) {
            err << "--clock takes YYYY-MM-DDTHH:MM:SS\n";
            return 2;
        }
        ho.clockStart = platform::momentOfLocalParts(parts);
    }
    auto renderer = platform::makeSoftwareRenderer(2048, 1536);
    if (!renderer) {
        err << "cannot make the software renderer\n";
        return 1;
    }
    renderer->setEnabled(false);
    platform::HeadlessPlatform headless(ho, *renderer);
    bool busy = false;
    const auto lock = platform::FolderLock::take(o.storageDir, &busy);
    if (!lock && busy) {
        err << "Star Reef is already running with the save folder " << o.storageDir << "\n";
        return 1;
    }
    // With a ranking address the requests really go there, through the window's own client.
    std::unique_ptr<LiveHttp> live;
    if (!o.rankingUrl.empty()) live = std::make_unique<LiveHttp>(std::make_unique<platform::CurlHttp>(), headless.http);
    platform::Services& base = headless.services();
    platform::Services services{base.clock,         base.random,    base.storage, live ? *live : base.http,
                                base.textInput,     base.messageBox, base.browser, base.notifications,
                                base.analytics,     base.device,    base.audio,   base.renderer};
    GameSession session(services, {o.assetsDir, o.rankingUrl, o.storageDir});
    Runner runner(headless, *renderer, session, live.get(), out);

    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        auto w = words(line);
        if (w.empty()) continue;
        std::string rest;
        if (w[0] == "text") {
            auto at = line.find("text") + 4;
            rest = line.substr(std::min(line.size(), at + 1));
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
        }
        std::string problem = runner.run(w, rest);
        if (!problem.empty()) {
            err << o.script << ":" << n + 1 << ": " << problem << "\n";
            return 2;
        }
    }
    return 0;
}

}  // namespace starreef

// One frame of the busiest aquarium the game can show: 10 fish, 10 decorations, a 120-star collection in
// flight, six sparkle bursts, 30 bubbles and falling stars.
#include "app/game_session.h"
#include "aquarium/effects.h"
#include "core/aquarium_file.h"
#include "core/player_file.h"
#include "flow/new_player.h"
#include "flow/start_up.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "support/test_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace starreef;

struct BusyAquarium {
    // Headless, drawing in software.
    BusyAquarium() : dir(testing::makeTempDir()), renderer(platform::makeSoftwareRenderer(2048, 1536)) {
        platform::HeadlessOptions o;
        o.storageDir = dir;
        o.clockStart = 1.78e9;
        o.seed = 5;
        headless = std::make_unique<platform::HeadlessPlatform>(o, *renderer);
        build(headless->services());
    }
    // In the real window (needs a display).
    explicit BusyAquarium(platform::SdlPlatform& sdl) : dir(testing::makeTempDir()) { build(sdl.services()); }

    void build(platform::Services& services) {
        session = std::make_unique<GameSession>(services, SessionOptions{testing::sourceDataDir(), "", ""});
        Game& g = session->game();
        setRunDefaults(g);
        generateUser(g);
        g.state.curAqua = 0;
        generateAqua(g);
        GameState& s = g.state;
        for (int i = 1; i < 10; ++i) {
            s.fishName.push_back("sp_fish_" + std::to_string(i * 3 % 28 + 1));
            s.fishStars.push_back(i % 2);
            s.fishRate.push_back(10 * i);
            s.fishTimeSpan.push_back(600);
            s.fishClicked.push_back(0);
            s.fishNextStar.push_back(300);
        }
        s.fishCount = 10;
        for (int i = 0; i < 10; ++i) {
            starreef::appendDecoration(s, "sp_deco_" + std::to_string(i * 2 + 1), i % 2 ? "points" : "time", 2,
                                       250 + 170 * i, 1180 + 30 * i, (1180 + 30 * i - 490) / 900.0);
        }
        s.decoCount = 10;
        saveAqua(g);
        g.scene().goTo("rm_game");
        session->frame({});
        for (int i = 0; i < 6; ++i) spawnSparkle(g, 300 + 250 * i, 400, true);
        for (int i = 0; i < 3; ++i) generateFallingStar(g);
        topUp();
    }
    // Keeps a whole 120-star collection in flight.
    void topUp() {
        Game& g = session->game();
        if (g.scene().count("o_click_feedback") < 40) spawnRewardBurst(g, 1000, 700, 120, 101);
    }
    std::string dir;
    std::unique_ptr<platform::SoftwareRenderer> renderer;
    std::unique_ptr<platform::HeadlessPlatform> headless;
    std::unique_ptr<GameSession> session;
};

void frameWith(benchmark::State& state, bool draw) {
    BusyAquarium busy;
    busy.renderer->setEnabled(draw);
    for (int i = 0; i < 5; ++i) busy.session->frame({});  // every picture rasterised once before timing
    for (auto _ : state) {
        state.PauseTiming();
        busy.topUp();
        state.ResumeTiming();
        busy.session->frame({});
    }
    state.counters["entities"] = static_cast<double>(busy.session->game().scene().all().size());
}

// Update, drawing and showing in the game's window; the window keeps 60 frames a second, so a frame that
// fits the budget measures about 16.7 ms and one that does not measures more.
void BM_BusiestFrameInWindow(benchmark::State& state) {
    std::string storage = testing::makeTempDir();
    platform::SdlOptions o;
    o.storageDir = storage;
    auto sdl = platform::makeSdlPlatform(o);
    if (!sdl) {
        state.SkipWithError("no display");
        return;
    }
    BusyAquarium busy(*sdl);
    std::vector<platform::PointerEvent> events;
    for (int i = 0; i < 5; ++i) {
        busy.session->frame({});
        sdl->window().present();
    }
    // Frame intervals as the player sees them: from one shown frame to the next.
    std::vector<double> intervals;
    auto last = std::chrono::steady_clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        busy.topUp();
        events.clear();
        sdl->window().pumpEvents(events);
        state.ResumeTiming();
        busy.session->frame({});
        sdl->window().present();
        const auto now = std::chrono::steady_clock::now();
        intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    if (intervals.empty()) return;
    double total = 0;
    for (double ms : intervals) total += ms;
    std::sort(intervals.begin(), intervals.end());
    state.counters["p99_ms"] = intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)];
    state.counters["max_ms"] = intervals.back();
    state.counters["fps"] = 1000.0 * static_cast<double>(intervals.size()) / total;
}
BENCHMARK(BM_BusiestFrameInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BusiestFrameLogic(benchmark::State& state) { frameWith(state, false); }
void BM_BusiestFrameDrawnInSoftware(benchmark::State& state) { frameWith(state, true); }

BENCHMARK(BM_BusiestFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestFrameDrawnInSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

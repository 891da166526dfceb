// What the idle aquarium costs in the game's window, frame by frame: a returning player's aquarium with ten
// fish and ten decorations, left alone, and the same with the shop open over it. The window keeps its 60
// frames a second; the figure is the CPU of the whole process (all threads) per frame, and the cores that
// makes at 60 frames a second.
#include "app/game_session.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_window.h"
#include "support/stocked_aquarium.h"
#include "support/test_game.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>  // under callgrind (--collect-atstart=no), only the measured frames count
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

using namespace starreef;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void idleAquarium(benchmark::State& state, bool shopOpen) {
    const testing::AquariumLayout layout = testing::stockedAquarium();
    testing::ReturningPlayer player({layout, layout, layout}, {}, 1e9);
    if (!player.t.platform->storage.flush()) {
        state.SkipWithError("the save files could not be written");
        return;
    }
    platform::SdlOptions o;
    o.storageDir = player.options.storageDir;
    o.picturesOffTheFrame = true;  // as the game has it
    o.randomSeed = 1;               // the same fish, bubbles and stars each run
    auto sdl = platform::makeSdlPlatform(o);
    if (!sdl) {
        state.SkipWithError("no display");
        return;
    }
    GameSession session(sdl->services(), SessionOptions{testing::sourceDataDir(), "", o.storageDir});
    std::vector<platform::PointerEvent> events;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            events.clear();
            sdl->window().pumpEvents(events);
            session.frame(events);
            sdl->window().present();
        }
    };
    const auto tap = [&](double x, double y) {
        session.frame({{platform::PointerEvent::Type::press, x, y}});
        sdl->window().present();
        session.frame({{platform::PointerEvent::Type::release, x, y}});
        sdl->window().present();
    };
    frames(60);
    tap(1024, 1043);  // Play
    frames(120);
    if (shopOpen) {
        tap(1925, 125);  // the shop button
        frames(120);
    }
    long count = 0;
    const long partialBefore = platform::partialFramesBy(*sdl);
    const long underlayBefore = platform::framesOverUnderlayBy(*sdl);
    const long queuedBefore = platform::framesQueuedBy(*sdl);
    const double cpuBefore = processSeconds();
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) {
        frames(1);
        ++count;
    }
    CALLGRIND_TOGGLE_COLLECT;
    const double perFrame = (processSeconds() - cpuBefore) / static_cast<double>(count);
    state.counters["cpu_ms_per_frame"] = perFrame * 1e3;
    state.counters["cores_at_60fps"] = perFrame * 60;
    // Of the frames measured: how many were drawn in parts, and how many of those over the underlay.
    state.counters["partial_frames"] = static_cast<double>(platform::partialFramesBy(*sdl) - partialBefore);
    state.counters["over_underlay"] = static_cast<double>(platform::framesOverUnderlayBy(*sdl) - underlayBefore);
    // And how many were handed to the X server to show at their own ticks.
    state.counters["queued"] = static_cast<double>(platform::framesQueuedBy(*sdl) - queuedBefore);
}

void BM_IdleAquariumInWindow(benchmark::State& state) { idleAquarium(state, false); }
void BM_ShopOpenInWindow(benchmark::State& state) { idleAquarium(state, true); }

BENCHMARK(BM_IdleAquariumInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
BENCHMARK(BM_ShopOpenInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

}  // namespace

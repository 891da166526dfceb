// Frame-thread time of the collections that save: a ready fish tapped (player and aquarium file), and a
// collection of 50 stars under a gather-stars quest, whose 51 feedback stars each save the player file as
// they arrive. Real files on the disk of this machine.
#include "app/game_session.h"
#include "support/returning_player.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace starreef;
using Clock = std::chrono::steady_clock;

struct Collecting {
    explicit Collecting(const testing::QuestEntry& quest, double rate)
        : player({{{testing::FishEntry{"sp_fish_1", rate, 60, 0}}, {}}}, quest, 1000) {
        platform::HeadlessOptions o;
        o.storageDir = player.t.storageDir;
        o.clockStart = 1.78e9;
        o.seed = 5;
        o.writeBehind = true;  // as the game runs
        headless = std::make_unique<platform::HeadlessPlatform>(o, player.t.renderer);
        session = std::make_unique<GameSession>(headless->services(), SessionOptions{testing::sourceDataDir(), "", ""});
        tap("o_start");
        for (int i = 0; i < 30; ++i) session->frame({});
    }
    Game& game() { return session->game(); }
    // Frame-thread time of the frame that takes the press.
    double tap(const std::string& kind) {
        auto all = game().scene().all(kind);
        if (all.empty()) return 0;
        const auto box = all.front()->bounds();
        const double x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
        const auto start = Clock::now();
        session->frame({{platform::PointerEvent::Type::press, x, y}});
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        session->frame({{platform::PointerEvent::Type::release, x, y}});
        return seconds;
    }
    // The fish ready again, and nothing left over it that would take the press instead.
    void makeReady() {
        game().state.fishStars[0] = 1;
        game().state.fishNextStar[0] = 0;
        for (const char* kind : {"o_click_effect", "o_click_feedback", "o_bubble", "o_fallingBubble", "o_fallingStar",
                                 "o_sparkle", "o_errorTxt"})
            for (auto* e : game().scene().all(kind)) e->remove();
        for (auto* fish : game().scene().all("o_fish")) {  // in open water, clear of the panels
            fish->x = 1024;
            fish->y = 800;
        }
        session->frame({});
    }
    testing::ReturningPlayer player;
    std::unique_ptr<platform::HeadlessPlatform> headless;
    std::unique_ptr<GameSession> session;
};

void BM_CollectReadyFish(benchmark::State& state) {
    Collecting c({}, 5);
    const double before = c.game().state.realPoints;
    for (auto _ : state) {
        c.makeReady();
        state.SetIterationTime(c.tap("o_fish"));
        for (int i = 0; i < 90; ++i) c.session->frame({});  // the feedback stars arrive
        c.headless->storage.flush();
    }
    state.counters["paid"] = (c.game().state.realPoints - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CollectReadyFish)->UseManualTime()->Unit(benchmark::kMillisecond);

// The tap and every frame in which feedback stars arrive, together.
void BM_GatherStarsQuestCollection(benchmark::State& state) {
    Collecting c({"normal", 1e9, 5}, 50);
    const double before = c.game().state.realPoints;
    for (auto _ : state) {
        c.makeReady();
        double seconds = c.tap("o_fish");
        for (int i = 0; i < 200 && c.game().scene().count("o_click_feedback") > 0; ++i) {
            const auto before = c.game().scene().count("o_click_feedback");
            const auto start = Clock::now();
            c.session->frame({});
            const double frame = std::chrono::duration<double>(Clock::now() - start).count();
            if (c.game().scene().count("o_click_feedback") < before) seconds += frame;
        }
        state.SetIterationTime(seconds);
        c.headless->storage.flush();
    }
    state.counters["paid"] = (c.game().state.realPoints - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GatherStarsQuestCollection)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

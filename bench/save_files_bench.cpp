// Cost of the check strings and of the aquarium files the shop and the scene read and write.
#include "support/test_game.h"

#include "core/aquarium_file.h"
#include "core/check_string.h"

#include <benchmark/benchmark.h>

namespace {

using starreef::testing::TestGame;

// The largest aquarium the shop allows: 10 decorations and 10 fish.
void fillAquarium(starreef::GameState& s) {
    s.background = 3;
    starreef::clearAquarium(s);
    for (int i = 0; i < 10; ++i) {
        double y = 1000.25 + 20 * i;
        // The last argument follows y, from about 0.57 for the first decoration (1000.25) to about
        // 0.77 for the tenth (1180.25).
        starreef::appendDecoration(s, "sp_deco_" + std::to_string(i + 1), i % 2 ? "time" : "points", 2 + i,
                                   200.5 + 150 * i, y, (y - 490) / 900);
        starreef::appendFish(s, "sp_fish_" + std::to_string(i + 1), i % 2, 5 + 7 * i, 60 * (i + 1), 100 + i, 30);
    }
}

void BM_HashIt(benchmark::State& state) {
    TestGame t;
    // The string is built inside the loop, so its construction is part of the measured time.
    for (auto _ : state) benchmark::DoNotOptimize(starreef::hashIt(*t.game, std::string("sp_fish_12"), "fishName"));
}
BENCHMARK(BM_HashIt);

void BM_SaveAquaFull(benchmark::State& state) {
    TestGame t;
    t.state().Aquas = 1;
    fillAquarium(t.state());
    for (auto _ : state) starreef::saveAqua(*t.game);
}
BENCHMARK(BM_SaveAquaFull);

void BM_LoadAquaFull(benchmark::State& state) {
    TestGame t;
    t.state().Aquas = 1;
    fillAquarium(t.state());
    // Saved once before timing starts, so the loop measures loading alone.
    starreef::saveAqua(*t.game);
    for (auto _ : state) {
        starreef::loadAqua(*t.game);
        benchmark::DoNotOptimize(t.state().fishNextStar.data());
    }
}
BENCHMARK(BM_LoadAquaFull);

void BM_OwnedItemsThirteenFullAquariums(benchmark::State& state) {
    TestGame t;
    auto& s = t.state();
    s.Aquas = 13;
    // curAqua must be set before each save, as it selects the aquarium being written. All thirteen
    // get the same contents, so each holds one sp_fish_3.
    for (int a = 0; a < 13; ++a) {
        s.curAqua = a;
        fillAquarium(s);
        starreef::saveAqua(*t.game);
    }
    s.curAqua = 4;
    starreef::loadAqua(*t.game);
    // A new OwnedItems is made in every round, so the figure covers building it as well as the
    // lookup.
    for (auto _ : state) benchmark::DoNotOptimize(starreef::OwnedItems(*t.game).fish("sp_fish_3"));
}
BENCHMARK(BM_OwnedItemsThirteenFullAquariums);

}  // namespace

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
    s.decoName.clear();
    s.decoEffectType.clear();
    s.decoEffect.clear();
    s.decoX.clear();
    s.decoY.clear();
    s.decoScale.clear();
    s.fishName.clear();
    s.fishStars.clear();
    s.fishRate.clear();
    s.fishTimeSpan.clear();
    s.fishClicked.clear();
    s.fishNextStar.clear();
    for (int i = 0; i < 10; ++i) {
        s.decoName.push_back("sp_deco_" + std::to_string(i + 1));
        s.decoEffectType.push_back(i % 2 ? "time" : "points");
        s.decoEffect.push_back(2 + i);
        s.decoX.push_back(200.5 + 150 * i);
        s.decoY.push_back(1000.25 + 20 * i);
        s.decoScale.push_back((s.decoY.back() - 490) / 900);
        s.fishName.push_back("sp_fish_" + std::to_string(i + 1));
        s.fishStars.push_back(i % 2);
        s.fishRate.push_back(5 + 7 * i);
        s.fishTimeSpan.push_back(60 * (i + 1));
        s.fishClicked.push_back(100 + i);
        s.fishNextStar.push_back(30);
    }
    s.decoCount = 10;
    s.fishCount = 10;
}

void BM_HashIt(benchmark::State& state) {
    TestGame t;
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
    starreef::saveAqua(*t.game);
    for (auto _ : state) {
        starreef::loadAqua(*t.game);
        benchmark::DoNotOptimize(t.state().fishNextStar.data());
    }
}
BENCHMARK(BM_LoadAquaFull);

void BM_GetLimitThirteenFullAquariums(benchmark::State& state) {
    TestGame t;
    auto& s = t.state();
    s.Aquas = 13;
    for (int a = 0; a < 13; ++a) {
        s.curAqua = a;
        fillAquarium(s);
        starreef::saveAqua(*t.game);
    }
    s.curAqua = 4;
    starreef::loadAqua(*t.game);
    for (auto _ : state) benchmark::DoNotOptimize(starreef::getLimit(*t.game, "fish", "sp_fish_3"));
}
BENCHMARK(BM_GetLimitThirteenFullAquariums);

}  // namespace

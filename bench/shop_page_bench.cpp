// The heaviest page the shop builds: 13 full aquariums (10 fish and 10 decorations each) and eight fish cards,
// each with its limit count, and the final reload of the current aquarium.
#include "support/test_game.h"

#include "core/aquarium_file.h"
#include "shop/shop_window.h"

#include <benchmark/benchmark.h>

namespace {

using starreef::testing::TestGame;

void fullAquarium(starreef::GameState& s, int a) {
    starreef::clearAquarium(s);
    for (int i = 0; i < 10; ++i) {
        double y = 1200.5 + 25 * i;
        starreef::appendDecoration(s, "sp_deco_" + std::to_string((a + i) % 25 + 1), i % 2 ? "time" : "points", 2,
                                   300.25 + 150 * i, y, (y - 490) / 900);
        starreef::appendFish(s, "sp_fish_" + std::to_string((a + i) % 28 + 1), i % 2, 5 + i, 60 * (i + 1), i, 30);
    }
}

void BM_ShopPageThirteenFullAquariums(benchmark::State& state) {
    TestGame t;
    t.startEmptyAquariumScene();
    auto& s = t.state();
    s.Aquas = 13;
    for (int a = 0; a < 13; ++a) {
        s.curAqua = a;
        fullAquarium(s, a);
        starreef::saveAqua(*t.game);
    }
    s.curAqua = 6;
    starreef::loadAqua(*t.game);
    s.shopCategory = "";
    s.shopPage = 0;
    starreef::changeCategory(*t.game, "fish");  // reads the fish list once; the rebuilds below keep it
    for (auto _ : state) {
        starreef::changeCategory(*t.game, "fish");
        benchmark::DoNotOptimize(s.fishNextStar.data());
        t.engine->scene().freeRemoved();  // the cards of the page before, as the end of a frame frees them
    }
}
BENCHMARK(BM_ShopPageThirteenFullAquariums)->Unit(benchmark::kMillisecond);

}  // namespace

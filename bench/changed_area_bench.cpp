// Gathering a frame's changed boxes into the parts the window draws again, for the idle aquarium once its
// falling stars have filled it with bubbles: ten fish and their price tags, about ninety bubbles, each at its
// old and its new place (scene units, the 1024 x 768 window's cost of a part).
#include "platform/sdl/changed_area.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using platform::Box;

std::vector<Box> idleAquariumChanges() {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> across(0, 2048), down(0, 1536), bubble(12, 48), rise(1, 4);
    std::vector<Box> boxes;
    const auto moved = [&boxes](double x, double y, double w, double h, double dx, double dy) {
        boxes.push_back({x, y, x + w, y + h});
        boxes.push_back({x + dx, y + dy, x + dx + w, y + dy + h});
    };
    for (int fish = 0; fish < 10; ++fish) {
        const double x = across(random), y = down(random);
        moved(x, y, 300, 280, 2.5, 1);
        moved(x + 40, y + 290, 220, 60, 2.5, 1);  // its price tag
    }
    for (int i = 0; i < 90; ++i) {
        const double size = bubble(random);
        moved(across(random), down(random), size, size, 0, -rise(random));
    }
    return boxes;
}

void BM_GatherChangedBoxes(benchmark::State& state) {
    const std::vector<Box> boxes = idleAquariumChanges();
    // As the window has it at half the scene's size: at most 96 parts, each costing 4000 window pixels.
    for (auto _ : state) benchmark::DoNotOptimize(platform::gatherBoxes(boxes, 96, 4000.0 * 4));
    state.counters["boxes"] = static_cast<double>(boxes.size());
}

BENCHMARK(BM_GatherChangedBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace

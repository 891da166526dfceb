// What the software window spends on pictures: blending a fish onto the canvas (as it is, and stretched and
// faded like a bubble), copying a backdrop, and making a turned copy of a fish.
#include "platform/sdl/picture_pixels.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using platform::SurfacePtr;

// A fish-like picture: an opaque oval with a soft edge, see-through around it.
SurfacePtr fishPicture(int w, int h) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    std::mt19937 random(3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot((x - w / 2.0) / (w / 2.0), (y - h / 2.0) / (h / 2.0));
            const Uint32 a = d < 0.9 ? 255 : d < 1 ? static_cast<Uint32>((1 - d) * 2550) : 0;
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch)[x] =
                a << 24 | (random() & 0xFFFFFF);
        }
    return picture;
}

SurfacePtr canvas() { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGB888)); }

void BM_BlendFish(benchmark::State& state) {
    const SurfacePtr fish = fishPicture(180, 150), onto = canvas();
    const auto spans = platform::visibleSpans(fish.get());
    const SDL_Rect clip{0, 0, onto->w, onto->h};
    const bool bubble = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        const double left = (i * 37) % 800, top = (i * 53) % 600;
        ++i;
        if (bubble)
            platform::blendOnto(onto.get(), clip, fish.get(), spans, left, top, 131, 109, platform::Color{}, 170);
        else
            platform::blendOnto(onto.get(), clip, fish.get(), spans, left, top, 180, 150, platform::Color{}, 255);
    }
    state.SetItemsProcessed(state.iterations() * (bubble ? 131 * 109 : 180 * 150));
}
BENCHMARK(BM_BlendFish)->Arg(0)->Arg(1)->ArgName("stretched_and_faded");

void BM_CopyBackdrop(benchmark::State& state) {
    const SurfacePtr backdrop(SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888));
    const SurfacePtr onto = canvas();
    const SDL_Rect clip{0, 0, onto->w, onto->h};
    for (auto _ : state) platform::copyOnto(onto.get(), clip, backdrop.get(), 0, 0);
    state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_CopyBackdrop);

void BM_TurnFish(benchmark::State& state) {
    const SurfacePtr fish = fishPicture(180, 150);
    for (auto _ : state) benchmark::DoNotOptimize(platform::turnPicture(fish.get(), 33, true, false, 1, 1));
    state.SetItemsProcessed(state.iterations() * 180 * 150);
}
BENCHMARK(BM_TurnFish);

}  // namespace

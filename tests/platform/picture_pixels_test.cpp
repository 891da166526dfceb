// The software canvas's own blending, pixel for pixel against the plain sums it stands for: every lane
// (colour * alpha + canvas * (255 - alpha)) / 255, rounded, with the colour tinted and the alpha faded first.
#include "platform/sdl/picture_pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace platform {
namespace {

Uint32& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

Uint32 lane(Uint32 v, int shift) { return (v >> shift) & 0xFF; }
Uint32 scaled(Uint32 a, Uint32 b) { return static_cast<Uint32>(std::lround(a * b / 255.0)); }

// What one canvas pixel becomes under one picture pixel.
Uint32 expected(Uint32 picture, Uint32 canvas, Color tint, Uint8 alphaMod) {
    const Uint32 a = scaled(picture >> 24, alphaMod);
    const Uint32 colour = 0xFF000000u | scaled(lane(picture, 16), tint.r) << 16 | scaled(lane(picture, 8), tint.g) << 8 |
                          scaled(lane(picture, 0), tint.b);
    Uint32 out = 0;
    for (int shift : {0, 8, 16, 24}) {
        const Uint32 mixed = lane(colour, shift) * a + lane(canvas, shift) * (255 - a);
        out |= static_cast<Uint32>(std::lround(mixed / 255.0)) << shift;
    }
    return out;
}

struct Case {
    const char* name;
    int width, height;
    int alphaFloor, alphaCeiling;  // the picture's alpha is drawn from this range, ends included
    Color tint;
    Uint8 alphaMod;
    int drawnWidth = 0, drawnHeight = 0;  // stretched to this size with the nearest pixel; 0: its own size
};

TEST(PicturePixels, BlendingEqualsThePlainSumsForEveryPixel) {
    const Case cases[] = {
        {"translucent, odd width", 37, 5, 0, 255, {255, 255, 255}, 255},
        {"mostly clear or opaque", 64, 4, 0, 255, {255, 255, 255}, 255},
        {"one pixel", 1, 1, 1, 254, {255, 255, 255}, 255},
        {"faded", 23, 3, 0, 255, {255, 255, 255}, 130},
        {"tinted", 19, 3, 0, 255, {200, 90, 255}, 255},
        {"stretched", 13, 6, 0, 255, {255, 255, 255}, 255, 29, 9},
        {"shrunk and faded", 40, 8, 0, 255, {255, 255, 255}, 77, 23, 5},
        {"stretched and tinted", 9, 4, 0, 255, {10, 250, 128}, 200, 17, 7},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888));
        const int w = c.drawnWidth ? c.drawnWidth : c.width, h = c.drawnHeight ? c.drawnHeight : c.height;
        SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, w + 9, h + 4, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(picture && canvas);
        std::uniform_int_distribution<Uint32> any(0, 0xFFFFFFFFu);
        std::uniform_int_distribution<Uint32> alpha(static_cast<Uint32>(c.alphaFloor), static_cast<Uint32>(c.alphaCeiling));
        const bool extremes = std::string(c.name) == "mostly clear or opaque";
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                Uint32 a = alpha(random);
                // Runs of twelve alike and mixed groups, as the edges and the middles of real pictures have.
                if (extremes) a = (x / 12 + y) % 3 == 0 ? 0 : (x / 12 + y) % 3 == 1 ? 255 : a;
                at(picture.get(), x, y) = a << 24 | (any(random) & 0xFFFFFF);
            }
        for (int y = 0; y < canvas->h; ++y)
            for (int x = 0; x < canvas->w; ++x) at(canvas.get(), x, y) = 0xFF000000u | (any(random) & 0xFFFFFF);
        SurfacePtr before(SDL_DuplicateSurface(canvas.get()));
        // Everything but a column and a row of the picture's place, which the clip keeps out.
        const int left = 3, top = 2;
        const SDL_Rect clip{left + 1, top, w + 5, h + 1};
        blendOnto(canvas.get(), clip, picture.get(), visibleSpans(picture.get()), left, top, w, h, c.tint, c.alphaMod);
        for (int y = 0; y < canvas->h; ++y)
            for (int x = 0; x < canvas->w; ++x) {
                const Uint32 old = at(before.get(), x, y);
                const bool covered = x >= left && x < left + w && y >= top && y < top + h;
                const bool clipped = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                // The nearest picture pixel to the canvas pixel's middle.
                const int px = (2 * (x - left) + 1) * c.width / (2 * w), py = (2 * (y - top) + 1) * c.height / (2 * h);
                const Uint32 want =
                    covered && clipped ? expected(at(picture.get(), px, py), old, c.tint, c.alphaMod) : old;
                ASSERT_EQ(at(canvas.get(), x, y), want) << "at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace platform

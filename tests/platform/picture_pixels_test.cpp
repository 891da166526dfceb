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
    double shift = 0;  // drawn this far right of and below whole pixels
    bool roundish = false;  // wholly see-through outside a circle, as a bubble is
    bool mirrored = false;  // left to right
};

// Blends a picture made as the case says onto a canvas of random pixels and compares every pixel.
void expectPlainSums(const Case& c, std::mt19937& random) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888));
    const int w = c.drawnWidth ? c.drawnWidth : c.width, h = c.drawnHeight ? c.drawnHeight : c.height;
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, w + 9, h + 4, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(picture && canvas);
    std::uniform_int_distribution<Uint32> any(0, 0xFFFFFFFFu);
    std::uniform_int_distribution<Uint32> alpha(static_cast<Uint32>(c.alphaFloor), static_cast<Uint32>(c.alphaCeiling));
    const bool extremes = std::string(c.name).find("mostly clear or opaque") != std::string::npos;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            Uint32 a = alpha(random);
            // Runs of twelve alike and mixed groups, as the edges and the middles of real pictures have.
            if (extremes) a = (x / 12 + y) % 3 == 0 ? 0 : (x / 12 + y) % 3 == 1 ? 255 : a;
            const double dx = x + 0.5 - c.width / 2.0, dy = y + 0.5 - c.height / 2.0;
            if (c.roundish && dx * dx + dy * dy > c.width * c.width / 4.0) a = 0;
            at(picture.get(), x, y) = a << 24 | (any(random) & 0xFFFFFF);
        }
    for (int y = 0; y < canvas->h; ++y)
        for (int x = 0; x < canvas->w; ++x) at(canvas.get(), x, y) = 0xFF000000u | (any(random) & 0xFFFFFF);
    SurfacePtr before(SDL_DuplicateSurface(canvas.get()));
    // Everything but a column and a row of the picture's place, which the clip keeps out.
    const double left = 3 + c.shift, top = 2 + c.shift;
    const SDL_Rect clip{4, 2, w + 5, h + 1};
    blendOnto(canvas.get(), clip, picture.get(), visibleSpans(picture.get()), left, top, w, h, c.tint, c.alphaMod,
              c.mirrored);
    for (int y = 0; y < canvas->h; ++y)
        for (int x = 0; x < canvas->w; ++x) {
            const Uint32 old = at(before.get(), x, y);
            // Canvas pixels whose middles lie in the picture's place.
            const double mx = x + 0.5, my = y + 0.5;
            const bool covered = mx >= left && mx < left + w && my >= top && my < top + h;
            const bool clipped = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            // The nearest picture pixel to the canvas pixel's middle.
            const int nearest = static_cast<int>(std::floor((mx - left) * c.width / w));
            const int px = c.mirrored ? c.width - 1 - nearest : nearest;
            const int py = static_cast<int>(std::floor((my - top) * c.height / h));
            const Uint32 want =
                covered && clipped ? expected(at(picture.get(), px, py), old, c.tint, c.alphaMod) : old;
            ASSERT_EQ(at(canvas.get(), x, y), want) << "at " << x << "," << y;
        }
}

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
        {"round, stretched between pixels", 24, 24, 1, 255, {255, 255, 255}, 153, 43, 43, 0.37, true},
        {"round, shrunk between pixels", 48, 48, 1, 255, {255, 255, 255}, 255, 19, 19, 0.81, true},
        {"mirrored, translucent, odd width", 37, 5, 0, 255, {255, 255, 255}, 255, 0, 0, 0, false, true},
        {"mirrored, mostly clear or opaque", 64, 4, 0, 255, {255, 255, 255}, 255, 0, 0, 0, false, true},
        {"mirrored and faded, round", 21, 21, 1, 255, {255, 255, 255}, 130, 0, 0, 0, true, true},
        {"mirrored and tinted", 19, 3, 0, 255, {200, 90, 255}, 255, 0, 0, 0, false, true},
        {"mirrored, stretched between pixels", 13, 6, 0, 255, {255, 255, 255}, 153, 29, 9, 0.37, false, true},
    };
    // Both ways the processor may blend: eight pixels at a time (the last few through a mask), and four;
    // eight again afterwards, however the test ends.
    struct WideAgain {
        ~WideAgain() { blendWide(true); }
    } again;
    for (const bool wide : {true, false}) {
        if (!blendWide(wide)) continue;
        SCOPED_TRACE(wide ? "eight at a time" : "four at a time");
        std::mt19937 random(7);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            expectPlainSums(c, random);
        }
    }
}

}  // namespace
}  // namespace platform

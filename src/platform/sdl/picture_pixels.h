// Pixels the software drawing works on itself: blending a picture onto a canvas, and making turned,
// mirrored and stretched copies of one. Pictures and canvases are 32-bit ARGB (a canvas may leave alpha
// unused).
#pragma once

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/renderer.h"

namespace platform {

// No picture is made larger than this, whatever a manifest or a scale asks (the window is at most a few
// thousand pixels wide): past it a drawing is skipped instead of allocating gigabytes.
constexpr long largestSide = 8192;
constexpr double largestArea = 8192.0 * 8192.0;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Row y of a 32-bit surface's pixels.
inline Uint32* pixelRow(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

// Whether a picture has no pixel that is not wholly opaque.
bool fullyOpaque(SDL_Surface* surface);

// Per row of an ARGB picture, the columns [first, second) outside of which the row is wholly see-through.
std::vector<std::pair<int, int>> visibleSpans(SDL_Surface* picture);

// Blends an ARGB picture onto a canvas, stretched to w x h at (left, top) with the nearest pixel, mirrored left
// to right if asked, tinted by `tint` and faded by `alphaMod` (the canvas's usual blending); nothing outside
// `clip` is touched.
void blendOnto(SDL_Surface* canvas, const SDL_Rect& clip, SDL_Surface* picture,
               const std::vector<std::pair<int, int>>& spans, double left, double top, double w, double h, Color tint,
               Uint8 alphaMod, bool mirrored = false);

// Has blendOnto work eight pixels at a time where the processor can (as it does unless told otherwise), or
// four at most; false when the processor cannot do as asked.
bool blendWide(bool wide);

// Copies an opaque picture onto a canvas at its own size with its top left at (left, top), within `clip`.
void copyOnto(SDL_Surface* canvas, const SDL_Rect& clip, SDL_Surface* picture, int left, int top);

// Mirrors an ARGB picture as asked, stretches it by (xscale, yscale), then turns it `degrees`
// counter-clockwise about its middle, into a new ARGB picture just large enough to hold it (its middle
// is the new picture's middle). Null past largestSide / largestArea.
SurfacePtr turnPicture(SDL_Surface* src, double degrees, bool flipX, bool flipY, double xscale, double yscale);

}  // namespace platform

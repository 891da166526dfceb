#include "platform/sdl/picture_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// x / 255, rounded, for x up to 255 * 255.
inline Uint32 div255(Uint32 x) { return ((x + 128) * 257) >> 16; }

// One canvas pixel q under a picture pixel of colour c (its alpha lane full) seen through alpha a: every
// lane (c * a + q * (255 - a)) / 255, rounded, two lanes at a time in 16 bits each.
inline Uint32 blendPixel(Uint32 colour, Uint32 q, Uint32 a) {
    const Uint32 na = 255 - a;
    Uint32 rb = (colour & 0x00FF00FFu) * a + (q & 0x00FF00FFu) * na + 0x00800080u;
    Uint32 ag = ((colour >> 8) & 0x00FF00FFu) * a + ((q >> 8) & 0x00FF00FFu) * na + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | ag << 8;
}

// A run of picture pixels, faded by alphaMod, blended onto as many canvas pixels: the same sums as blendPixel,
// four pixels at a time where the processor can; unfaded groups wholly see-through or wholly opaque are
// skipped or copied.
void blendRow(const Uint32* from, Uint32* to, int count, Uint32 alphaMod) {
    int u = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i fullAlpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i all = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i fade = _mm_set1_epi16(static_cast<short>(alphaMod));
    const bool faded = alphaMod != 255;
    // (x + 128) / 255 rounded as div255 does it, in each 16-bit lane.
    const auto divide = [&](__m128i x) {
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; u + 4 <= count; u += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + u));
        const __m128i alphas = _mm_and_si128(p, fullAlpha);
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, zero)) & 0x8888) == 0x8888) continue;
        if (!faded && (_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, fullAlpha)) & 0x8888) == 0x8888) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + u), p);
            continue;
        }
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + u));
        // The colour with its alpha lane full, so that lane blends like the others.
        const __m128i c = _mm_or_si128(p, fullAlpha);
        const auto blendTwo = [&](__m128i c16, __m128i q16, __m128i p16) {
            // Each pixel's alpha spread over its four lanes.
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            if (faded) a = divide(_mm_mullo_epi16(a, fade));
            const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(c16, a), _mm_mullo_epi16(q16, _mm_sub_epi16(all, a)));
            return divide(mixed);
        };
        const __m128i low = blendTwo(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(q, zero), _mm_unpacklo_epi8(p, zero));
        const __m128i high = blendTwo(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(q, zero), _mm_unpackhi_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + u), _mm_packus_epi16(low, high));
    }
#endif
    for (; u < count; ++u) {
        const Uint32 p = from[u], a = div255((p >> 24) * alphaMod);
        if (a == 0) continue;
        to[u] = a == 255 ? p : blendPixel(p | 0xFF000000u, to[u], a);
    }
}

}  // namespace

std::vector<std::pair<int, int>> visibleSpans(SDL_Surface* picture) {
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(picture->h), {0, 0});
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        int first = 0, last = picture->w;
        while (first < last && (row[first] >> 24) == 0) ++first;
        while (last > first && (row[last - 1] >> 24) == 0) --last;
        spans[static_cast<std::size_t>(y)] = {first, last};
    }
    return spans;
}


void blendOnto(SDL_Surface* canvas, const SDL_Rect& clip, SDL_Surface* picture,
               const std::vector<std::pair<int, int>>& spans, double left, double top, double w, double h, Color tint,
               Uint8 alphaMod) {
    if (w <= 0 || h <= 0 || alphaMod == 0) return;
    // The canvas pixels whose middles lie inside the destination, and inside the clip.
    const auto within = [](double v, int lo, int hi) {
        return static_cast<int>(std::clamp(std::ceil(v - 0.5), double(lo), double(hi)));
    };
    const int u0 = within(left, clip.x, clip.x + clip.w), u1 = within(left + w, clip.x, clip.x + clip.w);
    const int v0 = within(top, clip.y, clip.y + clip.h), v1 = within(top + h, clip.y, clip.y + clip.h);
    if (u0 >= u1 || v0 >= v1) return;
    std::vector<int> columns(static_cast<std::size_t>(u1 - u0));
    for (int u = u0; u < u1; ++u)
        columns[static_cast<std::size_t>(u - u0)] =
            std::clamp(static_cast<int>((u + 0.5 - left) * picture->w / w), 0, picture->w - 1);
    if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) return;
    const Uint32 tr = tint.r, tg = tint.g, tb = tint.b, am = alphaMod;
    const bool tinted = (tr & tg & tb) != 255;
    // Not tinted: each row's visible run blended in one go, straight from the picture where it is drawn at its
    // own size, else from its columns gathered first.
    const bool ownSize = w == picture->w && h == picture->h;
    std::vector<Uint32> gathered(tinted || ownSize ? 0 : columns.size());
    for (int v = v0; v < v1; ++v) {
        const int row = std::clamp(static_cast<int>((v + 0.5 - top) * picture->h / h), 0, picture->h - 1);
        const auto [first, last] = spans[static_cast<std::size_t>(row)];
        if (first >= last) continue;
        // The picture's columns only grow from left to right.
        const int ua = u0 + static_cast<int>(std::lower_bound(columns.begin(), columns.end(), first) - columns.begin());
        const int ub = u0 + static_cast<int>(std::lower_bound(columns.begin(), columns.end(), last) - columns.begin());
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + row * picture->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) + v * canvas->pitch);
        if (!tinted) {
            if (ua >= ub) continue;
            const Uint32* run = from + columns[static_cast<std::size_t>(ua - u0)];
            if (!ownSize) {
                for (int u = ua; u < ub; ++u)
                    gathered[static_cast<std::size_t>(u - ua)] = from[columns[static_cast<std::size_t>(u - u0)]];
                run = gathered.data();
            }
            blendRow(run, to + ua, ub - ua, am);
            continue;
        }
        for (int u = ua; u < ub; ++u) {
            const Uint32 p = from[columns[static_cast<std::size_t>(u - u0)]];
            const Uint32 a = div255((p >> 24) * am);
            if (a == 0) continue;
            // Full alpha: the alpha lane then blends like the others.
            const Uint32 colour = 0xFF000000u | div255(((p >> 16) & 0xFF) * tr) << 16 |
                                  div255(((p >> 8) & 0xFF) * tg) << 8 | div255((p & 0xFF) * tb);
            to[u] = blendPixel(colour, to[u], a);
        }
    }
    if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
}

void copyOnto(SDL_Surface* canvas, const SDL_Rect& clip, SDL_Surface* picture, int left, int top) {
    const int u0 = std::max(left, clip.x), u1 = std::min(left + picture->w, clip.x + clip.w);
    const int v0 = std::max(top, clip.y), v1 = std::min(top + picture->h, clip.y + clip.h);
    if (u0 >= u1 || v0 >= v1) return;
    if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) return;
    for (int v = v0; v < v1; ++v) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + (v - top) * picture->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) + v * canvas->pitch);
        std::memcpy(to + u0, from + (u0 - left), static_cast<std::size_t>(u1 - u0) * sizeof(Uint32));
    }
    if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
}

// Bilinear, on premultiplied colour so that the see-through edges keep their colour.
SurfacePtr turnPicture(SDL_Surface* src, double degrees, bool flipX, bool flipY, double xscale, double yscale) {
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    const int sw = src->w, sh = src->h;
    const double w = sw * xscale, h = sh * yscale;
    const bool upright = std::fabs(s) < 1e-9;
    const double fw = upright ? std::round(w) : std::ceil(std::fabs(w * c) + std::fabs(h * s)) + 2;
    const double fh = upright ? std::round(h) : std::ceil(std::fabs(w * s) + std::fabs(h * c)) + 2;
    if (!(fw <= largestSide && fh <= largestSide && fw * fh <= largestArea)) return nullptr;
    const int ow = static_cast<int>(fw), oh = static_cast<int>(fh);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, std::max(ow, 1), std::max(oh, 1), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return out;
    // Premultiplied source with a see-through border of one pixel, so sampling needs no bounds checks.
    const int pw = sw + 2, ph = sh + 2;
    std::vector<float> pre(static_cast<std::size_t>(pw) * ph * 4, 0.0f);
    for (int y = 0; y < sh; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < sw; ++x) {
            const int from = flipX ? sw - 1 - x : x;
            const Uint32 v = row[from];
            const float alpha = static_cast<float>(v >> 24) / 255.0f;
            float* p = &pre[(static_cast<std::size_t>(flipY ? sh - y : y + 1) * pw + x + 1) * 4];
            p[0] = static_cast<float>((v >> 16) & 0xFF) * alpha;
            p[1] = static_cast<float>((v >> 8) & 0xFF) * alpha;
            p[2] = static_cast<float>(v & 0xFF) * alpha;
            p[3] = static_cast<float>(v >> 24);
        }
    }
    // Output pixel middle -> stretched picture (turned back) -> source pixel, as an affine step per pixel.
    const double kx = sw / w, ky = sh / h;
    for (int v = 0; v < oh; ++v) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + v * out->pitch);
        const double dv = v + 0.5 - oh / 2.0;
        for (int u = 0; u < ow; ++u) {
            const double du = u + 0.5 - ow / 2.0;
            // Position in the padded source, less half a pixel for the bilinear corners.
            const double fx = sw / 2.0 + (du * c - dv * s) * kx + 0.5;
            const double fy = sh / 2.0 + (du * s + dv * c) * ky + 0.5;
            if (fx < 0 || fy < 0 || fx >= pw - 1 || fy >= ph - 1) {
                row[u] = 0;
                continue;
            }
            const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            const float tx = static_cast<float>(fx - ix), ty = static_cast<float>(fy - iy);
            const float* p00 = &pre[(static_cast<std::size_t>(iy) * pw + ix) * 4];
            const float* p10 = p00 + 4;
            const float* p01 = p00 + static_cast<std::size_t>(pw) * 4;
            const float* p11 = p01 + 4;
            float m[4];
            for (int k = 0; k < 4; ++k) {
                const float top = p00[k] + (p10[k] - p00[k]) * tx;
                const float bottom = p01[k] + (p11[k] - p01[k]) * tx;
                m[k] = top + (bottom - top) * ty;
            }
            if (m[3] < 0.5f) {
                row[u] = 0;
                continue;
            }
            const float unmultiply = 255.0f / m[3];
            auto channel = [&](float premultiplied) {
                return static_cast<Uint32>(std::min(premultiplied * unmultiply + 0.5f, 255.0f));
            };
            const Uint32 alpha = static_cast<Uint32>(std::min(m[3] + 0.5f, 255.0f));
            row[u] = alpha << 24 | channel(m[0]) << 16 | channel(m[1]) << 8 | channel(m[2]);
        }
    }
    return out;
}

}  // namespace platform

#include "platform/sdl/picture_pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define STARREEF_WIDE_BLEND 1
#include <immintrin.h>

#define WIDE __attribute__((target("avx2")))

// (x + 128) / 255 rounded as div255 does it, in each 16-bit lane.
WIDE inline __m256i divideWide(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Four pixels in each half of the registers, widened to 16 bits a lane: colour c16 over canvas q16 through
// the alphas of p16 (faded by `fade` where `faded`).
WIDE inline __m256i blendFourWide(__m256i c16, __m256i q16, __m256i p16, bool faded, __m256i fade) {
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    if (faded) a = divideWide(_mm256_mullo_epi16(a, fade));
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return divideWide(_mm256_add_epi16(_mm256_mullo_epi16(c16, a), _mm256_mullo_epi16(q16, rest)));
}

// Eight picture pixels p over eight canvas pixels q.
WIDE inline __m256i blendEightWide(__m256i p, __m256i q, bool faded, __m256i fade) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c = _mm256_or_si256(p, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m256i low = blendFourWide(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(q, zero),
                                      _mm256_unpacklo_epi8(p, zero), faded, fade);
    const __m256i high = blendFourWide(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(q, zero),
                                       _mm256_unpackhi_epi8(p, zero), faded, fade);
    return _mm256_packus_epi16(low, high);
}

// The picture pixels of a run for blendRowWide: eight(u) the eight from pixel u of the run on, some(u, n, mask)
// the n < 8 left at its end (in the lanes the mask has set; the others neither read nor of use).
// Straight from a row:
struct RowPixels {
    const Uint32* from;
    WIDE __m256i eight(int u) const { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + u)); }
    WIDE __m256i some(int u, int, __m256i mask) const {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(from + u), mask);
    }
};
// From right to left, pixel u of the run being from[-u] (a picture mirrored as it is blended):
struct MirroredRowPixels {
    const Uint32* from;
    WIDE static __m256i reversed(__m256i v) {
        return _mm256_permutevar8x32_epi32(v, _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    WIDE __m256i eight(int u) const {
        return reversed(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from - u - 7)));
    }
    // Lane k of the mask stands for from[-u - k], which the load finds in lane 7 - k.
    WIDE __m256i some(int u, int, __m256i mask) const {
        return reversed(_mm256_maskload_epi32(reinterpret_cast<const int*>(from - u - 7), reversed(mask)));
    }
};
// The columns of a row that a stretched picture shows, each read as it is blended (the processor's own
// gathering is slower than these loads):
struct ColumnPixels {
    const Uint32* row;
    const int* columns;
    WIDE __m256i eight(int u) const {
        const int* c = columns + u;
        const auto p = [this](int column) { return static_cast<int>(row[column]); };
        return _mm256_setr_epi32(p(c[0]), p(c[1]), p(c[2]), p(c[3]), p(c[4]), p(c[5]), p(c[6]), p(c[7]));
    }
    WIDE __m256i some(int u, int n, __m256i) const {
        alignas(32) Uint32 lanes[8] = {};
        for (int k = 0; k < n; ++k) lanes[k] = row[columns[u + k]];
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
    }
};

// The same sums as blendRow's, eight pixels at a time, on processors that have AVX2, the last few of the run
// through a mask.
template <class Pixels>
WIDE void blendRowWide(const Pixels& pixels, Uint32* to, int count, Uint32 alphaMod) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fullAlpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i fade = _mm256_set1_epi16(static_cast<short>(alphaMod));
    const bool faded = alphaMod != 255;
    int u = 0;
    for (; u + 8 <= count; u += 8) {
        const __m256i p = pixels.eight(u);
        const __m256i alphas = _mm256_and_si256(p, fullAlpha);
        const unsigned clear = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(alphas, zero)));
        if ((clear & 0x88888888u) == 0x88888888u) continue;
        const unsigned opaque = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(alphas, fullAlpha)));
        if (!faded && (opaque & 0x88888888u) == 0x88888888u) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + u), p);
            continue;
        }
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + u));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + u), blendEightWide(p, q, faded, fade));
    }
    if (u == count) return;
    // The lanes left of the run's end; the others are neither read nor written.
    const __m256i lanes = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - u), lanes);
    const __m256i p = pixels.some(u, count - u, mask);
    const unsigned clear =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(p, fullAlpha), zero)));
    if ((clear & 0x88888888u) == 0x88888888u) return;
    const __m256i q = _mm256_maskload_epi32(reinterpret_cast<const int*>(to + u), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(to + u), mask, blendEightWide(p, q, faded, fade));
}
#undef WIDE

// Asked once the processor has been looked at (which may not have happened yet when this is set).
const bool hasWideBlend = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
bool wideBlend = hasWideBlend;
#endif

// A run of picture pixels, faded by alphaMod, blended onto as many canvas pixels: the same sums as blendPixel,
// eight (with AVX2) or four pixels at a time where the processor can; unfaded groups wholly see-through or wholly
// opaque are skipped or copied.
void blendRow(const Uint32* from, Uint32* to, int count, Uint32 alphaMod) {
#ifdef STARREEF_WIDE_BLEND
    if (wideBlend) return blendRowWide(RowPixels{from}, to, count, alphaMod);
#endif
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

// The pixels of `row` at `columns`, blended onto as many canvas pixels: read straight from the row where the
// columns follow each other (a picture at its own size, mirrored or not), else gathered as they are blended
// where the processor can, or into `gathered` first.
void blendColumns(const Uint32* row, const int* columns, Uint32* to, int count, Uint32 alphaMod, bool ownSize,
                  bool mirrored, std::vector<Uint32>& gathered) {
    if (ownSize && !mirrored) return blendRow(row + columns[0], to, count, alphaMod);
#ifdef STARREEF_WIDE_BLEND
    if (wideBlend && ownSize) return blendRowWide(MirroredRowPixels{row + columns[0]}, to, count, alphaMod);
    if (wideBlend) return blendRowWide(ColumnPixels{row, columns}, to, count, alphaMod);
#endif
    for (int u = 0; u < count; ++u) gathered[static_cast<std::size_t>(u)] = row[columns[u]];
    blendRow(gathered.data(), to, count, alphaMod);
}

}  // namespace

bool blendWide(bool wide) {
#ifdef STARREEF_WIDE_BLEND
    wideBlend = wide && hasWideBlend;
    return wideBlend == wide;
#else
    return !wide;
#endif
}

bool fullyOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    const Uint32 mask = surface->format->Amask;
    for (int row = 0; row < surface->h && opaque; ++row) {
        const Uint32* p = pixelRow(surface, row);
        for (int col = 0; col < surface->w; ++col)
            if ((p[col] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

std::vector<std::pair<int, int>> visibleSpans(SDL_Surface* picture) {
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(picture->h), {0, 0});
    for (int y = 0; y < picture->h; ++y) {
        const Uint32* row = pixelRow(picture, y);
        int first = 0, last = picture->w;
        while (first < last && (row[first] >> 24) == 0) ++first;
        while (last > first && (row[last - 1] >> 24) == 0) --last;
        spans[static_cast<std::size_t>(y)] = {first, last};
    }
    return spans;
}


void blendOnto(SDL_Surface* canvas, const SDL_Rect& clip, SDL_Surface* picture,
               const std::vector<std::pair<int, int>>& spans, double left, double top, double w, double h, Color tint,
               Uint8 alphaMod, bool mirrored) {
    if (w <= 0 || h <= 0 || alphaMod == 0) return;
    // The canvas pixels whose middles lie inside the destination, and inside the clip.
    const auto within = [](double v, int lo, int hi) {
        return static_cast<int>(std::clamp(std::ceil(v - 0.5), double(lo), double(hi)));
    };
    const int u0 = within(left, clip.x, clip.x + clip.w), u1 = within(left + w, clip.x, clip.x + clip.w);
    const int v0 = within(top, clip.y, clip.y + clip.h), v1 = within(top + h, clip.y, clip.y + clip.h);
    if (u0 >= u1 || v0 >= v1) return;
    // Drawn at its own size, a picture's column and row are the canvas column and row less whole numbers.
    const bool ownSize = w == picture->w && h == picture->h;
    const int shift = ownSize ? static_cast<int>(std::ceil(left - 0.5)) : 0;
    const int shiftDown = ownSize ? static_cast<int>(std::ceil(top - 0.5)) : 0;
    thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(u1 - u0));
    for (int u = u0; u < u1; ++u)
        columns[static_cast<std::size_t>(u - u0)] =
            ownSize ? u - shift : std::clamp(static_cast<int>((u + 0.5 - left) * picture->w / w), 0, picture->w - 1);
    // Stretched: for each picture column, the first canvas column showing it or one right of it (the
    // picture's columns only grow from left to right), so that each row's visible run is found at once.
    thread_local std::vector<int> firstShowing;
    if (!ownSize) {
        firstShowing.resize(static_cast<std::size_t>(picture->w) + 1);
        std::size_t at = 0;
        for (int c = 0; c <= picture->w; ++c) {
            while (at < columns.size() && columns[at] < c) ++at;
            firstShowing[static_cast<std::size_t>(c)] = u0 + static_cast<int>(at);
        }
    }
    // Mirrored, canvas column u shows the column as far from the right edge as it would be from the left.
    if (mirrored)
        for (int& c : columns) c = picture->w - 1 - c;
    const int lowest = std::min(columns.front(), columns.back()), highest = std::max(columns.front(), columns.back());
    if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) return;
    const Uint32 tr = tint.r, tg = tint.g, tb = tint.b, am = alphaMod;
    const bool tinted = (tr & tg & tb) != 255;
    // Not tinted: each row's visible run blended in one go, straight from the picture where it is drawn at its
    // own size, else from its columns.
    thread_local std::vector<Uint32> gathered;
    if (!tinted && (!ownSize || mirrored)) gathered.resize(columns.size());
    // The picture's row shown on canvas row v.
    const auto rowOf = [&](int v) {
        return ownSize ? v - shiftDown : std::clamp(static_cast<int>((v + 0.5 - top) * picture->h / h), 0, picture->h - 1);
    };
    int nextRow = rowOf(v0);
    for (int v = v0; v < v1; ++v) {
        const int row = nextRow;
        if (v + 1 < v1) {
            // The next row's pixels are asked for from memory now, while this one is blended: pictures and the
            // canvas are rarely in the caches when a frame begins, and a row of a few hundred bytes is too short
            // for the processor to see it coming.
            nextRow = rowOf(v + 1);
            const auto* nextFrom = reinterpret_cast<const char*>(pixelRow(picture, nextRow) + lowest);
            const auto* nextTo = reinterpret_cast<const char*>(pixelRow(canvas, v + 1) + u0);
            const int fromBytes = (highest - lowest + 1) * 4, toBytes = (u1 - u0) * 4;
            for (int b = 0; b < fromBytes; b += 64) __builtin_prefetch(nextFrom + b);
            for (int b = 0; b < toBytes; b += 64) __builtin_prefetch(nextTo + b, 1);
        }
        const auto [seenFrom, seenTo] = spans[static_cast<std::size_t>(row)];
        if (seenFrom >= seenTo) continue;
        // The visible columns as they would lie unmirrored.
        const int first = mirrored ? picture->w - seenTo : seenFrom, last = mirrored ? picture->w - seenFrom : seenTo;
        const int ua = ownSize ? std::clamp(first + shift, u0, u1) : firstShowing[static_cast<std::size_t>(first)];
        const int ub = ownSize ? std::clamp(last + shift, u0, u1) : firstShowing[static_cast<std::size_t>(last)];
        const Uint32* from = pixelRow(picture, row);
        Uint32* to = pixelRow(canvas, v);
        if (!tinted) {
            if (ua >= ub) continue;
            blendColumns(from, columns.data() + (ua - u0), to + ua, ub - ua, am, ownSize, mirrored, gathered);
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
        const Uint32* from = pixelRow(picture, v - top);
        Uint32* to = pixelRow(canvas, v);
        std::memcpy(to + u0, from + (u0 - left), static_cast<std::size_t>(u1 - u0) * sizeof(Uint32));
    }
    if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
}

// Bilinear, on premultiplied colour so that the see-through edges keep their colour; in whole numbers, with
// weights in 256ths, stepping across each row instead of turning every pixel's place anew.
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
    std::vector<Uint32> pre(static_cast<std::size_t>(pw) * ph, 0);
    for (int y = 0; y < sh; ++y) {
        const Uint32* row = pixelRow(src, y);
        Uint32* to = &pre[static_cast<std::size_t>(flipY ? sh - y : y + 1) * pw + 1];
        for (int x = 0; x < sw; ++x) {
            const Uint32 v = row[flipX ? sw - 1 - x : x], alpha = v >> 24;
            // Most of a picture is wholly see-through or wholly opaque, which premultiplying leaves as it is
            // (the vector starts out see-through).
            if (alpha == 255) to[x] = v;
            else if (alpha != 0)
                to[x] = alpha << 24 | div255(((v >> 16) & 0xFF) * alpha) << 16 |
                        div255(((v >> 8) & 0xFF) * alpha) << 8 | div255((v & 0xFF) * alpha);
        }
    }
    // (255 << 16) / alpha, to take the alpha out again with a multiplication.
    static const auto unmultiply = [] {
        std::array<Uint32, 256> table{};
        for (Uint32 alpha = 1; alpha < 256; ++alpha) table[alpha] = ((255u << 16) + alpha / 2) / alpha;
        return table;
    }();
    // Two lanes at a time, 8 bits each in 16: a + (b - a) * t / 256.
    const auto mix = [](Uint32 p, Uint32 q, Uint32 t) {
        const Uint32 rb = ((p & 0x00FF00FFu) * (256 - t) + (q & 0x00FF00FFu) * t) >> 8 & 0x00FF00FFu;
        const Uint32 ag = (((p >> 8) & 0x00FF00FFu) * (256 - t) + ((q >> 8) & 0x00FF00FFu) * t) & 0xFF00FF00u;
        return rb | ag;
    };
    // Output pixel middle -> stretched picture (turned back) -> source pixel: an affine map, in 16.16.
    const double kx = sw / w, ky = sh / h;
    constexpr double one = 65536.0;
    const auto fixed = [](double v) { return static_cast<std::int64_t>(std::floor(v * one)); };
    const std::int64_t stepX = fixed(c * kx), stepY = fixed(s * ky);
    const std::int64_t limitX = static_cast<std::int64_t>(pw - 1) << 16, limitY = static_cast<std::int64_t>(ph - 1) << 16;
    for (int v = 0; v < oh; ++v) {
        Uint32* row = pixelRow(out.get(), v);
        const double dv = v + 0.5 - oh / 2.0, du = 0.5 - ow / 2.0;
        // Position in the padded source, less half a pixel for the bilinear corners.
        std::int64_t fx = fixed(sw / 2.0 + (du * c - dv * s) * kx + 0.5);
        std::int64_t fy = fixed(sh / 2.0 + (du * s + dv * c) * ky + 0.5);
        for (int u = 0; u < ow; ++u, fx += stepX, fy += stepY) {
            if (fx < 0 || fy < 0 || fx >= limitX || fy >= limitY) {
                row[u] = 0;
                continue;
            }
            const std::size_t at = static_cast<std::size_t>(fy >> 16) * pw + static_cast<std::size_t>(fx >> 16);
            const Uint32 p00 = pre[at], p01 = pre[at + 1], p10 = pre[at + pw], p11 = pre[at + pw + 1];
            // Between four see-through pixels it is see-through; where the mix comes out wholly opaque (between
            // opaque pixels), taking the alpha out again would change nothing.
            if ((p00 | p01 | p10 | p11) == 0) {
                row[u] = 0;
                continue;
            }
            const Uint32 tx = static_cast<Uint32>(fx >> 8) & 0xFF, ty = static_cast<Uint32>(fy >> 8) & 0xFF;
            const Uint32 m = mix(mix(p00, p01, tx), mix(p10, p11, tx), ty);
            const Uint32 alpha = m >> 24;
            if (alpha == 0 || alpha == 255) {
                row[u] = alpha == 0 ? 0 : m;
                continue;
            }
            const Uint32 k = unmultiply[alpha];
            const auto channel = [k](Uint32 premultiplied) { return std::min<Uint32>((premultiplied * k + 0x8000) >> 16, 255); };
            row[u] = alpha << 24 | channel((m >> 16) & 0xFF) << 16 | channel((m >> 8) & 0xFF) << 8 | channel(m & 0xFF);
        }
    }
    return out;
}

}  // namespace platform

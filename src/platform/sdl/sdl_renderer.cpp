#include "platform/sdl/sdl_renderer.h"

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/picture_maker.h"
#include "platform/sdl/picture_pixels.h"
#include "platform/sdl/text_layout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fstream>
#include <iterator>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

struct Image {
    bool loaded = false;  // false when the file could not be loaded: the placeholder is drawn instead
    // Made when first needed where `pixels` are kept (in software most pictures are blended from them).
    TexturePtr texture;
    int width = 0, height = 0;
    bool opaque = false;  // no transparent pixel anywhere (a backdrop)
    // Drawn in software only, for pictures up to turnablePixels: the picture's own pixels (ARGB), which it
    // blends itself and makes turned, mirrored and stretched copies from; `id` names it in their cache.
    SurfacePtr pixels;
    std::vector<std::pair<int, int>> spans;  // of `pixels`, see CanvasPicture
    std::uint32_t id = 0;
    // The renderer's picturesChanged once it was kept: which picture this is, told apart from one kept
    // before or after it under the same name (0 for none yet).
    std::uint64_t made = 0;
    long lastDrawn = 0;  // the window's frame that last drew it
    std::size_t bytes = 0;  // its pixels, kept and as a texture
    bool coreFound = false;
    std::optional<Box> core;  // see opaqueCore
};

// Pixels made once for blending straight onto the software canvas: a picture turned, mirrored and/or
// stretched, a line of text in its colour, a rounded rectangle.
struct CanvasPicture {
    SurfacePtr pixels;
    // Per row, the columns [first, second) outside of which the row is wholly see-through.
    std::vector<std::pair<int, int>> spans;
};

struct LineTexture {
    TexturePtr texture;
    int width = 0, height = 0;
};

struct Layout {
    std::vector<std::string> lines;
    std::vector<double> widths;
    double widest = 0;
};

struct Font {
    FontPtr font;  // null when the file could not be opened
    std::string key;
};

// What the caches hold at most. Lines of text: 512 lines and 4 MiB of their pixels, as textures and again
// as pictures in their colours for a canvas; layouts: 1024 texts and 1 MiB of their words.
constexpr std::size_t lineTextureCapacity = 512;
constexpr std::size_t lineTextureBytes = 4 << 20;
// Rounded rectangles for a canvas: 256 of them and 4 MiB of their pixels.
constexpr std::size_t roundRectCapacity = 256;
constexpr std::size_t roundRectBytes = 4 << 20;
constexpr std::size_t layoutCapacity = 1024;
constexpr std::size_t layoutBytes = 1 << 20;
// SVG pictures' text: 4 MiB (the game's whole art is 3.1 MiB).
constexpr std::size_t svgSourceCapacity = 4096;
constexpr std::size_t svgSourceBytes = 4 << 20;
// Rasterised pictures: this many bytes per canvas pixel, 32 MiB in a 1024 x 768 window (ten pictures the
// window's size) and 128 MiB for the whole scene off screen; past that the pictures drawn longest ago go
// first, but none drawn in the last two seconds (a scene's own pictures are never made again and again),
// and no picture is made again at another size.
constexpr double pictureBytesPerPixel = 32.0 * (1 << 20) / (1024 * 768);
constexpr long recentFrames = 120;
// Turned copies: angles are kept in steps of turnStep degrees; the cache is bounded in entries and bytes.
constexpr double turnStep = 3;
constexpr int turnSteps = 120;  // 360 / turnStep
constexpr std::size_t turnedCapacity = 2048;
// The turned copies may take this many bytes per canvas pixel: 32 MiB for the whole scene, a quarter of
// it (8 MiB) in a 1024 x 768 window.
constexpr double turnedBytesPerPixel = 32.0 * (1 << 20) / (2048 * 1536);
constexpr int turnablePixels = 1024 * 1024;
constexpr int smallPicturePixels = 96 * 96;

Uint8 alphaByte(double alpha) {
    return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SurfacePtr surface;   // the off-screen canvas
    // A window drawn by SDL's software renderer, which draws into the window's own pixels.
    SDL_Window* window = nullptr;
    // In software (off screen or such a window): this frame's pixels, onto which pictures are blended
    // directly from copies turned once; null when only SDL draws. The scene lies on it at
    // origin + point * canvasScale, and nothing is drawn outside of clip (the letterbox's bars).
    SDL_Surface* canvas = nullptr;
    double originX = 0, originY = 0, canvasScale = 1;
    SDL_Rect clip{};
    SDL_Rect letterbox{};  // the scene's part of the canvas; clip is smaller while a part is drawn
    // What the last window frame was drawn on: a partial frame needs the same.
    struct CanvasShape {
        SDL_Surface* canvas = nullptr;
        int w = 0, h = 0;
        double scale = 0;
        SDL_Rect letterbox{};
        bool operator==(const CanvasShape& o) const {
            return canvas == o.canvas && w == o.w && h == o.h && scale == o.scale && letterbox.x == o.letterbox.x &&
                   letterbox.y == o.letterbox.y && letterbox.w == o.letterbox.w && letterbox.h == o.letterbox.h;
        }
    };
    CanvasShape lastShape;
    std::vector<SDL_Rect> partsDrawn;
    // See SdlRenderer::keepUnderlay: the pixels (one copy of the window's, 3 MiB in a 1024 x 768 window), and
    // the shape of the canvas they were kept from.
    SurfacePtr underlay;
    CanvasShape underlayShape;
    void dropUnderlay() {
        underlay.reset();
        underlayShape = {};
    }
    int width = 0, height = 0;
    // Window pixels per scene unit: pictures and text are rasterised at that size.
    double pixelScale = 1;
    bool enabled = true;
    // Software canvas: the frame's clearing waits for the first drawing, which may cover it all anyway.
    bool clearPending = false;
    Color clearColor;
    bool ttfReady = false;

    std::unordered_map<std::string, Image> images;
    // Where pictures are made off the frame (a window once its first frame is shown): the maker, the
    // pictures ordered and not taken yet with the sizes asked for, and what stands in for one of them.
    std::unique_ptr<PictureMaker> maker;
    struct Ordered {
        int width = 0, height = 0;
        long round = 0;
    };
    std::unordered_map<std::string, Ordered> ordered;
    long orderRound = 0;  // a new round whenever every picture is let go (orders of the one before are dropped)
    Image notYetMade;
    TexturePtr placeholder;
    std::unordered_map<std::string, Font> fonts;
    LruCache<LineTexture> lineTextures{lineTextureCapacity, lineTextureBytes};
    LruCache<CanvasPicture> linePictures{lineTextureCapacity, lineTextureBytes};
    LruCache<CanvasPicture> roundRects{roundRectCapacity, roundRectBytes};  // by size, corner and colour
    std::string canvasKey;  // room reused from lookup to lookup
    LruCache<Layout> layouts{layoutCapacity, layoutBytes};
    std::size_t pictureBytes = 0;  // of everything in `images`
    LruCache<CanvasPicture, std::uint64_t> turned{turnedCapacity, 0};
    std::uint32_t nextImageId = 1;
    // Window frames drawn, and for pictures drawn at another size than their own: since when, in a row.
    struct Steady {
        long lastFrame = -1;
        int frames = 0;
    };
    static constexpr int steadyFrames = 10;
    static constexpr long unusedFrames = 3600;
    long frameNumber = 0;
    bool madeThisFrame = false;
    std::uint64_t picturesChanged = 0;  // see SdlRenderer::picturesChanged
    std::unordered_map<std::string, Steady> steady;
    LruCache<std::string> svgSources{svgSourceCapacity, svgSourceBytes};
    static constexpr std::uintmax_t largestSvgBytes = 16 << 20;

    ~Impl() {
        maker.reset();
        // Textures belong to the renderer: they go before it does.
        turned.clear();
        lineTextures.clear();
        images.clear();
        placeholder.reset();
        fonts.clear();
        if (renderer) SDL_DestroyRenderer(renderer);
        surface.reset();
        if (ttfReady) TTF_Quit();
    }

    void prepare() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        ttfReady = TTF_Init() == 0;
        if (!ttfReady) std::fprintf(stderr, "starreef: cannot start SDL_ttf: %s\n", TTF_GetError());
    }


    TexturePtr makeTexture(SDL_Surface* from) {
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer, from));
        if (texture) {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        }
        return texture;
    }

    // ---- images ----

    // A picture's name in `images`, "file\x1fWxH@Q", written into `key` (whose room is reused from call to
    // call) without formatting, as it is for every picture drawn; raster scales are powers of 2^(1/4), Q
    // their quarters.
    static void writeImageKey(std::string& key, const ImageRef& ref, double rasterScale) {
        key.assign(ref.file);
        const int quarters = rasterScale == 1 ? 0 : static_cast<int>(std::lround(std::log2(rasterScale) * 4));
        const auto put = [&key](char before, int value) {
            char digits[16];
            digits[0] = before;
            const auto written = std::to_chars(digits + 1, digits + sizeof digits, value);
            key.append(digits, static_cast<std::size_t>(written.ptr - digits));
        };
        put(keyFileEnd, ref.width);
        put('x', ref.height);
        put('@', quarters);
    }
    // An image key's file, up to the mark writeImageKey puts after it.
    static constexpr char keyFileEnd = '\x1f';
    static std::string fileOfKey(const std::string& key) { return key.substr(0, key.find(keyFileEnd)); }
    static bool keyOfFile(const std::string& key, const std::string& file) {
        return key.size() > file.size() && key[file.size()] == keyFileEnd && key.compare(0, file.size(), file) == 0;
    }
    std::string lookupKey, scaledKey, fontKey;  // room reused from lookup to lookup

    // The pictures found lately, by where the reference to each lives: most are drawn frame after frame
    // from the same references (the sprites', the frame record's), and are then found again with one
    // comparison of the name instead of a key written, hashed and looked for. Good while no picture has been
    // kept or let go since (their places in `images` stay where they are until then).
    struct Recent {
        const ImageRef* ref = nullptr;
        int width = 0, height = 0;
        double scale = 0;  // the raster scale, or for recentScaled the drawing scale
        std::uint64_t seen = 0;  // picturesChanged + 1 when it was found
        const std::string* key = nullptr;
        Image* image = nullptr;
        // Whether it holds what `ref` at `atScale` finds, while `changed` is picturesChanged.
        bool holds(const ImageRef& r, double atScale, std::uint64_t changed) const {
            return seen == changed + 1 && ref == &r && width == r.width && height == r.height && scale == atScale &&
                   keyOfFile(*key, r.file);
        }
    };
    std::array<Recent, 512> recent{};
    // The same for pictures drawn scaled and rasterised at a size of their own (see imageAt), by reference and
    // drawing scale: the bubbles share a reference but each has its scale.
    std::array<Recent, 512> recentScaled{};
    static Recent& slotFor(std::array<Recent, 512>& table, const ImageRef& ref, std::size_t salt) {
        return table[(reinterpret_cast<std::uintptr_t>(&ref) >> 4 ^ salt) % table.size()];
    }
    // Notes what `ref` at `scale` found, in `slot`.
    void noteFound(Recent& slot, const ImageRef& ref, double scale,
                   decltype(images)::iterator found) {
        slot = {&ref, ref.width, ref.height, scale, picturesChanged + 1, &found->first, &found->second};
    }

    // The picture rasterised at its size in the window times rasterScale (1 but for SVG pictures).
    Image& image(const ImageRef& ref, double rasterScale = 1) {
        Recent& last = slotFor(recent, ref, static_cast<std::size_t>(ref.width) * 31);
        if (last.holds(ref, rasterScale, picturesChanged)) return *last.image;
        writeImageKey(lookupKey, ref, rasterScale);
        auto it = images.find(lookupKey);
        if (it != images.end()) {
            noteFound(last, ref, rasterScale, it);
            return it->second;
        }
        std::string key = lookupKey;

        Image entry;
        entry.width = ref.width;
        entry.height = ref.height;
        const long shownW = shownPixels(ref.width, rasterScale), shownH = shownPixels(ref.height, rasterScale);
        if (shownW > largestSide || shownH > largestSide || shownW * shownH > largestArea) {
            // A picture this size is a damaged manifest, not art: it would take gigabytes to make.
            std::fprintf(stderr, "starreef: refusing to make %s at %ld x %ld pixels\n", ref.file.c_str(), shownW,
                         shownH);
            return keep(std::move(key), std::move(entry));
        }
        PictureMaker::Order order{key, ref.file, shownW, shownH, software() ? turnablePixels : 0, orderRound};
        if (maker) {
            // Made off the frame; until it is, the picture is left out of the frames that draw it.
            if (ordered.emplace(key, Ordered{ref.width, ref.height, orderRound}).second) maker->order(std::move(order));
            return notYetMade;
        }
        const bool svg = PictureMaker::isSvg(ref.file);
        return keep(std::move(key), fromMade(PictureMaker::make(order, svg ? &svgSource(ref.file) : nullptr),
                                             ref.file, ref.width, ref.height));
    }
    Image fromMade(PictureMaker::Made made, const std::string& file, int width, int height) {
        Image entry;
        entry.width = width;
        entry.height = height;
        SDL_Surface* pixels = made.pixels.get();
        if (pixels) {
            entry.opaque = made.opaque;
            if (entry.width <= 0 || entry.height <= 0) {
                entry.width = pixels->w;
                entry.height = pixels->h;
            }
            if (made.kept) {
                entry.spans = std::move(made.spans);
                entry.id = nextImageId++;
                entry.pixels = std::move(made.pixels);
            } else {
                entry.texture = makeTexture(pixels);
            }
        }
        entry.loaded = entry.pixels || entry.texture;
        if (!entry.loaded)
            std::fprintf(stderr, "starreef: cannot load image %s: %s\n", file.c_str(),
                         made.error.empty() ? SDL_GetError() : made.error.c_str());
        return entry;
    }
    // The pictures made off the frame since the last frame join the kept ones; their files.
    std::vector<std::string> takeMadePictures() {
        std::vector<std::string> files;
        if (!maker) return files;
        std::vector<PictureMaker::Made> made = maker->collect();
        for (PictureMaker::Made& picture : made) {
            auto it = ordered.find(picture.key);
            if (it == ordered.end() || it->second.round != picture.round) continue;  // made for another size
            const int w = it->second.width, h = it->second.height;
            ordered.erase(it);
            std::string key = picture.key;
            files.push_back(fileOfKey(key));
            keep(std::move(key), fromMade(std::move(picture), files.back(), w, h));
        }
        return files;
    }

    static std::size_t bytesOf(const Image& image) {
        std::size_t bytes = image.pixels ? static_cast<std::size_t>(image.pixels->h) * image.pixels->pitch : 0;
        if (image.texture) bytes += static_cast<std::size_t>(std::max(image.width, 1)) * std::max(image.height, 1) * 4;
        return bytes + image.spans.size() * sizeof(image.spans[0]);
    }
    std::size_t pictureBudget() const {
        const double pixels = canvas ? static_cast<double>(canvas->w) * canvas->h : width * pixelScale * height * pixelScale;
        return static_cast<std::size_t>(pictureBytesPerPixel * pixels);
    }
    // A picture just made joins the kept ones; past the budget, those drawn longest ago go (not one drawn
    // lately, nor one of this frame, which may still be in use).
    Image& keep(std::string key, Image entry) {
        entry.lastDrawn = frameNumber;
        entry.bytes = bytesOf(entry);
        pictureBytes += entry.bytes;
        entry.made = ++picturesChanged;
        Image& kept = images.insert_or_assign(std::move(key), std::move(entry)).first->second;
        if (pictureBytes > pictureBudget()) trimPictures();
        return kept;
    }
    void trimPictures() {
        std::vector<std::pair<long, const std::string*>> old;
        for (const auto& [key, image] : images)
            if (image.lastDrawn < frameNumber - recentFrames) old.emplace_back(image.lastDrawn, &key);
        std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const std::size_t budget = pictureBudget();
        for (const auto& entry : old) {
            if (pictureBytes <= budget) break;
            auto it = images.find(*entry.second);
            pictureBytes -= it->second.bytes;
            images.erase(it);
            ++picturesChanged;
        }
    }
    void forgetPicturesIf(const auto& unwanted) {
        for (auto it = images.begin(); it != images.end();) {
            if (unwanted(it->second)) {
                pictureBytes -= it->second.bytes;
                it = images.erase(it);
                ++picturesChanged;
            } else {
                ++it;
            }
        }
    }

    bool software() const { return surface || window; }

    // In software: finds this frame's pixels and where the scene lies on them (the renderer's logical
    // size, if any, places it).
    void findCanvas() {
        canvas = surface.get();
        if (window) {
            // Blending by hand needs 32-bit pixels with blue in the lowest byte (and alpha, if any, highest);
            // on any other screen SDL draws everything itself.
            SDL_Surface* pixels = SDL_GetWindowSurface(window);
            const Uint32 format = pixels ? pixels->format->format : 0;
            canvas = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? pixels : nullptr;
        }
        if (!canvas) return;
        turned.setMaxWeight(static_cast<std::size_t>(turnedBytesPerPixel * canvas->w * canvas->h));
        float sx = 1, sy = 1;
        SDL_RenderGetScale(renderer, &sx, &sy);
        SDL_Rect view{};
        SDL_RenderGetViewport(renderer, &view);
        canvasScale = sx;  // a logical size scales both ways alike
        originX = view.x * static_cast<double>(sx);
        originY = view.y * static_cast<double>(sy);
        const SDL_Rect shown{static_cast<int>(std::lround(originX)), static_cast<int>(std::lround(originY)),
                             static_cast<int>(std::lround(view.w * static_cast<double>(sx))),
                             static_cast<int>(std::lround(view.h * static_cast<double>(sy)))};
        const SDL_Rect all{0, 0, canvas->w, canvas->h};
        if (!SDL_IntersectRect(&shown, &all, &clip)) clip = SDL_Rect{0, 0, 0, 0};
        letterbox = clip;
    }
    CanvasShape shape() const {
        return canvas ? CanvasShape{canvas, canvas->w, canvas->h, canvasScale, letterbox} : CanvasShape{};
    }

    // An SVG picture's text, read once: making it again at another size, or after it was let go, needs no
    // disk. Empty when it cannot be read (or is far larger than any picture of the game).
    const std::string& svgSource(const std::string& file) {
        if (const std::string* found = svgSources.find(file)) return *found;
        std::string text;
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (!error && size <= largestSvgBytes && std::filesystem::is_regular_file(file, error)) {
            std::ifstream in(file, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (!in && !in.eof()) text.clear();
        }
        const std::size_t bytes = text.size() + file.size();
        return svgSources.insert(file, std::move(text), bytes);
    }

    // A size in scene units as window pixels (0, the picture's own size, stays 0).
    int shownPixels(int sceneUnits, double rasterScale = 1) const {
        if (sceneUnits <= 0) return 0;
        return std::max(1, static_cast<int>(std::lround(sceneUnits * pixelScale * rasterScale)));
    }

    // The window: the picture to draw `ref` with at a scale. A picture drawn at one size for a while (a
    // decoration further back, a small bubble) is rasterised again at that size, in steps of a quarter
    // octave and never smaller than drawn; until then, and while its size keeps changing (a pop, a
    // drag), the one at its own size serves, so that animations rasterise nothing. At most one picture is
    // made so per frame.
    Image& imageAt(const ImageRef& ref, double xscale, double yscale) {
        const double scale = std::max(std::fabs(xscale), std::fabs(yscale));
        // Drawn at this scale lately, from this reference, and rasterised at its size: found again at once.
        Recent& last = slotFor(recentScaled, ref, std::hash<double>{}(scale));
        if (last.holds(ref, scale, picturesChanged)) return *last.image;
        const double q = rasterStep(scale);
        if (q == 1 || surface || ref.width <= 0 || ref.height <= 0 || !PictureMaker::isSvg(ref.file))
            return image(ref);
        writeImageKey(scaledKey, ref, q);
        const std::string& key = scaledKey;
        if (auto it = images.find(key); it != images.end() && it->second.loaded) {
            noteFound(last, ref, scale, it);
            return it->second;
        }
        Steady& seen = steady[key];
        if (seen.lastFrame != frameNumber) {
            seen.frames = seen.lastFrame == frameNumber - 1 ? seen.frames + 1 : 1;
            seen.lastFrame = frameNumber;
        }
        if (seen.frames >= steadyFrames && !images.count(key) && !madeThisFrame && pictureBytes < pictureBudget()) {
            steady.erase(key);
            Image& made = image(ref, q);
            if (&made != &notYetMade) madeThisFrame = true;  // one made off the frame shows once it is taken
            if (made.loaded) return made;
        }
        return image(ref);
    }
    // The raster scale for a drawing scale: a power of 2^(1/4) from 1/8 to 2, 1 for anything within a
    // quarter octave below 1.
    static double rasterStep(double scale) {
        if (!(scale > 0) || !std::isfinite(scale)) return 1;
        const double quarters = std::clamp(std::ceil(std::log2(scale) * 4 - 1e-6), -12.0, 4.0);
        return quarters == 0 ? 1 : std::exp2(quarters / 4);
    }
    // The window, once a frame: counts frames, forgets sizes no longer drawn, and lets go of pictures not
    // drawn for a minute of frames (the title's, a closed shop's, one size's that gave way to another).
    void nextFrame() {
        ++frameNumber;
        madeThisFrame = false;
        if (frameNumber % 600 != 0) return;
#ifdef __GLIBC__
        // What the caches let go goes back to the system, not only to the allocator's free lists.
        if (frameNumber % 3600 == 0) malloc_trim(0);
#endif
        std::erase_if(steady, [this](const auto& entry) { return entry.second.lastFrame < frameNumber - 1; });
        forgetPicturesIf([this](const Image& image) { return image.lastDrawn < frameNumber - unusedFrames; });
    }

    // Window: follows the window's size; every picture and line of text is made again at a new scale.
    void followWindowSize() {
        int w = 0, h = 0;
        if (surface || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
        const double scale = std::min(static_cast<double>(w) / width, static_cast<double>(h) / height);
        if (std::fabs(scale - pixelScale) < 1e-9) return;
        pixelScale = scale;
        dropAll();
    }
    void dropAll() {
        lastShape = {};
        steady.clear();
        turned.clear();
        lineTextures.clear();
        linePictures.clear();
        roundRects.clear();
        layouts.clear();
        images.clear();
        ++picturesChanged;
        pictureBytes = 0;
        ordered.clear();
        ++orderRound;
        fonts.clear();
        placeholder.reset();
        dropUnderlay();
    }

    SDL_Texture* textureOf(Image& image) {
        if (!image.texture && image.pixels) {
            image.texture = makeTexture(image.pixels.get());
            const std::size_t before = image.bytes;
            image.bytes = bytesOf(image);
            pictureBytes += image.bytes - before;
        }
        return image.texture.get();
    }

    SDL_Texture* placeholderTexture() {
        if (!placeholder) {
            SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!pixel) return nullptr;
            SDL_FillRect(pixel.get(), nullptr, SDL_MapRGBA(pixel->format, 255, 0, 255, 255));
            placeholder = makeTexture(pixel.get());
        }
        return placeholder.get();
    }

    // Draws a w x h texture with its point (ox, oy) at (x, y), scaled, mirrored by negative scales and
    // turned about that point by `angle` degrees counter-clockwise.
    void drawTexture(SDL_Texture* texture, double w, double h, double x, double y, double ox, double oy,
                     double xscale, double yscale, double angle) {
        if (!texture || w <= 0 || h <= 0 || xscale == 0 || yscale == 0) return;
        const double ax = std::fabs(xscale), ay = std::fabs(yscale);
        const double cx = (xscale < 0 ? w - ox : ox) * ax;
        const double cy = (yscale < 0 ? h - oy : oy) * ay;
        double left = x - cx, top = y - cy;
        if (angle == 0 && ax == 1 && ay == 1) {
            // Unscaled and upright: whole pixels keep it sharp.
            left = std::round(left * pixelScale) / pixelScale;
            top = std::round(top * pixelScale) / pixelScale;
        }
        const SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(w * ax),
                            static_cast<float>(h * ay)};
        const SDL_FPoint centre{static_cast<float>(x - left), static_cast<float>(y - top)};
        if (software() && offScene(dst, centre, angle)) return;
        const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -angle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }

    // In software: whether a picture drawn in `dst` (before turning it `angle` degrees about `centre`,
    // which is relative to dst) would miss the scene altogether.
    bool offScene(const SDL_FRect& dst, const SDL_FPoint& centre, double angle) const {
        double left = dst.x, top = dst.y, right = dst.x + dst.w, bottom = dst.y + dst.h;
        if (angle != 0) {
            // Anything turned about the centre stays within the farthest corner's distance of it.
            const double px = dst.x + centre.x, py = dst.y + centre.y;
            const double dx = std::max(std::fabs(centre.x), std::fabs(dst.w - centre.x));
            const double dy = std::max(std::fabs(centre.y), std::fabs(dst.h - centre.y));
            const double r = std::hypot(dx, dy);
            left = px - r, right = px + r, top = py - r, bottom = py + r;
        }
        return right <= 0 || bottom <= 0 || left >= width || top >= height;
    }

    // In software: draws a turned, mirrored or stretched picture from a cached copy made once, its
    // angle kept to turnStep degrees. Small pictures are kept turned at their own size (upright, they need no
    // copy) and stretched with the nearest pixel as they are blended; larger ones are kept at the size drawn,
    // rounded to whole pixels. Mirrored left to right as they are blended: a picture mirrored and turned one way
    // is the picture turned the other way and mirrored, so both share a copy. Returns false, and the caller
    // draws as usual, for a picture with no pixels kept or one drawn neither turned, mirrored nor stretched (an
    // angle under half a step counts as upright).
    bool drawTurned(Image& image, double x, double y, double ox, double oy, double xscale, double yscale,
                    double& angle, Color blend, double alpha) {
        if (!image.pixels || !canvas || xscale == 0 || yscale == 0) return false;
        // From here on in canvas pixels.
        const double k = canvasScale;
        const double iw = image.width * k, ih = image.height * k;
        x = originX + x * k;
        y = originY + y * k;
        ox *= k;
        oy *= k;
        const bool flipX = xscale < 0, flipY = yscale < 0;
        long step = std::lround(angle / turnStep) % turnSteps;
        if (step < 0) step += turnSteps;
        const double ax = std::fabs(xscale), ay = std::fabs(yscale);
        SDL_Surface* pixels = image.pixels.get();
        // Drawn pixels per picture pixel.
        const double sx = iw * ax / pixels->w, sy = ih * ay / pixels->h;
        // The anchor's distance from the drawn picture's left and top edges.
        const double cx = (flipX ? iw - ox : ox) * ax, cy = (flipY ? ih - oy : oy) * ay;
        if (step == 0 && !flipY && std::fabs(sx - 1) < 1e-9 && std::fabs(sy - 1) < 1e-9) {
            angle = 0;
            // Upright and at its own size: straight from the picture, at whole pixels.
            const double left = std::round(x - cx), top = std::round(y - cy);
            const bool plain = blend.r == 255 && blend.g == 255 && blend.b == 255 && alphaByte(alpha) == 255;
            if (image.opaque && plain && !flipX) {
                SDL_RenderFlush(renderer);
                copyOnto(canvas, clip, pixels, static_cast<int>(left), static_cast<int>(top));
            } else {
                blendOntoCanvas(pixels, image.spans, left, top, pixels->w, pixels->h, blend, alphaByte(alpha), flipX);
            }
            return true;
        }
        const bool small = pixels->w * pixels->h <= smallPicturePixels;
        if (small && step == 0 && !flipY) {
            // Upright, a small picture is stretched straight from its own pixels (the bubbles): the three bubble
            // pictures serve every size from the caches. A copy of each size drawn blends faster on its own but
            // was no cheaper in the window, where the X server shares the processor's caches.
            blendOntoCanvas(pixels, image.spans, x - cx, y - cy, iw * ax, ih * ay, blend, alphaByte(alpha), flipX);
            return true;
        }
        const bool even = std::fabs(sx - sy) <= 0.01 * std::max(sx, sy);
        const bool ownSize = small && (step == 0 || even);
        // Kept size: the picture's own, or the drawn size in whole pixels.
        const long keptW = ownSize ? 0 : std::max(1L, std::lround(pixels->w * sx));
        const long keptH = ownSize ? 0 : std::max(1L, std::lround(pixels->h * sy));
        if (keptW > largestSide || keptH > largestSide || keptW * keptH > largestArea) return false;
        // The copy is of the picture unmirrored left to right, turned the other way where it is mirrored.
        const long keptStep = flipX ? (turnSteps - step) % turnSteps : step;
        const std::uint64_t key = std::uint64_t{image.id} << 42 | static_cast<std::uint64_t>(keptW) << 26 |
                                  static_cast<std::uint64_t>(keptH) << 10 | static_cast<std::uint64_t>(keptStep) << 2 |
                                  (flipY ? 2u : 0u);
        const double kx = ownSize ? 1 : static_cast<double>(keptW) / pixels->w;
        const double ky = ownSize ? 1 : static_cast<double>(keptH) / pixels->h;
        CanvasPicture* copy = turned.find(key);
        if (!copy) {
            CanvasPicture entry;
            entry.pixels = turnPicture(pixels, static_cast<double>(keptStep) * turnStep, false, flipY, kx, ky);
            if (entry.pixels) entry.spans = visibleSpans(entry.pixels.get());
            const std::size_t bytes = entry.pixels ? static_cast<std::size_t>(entry.pixels->h) * entry.pixels->pitch : 0;
            copy = &turned.insert(key, std::move(entry), bytes);
        }
        SDL_Surface* picture = copy->pixels.get();
        if (!picture) return true;

        // Where the picture's middle lands: its offset from the anchor, turned with the picture.
        const double q = static_cast<double>(step) * turnStep * std::numbers::pi / 180;
        const double c = std::cos(q), s = std::sin(q);
        const double dx = iw * ax / 2 - cx, dy = ih * ay / 2 - cy;
        const double mx = x + dx * c + dy * s, my = y - dx * s + dy * c;
        // What is left to stretch as it is copied (1 for a copy kept at the drawn size).
        const double rx = ownSize ? sx : 1, ry = ownSize ? sy : 1;
        const double w = picture->w * rx, h = picture->h * ry;
        double left = mx - w / 2, top = my - h / 2;
        if (rx == 1 && ry == 1) {
            left = std::round(left);
            top = std::round(top);
        }
        blendOntoCanvas(picture, copy->spans, left, top, w, h, blend, alphaByte(alpha), flipX);
        return true;
    }

    // ---- text ----

    Font& font(const FontRef& ref) {
        fontKey.assign(ref.file);
        fontKey += '\x1f';
        fontKey += std::to_string(ref.size);
        auto it = fonts.find(fontKey);
        if (it != fonts.end()) return it->second;
        std::string key = fontKey;
        Font entry;
        entry.key = key;
        if (ttfReady && ref.size > 0) entry.font.reset(TTF_OpenFont(ref.file.c_str(), ref.size));
        if (!entry.font)
            std::fprintf(stderr, "starreef: cannot open font %s at %d: %s\n", ref.file.c_str(), ref.size,
                         TTF_GetError());
        return fonts.emplace(std::move(key), std::move(entry)).first->second;
    }

    static double lineWidth(TTF_Font* f, const std::string& line) {
        int w = 0, h = 0;
        if (line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    const Layout& layout(Font& font, const std::string& text, double wrapWidth) {
        std::string key = font.key;
        key += '\x1f';
        // The width's own bytes: exact, and no number formatting for every line of text drawn.
        if (wrapWidth < 0) {
            key += '-';
        } else {
            char bytes[sizeof wrapWidth];
            std::memcpy(bytes, &wrapWidth, sizeof wrapWidth);
            key.append(bytes, sizeof bytes);
        }
        key += '\x1f';
        key += text;
        if (const Layout* found = layouts.find(key)) return *found;
        TTF_Font* f = font.font.get();
        Layout result;
        result.lines = text::layoutLines(text::sanitizeUtf8(text), wrapWidth,
                                         [f](const std::string& line) { return lineWidth(f, line); });
        for (const auto& line : result.lines) {
            result.widths.push_back(lineWidth(f, line));
            result.widest = std::max(result.widest, result.widths.back());
        }
        std::size_t bytes = key.size();
        for (const auto& line : result.lines) bytes += line.size() + sizeof(line) + sizeof(double);
        return layouts.insert(key, std::move(result), bytes);
    }

    static double lineHeight(TTF_Font* f, double lineSpacing) {
        return lineSpacing >= 0 ? lineSpacing : TTF_FontLineSkip(f);
    }

    const LineTexture* lineTexture(Font& font, const std::string& line) {
        std::string key = font.key + '\x1f' + line;
        if (const LineTexture* found = lineTextures.find(key)) return found;
        // Drawn in white; the colour comes from the texture's colour modulation, so one texture serves
        // every colour a label is shown in.
        SurfacePtr pixels(TTF_RenderUTF8_Blended(font.font.get(), line.c_str(), SDL_Color{255, 255, 255, 255}));
        LineTexture entry;
        if (pixels) {
            entry.texture = makeTexture(pixels.get());
            entry.width = pixels->w;
            entry.height = pixels->h;
        }
        const std::size_t bytes = static_cast<std::size_t>(entry.width) * entry.height * 4 + key.size();
        return &lineTextures.insert(key, std::move(entry), bytes);
    }

    // A colour's three bytes, at the end of a cache key.
    static void appendColour(std::string& key, Color colour) {
        key += static_cast<char>(colour.r);
        key += static_cast<char>(colour.g);
        key += static_cast<char>(colour.b);
    }

    // A line drawn in `colour` (its alpha unused), for a canvas.
    const CanvasPicture& linePicture(Font& font, const std::string& line, Color colour) {
        canvasKey.assign(font.key);
        canvasKey += '\x1f';
        appendColour(canvasKey, colour);
        canvasKey += line;
        if (const CanvasPicture* found = linePictures.find(canvasKey)) return *found;
        CanvasPicture entry;
        // TTF's own blending in the colour gives the pixels white text modulated by the colour would.
        SurfacePtr pixels(TTF_RenderUTF8_Blended(font.font.get(), line.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255}));
        if (pixels && pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
            pixels.reset(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (pixels) {
            entry.spans = visibleSpans(pixels.get());
            entry.pixels = std::move(pixels);
        }
        const std::size_t bytes =
            entry.pixels ? static_cast<std::size_t>(entry.pixels->h) * entry.pixels->pitch + canvasKey.size() : canvasKey.size();
        return linePictures.insert(canvasKey, std::move(entry), bytes);
    }

    // A w x h rectangle of canvas pixels with corners of radius r, in `colour` where a pixel's middle lies
    // inside it and see-through elsewhere, for a canvas.
    const CanvasPicture& roundRect(int w, int h, int r, Color colour) {
        canvasKey.clear();
        for (const int v : {w, h, r}) canvasKey.append(reinterpret_cast<const char*>(&v), sizeof v);
        appendColour(canvasKey, colour);
        if (const CanvasPicture* found = roundRects.find(canvasKey)) return *found;
        CanvasPicture entry;
        entry.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (entry.pixels) {
            const Uint32 inside = 0xFF000000u | Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
            for (int y = 0; y < h; ++y) {
                Uint32* row = pixelRow(entry.pixels.get(), y);
                // How far the row's middle lies within a corner's band, and how far in its curve reaches.
                const double py = y + 0.5, dy = py < r ? r - py : py > h - r ? py - (h - r) : 0;
                const double reach = dy > 0 ? r - std::sqrt(std::max(0.0, double(r) * r - dy * dy)) : 0;
                for (int x = 0; x < w; ++x) {
                    const double px = x + 0.5;
                    row[x] = px >= reach && px <= w - reach ? inside : 0;
                }
            }
            entry.spans = visibleSpans(entry.pixels.get());
        }
        const std::size_t bytes = entry.pixels ? static_cast<std::size_t>(h) * entry.pixels->pitch : canvasKey.size();
        return roundRects.insert(canvasKey, std::move(entry), bytes);
    }

    // Blends pixels straight onto the canvas, stretched to w x h canvas pixels from (left, top) (see blendOnto);
    // what SDL was asked to draw before lands first.
    void blendOntoCanvas(SDL_Surface* pixels, const std::vector<std::pair<int, int>>& spans, double left, double top,
                         double w, double h, Color tint, Uint8 alpha, bool mirrored = false) {
        SDL_RenderFlush(renderer);
        blendOnto(canvas, clip, pixels, spans, left, top, w, h, tint, alpha, mirrored);
    }
    // A picture made for the canvas, at its own size with its top left at canvas pixel (left, top).
    void blendOntoCanvas(const CanvasPicture& picture, double left, double top, Uint8 alpha) {
        blendOntoCanvas(picture.pixels.get(), picture.spans, left, top, picture.pixels->w, picture.pixels->h, Color{},
                        alpha);
    }

    void settle() {
        if (!clearPending) return;
        clearPending = false;
        SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, 255);
        if (surface) {
            SDL_RenderClear(renderer);
            return;
        }
        // The window: only the scene, between its bars.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        const SDL_Rect all{0, 0, width, height};
        SDL_RenderFillRect(renderer, &all);
    }

    // ---- rectangles ----

    void setDrawColor(Color c, double alpha) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, alphaByte(alpha));
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Renderer* renderer, int sceneWidth, int sceneHeight) {
    auto impl = std::make_unique<Impl>();
    impl->renderer = renderer;
    impl->width = sceneWidth;
    impl->height = sceneHeight;
    impl->prepare();
    // SDL's software renderer draws into the window's pixels, and so can the game's own blending.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        impl->window = SDL_RenderGetWindow(renderer);
    impl->followWindowSize();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int sceneWidth, int sceneHeight) {
    auto impl = std::make_unique<Impl>();
    impl->width = sceneWidth;
    impl->height = sceneHeight;
    impl->prepare();
    impl->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, sceneWidth, sceneHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface.get());
    if (!impl->renderer) {
        std::fprintf(stderr, "starreef: cannot create the software renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SoftwareRenderer> makeSoftwareRenderer(int sceneWidth, int sceneHeight) {
    return SdlRenderer::offscreen(sceneWidth, sceneHeight);
}

SDL_Renderer* SdlRenderer::sdlRenderer() const { return impl_->renderer; }

std::size_t SdlRenderer::picturesRasterised() const { return impl_->images.size(); }

std::size_t SdlRenderer::pictureBytes() const { return impl_->pictureBytes; }

namespace {

bool opaqueRun(const Uint32* row, int from, int to) {
    for (int x = from; x < to; ++x)
        if ((row[x] >> 24) != 0xFF) return false;
    return true;
}

// The opaque box grown from the longest opaque run of the middle row, up and down as far as the rows stay
// opaque across it, a pixel short on every side; in the picture's own units.
std::optional<Box> findOpaqueCore(SDL_Surface* pixels, double unitsPerPixel) {
    const int w = pixels->w, h = pixels->h;
    auto row = [pixels](int y) -> const Uint32* { return pixelRow(pixels, y); };
    const Uint32* middle = row(h / 2);
    int bestFrom = 0, bestTo = 0;
    for (int x = 0; x < w;) {
        if ((middle[x] >> 24) != 0xFF) {
            ++x;
            continue;
        }
        int end = x;
        while (end < w && (middle[end] >> 24) == 0xFF) ++end;
        if (end - x > bestTo - bestFrom) bestFrom = x, bestTo = end;
        x = end;
    }
    if (bestTo - bestFrom < 3) return std::nullopt;
    int top = h / 2, bottom = h / 2 + 1;
    while (top > 0 && opaqueRun(row(top - 1), bestFrom, bestTo)) --top;
    while (bottom < h && opaqueRun(row(bottom), bestFrom, bestTo)) ++bottom;
    if (bottom - top < 3) return std::nullopt;
    return Box{(bestFrom + 1) * unitsPerPixel, (top + 1) * unitsPerPixel, (bestTo - 1) * unitsPerPixel,
               (bottom - 1) * unitsPerPixel};
}

}  // namespace

std::optional<Box> SdlRenderer::opaqueCore(const ImageRef& ref) {
    Impl::writeImageKey(impl_->lookupKey, ref, 1);
    auto it = impl_->images.find(impl_->lookupKey);
    if (it == impl_->images.end() || !it->second.loaded) return std::nullopt;
    Image& image = it->second;
    if (!image.coreFound) {
        image.coreFound = true;
        if (image.opaque)
            image.core = Box{0, 0, static_cast<double>(image.width), static_cast<double>(image.height)};
        else if (image.pixels && image.pixels->w > 0)
            image.core = findOpaqueCore(image.pixels.get(), static_cast<double>(image.width) / image.pixels->w);
    }
    return image.core;
}

double SdlRenderer::pixelScale() const { return impl_->pixelScale; }

void SdlRenderer::setEnabled(bool enabled) { impl_->enabled = enabled; }

void SdlRenderer::beginFrame(Color clear) {
    if (!impl_->enabled) return;
    if (impl_->surface) {
        impl_->findCanvas();
        impl_->clearPending = true;
        impl_->clearColor = clear;
        return;
    }
    impl_->followWindowSize();
    // Black bars around the scene; the scene's own clearing waits for the first drawing, which may
    // cover it all anyway.
    SDL_Renderer* r = impl_->renderer;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (impl_->window) impl_->findCanvas();
    impl_->lastShape = impl_->shape();
    impl_->clearPending = true;
    impl_->clearColor = clear;
}

bool SdlRenderer::beginPartialFrame() {
    Impl& m = *impl_;
    if (!m.enabled || m.surface || !m.window) return false;
    m.followWindowSize();
    m.findCanvas();
    if (!m.canvas || !(m.shape() == m.lastShape)) return false;
    m.partsDrawn.clear();
    return true;
}

Box SdlRenderer::beginPart(const Box& sceneArea, Color clear) {
    Impl& m = *impl_;
    m.settle();
    // Whole scene units, a little more for the pixels that smoothing reaches, and past the scene's edges
    // where the box reaches them: SDL keeps its clip within the scene's pixels itself, and would cut a
    // pixel short of the edge if asked for exactly the scene.
    const double margin = std::ceil(2 / m.canvasScale);
    const auto within = [margin](double v, double size) { return static_cast<int>(std::clamp(v, -margin, size + margin)); };
    const int x0 = within(std::floor(sceneArea.left - margin), m.width);
    const int y0 = within(std::floor(sceneArea.top - margin), m.height);
    const int x1 = within(std::ceil(sceneArea.right + margin), m.width);
    const int y1 = within(std::ceil(sceneArea.bottom + margin), m.height);
    if (x1 <= x0 || y1 <= y0) return {};
    const SDL_Rect logical{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m.renderer, &logical);
    // Drawing once under the clip (a speck, blackened below anyway) puts SDL's own clip, in window pixels,
    // on the canvas: every pixel SDL may draw on in this part.
    const SDL_Rect speck{std::clamp(x0, 0, m.width - 1), std::clamp(y0, 0, m.height - 1), 1, 1};
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(m.renderer, &speck);
    SDL_RenderFlush(m.renderer);
    const SDL_Rect pixels = m.canvas->clip_rect;
    if (pixels.w <= 0 || pixels.h <= 0) return {};
    // As a whole frame begins: black bars, then the scene's clearing when the first drawing needs it (the
    // clearing, or a picture that covers the scene, leaves nothing of the black to see within the scene); the
    // game's own blending keeps to the scene's pixels as in a whole frame.
    if (!SDL_IntersectRect(&pixels, &m.letterbox, &m.clip)) m.clip = SDL_Rect{0, 0, 0, 0};
    const bool withinScene = m.clip.x == pixels.x && m.clip.y == pixels.y && m.clip.w == pixels.w && m.clip.h == pixels.h;
    if (!withinScene) SDL_FillRect(m.canvas, &pixels, SDL_MapRGB(m.canvas->format, 0, 0, 0));
    m.partsDrawn.push_back(pixels);
    m.clearPending = true;
    m.clearColor = clear;
    const double k = m.canvasScale;
    return {(pixels.x - m.originX) / k, (pixels.y - m.originY) / k, (pixels.x + pixels.w - m.originX) / k,
            (pixels.y + pixels.h - m.originY) / k};
}

const std::vector<SDL_Rect>& SdlRenderer::endPartialFrame() {
    Impl& m = *impl_;
    m.settle();
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_RenderFlush(m.renderer);
    m.clip = m.letterbox;
    m.lastShape = m.shape();
    return m.partsDrawn;
}

bool SdlRenderer::keepUnderlay() {
    Impl& m = *impl_;
    dropUnderlay();
    if (!m.enabled || m.surface || !m.window || !m.canvas) return false;
    m.settle();
    SDL_RenderFlush(m.renderer);
    SDL_Surface* canvas = m.canvas;
    m.underlay.reset(SDL_CreateRGBSurfaceWithFormat(0, canvas->w, canvas->h, 32, canvas->format->format));
    if (!m.underlay) return false;
    copyOnto(m.underlay.get(), SDL_Rect{0, 0, canvas->w, canvas->h}, canvas, 0, 0);
    m.underlayShape = m.shape();
    return true;
}

bool SdlRenderer::underlayFits() const {
    const Impl& m = *impl_;
    return m.underlay && m.shape() == m.underlayShape;
}

bool SdlRenderer::drawUnderlay() {
    Impl& m = *impl_;
    if (!underlayFits()) return false;
    SDL_RenderFlush(m.renderer);
    copyOnto(m.canvas, m.clip, m.underlay.get(), 0, 0);
    m.clearPending = false;  // the underlay holds the clearing
    return true;
}

void SdlRenderer::dropUnderlay() { impl_->dropUnderlay(); }

std::uint64_t SdlRenderer::keepImage(const ImageRef& ref, double xscale, double yscale) {
    if (!impl_->enabled) return 0;
    const double shownW = std::fabs(std::max(ref.width, 1) * xscale) * impl_->pixelScale;
    const double shownH = std::fabs(std::max(ref.height, 1) * yscale) * impl_->pixelScale;
    if (!(shownW <= largestSide && shownH <= largestSide)) return 0;
    Image& image = impl_->imageAt(ref, xscale, yscale);
    image.lastDrawn = impl_->frameNumber;
    return image.made;
}

bool SdlRenderer::resizedPictureThisFrame() const { return impl_->madeThisFrame; }

std::uint64_t SdlRenderer::picturesChanged() const { return impl_->picturesChanged; }

void SdlRenderer::makePicturesOffTheFrame() {
#ifndef __EMSCRIPTEN__  // the browser build has no threads
    if (!impl_->maker && !impl_->surface) impl_->maker = std::make_unique<PictureMaker>();
#endif
}

std::vector<std::string> SdlRenderer::takeMadePictures() { return impl_->takeMadePictures(); }

std::size_t SdlRenderer::picturesBeingMade() const { return impl_->maker ? impl_->maker->waiting() : 0; }

void SdlRenderer::countFrame() { impl_->nextFrame(); }

bool SdlRenderer::drawsInSoftware() const { return impl_->window && !impl_->surface; }

void SdlRenderer::endFrame() {
    if (!impl_->enabled) return;
    impl_->settle();
    if (impl_->surface) SDL_RenderFlush(impl_->renderer);
}

void SdlRenderer::dropTextures() { impl_->dropAll(); }

void SdlRenderer::drawImage(const ImageRef& ref, double x, double y, double ox, double oy, double xscale,
                            double yscale, double angle, Color blend, double alpha) {
    if (!impl_->enabled || alpha <= 0) return;
    // Drawn larger than any window shows (a scale from a damaged file), a picture would take its size in
    // memory on the way: such a drawing is left out.
    const double shownW = std::fabs(std::max(ref.width, 1) * xscale) * impl_->pixelScale;
    const double shownH = std::fabs(std::max(ref.height, 1) * yscale) * impl_->pixelScale;
    if (!(shownW <= largestSide && shownH <= largestSide)) return;
    Image& image = impl_->imageAt(ref, xscale, yscale);
    if (&image == &impl_->notYetMade) return;  // drawn once it is made
    image.lastDrawn = impl_->frameNumber;
    // An opaque picture covering the whole scene leaves nothing of the clearing to see.
    if (impl_->clearPending && image.loaded && image.opaque && alpha >= 1 && angle == 0 && xscale == 1 && yscale == 1 &&
        std::round(x - ox) <= 0 && std::round(y - oy) <= 0 && std::round(x - ox) + image.width >= impl_->width &&
        std::round(y - oy) + image.height >= impl_->height)
        impl_->clearPending = false;
    impl_->settle();
    if (!image.loaded) {
        SDL_Texture* texture = impl_->placeholderTexture();
        if (!texture) return;
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, alphaByte(alpha));
        impl_->drawTexture(texture, std::max(ref.width, 1), std::max(ref.height, 1), x, y, ox, oy, xscale, yscale,
                           angle);
        return;
    }
    if (impl_->canvas && impl_->drawTurned(image, x, y, ox, oy, xscale, yscale, angle, blend, alpha)) return;
    SDL_Texture* texture = impl_->textureOf(image);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, blend.r, blend.g, blend.b);
    SDL_SetTextureAlphaMod(texture, alphaByte(alpha));
    // An opaque picture drawn whole and upright needs no blending: far cheaper in software, same pixels.
    bool copy = image.opaque && alpha >= 1 && angle == 0;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    impl_->drawTexture(texture, image.width, image.height, x, y, ox, oy, xscale, yscale, angle);
}

void SdlRenderer::drawText(const FontRef& fontRef, const std::string& text, double x, double y,
                           const TextStyle& style) {
    if (!impl_->enabled || text.empty() || style.alpha <= 0) return;
    Font& font = impl_->font(fontRef);
    if (!font.font) return;
    impl_->settle();
    const Layout& layout = impl_->layout(font, text, style.wrapWidth);
    const double step = Impl::lineHeight(font.font.get(), style.lineSpacing);
    const double height = step * static_cast<double>(layout.lines.size());
    double top = 0;
    if (style.valign == VAlign::middle) top = -height / 2;
    if (style.valign == VAlign::bottom) top = -height;
    // Lines are laid out in scene units and drawn from the font at the size shown (the same font on the
    // software canvas). Line textures live in a cache of their own, so `layout` stays valid while they
    // are made.
    const double shown = impl_->pixelScale;
    Font& drawn = shown == 1 ? font : impl_->font({fontRef.file, impl_->shownPixels(fontRef.size)});
    if (!drawn.font) return;
    const std::vector<std::string>& lines = layout.lines;
    const std::vector<double>& widths = layout.widths;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        double left = 0;
        if (style.halign == HAlign::center) left = -widths[i] / 2;
        if (style.halign == HAlign::right) left = -widths[i];
        const double lineTop = top + step * static_cast<double>(i);
        if (impl_->canvas && cutLikeAPicture(style)) {
            // Upright at its own size: straight onto the canvas, at whole pixels as a texture would land.
            const CanvasPicture& picture = impl_->linePicture(drawn, lines[i], style.color);
            if (!picture.pixels) continue;
            const double k = impl_->canvasScale;
            const double px = impl_->originX + std::round((x + left) * shown) / shown * k;
            const double py = impl_->originY + std::round((y + lineTop) * shown) / shown * k;
            impl_->blendOntoCanvas(picture, std::round(px), std::round(py), alphaByte(style.alpha));
            continue;
        }
        const LineTexture* line = impl_->lineTexture(drawn, lines[i]);
        if (!line->texture) continue;
        SDL_Texture* texture = line->texture.get();
        SDL_SetTextureColorMod(texture, style.color.r, style.color.g, style.color.b);
        SDL_SetTextureAlphaMod(texture, alphaByte(style.alpha));
        // The block's anchor (x, y) is the point (-left, -lineTop) of this line's texture.
        impl_->drawTexture(texture, line->width / shown, line->height / shown, x, y, -left, -lineTop, style.xscale,
                           style.yscale, style.angle);
    }
}

TextSize SdlRenderer::measureText(const FontRef& fontRef, const std::string& text, double wrapWidth,
                                  double lineSpacing) {
    if (text.empty()) return {};
    Font& font = impl_->font(fontRef);
    if (!font.font) return {};
    const Layout& layout = impl_->layout(font, text, wrapWidth);
    return {layout.widest,
            Impl::lineHeight(font.font.get(), lineSpacing) * static_cast<double>(layout.lines.size())};
}

void SdlRenderer::fillRect(double x1, double y1, double x2, double y2, Color color, double alpha) {
    if (!impl_->enabled || alpha <= 0) return;
    const SDL_FRect rect{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                         static_cast<float>(std::fabs(x2 - x1)), static_cast<float>(std::fabs(y2 - y1))};
    impl_->settle();
    impl_->setDrawColor(color, alpha);
    SDL_RenderFillRectF(impl_->renderer, &rect);
}

void SdlRenderer::fillRoundRect(double x1, double y1, double x2, double y2, double radius, Color color,
                                double alpha) {
    if (!impl_->enabled || alpha <= 0) return;
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    const double r = std::clamp(radius, 0.0, std::min(right - left, bottom - top) / 2);
    if (r < 0.5) {
        fillRect(left, top, right, bottom, color, alpha);
        return;
    }
    impl_->settle();
    if (Impl& m = *impl_; m.canvas) {
        // Straight onto the canvas, at whole pixels, from a picture of it made once.
        const double k = m.canvasScale;
        const double l = std::round(m.originX + left * k), t = std::round(m.originY + top * k);
        const int w = static_cast<int>(std::round(m.originX + right * k) - l);
        const int h = static_cast<int>(std::round(m.originY + bottom * k) - t);
        if (w <= 0 || h <= 0 || w > largestSide || h > largestSide) return;
        const int corner = std::clamp(static_cast<int>(std::lround(r * k)), 0, std::min(w, h) / 2);
        const CanvasPicture& picture = m.roundRect(w, h, corner, color);
        if (!picture.pixels) return;
        m.blendOntoCanvas(picture, l, t, alphaByte(alpha));
        return;
    }
    // A fan of triangles from the middle to the outline: four quarter circles joined by straight edges.
    const int steps = std::clamp(static_cast<int>(r / 3), 3, 24);
    const SDL_Color c{color.r, color.g, color.b, alphaByte(alpha)};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(4 * (steps + 1) + 1);
    vertices.push_back({{static_cast<float>((left + right) / 2), static_cast<float>((top + bottom) / 2)}, c, {0, 0}});
    const double centres[4][2] = {{right - r, top + r}, {right - r, bottom - r}, {left + r, bottom - r}, {left + r, top + r}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= steps; ++s) {
            const double a = (corner - 1 + static_cast<double>(s) / steps) * std::numbers::pi / 2;
            vertices.push_back({{static_cast<float>(centres[corner][0] + r * std::cos(a)),
                                 static_cast<float>(centres[corner][1] + r * std::sin(a))},
                                c,
                                {0, 0}});
        }
    }
    std::vector<int> indices;
    const int ring = static_cast<int>(vertices.size()) - 1;
    indices.reserve(3 * ring);
    for (int i = 0; i < ring; ++i) {
        indices.push_back(0);
        indices.push_back(1 + i);
        indices.push_back(1 + (i + 1) % ring);
    }
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(impl_->renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

bool SdlRenderer::savePng(const std::string& path) {
    SDL_Renderer* r = impl_->renderer;
    if (!impl_->surface) {
        std::fprintf(stderr, "starreef: a window's frame is kept by the window, not read back\n");
        return false;
    }
    impl_->settle();
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, impl_->width, impl_->height, 24, SDL_PIXELFORMAT_RGB24));
    if (!out) return false;
    const SDL_Rect all{0, 0, impl_->width, impl_->height};
    const bool read = SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_RGB24, out->pixels, out->pitch) == 0;
    if (!read) {
        std::fprintf(stderr, "starreef: cannot read the frame: %s\n", SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(out.get(), path.c_str()) != 0) {
        std::fprintf(stderr, "starreef: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform

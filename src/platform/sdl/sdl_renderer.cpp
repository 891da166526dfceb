#include "platform/sdl/sdl_renderer.h"

#include "platform/sdl/text_layout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <list>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// A map that keeps at most `capacity` entries and drops the one used longest ago.
template <class Value>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity) {}

    Value* find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }
    Value& insert(const std::string& key, Value value) {
        while (order_.size() >= capacity_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        order_.emplace_front(key, std::move(value));
        index_[key] = order_.begin();
        return order_.front().second;
    }
    void clear() {
        index_.clear();
        order_.clear();
    }
    std::size_t size() const { return order_.size(); }

private:
    std::size_t capacity_;
    std::list<std::pair<std::string, Value>> order_;
    std::unordered_map<std::string, typename std::list<std::pair<std::string, Value>>::iterator> index_;
};

struct Image {
    TexturePtr texture;  // null when the file could not be loaded: the placeholder is drawn instead
    int width = 0, height = 0;
    bool opaque = false;  // no transparent pixel anywhere (a backdrop)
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

constexpr std::size_t lineTextureCapacity = 512;
constexpr std::size_t layoutCapacity = 1024;

bool endsWithIgnoringCase(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

Uint8 alphaByte(double alpha) {
    return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SurfacePtr surface;   // the software canvas
    TexturePtr scene;     // the window's scene texture
    int width = 0, height = 0;
    bool enabled = true;
    bool ttfReady = false;

    std::unordered_map<std::string, Image> images;
    TexturePtr placeholder;
    std::unordered_map<std::string, Font> fonts;
    LruCache<LineTexture> lineTextures{lineTextureCapacity};
    LruCache<Layout> layouts{layoutCapacity};

    ~Impl() {
        // Textures belong to the renderer: they go before it does.
        lineTextures.clear();
        images.clear();
        placeholder.reset();
        scene.reset();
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

    static bool fullyOpaque(SDL_Surface* surface) {
        if (!surface->format->Amask) return true;
        if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
        bool opaque = true;
        const Uint32 mask = surface->format->Amask;
        for (int row = 0; row < surface->h && opaque; ++row) {
            const Uint32* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
            for (int col = 0; col < surface->w; ++col)
                if ((p[col] & mask) != mask) {
                    opaque = false;
                    break;
                }
        }
        SDL_UnlockSurface(surface);
        return opaque;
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

    Image& image(const ImageRef& ref) {
        std::string key = ref.file;
        key += '\x1f' + std::to_string(ref.width) + 'x' + std::to_string(ref.height);
        auto it = images.find(key);
        if (it != images.end()) return it->second;

        Image entry;
        entry.width = ref.width;
        entry.height = ref.height;
        SurfacePtr pixels;
        if (endsWithIgnoringCase(ref.file, ".svg")) {
            if (SDL_RWops* rw = SDL_RWFromFile(ref.file.c_str(), "rb")) {
                pixels.reset(IMG_LoadSizedSVG_RW(rw, std::max(ref.width, 0), std::max(ref.height, 0)));
                SDL_RWclose(rw);
            }
        } else {
            pixels.reset(IMG_Load(ref.file.c_str()));
        }
        if (pixels) entry.texture = makeTexture(pixels.get());
        entry.opaque = entry.texture && fullyOpaque(pixels.get());
        if (entry.texture) {
            if (entry.width <= 0 || entry.height <= 0) {
                entry.width = pixels->w;
                entry.height = pixels->h;
            }
        } else {
            std::fprintf(stderr, "starreef: cannot load image %s: %s\n", ref.file.c_str(), IMG_GetError());
        }
        return images.emplace(std::move(key), std::move(entry)).first->second;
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
            left = std::round(left);
            top = std::round(top);
        }
        const SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(w * ax),
                            static_cast<float>(h * ay)};
        const SDL_FPoint centre{static_cast<float>(x - left), static_cast<float>(y - top)};
        const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -angle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }

    // ---- text ----

    Font& font(const FontRef& ref) {
        std::string key = ref.file + '\x1f' + std::to_string(ref.size);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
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
        key += wrapWidth < 0 ? std::string("-") : std::to_string(wrapWidth);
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
        return layouts.insert(key, std::move(result));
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
        return &lineTextures.insert(key, std::move(entry));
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
    impl->scene.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        sceneWidth, sceneHeight));
    if (!impl->scene) {
        std::fprintf(stderr, "starreef: no scene texture (%s); drawing straight to the window\n",
                     SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(impl->scene.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(impl->scene.get(), SDL_ScaleModeLinear);
    }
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

void SdlRenderer::setEnabled(bool enabled) { impl_->enabled = enabled; }

void SdlRenderer::beginFrame(Color clear) {
    if (!impl_->enabled) return;
    if (impl_->scene) SDL_SetRenderTarget(impl_->renderer, impl_->scene.get());
    SDL_SetRenderDrawColor(impl_->renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(impl_->renderer);
}

void SdlRenderer::endFrame() {
    if (!impl_->enabled) return;
    if (impl_->surface) SDL_RenderFlush(impl_->renderer);
}

void SdlRenderer::showScene() {
    SDL_Renderer* r = impl_->renderer;
    SDL_SetRenderTarget(r, nullptr);
    if (!impl_->scene) return;  // the scene was drawn on the window itself
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, impl_->scene.get(), nullptr, nullptr);
}

void SdlRenderer::dropTextures() {
    impl_->lineTextures.clear();
    impl_->images.clear();
    impl_->placeholder.reset();
    if (impl_->scene) {
        impl_->scene.reset(SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             impl_->width, impl_->height));
        if (impl_->scene) SDL_SetTextureBlendMode(impl_->scene.get(), SDL_BLENDMODE_NONE);
    }
}

void SdlRenderer::drawImage(const ImageRef& ref, double x, double y, double ox, double oy, double xscale,
                            double yscale, double angle, Color blend, double alpha) {
    if (!impl_->enabled || alpha <= 0) return;
    Image& image = impl_->image(ref);
    SDL_Texture* texture = image.texture.get();
    if (!texture) {
        texture = impl_->placeholderTexture();
        if (!texture) return;
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, alphaByte(alpha));
        impl_->drawTexture(texture, std::max(ref.width, 1), std::max(ref.height, 1), x, y, ox, oy, xscale, yscale,
                           angle);
        return;
    }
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
    const Layout& layout = impl_->layout(font, text, style.wrapWidth);
    const double step = Impl::lineHeight(font.font.get(), style.lineSpacing);
    const double height = step * static_cast<double>(layout.lines.size());
    double top = 0;
    if (style.valign == VAlign::middle) top = -height / 2;
    if (style.valign == VAlign::bottom) top = -height;
    // Line textures live in a cache of their own, so `layout` stays valid while they are made.
    const std::vector<std::string>& lines = layout.lines;
    const std::vector<double>& widths = layout.widths;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        double left = 0;
        if (style.halign == HAlign::center) left = -widths[i] / 2;
        if (style.halign == HAlign::right) left = -widths[i];
        const LineTexture* line = impl_->lineTexture(font, lines[i]);
        if (!line->texture) continue;
        SDL_Texture* texture = line->texture.get();
        SDL_SetTextureColorMod(texture, style.color.r, style.color.g, style.color.b);
        SDL_SetTextureAlphaMod(texture, alphaByte(style.alpha));
        // The block's anchor (x, y) is the point (-left, -lineTop) of this line's texture.
        impl_->drawTexture(texture, line->width, line->height, x, y, -left, -(top + step * static_cast<double>(i)),
                           style.xscale, style.yscale, style.angle);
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
    if (!impl_->scene && !impl_->surface) {
        std::fprintf(stderr, "starreef: this window cannot be read back as a picture\n");
        return false;
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, impl_->width, impl_->height, 24, SDL_PIXELFORMAT_RGB24));
    if (!out) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (impl_->scene) SDL_SetRenderTarget(r, impl_->scene.get());
    const SDL_Rect all{0, 0, impl_->width, impl_->height};
    const bool read = SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_RGB24, out->pixels, out->pitch) == 0;
    if (impl_->scene) SDL_SetRenderTarget(r, previous);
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

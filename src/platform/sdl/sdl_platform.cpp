#include "platform/sdl/sdl_platform.h"

#include "platform/file_storage.h"
#include "platform/sdl/curl_http.h"
#include "platform/sdl/frame_record.h"
#include "platform/sdl/graphics_probe.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_text_input.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/text_layout.h"
#include "platform/seeded_random.h"
#include "platform/system_clock.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

namespace platform {

namespace {

// SDL itself: started first, stopped last.
struct SdlSession {
    explicit SdlSession(bool isStarted) : started(isStarted) {}
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() {
        if (started) SDL_Quit();
    }
    bool started;
};

struct WindowHandle {
    explicit WindowHandle(SDL_Window* w) : window(w) {}
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;
    ~WindowHandle() {
        if (window) SDL_DestroyWindow(window);
    }
    SDL_Window* window;
};

class SdlMessageBox : public MessageBox {
public:
    SdlMessageBox(SDL_Window* window, std::string title) : window_(window), title_(std::move(title)) {}
    void show(const std::string& text) override {
        const std::string clean = text::sanitizeUtf8(text);
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title_.c_str(), clean.c_str(), window_) != 0)
            std::fprintf(stderr, "starreef: %s\n", clean.c_str());
    }

private:
    SDL_Window* window_;
    std::string title_;
};

class SdlBrowser : public Browser {
public:
    bool open(const std::string& url) override {
        if (!isWebAddress(url)) return false;
        if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }))
            return false;
        return SDL_OpenURL(url.c_str()) == 0;
    }
};

class SdlWindow : public Window {
public:
    SdlWindow(SDL_Window* window, SdlRenderer& renderer, FrameRecord& record, SdlDevice& device, Storage& storage,
              OverlayTextInput& textInput, FontRef uiFont, int sceneWidth, int sceneHeight)
        : window_(window), renderer_(renderer), record_(record), device_(device), storage_(storage),
          textInput_(textInput),
          uiFont_(std::move(uiFont)), sceneWidth_(sceneWidth), sceneHeight_(sceneHeight) {
        choosePacing();
    }

    bool pumpEvents(std::vector<PointerEvent>& events) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, events);
        return !closed_;
    }

    // Draws the frame only where someone can see it and something changed since the frame shown, and
    // then, where it can, only the parts that changed.
    void present() override {
        const bool hidden = SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
        bool shown = false;
        if (hidden) {
            stale_ = true;  // what the window holds may be gone when it comes back
        } else if (stale_ || textInput_.active() || record_.changed()) {
            renderer_.countFrame();
            if (stale_ || textInput_.active() || !drawChangedParts()) {
                record_.playOnto(renderer_);
                if (textInput_.active()) textInput_.draw(renderer_, uiFont_, sceneWidth_, sceneHeight_, frame_);
                SDL_RenderPresent(renderer_.sdlRenderer());
            }
            // The box, once closed, must go from the window even if the frame under it stays the same.
            stale_ = textInput_.active();
            shown = true;
            ++framesShown_;
        }
        ++frame_;
        pace(shown);
    }

    long framesShown() const { return framesShown_; }
    long partialFrames() const { return partialFrames_; }

private:
    // Over the frame the window shows, draws again only the boxes where this frame differs from it, each
    // cleared and drawn with everything that touches it in depth order, and shows only those. False, with
    // nothing drawn, where the whole frame is to be drawn: nothing to compare with, a change over much of
    // the scene, or a window SDL draws itself.
    bool drawChangedParts() {
        if (!renderer_.drawsInSoftware()) return false;
        auto changed = record_.changedAreas();
        // A scene where that much changes is drawn whole at once, without weighing its parts.
        if (!changed || changed->size() > mostChanges) return false;
        std::vector<Box> parts = gatherBoxes(std::move(*changed), mostParts);
        // Text is drawn whole in any part it touches (a part's pixels reach a little past its box).
        const double reach = 4 / renderer_.pixelScale();
        for (std::size_t before = 0; before != parts.size();) {
            before = parts.size();
            for (Box& part : parts) part = record_.grownOverText(part, reach);
            parts = gatherBoxes(std::move(parts), mostParts);
        }
        const Box scene{0, 0, static_cast<double>(sceneWidth_), static_cast<double>(sceneHeight_)};
        double area = 0;
        for (const Box& part : parts) {
            const Box inside{std::max(part.left, scene.left), std::max(part.top, scene.top),
                             std::min(part.right, scene.right), std::min(part.bottom, scene.bottom)};
            area += inside.area();
        }
        if (area > largestPartialShare * scene.area() || !renderer_.beginPartialFrame()) return false;
        for (const Box& part : parts) {
            const Box covered = renderer_.beginPart(part, record_.clearColor());
            if (!covered.empty()) record_.playWithin(renderer_, covered.grownBy(1));
        }
        record_.forEachImageOutside(parts, [this](const ImageRef& image, double xscale, double yscale) {
            renderer_.keepImage(image, xscale, yscale);
        });
        const std::vector<SDL_Rect>& drawn = renderer_.endPartialFrame();
        if (renderer_.resizedPictureThisFrame()) {
            // A picture made at a new size shows at it everywhere at once, not only in the parts drawn.
            record_.playOnto(renderer_);
            SDL_RenderPresent(renderer_.sdlRenderer());
            return true;
        }
        if (!drawn.empty()) SDL_UpdateWindowSurfaceRects(window_, drawn.data(), static_cast<int>(drawn.size()));
        ++partialFrames_;
        return true;
    }

    static constexpr std::size_t mostParts = 24;
    static constexpr std::size_t mostChanges = 160;
    static constexpr double largestPartialShare = 0.8;

    void handle(const SDL_Event& e, std::vector<PointerEvent>& events) {
        // While the text box is open it has the keyboard and the pointer is not the game's.
        const bool pointerBlocked = textInput_.active();
        switch (e.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: paused(); break;
            case SDL_APP_DIDENTERFOREGROUND: device_.resumed(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: paused(); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        device_.resumed();
                        stale_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: stale_ = true; break;
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED: choosePacing(); break;
                    default: break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET: stale_ = true; break;
            case SDL_RENDER_DEVICE_RESET:
                renderer_.dropTextures();
                stale_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // The renderer's logical size has already turned the position into scene coordinates.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (pointerBlocked) {
                    textInput_.handleEvent(e);  // its OK and cancel buttons
                    break;
                }
                events.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::press : PointerEvent::Type::release,
                                  static_cast<double>(e.button.x), static_cast<double>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || pointerBlocked) break;
                events.push_back({PointerEvent::Type::move, static_cast<double>(e.motion.x),
                                  static_cast<double>(e.motion.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: finger(e.tfinger, e.type, pointerBlocked, events); break;
            default: textInput_.handleEvent(e); break;
        }
    }

    // The application may not come back: everything saved so far goes to the disk first.
    void paused() {
        device_.paused();
        storage_.flush();
    }

    // One finger at a time is the pointer; the others are ignored until it is lifted.
    void finger(const SDL_TouchFingerEvent& f, Uint32 type, bool blocked, std::vector<PointerEvent>& events) {
        if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse, which is handled already
        if (type == SDL_FINGERDOWN) {
            if (finger_) return;
            finger_ = f.fingerId;
        } else if (!finger_ || *finger_ != f.fingerId) {
            return;
        }
        if (type == SDL_FINGERUP) finger_.reset();
        // With a logical size set, SDL has already taken the finger through the letterbox: 0..1 spans
        // the scene (a touch on a bar is moved to the scene's edge).
        const double x = f.x * sceneWidth_, y = f.y * sceneHeight_;
        if (blocked) {
            if (type == SDL_FINGERUP) textInput_.releaseAt(x, y);
            return;
        }
        const auto kind = type == SDL_FINGERDOWN ? PointerEvent::Type::press
                          : type == SDL_FINGERUP ? PointerEvent::Type::release
                                                 : PointerEvent::Type::move;
        events.push_back({kind, x, y});
    }

    // Vsync alone keeps 60 frames a second only on a 60 Hz display.
    void choosePacing() {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_.sdlRenderer(), &info);
        const bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        const int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
        timedPacing_ = !vsync || refresh < 59 || refresh > 61;
    }

    // Waits for the next frame's turn. After a frame shown with vsync that is done already; otherwise the
    // time is slept away.
    void pace(bool shown) {
        if (shown && !timedPacing_) {
            deadline_ = 0;
            return;
        }
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const Uint64 period = frequency / 60;
        Uint64 now = SDL_GetPerformanceCounter();
        if (deadline_ == 0) deadline_ = now;
        deadline_ += period;  // when this frame's turn ends
        if (now >= deadline_) {
            if (now - deadline_ > period) deadline_ = now;  // after a stall, carry on instead of rushing
            return;
        }
        // One fine-grained sleep to the deadline: the system wakes the game within a fraction of a
        // millisecond, and the next deadline follows from this one, not from when the sleep ended, so the
        // frames keep their rate. Spinning for the last bit would cost far more than it gains.
        const auto left = std::chrono::nanoseconds(
            static_cast<long long>(static_cast<double>(deadline_ - now) * 1e9 / static_cast<double>(frequency)));
        std::this_thread::sleep_for(left);
    }

    SDL_Window* window_;
    SdlRenderer& renderer_;
    FrameRecord& record_;
    SdlDevice& device_;
    Storage& storage_;
    OverlayTextInput& textInput_;
    FontRef uiFont_;
    int sceneWidth_, sceneHeight_;
    bool closed_ = false;
    bool stale_ = true;  // the window must be drawn again whatever the frame holds
    bool timedPacing_ = true;
    Uint64 deadline_ = 0;
    long frame_ = 0;
    long framesShown_ = 0;
    long partialFrames_ = 0;
    std::optional<SDL_FingerID> finger_;
};

class DesktopPlatform : public SdlPlatform {
public:
    // Takes over SDL (stopped when the platform goes), the window and its renderer.
    DesktopPlatform(const SdlOptions& options, SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
        : session_{true},
          windowHandle_{window},
          renderer_(std::move(renderer)),
          record_(*renderer_, options.sceneWidth, options.sceneHeight),
          storage_(options.storageDir, true),
          messageBox_(window, options.title),
          notifications_(storage_),
          analytics_(storage_.folder()),
          device_(options.osKind, options.osVersion),
          window_(window, *renderer_, record_, device_, storage_, textInput_, FontRef{options.uiFont, options.uiFontSize},
                  options.sceneWidth, options.sceneHeight),
          services_{clock_,     random_,        storage_,   http_,   textInput_, messageBox_,
                    browser_,   notifications_, analytics_, device_, audio_,     record_} {
        record_.setOpaqueCores([this](const ImageRef& image) { return renderer_->opaqueCore(image); });
    }

    Services& services() override { return services_; }
    Window& window() override { return window_; }
    SDL_Window* sdlWindow() const { return windowHandle_.window; }
    SdlRenderer& sdlRenderer() { return *renderer_; }
    long framesShown() const { return window_.framesShown(); }
    long partialFrames() const { return window_.partialFrames(); }
    void drawWholeFrame() { record_.playOnto(*renderer_); }

private:
    SdlSession session_;
    WindowHandle windowHandle_;
    std::unique_ptr<SdlRenderer> renderer_;
    FrameRecord record_;  // what the game draws; the window draws it with renderer_
    MixerAudio audio_;
    FileStorage storage_;
    SystemClock clock_;
    SeededRandom random_;
    CurlHttp http_;
    OverlayTextInput textInput_;
    SdlMessageBox messageBox_;
    SdlBrowser browser_;
    FileNotifications notifications_;
    LogAnalytics analytics_;
    SdlDevice device_;
    SdlWindow window_;
    Services services_;
};

// 1024 x 768 when that fits on the desktop, else the scene's shape in 60 % of it.
void startSize(int sceneWidth, int sceneHeight, int& w, int& h) {
    w = 1024;
    h = 768;
    SDL_Rect desk{};
    if (SDL_GetDisplayUsableBounds(0, &desk) != 0 || desk.w <= 0 || desk.h <= 0) return;
    if (w <= desk.w && h <= desk.h) return;
    const double scale = std::min(desk.w * 0.6 / sceneWidth, desk.h * 0.6 / sceneHeight);
    w = std::max(1, static_cast<int>(sceneWidth * scale));
    h = std::max(1, static_cast<int>(sceneHeight * scale));
}

}  // namespace

SDL_Window* sdlWindowOf(SdlPlatform& platform) {
    return static_cast<DesktopPlatform&>(platform).sdlWindow();
}

SdlRenderer& sdlRendererOf(SdlPlatform& platform) { return static_cast<DesktopPlatform&>(platform).sdlRenderer(); }

long framesShownBy(SdlPlatform& platform) { return static_cast<DesktopPlatform&>(platform).framesShown(); }

long partialFramesBy(SdlPlatform& platform) { return static_cast<DesktopPlatform&>(platform).partialFrames(); }

void drawWholeFrame(SdlPlatform& platform) { static_cast<DesktopPlatform&>(platform).drawWholeFrame(); }

std::unique_ptr<SdlPlatform> makeSdlPlatform(const SdlOptions& options) {
    // A mouse is a mouse: no made-up touches from it (touches do make mouse events, which are skipped).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Where OpenGL itself draws on the CPU (no GPU, as under Xvfb), the game draws in software: the same
    // pixels for less time and a fraction of the memory. SDL_RENDER_DRIVER, when set, decides instead.
    const char* askedDriver = SDL_getenv("SDL_RENDER_DRIVER");
    bool software = askedDriver && std::strcmp(askedDriver, "software") == 0;
    // Asked now, answered once the window is open: the two take about as long.
    std::optional<OpenGlQuestion> gl;
    if (!askedDriver) gl.emplace();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "starreef: no display: %s\n", SDL_GetError());
        return nullptr;
    }
    SdlSession session(true);
    // Without any display SDL falls back to drawing into memory: that is no window for a player.
    // Only someone asking for such a driver by name (SDL_VIDEODRIVER) gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(requested && std::strstr(requested, driver.c_str()))) {
        std::fprintf(stderr, "starreef: no display (SDL found only its \"%s\" video driver)\n", driver.c_str());
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) std::fprintf(stderr, "starreef: no audio: %s\n", SDL_GetError());

    int w = 0, h = 0;
    startSize(options.sceneWidth, options.sceneHeight, w, h);
    WindowHandle window{SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)};
    if (!window.window) {
        std::fprintf(stderr, "starreef: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    if (gl) {
        if (const auto name = gl->answer(std::chrono::seconds(5)); name && rasterisesOnTheCpu(*name)) {
            std::fprintf(stderr, "starreef: OpenGL here draws on the CPU (%s): drawing in software instead\n",
                         name->c_str());
            software = true;
        }
    }
    // SDL's own software renderer draws into the window's pixels: showing them through OpenGL only adds a
    // GL driver's memory and work. (SDL reads this when the window's pixels are first made.)
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* sdlRenderer =
        software ? SDL_CreateRenderer(window.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE)
                 : SDL_CreateRenderer(window.window, -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer = SDL_CreateRenderer(window.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window.window, -1, 0);
    if (!sdlRenderer) {
        std::fprintf(stderr, "starreef: cannot draw in the window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(sdlRenderer, options.sceneWidth, options.sceneHeight);
    auto renderer = SdlRenderer::forWindow(sdlRenderer, options.sceneWidth, options.sceneHeight);
    SDL_StopTextInput();  // the keyboard is the text box's only while one is open

    // From here on the platform owns SDL and the window.
    session.started = false;
    SDL_Window* raw = window.window;
    window.window = nullptr;
    return std::make_unique<DesktopPlatform>(options, raw, std::move(renderer));
}

bool showStartupMessage(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace platform

#include "platform/sdl/sdl_platform.h"

#include "platform/file_storage.h"
#include "platform/sdl/curl_http.h"
#include "platform/sdl/frame_record.h"
#include "platform/sdl/graphics_probe.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_game_window.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_text_input.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/text_layout.h"
#include "platform/sdl/window_gone.h"
#include "platform/sdl/x11_display.h"
#include "platform/seeded_random.h"
#include "platform/system_clock.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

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
        if (!window) return;
        SDL_DestroyWindow(window);
        settleWindowGone();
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

class DesktopPlatform : public SdlPlatform {
public:
    // Takes over SDL (stopped when the platform goes), the window and its renderer.
    DesktopPlatform(const SdlOptions& options, SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
        : session_{true},
          windowHandle_{window},
          renderer_(std::move(renderer)),
          record_(*renderer_, options.sceneWidth, options.sceneHeight),
          storage_(options.storageDir, true),
          random_(options.randomSeed),
          messageBox_(window, options.title),
          notifications_(storage_),
          analytics_(storage_.folder()),
          device_(options.osKind, options.osVersion),
          window_(window, *renderer_, record_, device_, storage_, textInput_, FontRef{options.uiFont, options.uiFontSize},
                  options.sceneWidth, options.sceneHeight),
          services_{clock_,     random_,        storage_,   http_,   textInput_, messageBox_,
                    browser_,   notifications_, analytics_, device_, audio_,     record_} {
        if (options.picturesOffTheFrame) window_.makePicturesOffTheFrame();
    }

    Services& services() override { return services_; }
    Window& window() override { return window_; }
    SDL_Window* sdlWindow() const { return windowHandle_.window; }
    SdlRenderer& sdlRenderer() { return *renderer_; }
    long framesShown() const { return window_.framesShown(); }
    long partialFrames() const { return window_.partialFrames(); }
    long framesOverUnderlay() const { return window_.framesOverUnderlay(); }
    long framesDrawnAhead() const { return window_.framesDrawnAhead(); }
    long framesQueued() const { return window_.framesQueued(); }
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

long framesOverUnderlayBy(SdlPlatform& platform) {
    return static_cast<DesktopPlatform&>(platform).framesOverUnderlay();
}

long framesDrawnAheadBy(SdlPlatform& platform) {
    return static_cast<DesktopPlatform&>(platform).framesDrawnAhead();
}
long framesQueuedBy(SdlPlatform& platform) { return static_cast<DesktopPlatform&>(platform).framesQueued(); }
void drawWholeFrame(SdlPlatform& platform) { static_cast<DesktopPlatform&>(platform).drawWholeFrame(); }

std::unique_ptr<SdlPlatform> makeSdlPlatform(const SdlOptions& options) {
    // A mouse is a mouse: no made-up touches from it (touches do make mouse events, which are skipped).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Where OpenGL itself draws on the CPU (no GPU, as under Xvfb), the game draws in software: the same
    // pixels for less time and a fraction of the memory. SDL_RENDER_DRIVER, when set, decides instead.
    const char* askedDriver = SDL_getenv("SDL_RENDER_DRIVER");
    bool software = askedDriver && std::strcmp(askedDriver, "software") == 0;
    // An X server offering OpenGL no way to a graphics card (Xvfb) needs no asking: only the CPU draws there.
    // (The check keeps its connection until the window is open.)
    std::optional<XDisplayCheck> xDisplay;
    if (!askedDriver) xDisplay.emplace();
    if (xDisplay && xDisplay->reachesAGpu() == false) {
        std::fprintf(stderr, "starreef: OpenGL here draws on the CPU (the X display offers no DRI3, DRI2 or NV-GLX): "
                             "drawing in software instead\n");
        software = true;
    }
    // Asked now, answered once the window is open: the two take about as long.
    std::optional<OpenGlQuestion> gl;
    if (!askedDriver && !software) gl.emplace();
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
    watchForWindowGone(window.window);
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

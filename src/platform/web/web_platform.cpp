#include "platform/web/web_platform.h"

#include "platform/sdl/desktop_services.h"
#include "platform/sdl/frame_record.h"
#include "platform/sdl/graphics_probe.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_game_window.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_text_input.h"
#include "platform/seeded_random.h"
#include "platform/system_clock.h"
#include "platform/web/fetch_http.h"
#include "platform/web/page_text.h"
#include "platform/sdl/sdl_device.h"
#include "platform/web/user_agent.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"
#include "platform/web/web_text_field.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

namespace platform {

namespace {

EM_JS(char*, userAgent, (), { return Module.starreefText(navigator.userAgent || ""); });
EM_JS(int, touchPoints, (), { return navigator.maxTouchPoints || 0; });
EM_JS(int, pageWidth, (), { return window.innerWidth || 1024; });
EM_JS(int, pageHeight, (), { return window.innerHeight || 768; });
// What draws WebGL here (the unmasked renderer where the browser tells it), or null without WebGL.
EM_JS(char*, webGlRenderer, (), {
    var gl = document.createElement("canvas").getContext("webgl");
    if (!gl) return 0;
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var name = gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return Module.starreefText(name);
});
// "software" or "opengles2" when the page's address asks for it (?draw=software), else null.
EM_JS(char*, askedDrawing, (), {
    var draw = new URLSearchParams(location.search).get('draw');
    return Module.starreefText(draw === 'software' || draw === 'opengles2' ? draw : null);
});

class PageMessageBox : public MessageBox {
public:
    void show(const std::string& text) override { showPageMessage(text); }
};

class PageBrowser : public Browser {
public:
    bool open(const std::string& url) override { return openPageAddress(url); }
};

class BrowserPlatform : public WebPlatform {
public:
    BrowserPlatform(const WebOptions& options, const UserAgentOs& os, SDL_Window* window,
                    std::unique_ptr<SdlRenderer> renderer)
        : window_{window},
          renderer_(std::move(renderer)),
          record_(*renderer_, options.sceneWidth, options.sceneHeight),
          storage_(options.storageDir),
          notifications_(storage_),
          analytics_(storage_.folder()),
          device_(os.kind, os.version),
          gameWindow_(window, *renderer_, record_, device_, storage_, textInput_,
                      FontRef{options.uiFont, options.uiFontSize}, options.sceneWidth, options.sceneHeight,
                      SdlWindow::Pacing::caller),
          field_(textInput_),
          services_{clock_,   random_,        storage_,   http_,   textInput_, messageBox_,
                    browser_, notifications_, analytics_, device_, audio_,     record_} {}

    Services& services() override { return services_; }
    Window& window() override { return gameWindow_; }
    void beforeFrame() override { field_.update(); }

    void pageHidden() override {
        device_.paused();
        storage_.flush();
    }

    void pageShown() override {
        device_.resumed();
        gameWindow_.redraw();
    }

    void syncSaves() override { storage_.sync(); }
    long framesShown() const override { return gameWindow_.framesShown(); }

private:
    struct OwnedWindow {  // goes last, after everything that draws on it
        explicit OwnedWindow(SDL_Window* w) : sdl(w) {}
        OwnedWindow(const OwnedWindow&) = delete;
        OwnedWindow& operator=(const OwnedWindow&) = delete;
        ~OwnedWindow() { SDL_DestroyWindow(sdl); }
        SDL_Window* sdl;
    } window_;
    std::unique_ptr<SdlRenderer> renderer_;
    FrameRecord record_;  // what the game draws; the window draws it with renderer_
    MixerAudio audio_;
    WebStorage storage_;
    SystemClock clock_;
    SeededRandom random_;
    FetchHttp http_;
    OverlayTextInput textInput_;
    PageMessageBox messageBox_;
    PageBrowser browser_;
    // The browser shows no notification without the player's leave and a service worker's push: the
    // pending ones are kept in the storage folder as on the desktop, and one that comes due while the game
    // runs is only reported on the console.
    FileNotifications notifications_;
    LogAnalytics analytics_;
    // The language and the network as the browser tells them (SDL reads navigator.languages), the OS from
    // its user agent.
    SdlDevice device_;
    SdlWindow gameWindow_;
    WebTextField field_;
    Services services_;
};

}  // namespace

std::unique_ptr<WebPlatform> makeWebPlatform(const WebOptions& options) {
    // The keyboard is SDL's only on the canvas (never focused): the page's text field takes all typing, and
    // SDL keeps from swallowing its keys.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Where WebGL draws on the CPU (SwiftShader, llvmpipe) SDL's software drawing onto a 2D canvas costs less,
    // as on the desktop; the page's address may choose instead.
    bool software = false;
    if (const auto asked = takePageTextOrNone(askedDrawing())) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, asked->c_str());
        software = *asked == "software";
    } else if (const auto gl = takePageTextOrNone(webGlRenderer()); !gl || rasterisesOnTheCpu(*gl)) {
        std::printf("starreef: WebGL here draws on the CPU (%s): drawing in software instead\n",
                    gl ? gl->c_str() : "no WebGL");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        software = true;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "starreef: SDL cannot start on this page: %s\n", SDL_GetError());
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) std::fprintf(stderr, "starreef: no audio: %s\n", SDL_GetError());
    // The page's style sizes the canvas; SDL follows it (at the device's pixel ratio) as the page resizes.
    // At the device's pixel ratio with WebGL; SDL's software drawing fills only the page's own pixels of a
    // canvas at a higher ratio (its framebuffer has the window's size in page pixels), so it keeps ratio 1.
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), 0, 0, pageWidth(), pageHeight(),
                                          SDL_WINDOW_RESIZABLE | (software ? 0 : SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::fprintf(stderr, "starreef: no canvas: %s\n", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        std::fprintf(stderr, "starreef: cannot draw on the canvas: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    std::printf("starreef: drawing with %s\n", info.name ? info.name : "?");
    SDL_RenderSetLogicalSize(sdlRenderer, options.sceneWidth, options.sceneHeight);
    auto renderer = SdlRenderer::forWindow(sdlRenderer, options.sceneWidth, options.sceneHeight);
    SDL_StopTextInput();
    const UserAgentOs os = osFromUserAgent(takePageText(userAgent()), touchPoints());
    return std::make_unique<BrowserPlatform>(options, os, window, std::move(renderer));
}

}  // namespace platform

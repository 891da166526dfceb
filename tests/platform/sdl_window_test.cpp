#include "support/scoped_env.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_text_input.h"
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct ScenePoint {
    double x, y;
};

// Where a window point lies in the scene: the scene is scaled to fit and centred between black bars.
ScenePoint windowToScene(double wx, double wy, int windowWidth, int windowHeight) {
    const double scale = std::min(windowWidth / 2048.0, windowHeight / 1536.0);
    const double barX = (windowWidth - 2048 * scale) / 2, barY = (windowHeight - 1536 * scale) / 2;
    return {(wx - barX) / scale, (wy - barY) / scale};
}

using starreef::testing::ScopedEnv;

// The real window, on SDL's off-screen video driver so that no display is needed.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("starreef_window_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        SdlOptions options;
        options.storageDir = dir_.string();
        options.picturesOffTheFrame = picturesOffTheFrame_;
        platform_ = makeSdlPlatform(options);
        ASSERT_TRUE(platform_) << "no window could be opened";
        window_ = sdlWindowOf(*platform_);
        ASSERT_NE(window_, nullptr);
        SDL_SetWindowSize(window_, 1000, 500);  // wider than the scene: bars left and right
        pump();
    }
    void TearDown() override {
        platform_.reset();
        fs::remove_all(dir_);
    }

    std::vector<PointerEvent> pump() {
        std::vector<PointerEvent> events;
        open_ = platform_->window().pumpEvents(events);
        return events;
    }

    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window_);
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window_);
            e.button.which = which;
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(window_);
        SDL_PushEvent(&e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_);
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    void simple(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    void typed(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(window_);
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    ScenePoint expected(double wx, double wy) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return windowToScene(wx, wy, w, h);
    }

    ScopedEnv video_{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    // No GL driver to load for an invisible window.
    ScopedEnv renderDriver_{"SDL_RENDER_DRIVER", "software"};
    ScopedEnv framebuffer_{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    bool picturesOffTheFrame_ = false;
    fs::path dir_;
    std::unique_ptr<SdlPlatform> platform_;
    SDL_Window* window_ = nullptr;
    bool open_ = true;
};

using Type = PointerEvent::Type;

}  // namespace

TEST_F(SdlWindowTest, MousePositionsArriveInSceneCoordinates) {
    const struct {
        int x, y;
    } points[] = {{500, 250}, {167, 0}, {833, 499}, {300, 100}, {50, 250}};
    for (const auto& p : points) {
        mouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
        mouse(SDL_MOUSEMOTION, p.x, p.y);
        mouse(SDL_MOUSEBUTTONUP, p.x, p.y);
        const auto events = pump();
        ASSERT_EQ(events.size(), 3u);
        const Type types[] = {Type::press, Type::move, Type::release};
        const ScenePoint want = expected(p.x, p.y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(events[i].type, types[i]);
            // SDL rounds the mouse to whole scene pixels; a window pixel is about 3 of them here.
            EXPECT_NEAR(events[i].x, want.x, 3.5) << p.x << "," << p.y;
            EXPECT_NEAR(events[i].y, want.y, 3.5) << p.x << "," << p.y;
        }
    }
    // The model itself: the middle is the middle, the bar lies outside the scene.
    EXPECT_NEAR(expected(500, 250).x, 1024, 1e-9);
    EXPECT_NEAR(expected(500, 250).y, 768, 1e-9);
    EXPECT_NEAR(expected(833.3333333333333, 500).x, 2048, 1e-6);
    EXPECT_LT(expected(50, 250).x, 0);

    // Other buttons, and the mouse events SDL makes up from touches, are not the pointer.
    mouse(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEMOTION, 500, 250, 0, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(pump().empty());
    EXPECT_TRUE(open_);
}

TEST_F(SdlWindowTest, OneFingerIsThePointer) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);    // a second finger is ignored
    finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    finger(SDL_FINGERMOTION, 7, 0.05f, 0.5f);  // over the left bar: held at the scene's edge
    finger(SDL_FINGERUP, 7, 0.25f, 0.2f);
    finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // made up from the mouse
    const auto events = pump();
    ASSERT_EQ(events.size(), 4u);
    const struct {
        Type type;
        double wx, wy;
    } want[] = {{Type::press, 500, 250}, {Type::move, 250, 250}, {Type::move, 1000 / 6.0, 250}, {Type::release, 250, 100}};
    for (int i = 0; i < 4; ++i) {
        const ScenePoint p = expected(want[i].wx, want[i].wy);
        EXPECT_EQ(events[i].type, want[i].type) << i;
        EXPECT_NEAR(events[i].x, p.x, 3.5) << i;  // SDL keeps the letterbox in whole window pixels
        EXPECT_NEAR(events[i].y, p.y, 3.5) << i;
    }

    finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f);  // after the first is lifted, another may press
    ASSERT_EQ(pump().size(), 1u);
}

TEST_F(SdlWindowTest, EveryMinimisingIsOnePause) {
    Device& device = platform_->services().device;
    EXPECT_FALSE(device.takePauseReport());
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    simple(SDL_APP_WILLENTERBACKGROUND);
    simple(SDL_APP_DIDENTERBACKGROUND);
    pump();
    EXPECT_TRUE(device.takePauseReport());
    EXPECT_FALSE(device.takePauseReport());
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pump();
    EXPECT_FALSE(device.takePauseReport());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    pump();
    EXPECT_FALSE(device.takePauseReport());
    simple(SDL_APP_DIDENTERBACKGROUND);
    pump();
    EXPECT_TRUE(device.takePauseReport());
}

TEST_F(SdlWindowTest, TextBoxTakesTheKeyboardAndThePointer) {
    TextInput& input = platform_->services().textInput;
    const int first = input.open("Your name", "Al");
    const int second = input.open("Again", "");
    EXPECT_NE(first, second);
    mouse(SDL_MOUSEBUTTONDOWN, 500, 250);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    typed("\xC3\xA9");
    key(SDLK_BACKSPACE);
    typed("ice");
    EXPECT_TRUE(pump().empty());
    platform_->services().renderer.beginFrame(Color{});
    platform_->window().present();  // the box is drawn over the frame
    EXPECT_TRUE(input.poll().empty());
    key(SDLK_RETURN);
    typed("Bob");
    key(SDLK_ESCAPE);
    pump();
    const auto results = input.poll();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].requestId, first);
    EXPECT_TRUE(results[0].confirmed);
    EXPECT_EQ(results[0].text, "Alice");
    EXPECT_EQ(results[1].requestId, second);
    EXPECT_FALSE(results[1].confirmed);

    mouse(SDL_MOUSEBUTTONUP, 500, 250);  // the box is gone: the pointer is the game's again
    EXPECT_EQ(pump().size(), 1u);
}

TEST_F(SdlWindowTest, TextBoxButtonsTakeAClickOrATouch) {
    auto& input = dynamic_cast<OverlayTextInput&>(platform_->services().textInput);
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        const int id = input.open("Your name", "Ann");
        platform_->window().present();  // drawn: the buttons are where they were drawn
        const auto& ok = input.okButton();
        const double x = (ok.left + ok.right) / 2, y = (ok.top + ok.bottom) / 2;
        // The window shows the scene at its scale between bars: back from scene to window pixels.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const double scale = std::min(w / 2048.0, h / 1536.0);
        const int wx = static_cast<int>((w - 2048 * scale) / 2 + x * scale);
        const int wy = static_cast<int>((h - 1536 * scale) / 2 + y * scale);
        if (touch) {
            finger(SDL_FINGERDOWN, 3, static_cast<float>(wx) / w, static_cast<float>(wy) / h);
            finger(SDL_FINGERUP, 3, static_cast<float>(wx) / w, static_cast<float>(wy) / h);
        } else {
            mouse(SDL_MOUSEBUTTONDOWN, wx, wy);
            mouse(SDL_MOUSEBUTTONUP, wx, wy);
        }
        EXPECT_TRUE(pump().empty());  // the game sees neither
        const auto results = input.poll();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].requestId, id);
        EXPECT_TRUE(results[0].confirmed);
        EXPECT_EQ(results[0].text, "Ann");
    }
}

TEST_F(SdlWindowTest, ScreenshotOfTheWindowIsSceneSized) {
    Renderer& renderer = platform_->services().renderer;
    renderer.beginFrame(Color{10, 20, 30});
    renderer.fillRect(1024, 0, 2048, 1536, Color{250, 200, 0}, 1);
    renderer.drawText({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 60}, "Star Reef", 200, 200, TextStyle{});
    renderer.endFrame();
    const std::string png = (dir_ / "window.png").string();
    ASSERT_TRUE(renderer.savePng(png));
    platform_->window().present();
    platform_->window().present();

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(picture->w, 2048);
    EXPECT_EQ(picture->h, 1536);
    auto at = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(10, 10), (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(at(2040, 1500), (std::array<int, 3>{250, 200, 0}));
    SDL_FreeSurface(picture);
}

// The frame is drawn straight onto the window at the window's size: the scene scaled into the letterbox.
TEST_F(SdlWindowTest, SceneIsDrawnAtTheWindowsOwnSizeInsideTheBars) {
    Renderer& renderer = platform_->services().renderer;
    SdlRenderer& drawer = sdlRendererOf(*platform_);
    renderer.beginFrame(Color{10, 20, 30});
    renderer.fillRect(1024, 0, 2048, 1536, Color{250, 200, 0}, 1);
    renderer.endFrame();
    platform_->window().present();
    EXPECT_NEAR(drawer.pixelScale(), 500.0 / 1536, 1e-9);

    int w = 0, h = 0;
    SDL_GetRendererOutputSize(drawer.sdlRenderer(), &w, &h);
    ASSERT_EQ(w, 1000);
    ASSERT_EQ(h, 500);
    // Read back the whole window, bars included (reading keeps to the scene while the logical size is set).
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    SDL_RenderSetLogicalSize(drawer.sdlRenderer(), 0, 0);
    ASSERT_EQ(SDL_RenderReadPixels(drawer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4), 0);
    SDL_RenderSetLogicalSize(drawer.sdlRenderer(), 2048, 1536);
    auto at = [&](double sceneX, double sceneY) {
        const double scale = 500.0 / 1536, bar = (1000 - 2048 * scale) / 2;
        const int x = static_cast<int>(bar + sceneX * scale), y = static_cast<int>(sceneY * scale);
        return pixels[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF;
    };
    EXPECT_EQ(at(500, 700), 0x0A141Eu);    // the scene's clearing colour
    EXPECT_EQ(at(1500, 700), 0xFAC800u);   // the rectangle
    EXPECT_EQ(at(-100, 700), 0x000000u);   // the bar left of the scene
    EXPECT_EQ(at(2150, 700), 0x000000u);   // and right of it

    SDL_SetWindowSize(window_, 2048, 1536);  // a larger window: everything is made again at its size
    pump();
    renderer.beginFrame(Color{10, 20, 30});
    renderer.endFrame();
    platform_->window().present();
    EXPECT_NEAR(drawer.pixelScale(), 1.0, 1e-9);
}

// With pictures made off the frame, the first frame still waits for its own; a picture first drawn later is
// left out of the frames until it is made, and the window then shows it without the game drawing anew.
class PicturesOffTheFrameTest : public SdlWindowTest {
protected:
    PicturesOffTheFrameTest() { picturesOffTheFrame_ = true; }
    Uint32 windowPixel(int x, int y) {
        SdlRenderer& drawer = sdlRendererOf(*platform_);
        const SDL_Rect one{x, y, 1, 1};
        Uint32 pixel = 0;
        SDL_RenderSetLogicalSize(drawer.sdlRenderer(), 0, 0);
        EXPECT_EQ(SDL_RenderReadPixels(drawer.sdlRenderer(), &one, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0);
        SDL_RenderSetLogicalSize(drawer.sdlRenderer(), 2048, 1536);
        return pixel & 0xFFFFFF;
    }
};

TEST_F(PicturesOffTheFrameTest, ALaterPictureIsLeftOutUntilMadeThenShown) {
    fs::create_directories(dir_);
    auto square = [&](const char* name, const char* colour) {
        const std::string file = (dir_ / name).string();
        std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                               "<rect x='0' y='0' width='10' height='10' fill='" << colour << "'/></svg>";
        return file;
    };
    const std::string red = square("red.svg", "#ff0000"), blue = square("blue.svg", "#0000ff");
    Renderer& r = platform_->services().renderer;
    auto frame = [&](bool withBlue) {
        r.beginFrame(Color{10, 20, 30});
        r.drawImage({red, 400, 400}, 300, 300, 0, 0, 1, 1, 0, Color{}, 1);
        if (withBlue) r.drawImage({blue, 400, 400}, 1300, 900, 0, 0, 1, 1, 0, Color{}, 1);
        r.endFrame();
        platform_->window().present();
    };
    // The window is 1000 x 500: the scene at 500 / 1536 between bars of 166 pixels.
    const double scale = 500.0 / 1536, bar = (1000 - 2048 * scale) / 2;
    auto at = [&](double sx, double sy) {
        return windowPixel(static_cast<int>(bar + sx * scale), static_cast<int>(sy * scale));
    };
    frame(false);
    EXPECT_EQ(at(500, 500), 0xFF0000u) << "the first frame waits for its pictures";
    SdlRenderer& drawer = sdlRendererOf(*platform_);
    EXPECT_EQ(drawer.picturesBeingMade(), 0u);

    frame(true);
    EXPECT_EQ(at(1500, 1100), 0x0A141Eu) << "a picture not made yet is left out";
    EXPECT_EQ(at(500, 500), 0xFF0000u);
    // The same frame again and again until the picture is made and taken.
    const long shownBefore = framesShownBy(*platform_), partsBefore = partialFramesBy(*platform_);
    for (int i = 0; i < 100000 && drawer.picturesBeingMade() > 0; ++i) {
        std::this_thread::yield();
        frame(true);
    }
    frame(true);
    EXPECT_EQ(drawer.picturesBeingMade(), 0u);
    EXPECT_EQ(at(1500, 1100), 0x0000FFu);
    EXPECT_EQ(at(500, 500), 0xFF0000u);
    EXPECT_EQ(framesShownBy(*platform_), shownBefore + 1) << "shown again once, when the picture came";
    EXPECT_EQ(partialFramesBy(*platform_), partsBefore + 1) << "drawn again only where the picture is";
}

// On SDL's software renderer the game blends turned, mirrored and stretched pictures onto the window's
// pixels itself: they must land where the off-screen canvas puts them, scaled into the letterbox, and
// never on the bars.
TEST_F(SdlWindowTest, PicturesBlendedOntoTheWindowLandAsOnTheOffScreenCanvas) {
    fs::create_directories(dir_);
    const std::string svg = (dir_ / "halves.svg").string();
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='5' viewBox='0 0 10 5'>"
                          "<rect x='0' y='0' width='5' height='5' fill='#ff0000'/>"
                          "<rect x='5' y='0' width='5' height='5' fill='#0000ff'/></svg>";
    // Partly see-through, so that it is blended rather than copied.
    const std::string faded = (dir_ / "faded.svg").string();
    std::ofstream(faded) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='5' viewBox='0 0 10 5'>"
                            "<rect x='0' y='0' width='10' height='5' fill='#00ff00' fill-opacity='0.5'/></svg>";
    auto draw = [&](Renderer& r) {
        r.beginFrame(Color{10, 20, 30});
        r.drawImage({svg, 400, 200}, 500, 400, 0, 0, 1, 1, 0, Color{}, 1);          // upright
        r.drawImage({svg, 400, 200}, 1200, 500, 200, 100, 1, 1, 90, Color{}, 1);    // turned about its middle
        r.drawImage({svg, 400, 200}, 1900, 900, 0, 0, -1, 1.5, 0, Color{}, 1);      // mirrored and stretched
        r.drawImage({svg, 200, 100}, 250, 650, 100, 50, 1.7, 0.9, 0, Color{}, 1);   // small, upright, stretched
        r.drawImage({svg, 400, 200}, 700, 1100, 200, 100, 1, 1, 30, Color{0, 255, 0}, 0.5);
        r.drawImage({faded, 400, 200}, -150, 1250, 0, 0, 1, 1, 0, Color{}, 1);      // over the left edge
        r.drawImage({faded, 400, 200}, 1900, 100, 0, 0, 1, 1, 45, Color{}, 1);     // over the right edge
        r.endFrame();
    };
    auto offscreen = makeSoftwareRenderer(2048, 1536);
    ASSERT_TRUE(offscreen);
    draw(*offscreen);
    const std::string png = (dir_ / "offscreen.png").string();
    ASSERT_TRUE(offscreen->savePng(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(expected, nullptr);
    auto sceneAt = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) + y * expected->pitch)[x] &
               0xFFFFFF;
    };

    draw(platform_->services().renderer);
    platform_->window().present();
    SdlRenderer& drawer = sdlRendererOf(*platform_);
    const int w = 1000, h = 500;
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    SDL_RenderSetLogicalSize(drawer.sdlRenderer(), 0, 0);
    ASSERT_EQ(SDL_RenderReadPixels(drawer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4), 0);
    SDL_RenderSetLogicalSize(drawer.sdlRenderer(), 2048, 1536);
    const double scale = 500.0 / 1536, bar = (1000 - 2048 * scale) / 2;
    auto close = [](Uint32 a, Uint32 b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 12)
                return false;
        return true;
    };
    // Every window pixel whose place in the scene lies well inside one colour of the off-screen frame.
    int compared = 0, differing = 0, coloured = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 got = pixels[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF;
            const double sx = (x + 0.5 - bar) / scale, sy = (y + 0.5) / scale;
            if (sx < 0 || sx >= 2048) {
                EXPECT_EQ(got, 0u) << "the bar at " << x << "," << y;
                continue;
            }
            const int cx = static_cast<int>(sx), cy = static_cast<int>(sy);
            const Uint32 want = sceneAt(cx, cy);
            bool even = true;
            for (int dy = -8; dy <= 8 && even; dy += 4)
                for (int dx = -8; dx <= 8 && even; dx += 4) {
                    const int qx = std::clamp(cx + dx, 0, 2047), qy = std::clamp(cy + dy, 0, 1535);
                    even = close(sceneAt(qx, qy), want);
                }
            if (!even) continue;
            ++compared;
            if (want != 0x0A141Eu) ++coloured;
            if (!close(got, want)) ++differing;
        }
    SDL_FreeSurface(expected);
    EXPECT_GT(coloured, 20000);  // the pictures themselves were compared, not only the clearing
    EXPECT_EQ(differing, 0) << "of " << compared;
}

// A picture drawn at one smaller size for a while is rasterised again at that size, in the same place; one
// whose size keeps changing is drawn from its own size's picture and makes nothing new.
TEST_F(SdlWindowTest, APictureDrawnSmallerForAWhileIsRasterisedAtThatSize) {
    fs::create_directories(dir_);
    const std::string svg = (dir_ / "halves.svg").string();
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='5' viewBox='0 0 10 5'>"
                          "<rect x='0' y='0' width='5' height='5' fill='#ff0000'/>"
                          "<rect x='5' y='0' width='5' height='5' fill='#0000ff'/></svg>";
    Renderer& renderer = platform_->services().renderer;
    SdlRenderer& drawer = sdlRendererOf(*platform_);
    int frame = 0;
    auto draw = [&](double scale) {
        renderer.beginFrame(Color{10, 20, 30});
        renderer.fillRect(frame % 50, 0, frame % 50 + 10, 10, Color{250, 200, 0}, 1);  // every frame differs
        renderer.drawImage({svg, 800, 400}, 1024, 768, 400, 200, scale, scale, 0, Color{}, 1);
        renderer.endFrame();
        platform_->window().present();
        ++frame;
    };
    // The box holding the picture's red and blue in the window.
    auto inkBox = [&]() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(drawer.sdlRenderer(), &w, &h);
        std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
        SDL_RenderSetLogicalSize(drawer.sdlRenderer(), 0, 0);
        EXPECT_EQ(SDL_RenderReadPixels(drawer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4), 0);
        SDL_RenderSetLogicalSize(drawer.sdlRenderer(), 2048, 1536);
        SDL_Rect box{w, h, -1, -1};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Uint32 p = pixels[static_cast<std::size_t>(y) * w + x];
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (g > 100 || (r >= 128) == (b >= 128)) continue;  // neither the red nor the blue half
                box.x = std::min(box.x, x), box.y = std::min(box.y, y);
                box.w = std::max(box.w, x), box.h = std::max(box.h, y);  // here: the last column and row
            }
        return box;
    };

    for (int i = 0; i < 30; ++i) draw(0.2 + 0.025 * i);  // a pop from 0.2 to 0.9: never one size for long
    const std::size_t ownSizeOnly = drawer.picturesRasterised();
    draw(0.5);
    const SDL_Rect before = inkBox();
    // 800 x 400 scene units at half size, in a window showing 500 / 1536 of the scene.
    const double shown = 400 * 500.0 / 1536;
    EXPECT_NEAR(before.w - before.x + 1, shown, 2);
    for (int i = 0; i < 8; ++i) draw(0.5);
    EXPECT_EQ(drawer.picturesRasterised(), ownSizeOnly);
    for (int i = 0; i < 4; ++i) draw(0.5);
    EXPECT_EQ(drawer.picturesRasterised(), ownSizeOnly + 1);
    const SDL_Rect after = inkBox();
    EXPECT_NEAR(after.x, before.x, 1);
    EXPECT_NEAR(after.y, before.y, 1);
    EXPECT_NEAR(after.w, before.w, 1);
    EXPECT_NEAR(after.h, before.h, 1);
    for (int i = 0; i < 20; ++i) draw(0.5);
    EXPECT_EQ(drawer.picturesRasterised(), ownSizeOnly + 1);

    // Over a minute of frames later (drawn straight onto the window, without waiting for each frame's
    // turn) the picture at its own size, no longer drawn, is gone; the one drawn stays.
    for (int i = 0; i < 4300; ++i) {
        drawer.countFrame();
        drawer.beginFrame(Color{10, 20, 30});
        drawer.drawImage({svg, 800, 400}, 1024, 768, 400, 200, 0.5, 0.5, 0, Color{}, 1);
        drawer.endFrame();
    }
    EXPECT_EQ(drawer.picturesRasterised(), 1u);
    draw(0.5);
    const SDL_Rect later = inkBox();
    EXPECT_EQ(later.x, after.x);
    EXPECT_EQ(later.w, after.w);

    // Made again at a new window size, the picture needs its file no more: it was read once.
    fs::remove(svg);
    SDL_SetWindowSize(window_, 500, 250);
    pump();
    draw(0.5);
    const SDL_Rect smaller = inkBox();
    EXPECT_NEAR(smaller.w - smaller.x + 1, (after.w - after.x + 1) / 2.0, 2);
    EXPECT_NEAR(smaller.h - smaller.y + 1, (after.h - after.y + 1) / 2.0, 2);
}

// However many pictures a long game shows, those kept rasterised stay within their budget: the ones drawn
// longest ago go first, never one the frame being drawn uses.
TEST_F(SdlWindowTest, PicturesKeptRasterisedStayWithinTheirBytes) {
    fs::create_directories(dir_);
    const std::string svg = (dir_ / "square.svg").string();
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                          "<rect x='1' y='1' width='8' height='8' fill='#ff0000'/></svg>";
    SdlRenderer& drawer = sdlRendererOf(*platform_);
    // 1000 x 500 window: 500 / 1536 of a window pixel a scene unit; every picture about 260 x 260 pixels.
    // Those drawn in the last 120 frames are kept whatever they weigh.
    const std::size_t recent = 120 * 270 * 270 * 4;
    const std::size_t budget = static_cast<std::size_t>(32.0 * (1 << 20) / (1024 * 768) * 1000 * 500);
    for (int i = 0; i < 300; ++i) {
        drawer.countFrame();
        drawer.beginFrame(Color{10, 20, 30});
        drawer.drawImage({svg, 800 + i, 800}, 1024, 768, 0, 0, 1, 1, 0, Color{}, 1);
        drawer.drawImage({svg, 800, 800}, 100, 100, 0, 0, 1, 1, 0, Color{}, 1);  // drawn every frame
        drawer.endFrame();
        ASSERT_LE(drawer.pictureBytes(), std::max(budget, recent)) << "after " << i + 1 << " pictures";
    }
    EXPECT_LT(drawer.picturesRasterised(), 200u);
    EXPECT_GT(drawer.picturesRasterised(), 10u);
    // The picture drawn in every frame was never let go: drawing it again makes nothing new.
    const std::size_t kept = drawer.picturesRasterised();
    drawer.countFrame();
    drawer.beginFrame(Color{10, 20, 30});
    drawer.drawImage({svg, 800, 800}, 100, 100, 0, 0, 1, 1, 0, Color{}, 1);
    drawer.endFrame();
    EXPECT_EQ(drawer.picturesRasterised(), kept);
}

// A frame is drawn and shown only when it differs from the one before, or the window needs it again, and
// never while the window cannot be seen.
TEST_F(SdlWindowTest, OnlyAChangedFrameOfAVisibleWindowIsDrawn) {
    Renderer& renderer = platform_->services().renderer;
    auto frame = [&](double x) {
        renderer.beginFrame(Color{10, 20, 30});
        renderer.fillRect(x, 0, x + 100, 100, Color{250, 200, 0}, 1);
        renderer.endFrame();
        platform_->window().present();
        return framesShownBy(*platform_);
    };
    const long first = frame(0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(frame(0), first);      // nothing moved
    EXPECT_EQ(frame(10), first + 1);  // something moved
    EXPECT_EQ(frame(10), first + 1);
    windowEvent(SDL_WINDOWEVENT_EXPOSED);  // the window lost what it showed
    pump();
    EXPECT_EQ(frame(10), first + 2);

    SDL_HideWindow(window_);
    pump();
    EXPECT_EQ(frame(20), first + 2);
    EXPECT_EQ(frame(30), first + 2);
    SDL_ShowWindow(window_);
    pump();
    EXPECT_EQ(frame(30), first + 3);  // the same frame as the last one, but not yet seen

    auto& box = static_cast<OverlayTextInput&>(platform_->services().textInput);
    box.open("Your name", "");  // the text box's caret blinks: always drawn
    EXPECT_EQ(frame(30), first + 4);
    EXPECT_EQ(frame(30), first + 5);
    box.cancel();
    EXPECT_EQ(frame(30), first + 6);  // once more, without the box
    EXPECT_EQ(frame(30), first + 6);
}

// Left alone, the window draws a frame during the turn of the one before and holds it back until its own:
// every frame drawn still reaches the window once, in order and with its own pixels. While the player is at
// it, no frame is held back.
TEST_F(SdlWindowTest, FramesDrawnAheadReachTheWindowInTurn) {
    SDL_SetWindowSize(window_, 200, 100);  // small pictures of the frames shown
    pump();
    // SDL's off-screen driver writes what the window shows to a picture each time it is shown.
    const fs::path shownDir = dir_ / "shown";
    fs::create_directories(shownDir);
    struct BackTo {
        fs::path dir;
        ~BackTo() { fs::current_path(dir); }
    } backTo{fs::current_path()};  // whatever fails below
    fs::current_path(shownDir);
    std::vector<std::vector<Uint8>> drawn;  // each frame shown, as drawn
    long aheadBeforeEvents = 0, aheadAfterEvents = 0, aheadAtLastEvent = 0;
    {
        ScopedEnv save("SDL_VIDEO_OFFSCREEN_SAVE_FRAMES", "1");
        Renderer& renderer = platform_->services().renderer;
        for (int f = 0; f < 110; ++f) {
            if (f >= 50 && f < 55) mouse(SDL_MOUSEMOTION, 20 + f, 30);
            pump();
            renderer.beginFrame(Color{10, 20, 30});
            renderer.fillRect(40.0 * (f % 45), 300, 40.0 * (f % 45) + 200, 600, Color{250, 200, 0}, 1);
            renderer.endFrame();
            const long shownBefore = framesShownBy(*platform_);
            platform_->window().present();
            ASSERT_EQ(framesShownBy(*platform_), shownBefore + 1) << "frame " << f;
            const SDL_Surface* s = SDL_GetWindowSurface(window_);
            const auto* pixels = static_cast<const Uint8*>(s->pixels);
            drawn.emplace_back(pixels, pixels + static_cast<std::ptrdiff_t>(s->h) * s->pitch);
            if (f == 49) aheadBeforeEvents = framesDrawnAheadBy(*platform_);
            if (f == 54) aheadAtLastEvent = framesDrawnAheadBy(*platform_);
            if (f == 80) aheadAfterEvents = framesDrawnAheadBy(*platform_);
        }
    }
    EXPECT_GE(aheadBeforeEvents, 3) << "frames were drawn ahead once the window was left alone";
    EXPECT_EQ(aheadAfterEvents, aheadAtLastEvent) << "none while events came, nor for a while after";
    EXPECT_GE(framesDrawnAheadBy(*platform_) - aheadAfterEvents, 3) << "and again once left alone";

    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(shownDir)) pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());  // numbered in the order shown
    ASSERT_EQ(pictures.size(), drawn.size()) << "each frame shown once";
    SDL_Surface* windowSurface = SDL_GetWindowSurface(window_);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SDL_Surface* loaded = SDL_LoadBMP(pictures[i].c_str());
        ASSERT_NE(loaded, nullptr) << pictures[i];
        SDL_Surface* shown = SDL_ConvertSurface(loaded, windowSurface->format, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shown, nullptr);
        std::size_t differing = 0;
        for (int y = 0; y < shown->h; ++y) {
            const auto* a = static_cast<const Uint8*>(shown->pixels) + static_cast<std::ptrdiff_t>(y) * shown->pitch;
            const Uint8* b = drawn[i].data() + static_cast<std::ptrdiff_t>(y) * windowSurface->pitch;
            for (int x = 0; x < shown->w; ++x)
                if (std::memcmp(a + 4 * x, b + 4 * x, 3) != 0) ++differing;
        }
        SDL_FreeSurface(shown);
        EXPECT_EQ(differing, 0u) << "frame shown " << i << " is not the frame drawn";
    }
}

TEST_F(SdlWindowTest, ClosingEndsTheLoopAndOnlyWebAddressesOpen) {
    Browser& browser = platform_->services().browser;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "http://a.example/ x", "", "mailto:a@b.c"})
        EXPECT_FALSE(browser.open(url)) << url;
    simple(SDL_QUIT);
    pump();
    EXPECT_FALSE(open_);
}

TEST(SdlWindow, NoDisplayMeansNoPlatform) {
    if (fs::exists("/dev/dri/card0")) GTEST_SKIP() << "this machine could draw on its console";
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    SdlOptions options;
    options.storageDir = (fs::temp_directory_path() / "starreef_no_display").string();
    EXPECT_EQ(makeSdlPlatform(options), nullptr);
    fs::remove_all(options.storageDir);
}

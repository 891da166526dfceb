// The game's window on a real X server (Xvfb), left alone: its frames are handed to the server ahead of their
// turn and shown at their own ticks of its frame clock. What the window shows in the end is what was drawn.
#include "app/game_session.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_window.h"
#include "support/returning_player.h"
#include "support/scoped_env.h"
#include "support/stocked_aquarium.h"
#include "support/test_game.h"
#include "support/xvfb_server.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

// Xlib's names (None, Bool) come last, after every header they would clash with.
#include <SDL_syswm.h>
#include <xcb/xcb.h>

using namespace platform;
using starreef::testing::ScopedEnv;
using starreef::testing::XvfbServer;
namespace fs = std::filesystem;

namespace {

// The pixels the X server holds for a window, compared with the window's own pixels as drawn: how many differ.
std::size_t pixelsDifferingOnTheServer(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return SIZE_MAX;
    const SDL_Surface* drawn = SDL_GetWindowSurface(window);
    xcb_connection_t* x = xcb_connect(DisplayString(info.info.x11.display), nullptr);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(info.info.x11.window), 0, 0,
                      static_cast<std::uint16_t>(drawn->w), static_cast<std::uint16_t>(drawn->h), ~0u),
        nullptr);
    std::size_t differing = SIZE_MAX;
    if (image && xcb_get_image_data_length(image) >= drawn->w * drawn->h * 4) {
        differing = 0;
        const std::uint8_t* shown = xcb_get_image_data(image);
        for (int y = 0; y < drawn->h; ++y)
            for (int px = 0; px < drawn->w; ++px) {
                const auto* a = shown + (static_cast<std::ptrdiff_t>(y) * drawn->w + px) * 4;
                const auto* b = static_cast<const std::uint8_t*>(drawn->pixels) +
                                static_cast<std::ptrdiff_t>(y) * drawn->pitch + px * 4;
                if (std::memcmp(a, b, 3) != 0) ++differing;
            }
    }
    std::free(image);
    xcb_disconnect(x);
    return differing;
}

}  // namespace

// SDL on an X server of the test's own, drawing in software, without sound.
struct OwnXServer {
    XvfbServer server;
    ScopedEnv display{"DISPLAY", server.display().empty() ? nullptr : server.display().c_str()};
    ScopedEnv video{"SDL_VIDEODRIVER", "x11"}, audio{"SDL_AUDIODRIVER", "dummy"},
        render{"SDL_RENDER_DRIVER", "software"};
};

// Every frame queued carries only the parts it drew: if one went missing, or the window showed a frame of its
// own before those queued were on the display, the window would keep pixels of an older frame. While events
// come, and for a while after, nothing is queued; once left alone again, frames are.
TEST(QueuedFrames, ReachTheWindowWhereTheGameIsLeftAlone) {
    OwnXServer x;
    if (x.server.display().empty()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    const fs::path dir = fs::temp_directory_path() / ("starreef_queued_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        SdlOptions options;
        options.storageDir = dir.string();
        std::unique_ptr<SdlPlatform> platform = makeSdlPlatform(options);
        ASSERT_TRUE(platform) << "no window could be opened";
        SDL_Window* window = sdlWindowOf(*platform);
        SDL_SetWindowSize(window, 200, 100);
        Renderer& renderer = platform->services().renderer;
        std::vector<PointerEvent> events;
        long f = 0;
        auto frame = [&] {
            platform->window().pumpEvents(events);
            renderer.beginFrame(Color{10, 20, 30});
            // A bar crossing the scene, and a square whose colour changes every frame.
            renderer.fillRect(40.0 * (f % 45), 300, 40.0 * (f % 45) + 200, 600, Color{250, 200, 0}, 1);
            const auto shade = static_cast<std::uint8_t>(f * 7 % 256);
            renderer.fillRect(1700, 1000, 1900, 1200, Color{shade, 90, static_cast<std::uint8_t>(255 - shade)}, 1);
            renderer.endFrame();
            platform->window().present();
            ++f;
        };
        // The server's frame clock is read over half a second before the first frame is queued.
        while (framesQueuedBy(*platform) < 60 && f < 900) frame();
        ASSERT_GE(framesQueuedBy(*platform), 60) << "frames are queued once the window is left alone";

        // A motion of the pointer: from the frame that answers it on, frames are shown as drawn.
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&motion);
        frame();
        const long queuedAtEvent = framesQueuedBy(*platform);
        for (int i = 0; i < 20; ++i) frame();
        EXPECT_EQ(framesQueuedBy(*platform), queuedAtEvent) << "none while the player is at it";
        EXPECT_EQ(pixelsDifferingOnTheServer(window), 0u) << "the window shows the last frame drawn";

        const long queuedBefore = framesQueuedBy(*platform);
        for (int i = 0; i < 120; ++i) frame();
        EXPECT_GE(framesQueuedBy(*platform) - queuedBefore, 60) << "and again once left alone";
        // Shown at their ticks: the last frame queued is on the display by the one after it.
        SDL_PushEvent(&motion);
        frame();
        EXPECT_EQ(pixelsDifferingOnTheServer(window), 0u) << "the window shows the last frame drawn";
    }
    fs::remove_all(dir);
}

// The game itself, a returning player's aquarium with ten fish and ten decorations left alone (as the window
// figures measure it): fish that swim and turn, bubbles, falling stars. Once a tap comes, the window shows what the game drew.
TEST(QueuedFrames, TheAquariumLeftAloneReachesTheWindowAsDrawn) {
    using namespace starreef::testing;
    OwnXServer x;
    if (x.server.display().empty()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    const AquariumLayout layout = stockedAquarium();
    ReturningPlayer player({layout}, {}, 100000);
    ASSERT_TRUE(player.t.platform->storage.flush());
    SdlOptions options;
    options.storageDir = player.options.storageDir;
    std::unique_ptr<SdlPlatform> platform = makeSdlPlatform(options);
    ASSERT_TRUE(platform) << "no window could be opened";
    SDL_Window* window = sdlWindowOf(*platform);
    SDL_SetWindowSize(window, 320, 240);
    starreef::GameSession session(platform->services(), {sourceDataDir(), "", player.options.storageDir});
    std::vector<PointerEvent> events;
    auto run = [&](int frames, std::vector<PointerEvent> given) {
        for (int i = 0; i < frames; ++i) {
            events.clear();
            platform->window().pumpEvents(events);
            if (i == 0) events.insert(events.end(), given.begin(), given.end());
            session.frame(events);
            platform->window().present();
        }
    };
    run(30, {});
    run(1, {{PointerEvent::Type::press, 1024, 1043}});  // Play
    run(1, {{PointerEvent::Type::release, 1024, 1043}});
    const long queuedBefore = framesQueuedBy(*platform);
    for (int f = 0; f < 900 && framesQueuedBy(*platform) - queuedBefore < 60; ++f) run(1, {});
    EXPECT_GE(framesQueuedBy(*platform) - queuedBefore, 20) << "the aquarium left alone is queued";
    // A tap on the water (it answers nothing there): the frame that takes it in is the last one queued.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&motion);
    run(1, {{PointerEvent::Type::press, 1000, 700}});
    run(1, {{PointerEvent::Type::release, 1000, 700}});
    EXPECT_EQ(pixelsDifferingOnTheServer(window), 0u) << "the window shows the last frame drawn";
}

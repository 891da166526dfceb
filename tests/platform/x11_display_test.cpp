#include "platform/sdl/x11_display.h"
#include "support/scoped_env.h"
#include "support/xvfb_server.h"

#include <gtest/gtest.h>

using starreef::testing::ScopedEnv;
using starreef::testing::XvfbServer;

// Xvfb offers no direct rendering: the game knows its OpenGL draws on the CPU without asking a child.
TEST(X11Display, AServerWithoutDirectRenderingReachesNoGpu) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    ScopedEnv display("DISPLAY", server.display().c_str());
    {
        ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
        EXPECT_EQ(platform::XDisplayCheck().reachesAGpu(), false);
    }
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    EXPECT_EQ(platform::XDisplayCheck().reachesAGpu(), false);
}

// Where SDL would not draw on that X display, or there is none, the answer is left to asking OpenGL.
TEST(X11Display, NoAnswerWithoutAnXDisplayToDrawOn) {
    const struct {
        const char* what;
        const char* display;
        const char* driver;
    } cases[] = {
        {"no DISPLAY", nullptr, nullptr},
        {"an empty DISPLAY", "", nullptr},
        {"a display nobody serves", ":9987", nullptr},
        {"SDL asked for Wayland", ":0", "wayland"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv display("DISPLAY", c.display), driver("SDL_VIDEODRIVER", c.driver);
        EXPECT_EQ(platform::XDisplayCheck().reachesAGpu(), std::nullopt);
    }
}

/*
 * Checks how a software OpenGL renderer is told from a graphics card by its name, and that asking
 * for the name without a display gives no answer.
 */
#include "platform/sdl/graphics_probe.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

using namespace platform;
using starreef::testing::ScopedEnv;

TEST(GraphicsProbe, SoftwareOpenGlIsToldFromAGpusByItsName) {
    // "LLVM" alone decides nothing, as it stands in the llvmpipe name and in the Radeon one; an
    // empty name counts as no software renderer.
    const struct {
        const char* name;
        bool onTheCpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 / Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver", true},
        {"Apple Software Renderer", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(rasterisesOnTheCpu(c.name), c.onTheCpu) << c.name;
}

// Where no display can be opened the child answers nothing, and the game is not held up.
TEST(GraphicsProbe, WithoutADisplayThereIsNoAnswer) {
    // Naming x11 keeps SDL from choosing a video driver that needs no display.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", "x11");
    const auto name = openGlRendererName(std::chrono::seconds(20));
    EXPECT_FALSE(name.has_value()) << *name;
}

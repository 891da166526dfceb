// The software window draws only what changed between frames: after every frame its pixels must be
// exactly those of the same frame drawn whole.
#include "app/game_session.h"
#include "engine/sprite_library.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_window.h"
#include "support/returning_player.h"
#include "support/scoped_env.h"
#include "support/test_game.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using starreef::testing::ScopedEnv;

namespace {

struct WindowSize {
    int w, h;
};

class PartialWindowTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override { open(starreef::testing::makeTempDir()); }

    void open(const std::string& storageDir) {
        platform_.reset();
        SdlOptions options;
        options.storageDir = storageDir;
        platform_ = makeSdlPlatform(options);
        ASSERT_TRUE(platform_) << "no window could be opened";
        SDL_SetWindowSize(sdlWindowOf(*platform_), GetParam().w, GetParam().h);
        std::vector<PointerEvent> events;
        platform_->window().pumpEvents(events);
    }

    std::vector<Uint8> windowPixels() const {
        SDL_Surface* s = SDL_GetWindowSurface(sdlWindowOf(*platform_));
        std::vector<Uint8> bytes;
        if (!s) return bytes;
        const std::size_t row = static_cast<std::size_t>(s->w) * s->format->BytesPerPixel;
        for (int y = 0; y < s->h; ++y) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
            bytes.insert(bytes.end(), p, p + row);
        }
        return bytes;
    }

    // Shows the frame, then draws it whole over what the window drew: nothing may change.
    void showAndCompare(const std::string& what) {
        std::vector<PointerEvent> events;
        platform_->window().pumpEvents(events);
        platform_->window().present();
        const std::vector<Uint8> shown = windowPixels();
        drawWholeFrame(*platform_);
        const std::vector<Uint8> whole = windowPixels();
        ASSERT_EQ(shown.size(), whole.size());
        std::size_t differing = 0, first = 0;
        for (std::size_t i = 0; i < shown.size(); i += 4)
            if (std::memcmp(&shown[i], &whole[i], 3) != 0 && differing++ == 0) first = i / 4;
        const int w = SDL_GetWindowSurface(sdlWindowOf(*platform_))->w;
        EXPECT_EQ(differing, 0u) << what << ": first at (" << first % w << ", " << first / w << ")";
    }

    ScopedEnv video_{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    ScopedEnv renderDriver_{"SDL_RENDER_DRIVER", "software"};
    ScopedEnv framebuffer_{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    std::unique_ptr<SdlPlatform> platform_;
};

// Pictures of the shipped art moving, turning, mirrored, stretched and fading over a backdrop, labels that
// change, a dialog that opens and closes, a fade over everything, and two pictures changing places in depth;
// behind them two decorations standing still, which the window keeps as an underlay, until one of them moves
// and again once it has stood still for a while, and again at the window's new size after a resize.
TEST_P(PartialWindowTest, DrawnInPartsEqualsDrawnWhole) {
    engine::SpriteLibrary art;
    art.load(starreef::testing::sourceDataDir() + "/art", starreef::testing::sourceDataDir() + "/fonts");
    auto frameOf = [&art](const std::string& name, int frame = 0) {
        const engine::Sprite* s = art.sprite(name);
        return s && !s->frames.empty() ? s->frames[static_cast<std::size_t>(frame) % s->frames.size()] : ImageRef{};
    };
    const ImageRef backdrop = frameOf("sp_backgrounds");
    const FontRef font{starreef::testing::sourceDataDir() + "/fonts/Quicksand-Bold.ttf", 48};
    ASSERT_FALSE(backdrop.file.empty());
    Renderer& r = platform_->services().renderer;
    long overUnderlayBeforeMove = 0, overUnderlayBeforeResize = 0;
    for (int f = 0; f < 130; ++f) {
        if (f == 80) {
            overUnderlayBeforeResize = framesOverUnderlayBy(*platform_);
            // Wider, at the same scale: only the bars beside the scene change.
            SDL_SetWindowSize(sdlWindowOf(*platform_), GetParam().w + 100, GetParam().h);
        }
        r.beginFrame({20, 60, 120});
        r.drawImage(backdrop, 0, 0, 0, 0, 1, 1, 0, {}, 1);
        r.drawImage(frameOf("sp_deco_3"), 300, 1000, 0, 0, 1, 1, 0, {}, 1);
        r.drawImage(frameOf("sp_deco_4"), f < 40 ? 700 : 760, 1050, 0, 0, 0.8, 0.8, 0, {}, 0.9);
        for (int i = 0; i < 6; ++i) {
            const ImageRef fish = frameOf("sp_fish_" + std::to_string(i * 5 + 1), f / 8);
            const double x = 200 + 280 * i + 9.3 * f, y = 400 + 130 * std::sin(f * 0.1 + i);
            const double scale = i == 3 ? 0.6 + 0.01 * f : 1;
            r.drawImage(fish, x, y, fish.width / 2.0, fish.height / 2.0, i % 2 ? -scale : scale, scale,
                        i == 2 ? 7.0 * f : 0, {}, i == 4 ? std::fabs(std::cos(f * 0.2)) : 1);
        }
        // Two decorations on the same spot take turns in front.
        ImageRef a = frameOf("sp_deco_1"), b = frameOf("sp_deco_2");
        if (f % 10 < 5) std::swap(a, b);
        r.drawImage(a, 900, 1200, 0, 0, 1, 1, 0, {}, 1);
        r.drawImage(b, 930, 1210, 0, 0, 1, 1, 0, {}, 1);
        TextStyle label;
        label.halign = HAlign::center;
        // The counter swells for a few frames, as it does when stars arrive.
        label.xscale = label.yscale = f >= 60 && f < 66 ? 1 + 0.04 * (f - 59) : 1;
        r.drawText(font, std::to_string(1000 + f * 37) + " points", 1024, 60, label);
        // A label swimming under the fish, cut by the parts drawn for them.
        label.xscale = label.yscale = 1;
        r.drawText(font, std::to_string(70 - f) + " s", 300 + 21.7 * f, 520 + 60 * std::sin(f * 0.15), label);
        if (f >= 20 && f < 35) {
            r.fillRoundRect(524, 500, 1524, 1000, 40, {250, 240, 220}, 0.9);
            TextStyle text;
            text.color = {40, 40, 40};
            text.wrapWidth = 900;
            text.angle = f == 30 ? 4 : 0;
            r.drawText(font, "A dialog over the aquarium, with words enough to wrap over lines", 574, 550, text);
        }
        if (f >= 110 && f < 117) r.fillRect(0, 0, 2048, 1536, {0, 0, 0}, (f - 110) / 7.0);
        r.endFrame();
        showAndCompare("frame " + std::to_string(f));
        if (f == 39) overUnderlayBeforeMove = framesOverUnderlayBy(*platform_);
    }
    EXPECT_GT(partialFramesBy(*platform_), 50);
    EXPECT_GE(overUnderlayBeforeMove, 5) << "the still decorations were kept";
    EXPECT_GE(overUnderlayBeforeResize - overUnderlayBeforeMove, 10) << "and kept again after the move";
    EXPECT_GE(framesOverUnderlayBy(*platform_) - overUnderlayBeforeResize, 5) << "and after the resize";
}

// Pictures made while the underlay stands. Thirty decorations standing at 0.8 of their size are rasterised
// at that size one a frame, some after the underlay holding them was kept: each of those lets it go, and the
// frame drawn over the underlay kept again must show them as drawn whole. A star appearing in front later
// is a picture the underlay does not draw: the frames go on being drawn over it.
TEST_P(PartialWindowTest, UnderlayGoesOnlyForItsOwnPicturesMadeAnew) {
    engine::SpriteLibrary art;
    art.load(starreef::testing::sourceDataDir() + "/art", starreef::testing::sourceDataDir() + "/fonts");
    auto frameOf = [&art](const std::string& name) {
        const engine::Sprite* s = art.sprite(name);
        return s && !s->frames.empty() ? s->frames.front() : ImageRef{};
    };
    const ImageRef backdrop = frameOf("sp_backgrounds"), fish = frameOf("sp_fish_1"), star = frameOf("sp_star");
    ASSERT_FALSE(backdrop.file.empty());
    ASSERT_FALSE(star.file.empty());
    Renderer& r = platform_->services().renderer;
    long overUnderlayBeforeStar = 0;
    for (int f = 0; f < 100; ++f) {
        if (f == 80) overUnderlayBeforeStar = framesOverUnderlayBy(*platform_);
        r.beginFrame({20, 60, 120});
        r.drawImage(backdrop, 0, 0, 0, 0, 1, 1, 0, {}, 1);
        for (int i = 0; i < 30; ++i)
            r.drawImage(frameOf("sp_deco_" + std::to_string(i + 1)), 60 + 66 * i, 1000 + 12 * (i % 5), 0, 0, 0.8,
                        0.8, 0, {}, 1);
        // A fish swimming to and fro over them, so that the parts cut through the decorations.
        r.drawImage(fish, 100 + 19 * (f % 100), 1050 + 8 * (f % 7), 0, 0, 1, 1, 0, {}, 1);
        if (f >= 80) r.drawImage(star, 300 + 5 * f, 400, 50, 50, 1, 1, 0, {}, 1);
        r.endFrame();
        showAndCompare("frame " + std::to_string(f));
    }
    EXPECT_GE(overUnderlayBeforeStar, 5) << "the decorations were kept once rasterised at their size";
    EXPECT_GE(framesOverUnderlayBy(*platform_) - overUnderlayBeforeStar, 19) << "and stayed kept past the star";
}

// The game itself: the title, the aquarium of a returning player with ten fish and ten decorations, the
// shop opened over it, its pages turned and closed again, a swipe to the next aquarium.
TEST_P(PartialWindowTest, GameDrawnInPartsEqualsDrawnWhole) {
    using namespace starreef::testing;
    AquariumLayout layout;
    for (int i = 0; i < 10; ++i) {
        FishEntry fish;
        fish.name = "sp_fish_" + std::to_string(i * 3 % 28 + 1);
        fish.nextStar = 100000;
        layout.fish.push_back(fish);
        DecorationEntry deco;
        deco.name = "sp_deco_" + std::to_string(i * 2 + 1);
        deco.x = 250 + 170 * i;
        deco.y = 1180 + 30 * i;
        layout.decorations.push_back(deco);
    }
    ReturningPlayer player({layout, layout}, {}, 100000);
    player.t.platform->storage.flush();
    open(player.options.storageDir);
    starreef::GameSession session(platform_->services(), {sourceDataDir(), "", player.options.storageDir});
    auto run = [&](int frames, std::vector<PointerEvent> events, const char* what) {
        for (int i = 0; i < frames; ++i) {
            session.frame(i == 0 ? events : std::vector<PointerEvent>{});
            showAndCompare(std::string(what) + ", frame " + std::to_string(i));
            if (HasFatalFailure()) return;
        }
    };
    auto tap = [&](double x, double y, const char* what) {
        run(1, {{PointerEvent::Type::press, x, y}}, what);
        run(40, {{PointerEvent::Type::release, x, y}}, what);
    };
    run(30, {}, "title");
    tap(1024, 1043, "play");
    run(90, {}, "aquarium");
    tap(1925, 125, "shop");
    tap(714, 200, "decorations");
    tap(1904, 840, "next page");
    tap(1894, 200, "shop closed");
    run(1, {{PointerEvent::Type::press, 1600, 800}}, "swipe");
    for (int x = 1500; x >= 400; x -= 100) run(1, {{PointerEvent::Type::move, double(x), 800}}, "swipe");
    run(60, {{PointerEvent::Type::release, 400, 800}}, "swiped");
    EXPECT_GT(partialFramesBy(*platform_), 100);
    EXPECT_GT(framesOverUnderlayBy(*platform_), 30) << "the backdrop and the decorations behind the fish";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PartialWindowTest, ::testing::Values(WindowSize{1024, 768}, WindowSize{1000, 700}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace

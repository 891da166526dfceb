/*
 * Checks the software renderer by its results: a test draws a frame, has savePng write it to a
 * PNG, reads that file back and compares chosen pixels with the colours expected there. The
 * fixture gives each test a folder of its own and a small two-coloured SVG whose halves show how a
 * picture was placed, turned or tinted. Text has no exact pixels to compare, so its tests set the
 * box around the drawn ink against what measureText reports. A frame starts with beginFrame, which
 * also wipes the previous one, so a single renderer can serve a whole table of cases.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The text tests need this very file to be installed. A font that cannot be opened measures zero,
// so without it the width checks fail rather than being skipped.
const char* const fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Signed channels, so that differences can go below zero before std::abs takes them.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A PNG read back with SDL_image.
class Picture {
public:
    // Whatever format the PNG loads in, it is converted to ARGB8888, because at() relies on 32-bit
    // pixels with fixed shifts. A file that cannot be loaded leaves surface_ null; check loaded()
    // before asking for sizes or pixels, which dereference it.
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    // The surface has one owner: a copy would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Does no bounds check, so x and y must lie inside the picture. Rows are stepped by pitch, in
    // bytes, since a row may be longer than its pixels. Alpha is dropped.
    Rgb at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    // The smallest box holding every pixel that differs from `background`; false when there is none.
    bool boundsOfInk(Rgb background, int& x1, int& y1, int& x2, int& y2) const {
        // The box starts inside out, so the first ink pixel sets all four sides.
        x1 = y1 = 1 << 30;
        x2 = y2 = -1;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                const Rgb c = at(x, y);
                // The three channel differences are summed, and a sum under 60 counts as
                // background, which leaves out the faintest edge pixels of smoothed glyphs. On
                // black, (20,20,19) is skipped and (20,20,20) is ink.
                if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) < 60)
                    continue;
                x1 = std::min(x1, x);
                y1 = std::min(y1, y);
                x2 = std::max(x2, x);
                y2 = std::max(y2, y);
            }
        // x2 is still -1 if no ink was found; the corners then hold only their starting values.
        return x2 >= 0;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 3) {
    // The tolerance is per channel and inclusive: with 3, a 40 may come back as 37 to 43.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << "," << actual.g << "," << actual.b << ") expected ("
                                         << expected.r << "," << expected.g << "," << expected.b << ")";
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("starreef_renderer_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // 100 x 50: the left half red, the right half blue.
        svg_ = (dir_ / "halves.svg").string();
        // The drawing is 10 by 5 units; tests that ask for 100 x 50 get it enlarged tenfold, with
        // the colours meeting at x = 50. The unnamed stream closes at the end of the statement, so
        // the file is complete before a renderer opens it.
        std::ofstream(svg_) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='5' viewBox='0 0 10 5'>"
                               "<rect x='0' y='0' width='5' height='5' fill='#ff0000'/>"
                               "<rect x='5' y='0' width='5' height='5' fill='#0000ff'/></svg>";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
    std::string svg_;
};

const Rgb red{255, 0, 0}, blue{0, 0, 255}, grey{40, 40, 40}, white{255, 255, 255}, green{0, 255, 0},
    magenta{255, 0, 255}, black{0, 0, 0};
// The same grey as `grey`, in the type the renderer takes; the two must be changed together.
const Color greyColor{40, 40, 40};

}  // namespace

TEST_F(SdlRendererTest, FullSceneScreenshotHoldsRectanglesAndImage) {
    auto renderer = makeSoftwareRenderer(2048, 1536);
    ASSERT_TRUE(renderer);
    renderer->beginFrame(greyColor);
    renderer->fillRect(100, 100, 300, 200, Color{255, 255, 255}, 1);
    renderer->fillRect(400, 100, 600, 200, Color{255, 255, 255}, 0.5);  // half over grey
    renderer->fillRoundRect(1000, 1000, 1400, 1200, 60, Color{0, 255, 0}, 1);
    renderer->drawImage({svg_, 100, 50}, 1900, 1400, 0, 0, 1, 1, 0, Color{}, 1);
    renderer->endFrame();
    const std::string png = path("scene.png");
    ASSERT_TRUE(renderer->savePng(png));

    Picture picture(png);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), 2048);
    EXPECT_EQ(picture.height(), 1536);
    EXPECT_TRUE(near(picture.at(0, 0), grey));
    EXPECT_TRUE(near(picture.at(2047, 1535), grey));
    EXPECT_TRUE(near(picture.at(200, 150), white));
    // One pixel left of the rectangle's edge at 100, so a rectangle placed too far left shows up.
    EXPECT_TRUE(near(picture.at(99, 150), grey));
    // Half white over grey: 0.5 * 255 + 0.5 * 40 = 147.5, hence 148 and a little more tolerance.
    EXPECT_TRUE(near(picture.at(500, 150), Rgb{148, 148, 148}, 4));
    // Rounded rectangle: filled inside and along the edges' middles, not in its corners.
    EXPECT_TRUE(near(picture.at(1200, 1100), green));
    EXPECT_TRUE(near(picture.at(1200, 1003), green));
    EXPECT_TRUE(near(picture.at(1003, 1100), green));
    // With radius 60 the corner's arc is centred on (1060, 1060). This point is 56 away both ways,
    // about 79 in all, so it lies outside the arc.
    EXPECT_TRUE(near(picture.at(1004, 1004), grey));
    EXPECT_TRUE(near(picture.at(1396, 1196), grey));
    // The image at its full size.
    EXPECT_TRUE(near(picture.at(1925, 1425), red));
    EXPECT_TRUE(near(picture.at(1975, 1425), blue));
    EXPECT_TRUE(near(picture.at(2010, 1425), grey));
    EXPECT_TRUE(near(picture.at(1925, 1460), grey));
}

TEST_F(SdlRendererTest, ImagesArePlacedScaledMirroredRotatedAndTinted) {
    struct Probe {
        int x, y;
        Rgb colour;
    };
    // ox and oy name the point of the picture that lands on (300, 200), and scaling and turning
    // happen around it. With origin (50, 25) the picture covers 250 to 350 across; with xscale -1
    // it lies left of 300, red nearest. Positive angles turn anticlockwise: at 90 the red middle,
    // 25 right and 25 down, goes to 25 right and 25 up, (325, 175). The blend colour multiplies,
    // so blue tinted red becomes black.
    const struct {
        const char* name;
        double ox, oy, xscale, yscale, angle;
        Color blend;
        double alpha;
        std::vector<Probe> probes;
    } cases[] = {
        // Drawn at (300, 200) each time.
        {"plain", 0, 0, 1, 1, 0, {}, 1, {{325, 225, red}, {375, 225, blue}, {425, 225, grey}, {325, 260, grey}}},
        {"origin", 50, 25, 1, 1, 0, {}, 1, {{275, 200, red}, {325, 200, blue}, {375, 200, grey}}},
        {"mirrored", 0, 0, -1, 1, 0, {}, 1, {{275, 225, red}, {225, 225, blue}, {325, 225, grey}}},
        {"upside down", 0, 0, 1, -1, 0, {}, 1, {{325, 175, red}, {375, 175, blue}, {325, 225, grey}}},
        {"doubled", 0, 0, 2, 2, 0, {}, 1, {{350, 250, red}, {450, 250, blue}, {550, 250, grey}, {350, 310, grey}}},
        {"turned left", 0, 0, 1, 1, 90, {}, 1, {{325, 175, red}, {325, 125, blue}, {325, 225, grey}, {375, 225, grey}}},
        {"turned right", 0, 0, 1, 1, -90, {}, 1, {{275, 225, red}, {275, 275, blue}, {325, 225, grey}}},
        {"tinted", 0, 0, 1, 1, 0, {255, 0, 0}, 1, {{325, 225, red}, {375, 225, black}}},
        {"half seen", 0, 0, 1, 1, 0, {}, 0.5, {{325, 225, {148, 20, 20}}, {375, 225, {20, 20, 148}}}},
        {"invisible", 0, 0, 1, 1, 0, {}, 0, {{325, 225, grey}, {375, 225, grey}}},
    };
    auto renderer = makeSoftwareRenderer(600, 400);
    ASSERT_TRUE(renderer);
    for (const auto& c : cases) {
        renderer->beginFrame(greyColor);
        renderer->drawImage({svg_, 100, 50}, 300, 200, c.ox, c.oy, c.xscale, c.yscale, c.angle, c.blend, c.alpha);
        renderer->endFrame();
        const std::string png = path("image.png");
        ASSERT_TRUE(renderer->savePng(png));
        Picture picture(png);
        ASSERT_TRUE(picture.loaded());
        for (const auto& p : c.probes)
            EXPECT_TRUE(near(picture.at(p.x, p.y), p.colour, 4)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(SdlRendererTest, MissingAndBrokenImagesDrawAPlaceholder) {
    const std::string broken = path("broken.svg");
    std::ofstream(broken) << "this is not an image";
    auto renderer = makeSoftwareRenderer(600, 400);
    ASSERT_TRUE(renderer);
    // Covers a missing vector file, a missing bitmap and a file that exists but does not decode.
    for (const std::string& file : {path("missing.svg"), path("missing.png"), broken}) {
        renderer->beginFrame(greyColor);
        for (int frame = 0; frame < 3; ++frame)  // the failure is remembered, drawing goes on
            renderer->drawImage({file, 60, 40}, 300, 200, 0, 0, 1, 1, 0, Color{}, 1);
        const std::string png = path("placeholder.png");
        ASSERT_TRUE(renderer->savePng(png));
        Picture picture(png);
        // The placeholder takes the size asked for, 60 x 40 from (300, 200): this is its middle,
        // and the next probe lies 10 pixels past its right edge.
        EXPECT_TRUE(near(picture.at(330, 220), magenta)) << file;
        EXPECT_TRUE(near(picture.at(370, 220), grey)) << file;
    }
}

TEST_F(SdlRendererTest, AbsurdSizesAreRefusedAndDrawingGoesOn) {
    auto renderer = makeSoftwareRenderer(600, 400);
    ASSERT_TRUE(renderer);
    renderer->beginFrame(greyColor);
    // A manifest size of 40000 and a scale of 120 (both from damaged files) would take gigabytes.
    renderer->drawImage({svg_, 40000, 40000}, 300, 200, 0, 0, 1, 1, 0, Color{}, 1);
    // 9000 at half scale is still 4500 on screen; the size before scaling has to be judged too.
    renderer->drawImage({svg_, 9000, 9000}, 300, 200, 0, 0, 0.5, 0.5, 0, Color{}, 1);  // small on screen, huge made
    renderer->drawImage({svg_, 100, 50}, 300, 200, 0, 0, 120, 120, 33, Color{}, 1);
    // 100 * 1e12 is far beyond what an int can hold, so the size must be refused while it is still
    // a floating-point number.
    renderer->drawImage({svg_, 100, 50}, 300, 200, 0, 0, 1e12, 1e12, 0, Color{}, 1);
    // A new frame clears away anything the calls above left, so the pixels below speak only for
    // the last picture.
    renderer->beginFrame(greyColor);
    renderer->drawImage({svg_, 100, 50}, 100, 100, 0, 0, 1, 1, 0, Color{}, 1);
    const std::string png = path("after.png");
    ASSERT_TRUE(renderer->savePng(png));
    Picture picture(png);
    // This point is on the seam between red and blue, so the check asks only for something other
    // than the background.
    EXPECT_FALSE(near(picture.at(150, 125), grey));  // the next picture is drawn as ever
    EXPECT_TRUE(near(picture.at(400, 300), grey));
}

TEST_F(SdlRendererTest, MeasuringGrowsWithTheTextAndWraps) {
    auto renderer = makeSoftwareRenderer(600, 400);
    ASSERT_TRUE(renderer);
    const FontRef font{fontFile, 40};
    // -1 for the last two arguments means no wrapping and the font's own line spacing.
    const TextSize one = renderer->measureText(font, "Star", -1, -1);
    const TextSize two = renderer->measureText(font, "Star Reef", -1, -1);
    const TextSize three = renderer->measureText(font, "Star Reef aquarium", -1, -1);
    ASSERT_GT(one.width, 0);
    EXPECT_GT(two.width, one.width);
    EXPECT_GT(three.width, two.width);
    EXPECT_EQ(one.height, two.height);
    EXPECT_EQ(renderer->measureText(font, "", -1, -1).width, 0);
    EXPECT_EQ(renderer->measureText(font, "", -1, -1).height, 0);

    const double line = one.height;
    // The limit is exactly the width of "Star Reef", which must still fit on one line: a line as
    // wide as the limit is not broken.
    const TextSize wrapped = renderer->measureText(font, "Star Reef aquarium", two.width, -1);
    EXPECT_EQ(wrapped.height, 2 * line);
    EXPECT_EQ(wrapped.width, std::max(two.width, renderer->measureText(font, "aquarium", -1, -1).width));
    const TextSize narrow = renderer->measureText(font, "Star Reef aquarium", 1, -1);
    EXPECT_EQ(narrow.height, 3 * line);  // one word a line, even if a word is wider
    EXPECT_EQ(renderer->measureText(font, "Star\nReef", -1, -1).height, 2 * line);
    // An explicit spacing replaces the font's: three lines at 70 make 210.
    EXPECT_EQ(renderer->measureText(font, "Star\nReef\naquarium", -1, 70).height, 210);

    // Bad UTF-8 is measured (and drawn) like the replacement character.
    const TextSize bad = renderer->measureText(font, "Star\xFF\xC3", -1, -1);
    EXPECT_GT(bad.width, one.width);
    renderer->beginFrame(greyColor);
    renderer->drawText(font, "Star\xFF\xC3", 10, 10, TextStyle{});
    // A font that cannot be opened measures nothing and draws nothing.
    EXPECT_EQ(renderer->measureText({path("none.ttf"), 40}, "Star", -1, -1).width, 0);
    renderer->drawText({path("none.ttf"), 40}, "Star", 10, 10, TextStyle{});
}

TEST_F(SdlRendererTest, TextBlockIsAlignedAroundItsAnchor) {
    const int ax = 300, ay = 200;
    const struct {
        HAlign h;
        VAlign v;
    } cases[] = {
        {HAlign::left, VAlign::top},   {HAlign::center, VAlign::middle}, {HAlign::right, VAlign::bottom},
        {HAlign::left, VAlign::bottom}, {HAlign::right, VAlign::top},
    };
    auto renderer = makeSoftwareRenderer(600, 400);
    ASSERT_TRUE(renderer);
    const FontRef font{fontFile, 40};
    // Lines of unequal width, so the block's width comes from the longer one.
    const std::string text = "Reef\nStar Reef";
    const TextSize size = renderer->measureText(font, text, -1, -1);
    for (const auto& c : cases) {
        TextStyle style;
        style.halign = c.h;
        style.valign = c.v;
        style.color = Color{255, 255, 0};
        renderer->beginFrame(Color{0, 0, 0});
        renderer->drawText(font, text, ax, ay, style);
        const std::string png = path("text.png");
        ASSERT_TRUE(renderer->savePng(png));
        Picture picture(png);
        int x1, y1, x2, y2;
        ASSERT_TRUE(picture.boundsOfInk(black, x1, y1, x2, y2));
        // Glyphs keep a little space at their sides, so ink does not start or end exactly at the
        // block's edge.
        const int slack = 6;
        switch (c.h) {
            case HAlign::left: EXPECT_NEAR(x1, ax, slack); break;
            case HAlign::center: EXPECT_NEAR((x1 + x2) / 2.0, ax, slack); break;
            case HAlign::right: EXPECT_NEAR(x2, ax, slack); break;
        }
        // Glyphs sit inside their lines, so the ink's box lies within the block.
        const double top = c.v == VAlign::top ? ay : c.v == VAlign::middle ? ay - size.height / 2 : ay - size.height;
        // The block hangs below the anchor, straddles it or stands on it. For VAlign::middle it
        // runs from 200 - height / 2 to 200 + height / 2, with a pixel to spare for smoothing.
        EXPECT_GE(y1, top - 1);
        EXPECT_LE(y2, top + size.height + 1);
        EXPECT_GT(y2 - y1, size.height / 2);  // both lines are there
        EXPECT_NEAR(x2 - x1, size.width, slack);
        const Rgb ink = picture.at((x1 + x2) / 2, (y1 + y2) / 2);
        EXPECT_LE(ink.b, std::max(ink.r, ink.g));  // yellow, not white
    }
}

TEST_F(SdlRendererTest, TextTurnsAndScalesWithItsStyle) {
    auto renderer = makeSoftwareRenderer(600, 400);
    ASSERT_TRUE(renderer);
    const FontRef font{fontFile, 40};
    const struct {
        const char* name;
        double xscale, yscale, angle;
        bool taller;  // than wide
        // The ink's width as a multiple of the measured width. 0 skips that check: text turned by
        // 90 degrees is as wide as its line is high.
        double widthFactor;
    } cases[] = {
        {"plain", 1, 1, 0, false, 1},
        {"turned", 1, 1, 90, true, 0},
        {"doubled", 2, 2, 0, false, 2},
        {"mirrored", -1, 1, 0, false, 1},
    };
    const TextSize size = renderer->measureText(font, "Star Reef", -1, -1);
    for (const auto& c : cases) {
        TextStyle style;
        style.halign = HAlign::center;
        style.valign = VAlign::middle;
        style.xscale = c.xscale;
        style.yscale = c.yscale;
        style.angle = c.angle;
        renderer->beginFrame(Color{0, 0, 0});
        renderer->drawText(font, "Star Reef", 300, 200, style);
        const std::string png = path("turned.png");
        ASSERT_TRUE(renderer->savePng(png));
        Picture picture(png);
        int x1, y1, x2, y2;
        ASSERT_TRUE(picture.boundsOfInk(black, x1, y1, x2, y2)) << c.name;
        EXPECT_EQ(y2 - y1 > x2 - x1, c.taller) << c.name;
        EXPECT_NEAR((x1 + x2) / 2.0, 300, 8) << c.name;
        // More room than across, because "Star Reef" has no descenders and its ink sits off the
        // middle of the line.
        EXPECT_NEAR((y1 + y2) / 2.0, 200, 12) << c.name;
        if (c.widthFactor > 0) {
            EXPECT_NEAR(x2 - x1, size.width * c.widthFactor, 8 * c.widthFactor) << c.name;
        }
    }
}

TEST_F(SdlRendererTest, DisabledRendererDrawsNothingButStillMeasures) {
    auto renderer = makeSoftwareRenderer(600, 400);
    ASSERT_TRUE(renderer);
    // A known grey frame is drawn first; the calls made while disabled must leave it as it is.
    renderer->beginFrame(greyColor);
    renderer->setEnabled(false);
    renderer->beginFrame(Color{255, 0, 0});
    renderer->fillRect(0, 0, 600, 400, Color{0, 255, 0}, 1);
    renderer->fillRoundRect(0, 0, 600, 400, 20, Color{0, 255, 0}, 1);
    renderer->drawImage({svg_, 100, 50}, 0, 0, 0, 0, 1, 1, 0, Color{}, 1);
    renderer->drawText({fontFile, 40}, "Star", 0, 0, TextStyle{});
    renderer->endFrame();
    EXPECT_GT(renderer->measureText({fontFile, 40}, "Star", -1, -1).width, 0);
    const std::string png = path("disabled.png");
    // Saving works while disabled and writes the last frame drawn before.
    ASSERT_TRUE(renderer->savePng(png));
    EXPECT_TRUE(near(Picture(png).at(50, 25), grey));

    renderer->setEnabled(true);
    renderer->beginFrame(greyColor);
    renderer->fillRect(0, 0, 600, 400, Color{0, 255, 0}, 1);
    ASSERT_TRUE(renderer->savePng(png));
    EXPECT_TRUE(near(Picture(png).at(50, 25), green));
}

TEST_F(SdlRendererTest, SavingToAnUnwritablePlaceFails) {
    auto renderer = makeSoftwareRenderer(64, 48);
    ASSERT_TRUE(renderer);
    renderer->beginFrame(greyColor);
    // The parent folders do not exist; savePng must report that by returning false, not create
    // them.
    EXPECT_FALSE(renderer->savePng(path("no/such/folder/shot.png")));
}

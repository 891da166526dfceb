#include "platform/sdl/frame_record.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Measures every text as 10 units a character, 20 high; draws nothing.
class CountingRenderer : public Renderer {
public:
    void beginFrame(Color) override { ++frames; }
    void endFrame() override {}
    void drawImage(const ImageRef& image, double x, double, double, double, double, double, double, Color,
                   double) override {
        calls.push_back("image " + image.file + " " + std::to_string(static_cast<int>(x)));
    }
    void drawText(const FontRef&, const std::string& text, double, double, const TextStyle&) override {
        calls.push_back("text " + text);
    }
    TextSize measureText(const FontRef&, const std::string& text, double, double) override {
        return {10.0 * static_cast<double>(text.size()), 20};
    }
    void fillRect(double, double, double, double, Color, double) override { calls.push_back("rect"); }
    void fillRoundRect(double, double, double, double, double, Color, double) override {
        calls.push_back("round");
    }
    bool savePng(const std::string&) override { return false; }
    int frames = 0;
    std::vector<std::string> calls;
};

// A small frame; each field changes one number or text of one call.
struct Frame {
    double imageX = 100;
    std::string text = "12:05";
    Color textColor{1, 2, 3};
    double rectAlpha = 0.5;
    int calls = 4;  // how many of the calls are made
    bool extra = false;
};

void drawScene(Renderer& r, const Frame& f = {}) {
    TextStyle style;
    style.color = f.textColor;
    r.drawImage({"fish.svg", 40, 30}, f.imageX, 200, 20, 15, 1, 1, 0, Color{}, 1);
    if (f.calls > 1) r.drawText({"font.ttf", 32}, f.text, 300, 400, style);
    if (f.calls > 2) r.fillRect(0, 0, 10, 10, Color{9, 9, 9}, f.rectAlpha);
    if (f.calls > 3) r.fillRoundRect(0, 0, 50, 50, 8, Color{9, 9, 9}, 1);
    if (f.extra) r.fillRect(0, 0, 1, 1, Color{}, 1);
}

}  // namespace

TEST(FrameRecord, AFrameDiffersFromTheOneBeforeByAnyCallOrNumberInIt) {
    const struct {
        const char* what;
        Frame next;  // the second frame
        bool changed;
    } cases[] = {
        {"the same frame", {}, false},
        {"one call fewer", {.calls = 3}, true},
        {"one call more", {.extra = true}, true},
        {"a picture half a unit further", {.imageX = 100.5}, true},
        {"another text", {.text = "12:04"}, true},
        {"another text colour", {.textColor = {1, 2, 4}}, true},
        {"a fainter rectangle", {.rectAlpha = 0.4}, true},
    };
    for (const auto& c : cases) {
        CountingRenderer measurer;
        FrameRecord record(measurer, 2048, 1536);
        record.beginFrame(Color{});
        drawScene(record);
        EXPECT_TRUE(record.changed()) << "a first frame is always new";
        record.beginFrame(Color{});
        drawScene(record, c.next);
        EXPECT_EQ(record.changed(), c.changed) << c.what;
    }
}

TEST(FrameRecord, ClearingColourCountsAndTheFrameIsPlayedInOrderWithMeasuringPassedOn) {
    CountingRenderer measurer;
    FrameRecord record(measurer, 2048, 1536);
    for (int i = 0; i < 2; ++i) {
        record.beginFrame(Color{});
        drawScene(record);
    }
    EXPECT_FALSE(record.changed());
    record.beginFrame(Color{1, 1, 1});
    drawScene(record);
    EXPECT_TRUE(record.changed());

    EXPECT_DOUBLE_EQ(record.measureText({"font.ttf", 32}, "abc", -1, -1).width, 30);
    CountingRenderer target;
    record.playOnto(target);
    EXPECT_EQ(target.frames, 1);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"image fish.svg 100", "text 12:05", "rect", "round"}));
    EXPECT_TRUE(measurer.calls.empty());
}

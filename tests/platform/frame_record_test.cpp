#include "platform/sdl/frame_record.h"

#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace platform;

namespace {

// Measures every text as 10 units a character at size 32, 20 high; draws nothing.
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
    TextSize measureText(const FontRef& font, const std::string& text, double, double) override {
        ++measured;
        return {10.0 * static_cast<double>(text.size()) * font.size / 32, 20};
    }
    void fillRect(double, double, double, double, Color, double) override { calls.push_back("rect"); }
    void fillRoundRect(double, double, double, double, double, Color, double) override {
        calls.push_back("round");
    }
    bool savePng(const std::string&) override { return false; }
    int frames = 0, measured = 0;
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
    bool keptName = false;  // the picture comes with its name kept once for the program, as sprites' do
};

void drawScene(Renderer& r, const Frame& f = {}) {
    TextStyle style;
    style.color = f.textColor;
    r.drawImage({"fish.svg", 40, 30, f.keptName ? keptFileName("fish.svg") : nullptr}, f.imageX, 200, 20, 15, 1, 1, 0,
                Color{}, 1);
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
        {"the same picture, its name kept once", {.keptName = true}, false},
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

// What an opaque picture drawn over a change hides of it: a change wholly under its opaque middle is no change, one
// across its edge changes only where it shows.
TEST(FrameRecord, AChangeUnderAnOpaqueMiddleCountsOnlyWhereItShows) {
    CountingRenderer measurer;
    FrameRecord record(measurer, 2048, 1536);
    bool windowOpaque = true;
    record.setOpaqueCores([&windowOpaque](const ImageRef& image) -> std::optional<Box> {
        if (image.file != "window.svg" || !windowOpaque) return std::nullopt;
        return Box{0, 0, static_cast<double>(image.width), static_cast<double>(image.height)};
    });
    // A bubble (40 x 40 about its middle) under a window covering the scene from (100, 100) to (1100, 1100).
    auto frame = [&](double bubbleX, double bubbleY) {
        record.beginFrame(Color{});
        record.drawImage({"bubble.svg", 40, 40}, bubbleX, bubbleY, 20, 20, 1, 1, 0, Color{}, 1);
        record.drawImage({"window.svg", 1000, 1000}, 100, 100, 0, 0, 1, 1, 0, Color{}, 1);
        record.endFrame();
    };
    frame(500, 500);
    frame(520, 500);
    ASSERT_TRUE(record.changedAreas());
    EXPECT_TRUE(record.changedAreas()->empty()) << "wholly under the window";

    // Rising across the window's bottom edge: only the band below it.
    frame(500, 1110);
    frame(500, 1105);
    auto changed = record.changedAreas();
    ASSERT_TRUE(changed);
    ASSERT_EQ(changed->size(), 2u);
    for (const Box& b : *changed) {
        EXPECT_GE(b.top, 1095.0);  // the window's edge, less the margin kept for smoothing
        EXPECT_GE(b.bottom, 1125.0);
        EXPECT_LE(b.left, 480.0);
        EXPECT_GE(b.right, 520.0);
    }

    // Beside the window: the whole of it.
    frame(1500, 500);
    frame(1510, 500);
    changed = record.changedAreas();
    ASSERT_TRUE(changed);
    ASSERT_EQ(changed->size(), 2u);
    EXPECT_LE((*changed)[0].top, 480.0);
    EXPECT_LE((*changed)[1].top, 480.0);

    // The window rasterised anew, now with no opaque middle, and the record told to ask again: the bubble
    // moving under it is a change.
    windowOpaque = false;
    record.forgetOpaqueCores();
    frame(500, 500);
    frame(520, 500);
    changed = record.changedAreas();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->size(), 2u);
}

// Text drawn many times over one after another (an outline) is measured once; any other text, font or size is
// measured as it is. Each text's box is the one it has when drawn alone.
TEST(FrameRecord, EachTextIsMeasuredAsItIs) {
    struct Text {
        FontRef font;
        std::string text;
    };
    std::vector<Text> texts(9, Text{{"font.ttf", 32}, "ab"});
    texts.push_back({{"font.ttf", 32}, "abcdef"});
    texts.push_back({{"font.ttf", 64}, "abcdef"});
    texts.push_back({{"font.ttf", 64}, "ab"});
    // The boxes of a frame's texts, as the changes when the next frame draws nothing.
    const auto boxesOf = [](const std::vector<Text>& drawn, int* measured) {
        CountingRenderer measurer;
        FrameRecord record(measurer, 2048, 1536);
        record.beginFrame(Color{});
        for (std::size_t i = 0; i < drawn.size(); ++i)
            record.drawText(drawn[i].font, drawn[i].text, 100 + static_cast<double>(i % 3), 100 + 50.0 * i, TextStyle{});
        record.endFrame();
        if (measured) *measured = measurer.measured;
        record.beginFrame(Color{});
        record.endFrame();
        return record.changedAreas().value_or(std::vector<Box>{});
    };
    int measured = 0;
    const std::vector<Box> boxes = boxesOf(texts, &measured);
    EXPECT_EQ(measured, 4);
    ASSERT_EQ(boxes.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<Text> alone(i + 1, Text{{"none.ttf", 8}, "-"});
        alone.back() = texts[i];
        const Box expected = boxesOf(alone, nullptr).back();
        EXPECT_DOUBLE_EQ(boxes[i].right - boxes[i].left, expected.right - expected.left);
        EXPECT_DOUBLE_EQ(boxes[i].bottom - boxes[i].top, expected.bottom - expected.top);
    }
}

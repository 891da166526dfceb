// The name plate: its place, the name on it as it changes, and the name change it starts.
#include "online/name_plate.h"

#include "online/online_fixture.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

using Online = starreef::testing::Online;

struct Texts : platform::Renderer {
    void beginFrame(platform::Color) override {}
    void endFrame() override {}
    void drawImage(const platform::ImageRef&, double, double, double, double, double, double, double,
                   platform::Color, double) override {}
    void drawText(const platform::FontRef&, const std::string& text, double x, double y,
                  const platform::TextStyle& style) override {
        if (style.halign == platform::HAlign::center) shown.push_back({text, x, y, style.xscale});
    }
    // 40 px a byte.
    platform::TextSize measureText(const platform::FontRef&, const std::string& text, double, double) override {
        return {40.0 * static_cast<double>(text.size()), 50};
    }
    void fillRect(double, double, double, double, platform::Color, double) override {}
    void fillRoundRect(double, double, double, double, double, platform::Color, double) override {}
    bool savePng(const std::string&) override { return false; }
    struct Text {
        std::string text;
        double x, y, xscale;
    };
    std::vector<Text> shown;
};

TEST_F(Online, TheNamePlateShowsTheNameAtOnceAndStartsANameChange) {
    starreef::createNamePlate(*t.game);
    auto* plate = scene().first("o_name");
    ASSERT_NE(plate, nullptr);
    const engine::Rect box = plate->bounds();
    EXPECT_EQ(box.top, 15);
    EXPECT_EQ(box.right, engine::sceneWidth / 2);

    // A name too wide for the plate is drawn narrower, clear of the plate's icon at its left end.
    for (const std::string name : {"Tester", "Zoë", "WWWWWWWWWWWW"}) {
        state().Name = name;
        Texts texts;
        engine::Canvas canvas(texts, t.engine->sprites());
        plate->onDraw(canvas);
        ASSERT_EQ(texts.shown.size(), 1u);
        EXPECT_EQ(texts.shown[0].text, name);
        EXPECT_EQ(texts.shown[0].y, box.top + 20);
        // Centred between the person icon and where the star counter covers the plate, inside both.
        const double drawnWidth = 40.0 * static_cast<double>(name.size()) * texts.shown[0].xscale;
        EXPECT_GE(texts.shown[0].x - drawnWidth / 2, box.left + starreef::namePlateRoomLeft - 1e-9);
        EXPECT_LE(texts.shown[0].x + drawnWidth / 2, box.left + starreef::namePlateRoomRight + 1e-9);
        EXPECT_EQ(texts.shown[0].x, box.left + (starreef::namePlateRoomLeft + starreef::namePlateRoomRight) / 2);
        if (name == "Tester") {
            EXPECT_EQ(texts.shown[0].xscale, 1);  // a name that fits keeps its width
        }
    }

    // Pressed (also with a dialog open), it plays the click and opens the name dialog a frame later.
    starreef::openDialog(*t.game, "noConnection");
    const int before = clicks();
    press(*plate);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(scene().count("o_loadData"), 1);
    EXPECT_EQ(t.platform->textInput.openPrompt(), starreef::getString(*t.game, "plain", "setName"));
}

}  // namespace

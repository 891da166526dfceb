// The side menu: the opening and closing passes, the mode switches, the dialog openers and the info button.
#include "ui/side_menu.h"

#include "core/player_file.h"
#include "engine/engine.h"
#include "flow/input_router.h"
#include "flow/start_up.h"
#include "support/script_run.h"
#include "support/test_game.h"
#include "text/language.h"
#include "ui/popup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using platform::PointerEvent;
using starreef::testing::TestGame;
namespace menu = starreef::side_menu;
constexpr double W = engine::sceneWidth, H = engine::sceneHeight;

// The buttons of the column, top to bottom, with the steps of the opening and closing passes that make and
// take them.
struct ColumnButton {
    const char* kind;
    // Steps count from 0, so frame f after the press runs step f - 1. A button made at step 3 is
    // there from frame 4 on, which the tests write as f > madeAt.
    int madeAt, removedAt;
};
// The two steps of a button add up to 15, which makes the closing order the reverse of the opening
// one: o_construct comes first at 3 and goes last at 12.
constexpr ColumnButton column[] = {
    {"o_construct", 3, 12}, {"o_sell", 6, 9}, {"o_highscores", 9, 6}, {"o_settings", 12, 3}};

bool same(platform::Color a, platform::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Stands in for a screen of another part (quest popup, shop window).
class Other : public starreef::GameEntity {
public:
    // Has no behaviour of its own. The kind it is given is what the scene finds it by.
    Other(starreef::Game& game, std::string kind) : GameEntity(game, std::move(kind)) {}
};

// What reaches the renderer.
struct Recorder : platform::Renderer {
    struct Text {
        std::string text;
        double x, y;
        platform::TextStyle style;
    };
    struct Image {
        std::string file;
        double x, y, xscale;
    };
    struct Round {
        double x1, y1, x2, y2, radius, alpha;
        platform::Color color;
    };
    void beginFrame(platform::Color) override {}
    void endFrame() override {}
    void drawImage(const platform::ImageRef& image, double x, double y, double, double, double xscale, double,
                   double, platform::Color, double) override {
        images.push_back({image.file, x, y, xscale});
    }
    void drawText(const platform::FontRef&, const std::string& text, double x, double y,
                  const platform::TextStyle& style) override {
        texts.push_back({text, x, y, style});
    }
    // Measures nothing and reports an empty size, so the expected positions must not depend on the
    // size of a text.
    platform::TextSize measureText(const platform::FontRef&, const std::string&, double, double) override {
        return {};
    }
    void fillRect(double, double, double, double, platform::Color, double) override {}
    void fillRoundRect(double x1, double y1, double x2, double y2, double radius, platform::Color color,
                       double alpha) override {
        // Round holds alpha before the colour, the other way round from the parameters, so the two
        // change places here.
        rounds.push_back({x1, y1, x2, y2, radius, alpha, color});
    }
    bool savePng(const std::string&) override { return false; }
    std::vector<Image> images;
    std::vector<Text> texts;
    std::vector<Round> rounds;
};

// Sets up what the menu needs to work: an empty aquarium scene, the router that hands out presses,
// and the open toggle, from which the rest of the column is made. Tests press buttons, count
// frames and then look at which kinds exist, at the step counter and at the number of clicks.
struct SideMenu : ::testing::Test {
    SideMenu() {
        t.startEmptyAquariumScene();
        scene().create<starreef::InputRouter>(0, 0, *t.game);
        starreef::createSideMenuToggle(*t.game);
    }
    engine::Scene& scene() { return t.engine->scene(); }
    engine::Entity* one(const std::string& kind) { return scene().first(kind); }
    void frame() { t.engine->runFrame({}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A press on the middle of the entity; the router hands it to the click handler at the frame's end.
    void press(engine::Entity* e) {
        // Ends this helper and not the test, but it keeps a missing button from being dereferenced
        // below.
        ASSERT_NE(e, nullptr);
        // Aims at the middle of the box because the position of an entity need not be its middle.
        const engine::Rect b = e->bounds();
        t.engine->runFrame({{PointerEvent::Type::press, (b.left + b.right) / 2, (b.top + b.bottom) / 2}});
    }
    // The step counter of a toggle; -1 when there is none.
    int run(const std::string& kind) {
        engine::Entity* e = one(kind);
        if (!e) return -1;
        // The counter is read from the description the entity gives of itself, under "run".
        nlohmann::json f;
        e->describe(f);
        return f["run"].get<int>();
    }
    // Counts from the start of the test, and opening the menu already adds one, so most checks
    // compare with a number taken just before the press.
    int clicks() const {
        int n = 0;
        for (const auto& p : t.platform->audio.played) n += p.name == "s_click";
        return n;
    }
    void openFully() {
        press(one("o_showButtons"));
        // The press sets the count to 0, 15 frames bring it to 15, and the sixteenth swaps the
        // toggles. One frame fewer and the close toggle would not exist yet.
        frames(16);
        ASSERT_TRUE(scene().exists("o_hideButtons"));
    }
    TestGame t;
};

TEST_F(SideMenu, OpeningMakesOneButtonEveryThirdStepAndSwapsTheTogglesOnTheSixteenthFrame) {
    // A mode left on from before the menu was opened shows at once on its switch.
    t.state().Mode = "construct";
    engine::Entity* toggle = one("o_showButtons");
    const double startY = toggle->y;
    EXPECT_LE(toggle->bounds().right, W);
    // Lit while the pointer is over it.
    t.engine->runFrame({{PointerEvent::Type::move, toggle->x, toggle->y}});
    EXPECT_EQ(toggle->frame, 1);
    press(toggle);
    EXPECT_EQ(clicks(), 1);
    // The router delivers the press at the end of the frame, after the steps have run. The count
    // therefore stands at 0 and the toggle has not moved; frame 1 below is the first to do both.
    EXPECT_EQ(run("o_showButtons"), 0);
    EXPECT_EQ(toggle->y, startY);

    for (int f = 1; f <= 15; ++f) {
        SCOPED_TRACE(f);
        frame();
        ASSERT_EQ(one("o_showButtons"), toggle);
        EXPECT_EQ(run("o_showButtons"), f);
        EXPECT_EQ(toggle->y, startY + menu::toggleStep * f);
        // For o_construct, made at step 3, this expects none up to frame 3 and one from frame 4.
        // For o_settings, made at step 12, the change comes at frame 13.
        for (const ColumnButton& b : column) EXPECT_EQ(scene().count(b.kind), f > b.madeAt ? 1 : 0) << b.kind;
        EXPECT_FALSE(scene().exists("o_hideButtons"));
        // The first frame in which o_construct exists. It must already be lit then, since the mode
        // was on before it was made.
        if (f == column[0].madeAt + 1) {
            EXPECT_EQ(one("o_construct")->frame, 1);
        }
    }
    frame();
    EXPECT_FALSE(scene().exists("o_showButtons"));
    ASSERT_EQ(scene().count("o_hideButtons"), 1);
    EXPECT_EQ(one("o_hideButtons")->frame, 0);
    // Still the one click of the press: neither the buttons appearing nor the swap of the toggles
    // makes a sound.
    EXPECT_EQ(clicks(), 1);

    // One column at the right edge, top to bottom, one button height plus 15 px apart, above the close toggle.
    double previousTop = -1;
    for (const ColumnButton& b : column) {
        SCOPED_TRACE(b.kind);
        engine::Entity* e = one(b.kind);
        const engine::Rect box = e->bounds();
        EXPECT_EQ(e->depth, menu::depth);
        EXPECT_LE(box.right, W);
        EXPECT_GT(box.right, W - 60);
        if (previousTop >= 0) {
            // Tops are compared, so the distance is one height plus the gap: buttons 60 high would
            // have their tops 75 apart.
            EXPECT_DOUBLE_EQ(box.top - previousTop, box.bottom - box.top + 15);
        }
        previousTop = box.top;
    }
    EXPECT_LT(one("o_settings")->bounds().bottom, one("o_hideButtons")->bounds().top);
}

TEST_F(SideMenu, ClosingEndsTheModeAndTakesTheButtonsInReverseOrder) {
    openFully();
    t.state().Mode = "sell";
    // A mode written straight into the state needs up to two frames to show on its switch.
    frames(2);
    EXPECT_EQ(one("o_sell")->frame, 1);
    engine::Entity* toggle = one("o_hideButtons");
    const double placeY = toggle->y;
    const int before = clicks();
    press(toggle);
    // The mode ends with the press itself and not with the end of the pass, and the switch goes
    // dark in the same frame.
    EXPECT_EQ(t.state().Mode, "normal");
    EXPECT_EQ(one("o_sell")->frame, 0);
    EXPECT_EQ(clicks(), before + 1);

    for (int f = 1; f <= 15; ++f) {
        SCOPED_TRACE(f);
        frame();
        ASSERT_EQ(one("o_hideButtons"), toggle);
        EXPECT_EQ(run("o_hideButtons"), f);
        // The close toggle travels up by the same step by which the open toggle went down.
        EXPECT_EQ(toggle->y, placeY - menu::toggleStep * f);
        // Here the test is turned round: o_settings, taken at step 3, is gone from frame 4, and
        // o_construct, taken at step 12, from frame 13.
        for (const ColumnButton& b : column) EXPECT_EQ(scene().count(b.kind), f > b.removedAt ? 0 : 1) << b.kind;
        EXPECT_FALSE(scene().exists("o_showButtons"));
    }
    frame();
    EXPECT_FALSE(scene().exists("o_hideButtons"));
    ASSERT_EQ(scene().count("o_showButtons"), 1);
    // The new open toggle has to stand at the start again with its count at 0, or the next opening
    // would begin from the wrong place.
    EXPECT_EQ(one("o_showButtons")->x, menu::columnX);
    EXPECT_EQ(one("o_showButtons")->y, menu::toggleStartY);
    EXPECT_EQ(run("o_showButtons"), 0);
}

TEST_F(SideMenu, PressingAgainWhileOpeningRestartsTheCountWhereTheToggleStands) {
    engine::Entity* toggle = one("o_showButtons");
    const double startY = toggle->y;
    press(toggle);
    frames(7);  // steps 0 to 6: construct and sell are there
    EXPECT_EQ(scene().count("o_construct"), 1);
    EXPECT_EQ(scene().count("o_sell"), 1);
    // The press frame still runs step 7 before the press restarts the count.
    press(toggle);
    EXPECT_EQ(run("o_showButtons"), 0);
    // Steps 0 to 7 have moved the toggle eight times. The restart resets the count but not the
    // position, so the way goes on from here.
    const double restartY = startY + 8 * menu::toggleStep;
    EXPECT_EQ(toggle->y, restartY);
    frames(15);
    EXPECT_EQ(run("o_showButtons"), 15);
    EXPECT_EQ(toggle->y, restartY + 15 * menu::toggleStep);
    frame();
    EXPECT_FALSE(scene().exists("o_showButtons"));
    EXPECT_EQ(scene().count("o_hideButtons"), 1);
    // The second count passes steps 3 and 6 again and makes these two once more. Steps 9 and 12
    // were not reached before the restart, so the other two kinds exist once.
    EXPECT_EQ(scene().count("o_construct"), 2);
    EXPECT_EQ(scene().count("o_sell"), 2);
    EXPECT_EQ(scene().count("o_highscores"), 1);
    EXPECT_EQ(scene().count("o_settings"), 1);
    // The close toggle stands at its own place, wherever the open toggle went.
    EXPECT_EQ(one("o_hideButtons")->y, menu::closeToggleY);

    // One closing pass takes one button of each kind.
    press(one("o_hideButtons"));
    // A closing pass removes one entity at each of its steps, so the doubled kinds keep one and
    // the single ones are gone.
    frames(16);
    EXPECT_EQ(scene().count("o_construct"), 1);
    EXPECT_EQ(scene().count("o_sell"), 1);
    EXPECT_EQ(scene().count("o_highscores"), 0);
    EXPECT_EQ(scene().count("o_settings"), 0);
    EXPECT_EQ(scene().count("o_showButtons"), 1);
}

TEST_F(SideMenu, ModeSwitchesToggleTheirModeAndFollowModeWithinTwoFrames) {
    openFully();
    struct Case {
        const char* before;
        const char* pressed;
        const char* after;
    };
    // Pressing the switch of the running mode goes back to normal, while pressing the other switch
    // changes over directly, without normal in between.
    const Case cases[] = {{"normal", "o_construct", "construct"}, {"construct", "o_construct", "normal"},
                          {"construct", "o_sell", "sell"},        {"sell", "o_sell", "normal"},
                          {"sell", "o_construct", "construct"},   {"normal", "o_sell", "sell"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + c.pressed);
        t.state().Mode = c.before;
        frames(2);
        // The kind of a switch is "o_" followed by its mode, which gives the expected frame:
        // "construct" lights o_construct alone, and "normal" makes "o_normal", which matches
        // neither, so both are dark.
        for (const char* kind : {"o_construct", "o_sell"})
            EXPECT_EQ(one(kind)->frame, "o_" + std::string(c.before) == kind ? 1 : 0) << kind;
        const int before = clicks();
        press(one(c.pressed));
        EXPECT_EQ(t.state().Mode, c.after);
        // The pressed switch shows the new mode at once. The other one may be behind until the two
        // frames below have run, so it is left out here.
        EXPECT_EQ(one(c.pressed)->frame, "o_" + std::string(c.after) == c.pressed ? 1 : 0);
        EXPECT_EQ(clicks(), before + 1);
        frames(2);
        for (const char* kind : {"o_construct", "o_sell"})
            EXPECT_EQ(one(kind)->frame, "o_" + std::string(c.after) == kind ? 1 : 0) << kind;
    }
}

TEST_F(SideMenu, EffectsOffSilenceEveryButton) {
    // Set before the menu is opened, so the press on the open toggle counts towards the silence
    // too.
    t.state().playFX = "off";
    openFully();
    // Has to come before the settings button, whose dialog would keep the switch from acting.
    press(one("o_construct"));
    press(one("o_settings"));
    EXPECT_EQ(t.state().Mode, "construct");
    EXPECT_TRUE(scene().exists("o_popup"));
    EXPECT_EQ(clicks(), 0);
}

TEST_F(SideMenu, DialogOpenersOpenTheirDialogOnlyWhileNoDialogExists) {
    starreef::createInfoButton(*t.game);
    openFully();
    struct Case {
        const char* button;
        const char* type;
        const char* header;
    };
    // The type kept in the state and the key of the header text are separate names: for
    // o_highscores they are "Score" and "ranking".
    for (const Case& c : {Case{"o_settings", "settings", "settings"}, Case{"o_info", "info", "info"},
                          Case{"o_highscores", "Score", "ranking"}}) {
        SCOPED_TRACE(c.button);
        // The dialog of the case before would block the press, so it is closed and a frame is run
        // before going on.
        starreef::closeDialogs(*t.game);
        frame();
        // The quest popup and the shop window are no dialogs: they do not stand in the way.
        auto& quest = scene().create<Other>(0, 0, *t.game, "o_q_popup");
        auto& shop = scene().create<Other>(0, 0, *t.game, "o_shopWindow");
        // Emptied so that the type found after the press can have come from that press alone.
        t.state().dialogType = "";
        int before = clicks();
        press(one(c.button));
        ASSERT_EQ(scene().count("o_popup"), 1);
        EXPECT_EQ(t.state().dialogType, c.type);
        EXPECT_EQ(scene().firstAs<starreef::Popup>("o_popup")->header,
                  starreef::getString(*t.game, "plain", c.header));
        EXPECT_EQ(clicks(), before + 1);
        quest.remove();
        shop.remove();

        // A second press with the dialog open does nothing at all.
        before = clicks();
        press(one(c.button));
        EXPECT_EQ(scene().count("o_popup"), 1);
        EXPECT_EQ(clicks(), before);
    }
}

TEST_F(SideMenu, WhileADialogExistsNoMenuButtonActs) {
    starreef::createInfoButton(*t.game);
    openFully();
    t.state().Mode = "construct";
    // Its type differs from those the three openers set, so an opener that acted would show in
    // dialogType. In the same way the mode "construct" would change if either switch acted.
    starreef::openDialog(*t.game, "noConnection");  // small and centred: clear of the column
    frame();
    const int before = clicks();
    for (const char* kind : {"o_construct", "o_sell", "o_highscores", "o_settings", "o_info"}) {
        SCOPED_TRACE(kind);
        press(one(kind));
        EXPECT_EQ(t.state().Mode, "construct");
        EXPECT_EQ(t.state().dialogType, "noConnection");
        EXPECT_EQ(scene().count("o_popup"), 1);
    }
    EXPECT_EQ(clicks(), before);
}

TEST_F(SideMenu, RankingAndSettingsButtonsLightUnderThePointer) {
    openFully();
    // These two have no mode to show, so their frame is free to follow the pointer. On the
    // switches the frame tells whether the mode is on.
    for (const char* kind : {"o_highscores", "o_settings"}) {
        engine::Entity* e = one(kind);
        t.engine->runFrame({{PointerEvent::Type::move, e->x, e->y}});
        EXPECT_EQ(e->frame, 1) << kind;
        t.engine->runFrame({{PointerEvent::Type::move, 10, 10}});
        EXPECT_EQ(e->frame, 0) << kind;
    }
}

TEST_F(SideMenu, ConstructOverlayAndSellHintAreDrawnOnlyWhileTheirModeIsOn) {
    openFully();
    // The overlay is recognised in the recorded images by the file of its first frame.
    const std::string overlay = t.engine->sprites().sprite("sp_mode_construct")->frames[0].file;
    for (const char* mode : {"normal", "construct", "sell"}) {
        SCOPED_TRACE(mode);
        t.state().Mode = mode;
        frames(2);
        // A new recorder for each mode, so that nothing drawn in the mode before is counted.
        Recorder r;
        engine::Canvas canvas(r, t.engine->sprites());
        one("o_construct")->onDraw(canvas);
        bool overlayDrawn = false;
        // Counts as drawn only at 0, 0. An overlay drawn elsewhere leaves the flag false, and the
        // count below then finds three images instead of two.
        for (const auto& image : r.images)
            if (image.file == overlay) overlayDrawn = image.x == 0 && image.y == 0;
        EXPECT_EQ(overlayDrawn, std::string(mode) == "construct");
        // The switch itself and its icon are always drawn.
        EXPECT_EQ(r.images.size(), overlayDrawn ? 3u : 2u);

        Recorder s;
        engine::Canvas sellCanvas(s, t.engine->sprites());
        one("o_sell")->onDraw(sellCanvas);
        const bool hint = std::string(mode) == "sell";
        // The hint consists of a panel and a text, so the number of images is the same in every
        // mode.
        EXPECT_EQ(s.images.size(), 2u);
        // These two stop the test on a wrong count, because the first panel and the first text are
        // read by index below.
        ASSERT_EQ(s.rounds.size(), hint ? 1u : 0u);
        ASSERT_EQ(s.texts.size(), hint ? 1u : 0u);
        if (!hint) continue;
        const auto& panel = s.rounds[0];
        EXPECT_DOUBLE_EQ(panel.x1, 0.33 * W);
        EXPECT_DOUBLE_EQ(panel.x2, 0.66 * W);
        EXPECT_DOUBLE_EQ(panel.y1, 0.125 * H);
        EXPECT_DOUBLE_EQ(panel.y2, 0.33 * H);
        EXPECT_EQ(panel.radius, 50);
        EXPECT_DOUBLE_EQ(panel.alpha, 0.65);
        EXPECT_TRUE(same(panel.color, {255, 255, 255}));
        const auto& text = s.texts[0];
        EXPECT_EQ(text.text, starreef::getString(*t.game, "plain", "howToSell"));
        // The middle of the scene, 0.5 W. The panel reaches from 0.33 W to 0.66 W, so its own
        // middle is at 0.495 W.
        EXPECT_DOUBLE_EQ(text.x, W / 2);
        // Centred in the panel both ways and wrapped inside it.
        EXPECT_DOUBLE_EQ(text.y, (panel.y1 + panel.y2) / 2);
        // The panel is 0.33 W wide, so the wrap width has to lie between 0.264 W and 0.33 W:
        // inside the panel, yet using most of it.
        EXPECT_LT(text.style.wrapWidth, panel.x2 - panel.x1);
        EXPECT_GT(text.style.wrapWidth, 0.8 * (panel.x2 - panel.x1));
        EXPECT_EQ(text.style.halign, platform::HAlign::center);
        EXPECT_EQ(text.style.valign, platform::VAlign::middle);
        EXPECT_TRUE(same(text.style.color, {0, 0, 0}));
    }
}

TEST_F(SideMenu, InfoButtonStandsHalfSizeInTheCornerAndDrawsAnOutlinedI) {
    starreef::createInfoButton(*t.game);
    engine::Entity* info = one("o_info");
    const engine::Rect box = info->bounds();
    EXPECT_EQ(info->xscale, 0.5);
    EXPECT_EQ(info->yscale, 0.5);
    EXPECT_DOUBLE_EQ(box.right - box.left, t.engine->sprites().sprite("sp_info")->width * 0.5);
    EXPECT_LE(box.right, W);
    EXPECT_LE(box.bottom, H);
    EXPECT_GT(box.left, W - 200);
    EXPECT_GT(box.top, H - 200);
    // A smaller depth is nearer the front. The overlay is drawn by o_construct, which stands at
    // the menu's depth, and would otherwise cover this button.
    EXPECT_LT(info->depth, menu::depth);  // in front of the construct overlay

    Recorder r;
    engine::Canvas canvas(r, t.engine->sprites());
    info->onDraw(canvas);
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].xscale, 0.5);
    // The outline is the letter drawn at offsets from -3 to 3 in both directions, 7 times 7 or 49
    // times, and the fill makes it 50.
    ASSERT_EQ(r.texts.size(), 7u * 7u + 1u);  // outline radius 3, then the fill
    // Texts are kept in drawing order, so the last is the fill, which must come after the outline
    // to lie on top of it, and the first is a piece of the outline.
    const auto& fill = r.texts.back();
    EXPECT_EQ(fill.text, "i");
    EXPECT_TRUE(same(fill.style.color, {255, 255, 255}));
    EXPECT_EQ(fill.style.halign, platform::HAlign::center);
    EXPECT_DOUBLE_EQ(fill.x, info->x);
    EXPECT_DOUBLE_EQ(fill.y, info->y - (box.bottom - box.top) / 3);
    // Asks for a colour in which blue is the strongest channel, not for an exact shade.
    const platform::Color outline = r.texts.front().style.color;
    EXPECT_GT(outline.b, outline.r);
    EXPECT_GT(outline.b, outline.g);
    // The font and colour are set back for whoever draws next.
    EXPECT_EQ(canvas.font(), "fo_standard");

    // Lit while the pointer is over it.
    t.engine->runFrame({{PointerEvent::Type::move, info->x, info->y}});
    EXPECT_EQ(info->frame, 1);
}

// The real game: the aquarium scene brings the toggle and the info button, and the menu opens and closes.
TEST(SideMenuInGame, OpensAndClosesInTheAquariumScene) {
    starreef::testing::ScriptOptions options;
    // Three dumps are taken: before opening, with the menu open, and after closing. The 16 frames
    // after a tap are the length of one pass.
    auto r = starreef::testing::runScript({"tap-kind o_start", "frames 5", "dump", "tap-kind o_showButtons",
                                           "frames 16", "dump", "tap-kind o_hideButtons", "frames 16", "dump"},
                                          options);
    // Both checks stop the test, since the dumps are read by index below.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    auto count = [](const nlohmann::json& dump, const std::string& kind) {
        int n = 0;
        for (const auto& e : dump["entities"]) n += e["kind"] == kind;
        return n;
    };
    const char* menuKinds[] = {"o_construct", "o_sell", "o_highscores", "o_settings", "o_hideButtons"};
    // The first and the last dump must look alike: closing leaves the open toggle and the info
    // button and none of the column.
    for (std::size_t d : {0u, 2u}) {
        EXPECT_EQ(count(r.dumps[d], "o_showButtons"), 1) << d;
        EXPECT_EQ(count(r.dumps[d], "o_info"), 1) << d;
        for (const char* kind : menuKinds) EXPECT_EQ(count(r.dumps[d], kind), 0) << d << kind;
    }
    EXPECT_EQ(count(r.dumps[1], "o_showButtons"), 0);
    for (const char* kind : menuKinds) EXPECT_EQ(count(r.dumps[1], kind), 1) << kind;
}

}  // namespace

// The quest panel, the quest popup with its OK or close button, and the reward burst of a completed quest.
#include "aquarium/sparkle.h"
#include "core/aquarium_file.h"
#include "core/player_file.h"
#include "engine/canvas.h"
#include "flow/input_router.h"
#include "flow/start_up.h"
#include "core/quest.h"
#include "quests/quest_panel.h"
#include "support/test_game.h"
#include "text/language.h"
#include "ui/popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::PointerEvent;
using starreef::GameState;
using starreef::tableNumber;
using starreef::tableText;
using starreef::testing::TestGame;

// Keeps what was drawn: the image files with their scale, and the texts.
class RecordingRenderer : public platform::NullRenderer {
public:
    struct Image {
        std::string file;
        double xscale;
    };
    // Calls the base as well, so recording adds to its behaviour and does not replace it.
    void drawImage(const platform::ImageRef& image, double x, double y, double ox, double oy, double xscale,
                   double yscale, double angle, platform::Color blend, double alpha) override {
        NullRenderer::drawImage(image, x, y, ox, oy, xscale, yscale, angle, blend, alpha);
        images.push_back({image.file, xscale});
    }
    void drawText(const platform::FontRef& font, const std::string& text, double x, double y,
                  const platform::TextStyle& style) override {
        NullRenderer::drawText(font, text, x, y, style);
        texts.push_back(text);
        // The width without wrapping, times the horizontal scale: the room the text really takes
        // up.
        textWidths.push_back(NullRenderer::measureText(font, text, -1, -1).width * style.xscale);
        textScales.push_back(style.xscale);
    }
    // Matches the end of the path, so tests need not name the art directory. The size check comes
    // first because the subtraction would wrap around for a file name shorter than `fileEnd`.
    int imagesOf(const std::string& fileEnd) const {
        return static_cast<int>(std::count_if(images.begin(), images.end(), [&](const Image& i) {
            return i.file.size() >= fileEnd.size() && i.file.compare(i.file.size() - fileEnd.size(), fileEnd.size(), fileEnd) == 0;
        }));
    }
    std::vector<Image> images;
    std::vector<std::string> texts;
    std::vector<double> textWidths, textScales;  // as drawn
};

// A player in the aquarium scene with the quest panel, and a quest of the given kind.
struct QuestPanelTest : ::testing::Test {
    // Gives every test a named player with 100 points and English texts, as the expected labels
    // are English. Effects are switched on because clicks() counts played sounds.
    QuestPanelTest() {
        t.engine->sprites().load(starreef::testing::sourceDataDir() + "/art",
                                 starreef::testing::sourceDataDir() + "/fonts");
        GameState& s = t.state();
        starreef::setRunDefaults(*t.game);
        s.Name = "Tester";
        s.language = "en";
        s.Points = s.realPoints = 100;
        s.playSound = "off";
        s.playFX = "on";
        s.Aquas = 1;
        s.curAqua = 0;
        s.hasPlayer = true;
        starreef::loadLang(*t.game);
        starreef::generateAqua(*t.game);  // the starter fish
        starreef::saveUser(*t.game);
        t.engine->scene().define("rm_game", [] {});
        t.engine->scene().start("rm_game");
        t.engine->scene().create<starreef::InputRouter>(0, 0, *t.game);
        starreef::createQuestPanel(*t.game);
    }
    // Replaces the quest without going through the game's own choice of one. "collect" and "click"
    // become fish quests and other modes star quests; the progress is kept in questCollect,
    // outside the quest table.
    void setQuest(const std::string& mode, double val, double reward, double progress) {
        GameState& s = t.state();
        s.quest = {{"type", std::string(mode == "collect" || mode == "click" ? "fish" : "stars")},
                   {"mode", mode},
                   {"val", val},
                   {"reward", reward},
                   {"done", 0.0}};
        s.questCollect = progress;
    }
    engine::Entity& panel() { return *t.engine->scene().first("o_quest"); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) t.engine->runFrame({});
    }
    // Presses and releases in the middle of the entity, in two separate frames. The point is
    // worked out first because the press may already remove the entity, after which `e` must not
    // be read.
    void tap(const engine::Entity& e) {
        engine::Rect b = e.bounds();
        double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
        t.engine->runFrame({{PointerEvent::Type::press, x, y}});
        t.engine->runFrame({{PointerEvent::Type::release, x, y}});
    }
    int count(const std::string& kind) const { return t.engine->scene().count(kind); }
    // Counts since `played` was last cleared, so a test clears it before the tap it wants to
    // measure.
    int clicks() const {
        int n = 0;
        for (const auto& p : t.platform->audio.played) n += p.name == "s_click";
        return n;
    }
    // Calls onDraw directly on a fresh renderer, so the record holds this entity's drawing alone
    // and no frame passes.
    RecordingRenderer drawn(engine::Entity& e) {
        RecordingRenderer r;
        engine::Canvas canvas(r, t.engine->sprites());
        e.onDraw(canvas);
        return r;
    }

    TestGame t;
};

TEST_F(QuestPanelTest, PanelShowsTheKindsIconTextAndProgress) {
    struct Case {
        const char* mode;
        const char* icon;
        const char* label;
        int bubbles;
    };
    // "falling" shares its icon and label with "normal"; the five bubbles are what tells them
    // apart.
    for (const Case& c : {Case{"collect", "q_icon_0.svg", "Fish owned:", 0}, Case{"click", "q_icon_0.svg", "Tap ready fish:", 0},
                          Case{"normal", "q_icon_1.svg", "Collect stars:", 0},
                          Case{"falling", "q_icon_1.svg", "Collect stars:", 5}}) {
        SCOPED_TRACE(c.mode);
        setQuest(c.mode, 15, 30, 3);
        RecordingRenderer r = drawn(panel());
        EXPECT_EQ(r.imagesOf("hud/quest.svg"), 1);
        EXPECT_EQ(r.imagesOf(c.icon), 1);
        // Together with the line above, this shows that the other icon is not drawn as well.
        EXPECT_EQ(r.imagesOf("q_icon_0.svg") + r.imagesOf("q_icon_1.svg"), 1);
        EXPECT_EQ(r.imagesOf("bubble_0.svg"), c.bubbles);
        // The order counts: the label first, then questCollect over the quest's "val", here 3 of
        // 15.
        EXPECT_EQ(r.texts, (std::vector<std::string>{c.label, "3/15"}));
        if (c.bubbles) {
            std::vector<double> scales;
            for (const auto& i : r.images)
                if (i.file.find("bubble") != std::string::npos) scales.push_back(i.xscale);
            // Sizes in the order of drawing, compared exactly.
            EXPECT_EQ(scales, (std::vector<double>{1, 0.8, 0.75, 0.65, 0.95}));
        }
    }
    // Without a quest the panel draws nothing at all.
    t.state().quest.clear();
    RecordingRenderer none = drawn(panel());
    EXPECT_TRUE(none.images.empty());
    EXPECT_TRUE(none.texts.empty());
}

// A progress of many digits stays inside the panel, drawn narrower; a short one keeps its width.
TEST_F(QuestPanelTest, AProgressOfManyDigitsIsDrawnNarrowerInsideThePanel) {
    // The texts are "3/15" and "3/123456789012"; only the second needs squeezing.
    for (double val : {15.0, 123456789012.0}) {
        SCOPED_TRACE(val);
        setQuest("click", val, 30, 3);
        RecordingRenderer r = drawn(panel());
        ASSERT_EQ(r.texts.size(), 2u);
        // Entry 1 is the progress. The tolerance allows for rounding when a text is scaled to
        // exactly 255.
        EXPECT_LE(r.textWidths[1], 255 + 1e-9);  // the room the label wraps in
        if (val < 100) {
            EXPECT_EQ(r.textScales[1], 1);
        } else {
            EXPECT_LT(r.textScales[1], 1);
        }
    }
}

TEST_F(QuestPanelTest, PanelOpensAPopupWithOkOnlyForACompleteQuestAfterItsOwnEvent) {
    struct Case {
        const char* name;
        double progress;
        const char* lastEvent;
        bool ok;
    };
    // OK needs both a full progress and a last event of the quest's own mode: 15 of 15 after
    // "normal" gets only the close button, and so does 14 of 15 after "falling".
    for (const Case& c : {Case{"complete, own event", 15, "falling", true},
                          Case{"complete, another event since", 15, "normal", false},
                          Case{"running", 14, "falling", false}}) {
        SCOPED_TRACE(c.name);
        setQuest("falling", 15, 75, c.progress);
        t.state().questAction = c.lastEvent;
        // Drops the sounds of the previous case, so that exactly one click is expected below.
        t.platform->audio.played.clear();
        tap(panel());
        EXPECT_EQ(clicks(), 1);
        ASSERT_EQ(count("o_q_popup"), 1);
        auto* popup = t.engine->scene().firstAs<starreef::QuestPopup>("o_q_popup");
        EXPECT_EQ(popup->message, "Collect stars:");
        EXPECT_EQ(popup->icon, 1);
        EXPECT_EQ(count("o_sellButton"), c.ok ? 1 : 0);
        EXPECT_EQ(count("o_popupClose"), c.ok ? 0 : 1);
        EXPECT_EQ(count("o_sparkle"), c.ok ? 6 : 0);
        RecordingRenderer r = drawn(*popup);
        // The status mark depends on the progress alone, so the second case shows it although it
        // has no OK button.
        EXPECT_EQ(r.imagesOf("q_status.svg"), c.progress >= 15 ? 1 : 0);
        EXPECT_NE(std::find(r.texts.begin(), r.texts.end(), "Collect stars: " + std::to_string(int(c.progress)) + "/15"),
                  r.texts.end());
        // The reward is drawn as a text of its own.
        EXPECT_NE(std::find(r.texts.begin(), r.texts.end(), "75"), r.texts.end());
        if (c.ok) {
            auto* ok = t.engine->scene().firstAs<starreef::ActionButton>("o_sellButton");
            EXPECT_EQ(ok->type, "quest");
            EXPECT_EQ(ok->text, "OK");
            for (engine::Entity* e : t.engine->scene().all("o_sparkle")) {
                // Each sparkle is set to recreate and lies within x 512 to 1536 and y 50 to 998,
                // limits included.
                EXPECT_EQ(dynamic_cast<starreef::Sparkle*>(e)->recreate, 1);
                EXPECT_GE(e->x, 512);
                EXPECT_LE(e->x, 1536);
                EXPECT_GE(e->y, 50);
                EXPECT_LE(e->y, 998);
            }
            // Confirms directly instead of tapping OK. Either branch has to leave no popup behind,
            // because the next case expects to find exactly one.
            starreef::confirmQuest(*t.game);
        } else {
            // Its close button closes it like a dialog's.
            engine::Entity* close = t.engine->scene().first("o_popupClose");
            ASSERT_NE(close, nullptr);
            tap(*close);
            EXPECT_EQ(count("o_popupClose"), 0);
        }
        EXPECT_EQ(count("o_q_popup"), 0);
    }
    // The popup takes no presses: what lies beneath it gets them.
    const auto& kinds = starreef::clickableKinds();
    EXPECT_EQ(std::find(kinds.begin(), kinds.end(), "o_q_popup"), kinds.end());
}

TEST_F(QuestPanelTest, CompletingBurstsTheRewardFromThePanelAndOpensThePopup) {
    struct Case {
        double reward;
        int stars, sparks;
    };
    // The counts fit n + 1 stars and 2n + 1 sparks, with n the reward held to 50: 20 gives 21 and
    // 41, while 120 gives 51 and 101.
    for (const Case& c : {Case{120, 51, 101}, Case{20, 21, 41}}) {
        SCOPED_TRACE(c.reward);
        // Clears what the previous case left in the scene, since the counts below are totals over
        // the whole scene.
        t.engine->scene().removeAll("o_click_feedback");
        t.engine->scene().removeAll("o_click_effect");
        t.engine->scene().removeAll("o_q_popup");
        t.engine->scene().removeAll("o_sellButton");
        t.engine->scene().removeAll("o_sparkle");
        GameState& s = t.state();
        // One step short of complete: checkQuest() counts the "falling" event as the twelfth.
        setQuest("falling", 12, c.reward, 11);
        // Read before checkQuest(), which pays the reward in the same call.
        const double points = s.Points;
        s.questAction = "falling";
        starreef::checkQuest(*t.game);

        EXPECT_EQ(s.Points, points + c.reward);
        EXPECT_EQ(count("o_click_feedback"), c.stars);
        EXPECT_EQ(count("o_click_effect"), c.sparks);
        // From half the panel's width and 35 % of its height.
        const engine::Entity& p = panel();
        for (const char* kind : {"o_click_feedback", "o_click_effect"}) {
            const auto made = t.engine->scene().all(kind);
            // Stops here when nothing was made, as front() on an empty list is undefined.
            ASSERT_FALSE(made.empty()) << kind << " after a reward of " << c.reward;
            const engine::Entity* e = made.front();
            // For a panel of 440 by 220 this is 220 to the right of its position and 77 below it.
            EXPECT_DOUBLE_EQ(e->x, p.x + 440 * 0.5);
            EXPECT_DOUBLE_EQ(e->y, p.y + 220 * 0.35);
        }
        EXPECT_EQ(count("o_q_popup"), 1);
        EXPECT_EQ(count("o_sellButton"), 1);
        EXPECT_EQ(count("o_sparkle"), 6);
    }
}

// A stand-in for the open shop window, which lies under the quest popup but would take the presses
// meant for it through its buy buttons.
struct OpenShopWindow : starreef::GameEntity {
    // Carries nothing but the shop window's kind, which is enough to hold the popup back.
    explicit OpenShopWindow(starreef::Game& game) : GameEntity(game, starreef::kinds::shopWindow) {}
};

TEST_F(QuestPanelTest, AQuestCompletedWhileTheShopIsOpenShowsItsPopupWhenTheShopCloses) {
    GameState& s = t.state();
    t.engine->scene().create<OpenShopWindow>(0, 0, *t.game);
    setQuest("falling", 12, 20, 11);
    const double points = s.Points;
    s.questAction = "falling";
    starreef::checkQuest(*t.game);
    EXPECT_EQ(s.Points, points + 20);  // paid at once
    // Several frames, to show that the popup is held back for as long as the window exists and not
    // merely opened a frame late.
    frames(3);
    EXPECT_EQ(count("o_q_popup"), 0);
    EXPECT_EQ(count("o_sellButton"), 0);
    t.engine->scene().removeAll(starreef::kinds::shopWindow);
    // A single frame without the shop window must be enough to open the waiting popup.
    frames(1);
    EXPECT_EQ(count("o_q_popup"), 1);
    EXPECT_EQ(count("o_sellButton"), 1);
    // More frames must not open it a second time.
    frames(3);
    EXPECT_EQ(count("o_q_popup"), 1);
}

TEST_F(QuestPanelTest, OkStartsAQuestOfAnotherKindAndEndsTheSparkles) {
    // With a "val" of 1 and no progress, a single falling event completes the quest.
    setQuest("falling", 1, 5, 0);
    GameState& s = t.state();
    tap(panel());  // a popup of the running quest, with its close button, still open at the completion
    ASSERT_EQ(count("o_popupClose"), 1);
    s.questAction = "falling";
    starreef::checkQuest(*t.game);
    // The popup of the running quest stays open beside the new one with the OK button, so OK has
    // two to close.
    ASSERT_EQ(count("o_q_popup"), 2);
    ASSERT_EQ(count("o_sparkle"), 6);
    frames(3);  // the bursts have made their particles
    // Forgets the click of the first tap, so that the one counted below belongs to OK.
    t.platform->audio.played.clear();

    engine::Entity* ok = t.engine->scene().first("o_sellButton");
    ASSERT_NE(ok, nullptr);
    tap(*ok);
    EXPECT_EQ(count("o_q_popup"), 0);
    EXPECT_EQ(count("o_sellButton"), 0);
    // This button belonged to the older popup: one tap on OK clears both popups together with
    // their buttons.
    EXPECT_EQ(count("o_popupClose"), 0);
    EXPECT_EQ(count("o_sparkle"), 0);
    EXPECT_EQ(clicks(), 1);
    // The next quest must differ in mode from the one just finished, and it starts with "done" at
    // 0.
    EXPECT_NE(tableText(s.quest, "mode"), "falling");
    EXPECT_EQ(tableNumber(s.quest, "done"), 0);
    auto file = t.file("mv_quest.txt");
    // Asserted before the third line is read. That line holds the new quest's mode, which shows
    // that OK also saved the quest and did not only change it in memory.
    ASSERT_EQ(file.size(), 8u);
    EXPECT_EQ(file[2], tableText(s.quest, "mode"));
    // No burst comes back once they are gone.
    frames(300);
    EXPECT_EQ(count("o_sparkle"), 0);
}

}  // namespace

// The rating prompt: the marker, the ten-minute countdown, sliding in and out, the store address per device.
#include "online/rating_prompt.h"

#include "engine/engine.h"
#include "flow/input_router.h"
#include "support/test_game.h"
#include "text/language.h"
#include "ui/popup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::PointerEvent;
using starreef::RatingPrompt;
using starreef::testing::TestGame;

// Holds a whole test game with the prompt's surroundings: a device, the real pictures, a running
// room and an input router, so that frames and taps go through the engine. The defaults, os
// "other" and version 0, do for tests in which the device plays no part.
struct Prompt {
    explicit Prompt(std::string os = "other", double version = 0) {
        t.platform->device.os = std::move(os);
        t.platform->device.version = version;
        // The pictures have to be loaded before height() or width() is called, since both use the
        // sprite they look up without checking that it was found.
        t.engine->sprites().load(starreef::testing::sourceDataDir() + "/art",
                                 starreef::testing::sourceDataDir() + "/fonts");
        t.engine->scene().define("rm_game", [] {});
        t.engine->scene().start("rm_game");
        t.engine->scene().create<starreef::InputRouter>(0, 0, *t.game);
    }
    // Null while no prompt exists; the tests use that both to see that none was made and to notice
    // when it has been removed.
    RatingPrompt* panel() { return t.engine->scene().firstAs<RatingPrompt>("o_rating"); }
    engine::Entity* entity(const std::string& kind) { return t.engine->scene().first(kind); }
    double height(const std::string& sprite) { return t.engine->sprites().sprite(sprite)->height; }
    double width(const std::string& sprite) { return t.engine->sprites().sprite(sprite)->width; }
    // Brings the prompt up without the ten minutes: the countdown's last step comes next frame.
    RatingPrompt& showNow() {
        // With the marker file in place no panel is made and the next lines would use a null
        // pointer, so call this only while the marker is absent.
        starreef::createRatingPrompt(*t.game);
        RatingPrompt* p = panel();
        p->countdown = 1;
        t.engine->runFrame({});
        return *p;
    }
    void tap(const engine::Entity& e) {
        // Press and release come in separate frames, and the position is read again for the
        // release, so the tap follows an entity that moved in between. The entity must still exist
        // after the first frame.
        t.engine->runFrame({{PointerEvent::Type::press, e.x, e.y}});
        t.engine->runFrame({{PointerEvent::Type::release, e.x, e.y}});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) t.engine->runFrame({});
    }
    TestGame t;
};

TEST(RatingPrompt, WithTheMarkerThereIsNoPanel) {
    Prompt p;
    p.t.writeFile(starreef::ratingMarkerFile, "1\n");
    starreef::createRatingPrompt(*p.t.game);
    EXPECT_EQ(p.panel(), nullptr);
    // Without the marker the prompt would come up in frame 599 * frameRate + 1, so this runs
    // frameRate + 1 frames past that moment.
    p.frames(600 * engine::frameRate + 2);
    EXPECT_FALSE(p.t.engine->scene().exists("o_rating"));
    EXPECT_FALSE(p.t.engine->scene().exists("o_rating_send"));
    EXPECT_FALSE(p.t.engine->scene().exists("o_rating_close"));
}

TEST(RatingPrompt, ShowsAfter599SecondsAndAFrameThenSlidesToTheMiddle) {
    Prompt p;
    starreef::createRatingPrompt(*p.t.game);
    RatingPrompt* panel = p.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->countdown, 600);
    EXPECT_FALSE(panel->visible);

    // The first frame already takes the countdown from 600 to 599, and after it each second takes
    // one more. It therefore reaches 1 at frame 1 + 598 * frameRate, and the prompt is due at
    // frame 1 + 599 * frameRate. This stops one frame short of that.
    p.frames(1 + 599 * engine::frameRate - 1);
    EXPECT_EQ(panel->shown, 0);
    EXPECT_EQ(panel->countdown, 1);
    EXPECT_FALSE(panel->visible);
    EXPECT_FALSE(p.t.engine->scene().exists("o_rating_send"));

    p.frames(1);
    const double w = p.width("sp_rating"), h = p.height("sp_rating");
    EXPECT_EQ(panel->shown, 1);
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(panel->x, (engine::sceneWidth - w) / 2);
    EXPECT_EQ(panel->y, -h + 3);  // placed on the top edge, then the first step of the slide
    engine::Entity* yes = p.entity("o_rating_send");
    engine::Entity* no = p.entity("o_rating_close");
    ASSERT_TRUE(yes && no);
    // The buttons are placed relative to the panel, so the same check holds at the first step of
    // the slide and at rest.
    auto expectButtonsOnPanel = [&] {
        EXPECT_DOUBLE_EQ(yes->x, panel->x + w / 2);
        EXPECT_DOUBLE_EQ(yes->y, panel->y + 0.65 * h);
        EXPECT_DOUBLE_EQ(no->x, yes->x);
        EXPECT_DOUBLE_EQ(no->y, yes->y + 0.75 * p.height("sp_button_start"));
    };
    expectButtonsOnPanel();
    EXPECT_EQ(yes->xscale, 0.65);
    EXPECT_EQ(no->xscale, 0.75);
    EXPECT_LT(yes->depth, panel->depth);

    // Faster every frame until the top has reached the middle position, then it stands still.
    const double middle = (engine::sceneHeight - h) / 2;
    double speed = panel->vsp;
    int guard = 0;
    // The guard ends the loop after 200 frames, so a panel that never arrives fails the checks
    // below instead of hanging the test.
    while (panel->y < middle && guard++ < 200) {
        double before = panel->y;
        p.frames(1);
        EXPECT_EQ(panel->vsp, speed + 3);
        EXPECT_EQ(panel->y, before + panel->vsp);
        speed = panel->vsp;
    }
    // The frame that carries the top past the middle still has its full speed; the speed drops to
    // 0 only in the frame after.
    p.frames(1);
    EXPECT_EQ(panel->vsp, 0);
    const double rest = panel->y;
    EXPECT_GE(rest, middle);
    // The panel isn't pulled back to the exact middle but rests where its last step ended. With a
    // middle of 100, a step of 30 from 90 rests at 120: not above the middle, while 120 - 30 = 90
    // still was.
    EXPECT_LT(rest - speed, middle);
    p.frames(30);
    EXPECT_EQ(panel->y, rest);
    expectButtonsOnPanel();
}

// The open shop window lies over the prompt and would hide it, its buttons too: the prompt comes when the
// shop is closed.
struct OpenShopWindow : starreef::GameEntity {
    // The kind alone makes the prompt wait, so this needs no behaviour of its own.
    explicit OpenShopWindow(starreef::Game& game) : GameEntity(game, starreef::kinds::shopWindow) {}
};

TEST(RatingPrompt, WaitsForTheOpenShopToClose) {
    Prompt p;
    // The window has to be there before showNow(), whose single frame would otherwise bring the
    // prompt up.
    p.t.engine->scene().create<OpenShopWindow>(0, 0, *p.t.game);
    RatingPrompt& panel = p.showNow();
    p.frames(120);
    EXPECT_EQ(panel.shown, 0);
    EXPECT_FALSE(panel.visible);
    EXPECT_FALSE(p.t.engine->scene().exists("o_rating_send"));
    p.t.engine->scene().removeAll(starreef::kinds::shopWindow);
    // Two frames are enough once the window is gone: the wait doesn't start the ten minutes again.
    p.frames(2);
    EXPECT_EQ(panel.shown, 1);
    EXPECT_TRUE(panel.visible);
    EXPECT_TRUE(p.t.engine->scene().exists("o_rating_send"));
}

TEST(RatingPrompt, YesWritesTheMarkerAndOpensTheStoreOfTheDevice) {
    struct Case {
        std::string os;
        double version;
        std::string key;
    };
    // Versions of ios come on two scales. Among the large whole numbers the legacy address ends at
    // 117440515 and the other begins at 117440516; among the small ones 6.1 is still legacy and
    // 7.0004 is not.
    const Case cases[] = {
        {"ios", 117440516, "store.ios"},     {"ios", 117440515, "store.ios_legacy"},
        {"ios", 7.0004, "store.ios"},        {"ios", 6.1, "store.ios_legacy"},
        {"android", 0, "store.android"},     {"other", 0, "store.home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os + " " + std::to_string(c.version));
        // Each case needs a game of its own, because the marker written by one would keep the
        // prompt from being made in the next.
        Prompt p(c.os, c.version);
        const std::string address = p.t.game->settings.get(c.key);
        // Without this, a missing setting could pass unnoticed, an empty address matching an empty
        // one.
        ASSERT_FALSE(address.empty());
        p.showNow();
        // The steps grow by 3 each frame, so showNow()'s frame and these 40 leave room for 3 * 41
        // * 42 / 2 = 2583 units of travel.
        p.frames(40);  // slid in
        engine::Entity* yes = p.entity("o_rating_send");
        ASSERT_NE(yes, nullptr);
        p.tap(*yes);
        EXPECT_EQ(p.t.file(starreef::ratingMarkerFile), std::vector<std::string>{"1"});
        EXPECT_EQ(p.t.platform->browser.opened, std::vector<std::string>{address});
        EXPECT_TRUE(p.t.platform->audio.played.empty());
        EXPECT_NE(p.panel(), nullptr);  // the prompt stays
    }
}

TEST(RatingPrompt, YesTwiceOpensTwiceAndTheMarkerKeepsItAwayNextTime) {
    Prompt p("android");
    p.showNow();
    p.frames(40);
    p.tap(*p.entity("o_rating_send"));
    p.tap(*p.entity("o_rating_send"));
    EXPECT_EQ(p.t.platform->browser.opened.size(), 2u);
    // Still a single line after two taps: the marker is written over, not added to.
    EXPECT_EQ(p.t.file(starreef::ratingMarkerFile), std::vector<std::string>{"1"});
    starreef::createRatingPrompt(*p.t.game);
    EXPECT_EQ(p.t.engine->scene().count("o_rating"), 1);  // only the one already on screen
}

TEST(RatingPrompt, NoSlidesThePromptOutAndRemovesAllThree) {
    Prompt p;
    RatingPrompt& panel = p.showNow();
    p.frames(40);
    engine::Entity* no = p.entity("o_rating_close");
    engine::Entity* yes = p.entity("o_rating_send");
    ASSERT_TRUE(no && yes);
    // Taken at rest, before the tap, as the distances the buttons must keep all the way out.
    const double yesOffset = yes->y - panel.y, noOffset = no->y - panel.y;
    p.tap(*no);
    const double h = p.height("sp_rating");
    int guard = 0;
    while (p.panel() && guard++ < 200) {
        double before = panel.y;
        p.frames(1);
        // The frame just run may have removed all three, so leave before panel, yes or no is read
        // again.
        if (!p.panel()) break;
        EXPECT_LT(panel.y, before);
        EXPECT_GT(panel.y + h, 0);  // still partly in view while it exists
        EXPECT_DOUBLE_EQ(yes->y - panel.y, yesOffset);
        EXPECT_DOUBLE_EQ(no->y - panel.y, noOffset);
    }
    EXPECT_EQ(p.panel(), nullptr);
    EXPECT_FALSE(p.t.engine->scene().exists("o_rating_send"));
    EXPECT_FALSE(p.t.engine->scene().exists("o_rating_close"));
    // Declining leaves no marker, so it doesn't stop a later createRatingPrompt() from making the
    // prompt again.
    EXPECT_FALSE(p.t.platform->storage.exists(starreef::ratingMarkerFile));
    EXPECT_TRUE(p.t.platform->browser.opened.empty());
    EXPECT_TRUE(p.t.platform->audio.played.empty());
}

TEST(RatingPrompt, TheMessageBreaksOnlyAfterItsFirstExclamationMark) {
    struct Case {
        std::string message, drawn;
    };
    // The break goes in right behind the mark and nothing is taken out: the space after "Thanks!"
    // now begins the second line, and a mark at the very end leaves an empty line after it.
    const Case cases[] = {
        {"Thanks! Rate us! Now", "Thanks!\n Rate us! Now"},
        {"!!", "!\n!"},
        {"No mark at all.", "No mark at all."},
        {"Ends here!", "Ends here!\n"},
    };
    Prompt p;
    RatingPrompt& panel = p.showNow();
    for (const Case& c : cases) {
        panel.message = c.message;
        // Drawn directly rather than by a frame, so the last text the renderer saw is the panel's
        // and not a button's.
        panel.onDraw(p.t.engine->canvas());
        EXPECT_EQ(p.t.renderer.lastText, c.drawn) << c.message;
    }
    // The no button draws its label only, no picture.
    const int images = p.t.renderer.images;
    p.entity("o_rating_close")->onDraw(p.t.engine->canvas());
    EXPECT_EQ(p.t.renderer.images, images);
    EXPECT_EQ(p.t.renderer.lastText, "rating_no");  // no texts loaded: the key shows
}

TEST(RatingPrompt, ItsMessageFollowsALanguageSwitchLikeItsButtons) {
    Prompt p;
    RatingPrompt& panel = p.showNow();
    // The prompt is already up when the language changes, so its stored message has to be
    // replaced, and the second round shows that this works more than once.
    for (const char* code : {"de", "en"}) {
        p.t.state().language = code;
        starreef::loadLang(*p.t.game);
        starreef::languageChanged(*p.t.game);
        EXPECT_EQ(panel.message, starreef::getString(*p.t.game, "plain", "rating_text")) << code;
        // rfind from position 0 gives 0 only if the message starts with the word. The comparison
        // above would also hold if both sides were just the key, which is what shows when no texts
        // are loaded.
        EXPECT_EQ(panel.message.rfind(code == std::string("de") ? "Danke" : "Thanks", 0), 0u) << panel.message;
    }
}

}  // namespace

/*
 * Checks which entity receives the click when several lie under one press, and when a reported
 * pause changes the scene. The fixture starts an empty rm_game scene holding one InputRouter, and
 * tests add Target entities whose kind and depth decide the outcome. Each press is played through
 * the engine's frames, so the router sees it as it would in play, and the targets count the clicks
 * that reach them.
 */
#include "flow/input_router.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

namespace {

using platform::PointerEvent;
using starreef::testing::TestGame;

// A clickable of any kind that counts its click handler calls.
class Target : public starreef::GameEntity {
public:
    // The box is 200 by 200 around its origin, so a target covers about 100 px to each side of its
    // position.
    Target(starreef::Game& game, std::string kind, double depthValue) : GameEntity(game, std::move(kind)) {
        depth = depthValue;
        sprite = "sp_box";
    }
    void onClick() override { ++clicks; }
    void onStep() override {
        if (removeOnStep) remove();
    }
    int clicks = 0;
    bool removeOnStep = false;
};

struct RouterTest : ::testing::Test {
    RouterTest() {
        engine::Sprite box;
        box.name = "sp_box";
        box.width = box.height = 200;
        box.originX = box.originY = 100;
        box.bbox = {0, 0, 200, 200};
        box.frames = {{"box.svg", 200, 200}};
        t.engine->sprites().addSprite(box);
        t.engine->scene().define("rm_game", [] {});
        t.engine->scene().start("rm_game");
        t.engine->scene().create<starreef::InputRouter>(0, 0, *t.game);
    }
    Target& add(const std::string& kind, double depth, double x = 500, double y = 500) {
        return t.engine->scene().create<Target>(x, y, *t.game, kind, depth);
    }
    // Press and release come in separate frames, and the counts are read after both.
    void press(double x, double y) {
        t.engine->runFrame({{PointerEvent::Type::press, x, y}});
        t.engine->runFrame({{PointerEvent::Type::release, x, y}});
    }
    TestGame t;
};

// The third case has equal depths of 3, so the kind table decides, and o_fish comes before
// o_showButtons.
TEST_F(RouterTest, SmallestDepthWinsAndOnEqualDepthTheKindHigherInTheTable) {
    struct Case {
        double fishDepth, toggleDepth;
        int fishClicks, toggleClicks;
    };
    for (const Case& c : {Case{5, 1, 0, 1}, Case{1, 5, 1, 0}, Case{3, 3, 1, 0}}) {
        Target& fish = add("o_fish", c.fishDepth);
        Target& toggle = add("o_showButtons", c.toggleDepth);
        press(500, 500);
        EXPECT_EQ(fish.clicks, c.fishClicks) << c.fishDepth << " " << c.toggleDepth;
        EXPECT_EQ(toggle.clicks, c.toggleClicks);
        fish.remove();
        toggle.remove();
        // Runs the removals through a frame, so the targets of one case cannot take the press of
        // the next.
        t.engine->runFrame({});
    }
}

// The point (520, 520) lies in both boxes; b has the smaller depth and gets the one click. The
// list of registered clicks must be empty again afterwards.
TEST_F(RouterTest, OnePressOneClickAndOnlyOneEntityOfAKindIsRegistered) {
    Target& a = add("o_fish", 2, 500, 500);
    Target& b = add("o_fish", 1, 550, 550);
    press(520, 520);
    EXPECT_EQ(a.clicks + b.clicks, 1);
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(t.state().mousex, 520);
    EXPECT_TRUE(t.state().mouseclick.empty());
}

TEST_F(RouterTest, AbsorbingKindsAndEmptyWaterTakeThePress) {
    Target& fish = add("o_fish", 5);
    add("o_popup", 1);  // a dialog box over the fish has no click handler of its own
    press(500, 500);
    EXPECT_EQ(fish.clicks, 0);
    press(1500, 1200);  // nothing there
    EXPECT_EQ(fish.clicks, 0);
}

// The star has the smaller depth and would win, but its step removes it in the press frame. The
// click must pass to the fish rather than be lost or reach a freed entity.
TEST_F(RouterTest, EntityRemovedInThePressFrameIsSkippedForTheNextBest) {
    Target& fish = add("o_fish", 5);
    Target& star = add("o_fallingStar", 1);
    star.removeOnStep = true;  // leaves the scene in the frame it is pressed, and is freed with it
    press(500, 500);
    EXPECT_EQ(t.engine->scene().count("o_fallingStar"), 0);
    EXPECT_EQ(fish.clicks, 1);
}

// One frame is enough to reach rm_wait, because a scene change takes effect when the frame ends.
TEST_F(RouterTest, PauseIsIgnoredWhileADialogIsOpenAndLeadsToTheWaitSceneOtherwise) {
    t.engine->scene().define("rm_wait", [] {});
    Target& popup = add("o_popup", 1);
    t.platform->device.pauseReported = true;
    t.engine->runFrame({});
    t.engine->runFrame({});
    EXPECT_EQ(t.engine->scene().name(), "rm_game");
    popup.remove();
    t.engine->runFrame({});
    t.platform->device.pauseReported = true;
    t.engine->runFrame({});
    EXPECT_EQ(t.engine->scene().name(), "rm_wait");
}

}  // namespace

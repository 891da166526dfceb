// Decorations: perspective, sinking after a purchase, grabbing, dragging, the floor rule and putting down.
#include "aquarium/decoration.h"

#include "core/aquarium_file.h"
#include "flow/input_router.h"
#include "flow/start_up.h"
#include "support/test_game.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using platform::PointerEvent;
using starreef::Decoration;
using starreef::perspectiveScale;
using starreef::testing::TestGame;

// Runs a real engine frame loop on the loaded art, since the grabbing tests aim at the box that
// bounds() reports. Every test gets a new fixture, so the first entry a test adds has index 0 and
// no aquarium file has been written by another test.
struct DecorationTest : ::testing::Test {
    DecorationTest() {
        t.engine->sprites().load(starreef::testing::sourceDataDir() + "/art",
                                 starreef::testing::sourceDataDir() + "/fonts");
        starreef::setRunDefaults(*t.game);
        // reload() and aquariumWritten() both work on aquarium 0, so the current aquarium has to
        // be this one.
        t.state().curAqua = 0;
        t.state().background = 0;
        t.engine->scene().define("rm_game", [] {});
        t.engine->scene().start("rm_game");
        // The router is an entity of the scene, so it has to be created after the scene has
        // started.
        t.engine->scene().create<starreef::InputRouter>(0, 0, *t.game);
    }
    // Adds a decoration entry at its place with the scale of the floor's perspective.
    int addEntry(double x, double y, const std::string& name = "sp_deco_1") {
        auto& s = t.state();
        starreef::appendDecoration(s, name, "points", 1, x, y, perspectiveScale(y));
        // The new entry is the last one, so its index is the size less one: 0 for the first
        // decoration of a test.
        return static_cast<int>(s.decoName.size()) - 1;
    }
    // Each call runs one whole frame with a single event, so a press, a move and a release are
    // handled in separate frames.
    void frame(PointerEvent::Type type, double x, double y) { t.engine->runFrame({{type, x, y}}); }
    void press(double x, double y) { frame(PointerEvent::Type::press, x, y); }
    void move(double x, double y) { frame(PointerEvent::Type::move, x, y); }
    void release(double x, double y) { frame(PointerEvent::Type::release, x, y); }
    // A whole-numbered point well inside the decoration's box.
    static std::pair<double, double> inside(const Decoration& d) {
        // The middle of the box can fall on a fraction; rounding it keeps the pointer offsets
        // whole, so the exact comparisons on clX, clY and the dragged place hold.
        engine::Rect b = d.bounds();
        return {std::round((b.left + b.right) / 2), std::round((b.top + b.bottom) / 2)};
    }
    // The stored place of entry i as the aquarium file holds it, read back into a cleared state.
    void reload() {
        // Without clearing first, the checks after a reload could pass on values still in memory
        // from the drag.
        starreef::clearAquarium(t.state());
        const starreef::AquariumCheck check = starreef::loadAqua(*t.game);
        EXPECT_FALSE(check.decorationFailed);
    }
    bool aquariumWritten() const { return t.platform->storage.exists(starreef::aquariumFileName(0)); }

    TestGame t;
};

TEST(DecorationPerspective, ScaleGrowsTowardsTheFront) {
    struct Case {
        double y, scale;
    };
    // The scale is (y - 490) / 900: 1180 gives 690 / 900 = 0.76667, 1390 gives exactly 1, and 490
    // is the height at which it reaches 0.
    for (const Case& c : {Case{490, 0}, Case{1170, 680.0 / 900}, Case{1180, 0.76667}, Case{1390, 1.0},
                          Case{1490, 1.11111}, Case{1600, 1.23333}})
        EXPECT_NEAR(perspectiveScale(c.y), c.scale, 1e-5) << c.y;
}

TEST_F(DecorationTest, SetUpPlacesItAtItsStoredPlaceAndDumpsItsFields) {
    // The half pixel in x shows that the stored place is taken over without rounding.
    int i = addEntry(640.5, 1300);
    Decoration& d = Decoration::spawn(*t.game, i, false);
    EXPECT_EQ(d.kind(), "o_deco");
    EXPECT_EQ(d.decoID, i);
    EXPECT_EQ(d.x, 640.5);
    EXPECT_EQ(d.y, 1300);
    EXPECT_EQ(d.sprite, "sp_deco_1");
    EXPECT_EQ(d.xscale, t.state().decoScale[0]);
    EXPECT_EQ(d.yscale, t.state().decoScale[0]);
    // Depth is the negated y, and a smaller depth lies further in front, so a decoration standing
    // lower in the scene covers those behind it.
    EXPECT_EQ(d.depth, -1300);
    EXPECT_EQ(d.fall, 0);

    nlohmann::json fields;
    d.describe(fields);
    for (const char* key : {"decoID", "move_me", "clX", "clY", "fall", "vsp", "grav"})
        EXPECT_TRUE(fields.contains(key)) << key;
    EXPECT_EQ(fields["grav"], 0.125);
}

TEST_F(DecorationTest, BoughtDecorationSinksFromTheTopToExactlyItsPlaceTrailingBubbles) {
    int i = addEntry(900, 1300);
    Decoration& d = Decoration::spawn(*t.game, i, true);
    EXPECT_EQ(d.y, 50);
    EXPECT_EQ(d.fall, 1);
    EXPECT_EQ(d.xscale, perspectiveScale(1300));  // its final scale from the start
    int frames = 0;
    double lastY = d.y, lastSpeed = 0;
    // The limit of 1000 frames turns a decoration that never lands into a failure instead of an
    // endless loop.
    while (d.fall == 1 && frames < 1000) {
        t.engine->runFrame({});
        ++frames;
        EXPECT_GT(d.y, lastY);
        // The landing frame is left out because it sets vsp back to 0, which would break the
        // steady rise of 0.125 a frame.
        if (d.fall == 1) {
            EXPECT_NEAR(d.vsp, lastSpeed + 0.125, 1e-9);
        }
        lastY = d.y;
        lastSpeed = d.vsp;
    }
    EXPECT_EQ(d.fall, 0);
    EXPECT_EQ(d.y, 1300);
    EXPECT_EQ(d.vsp, 0);
    // At 0.125 more speed each frame, n frames cover about 0.0625 * n * n pixels, so 1250 px take
    // roughly 141 frames.
    EXPECT_GT(frames, 100);  // growing speed from rest over 1250 px, not a jump
    EXPECT_GT(t.engine->scene().count("o_fallingBubble"), 0);
    // One more frame shows that a landed decoration stays at rest.
    t.engine->runFrame({});
    EXPECT_EQ(d.y, 1300);
}

TEST_F(DecorationTest, DragFollowsThePointerAndTheFloorRuleSetsItDownAndSaves) {
    // Decorations can be dragged in this mode; ATapInNormalModeDoesNothing covers the same gesture
    // without it.
    t.state().Mode = "construct";
    Decoration& d = Decoration::spawn(*t.game, addEntry(1000, 1300), false);
    auto [px, py] = inside(d);
    press(px, py);
    EXPECT_EQ(d.move_me, 1);
    EXPECT_EQ(t.state().drag, 1);
    EXPECT_EQ(d.y, 1297);  // lifted by 3
    EXPECT_EQ(d.clX, px - 1000);
    // The offset is taken after the lift, from 1297 and not 1300, so the first move does not make
    // the decoration jump by 3 px.
    EXPECT_EQ(d.clY, py - 1297);

    move(px + 200, py + 100);
    EXPECT_EQ(d.x, 1200);
    // The pointer went down 100 px from the lifted place, so 1297 + 100 = 1397; scale and depth
    // follow this y during the drag.
    EXPECT_EQ(d.y, 1397);
    EXPECT_DOUBLE_EQ(d.xscale, perspectiveScale(1397));
    EXPECT_EQ(d.depth, -1397);
    EXPECT_FALSE(aquariumWritten());

    // 1169.6 rounds to 1170: still on the floor line.
    move(px + 200, py - 1297 + 1169.6);
    // The fraction goes through several additions and subtractions, so the comparison allows for
    // rounding in the last digits.
    EXPECT_DOUBLE_EQ(d.y, 1169.6);
    EXPECT_EQ(t.state().drag, 1);

    move(px + 200, py - 1297 + 1169.4);
    // 1169.4 rounds to 1169, above the floor line of 1170. That ends the drag without a release
    // and puts the decoration at 1180, 10 px inside the floor.
    EXPECT_EQ(d.y, 1180);
    EXPECT_DOUBLE_EQ(d.xscale, perspectiveScale(1180));
    EXPECT_EQ(d.move_me, 0);
    EXPECT_EQ(t.state().drag, 0);
    EXPECT_EQ(t.state().decoX[0], 1200);
    EXPECT_EQ(t.state().decoY[0], 1180);

    // The drag is over: neither moving further nor releasing changes anything.
    move(px + 400, py);
    release(px + 400, py);
    EXPECT_EQ(d.x, 1200);
    EXPECT_EQ(d.y, 1180);

    // The state already holds the new place, so only reading the file back proves that the floor
    // rule also saved it.
    reload();
    ASSERT_EQ(t.state().decoX.size(), 1u);
    EXPECT_EQ(t.state().decoX[0], 1200);
    EXPECT_EQ(t.state().decoY[0], 1180);
    EXPECT_DOUBLE_EQ(t.state().decoScale[0], perspectiveScale(1180));
}

TEST_F(DecorationTest, ReleaseOverADecorationPutsTheDraggedOneDownAndSaves) {
    t.state().Mode = "construct";
    Decoration& d = Decoration::spawn(*t.game, addEntry(1000, 1300), false);
    auto [px, py] = inside(d);
    // The distance between pointer and decoration is fixed at the lifted y of 1297, and the
    // expected resting place below is worked out from it.
    const double offsetY = py - 1297;
    press(px, py);
    move(px + 200, py + 100);

    // Released over open water: the drag goes on.
    release(200, py + 100);
    EXPECT_EQ(d.move_me, 1);
    EXPECT_EQ(t.state().drag, 1);
    EXPECT_FALSE(aquariumWritten());

    move(px + 200, py + 100);
    release(px + 210, py + 130);  // over the decoration, a little further than the last move
    EXPECT_EQ(d.move_me, 0);
    EXPECT_EQ(t.state().drag, 0);
    // The release position counts too: the decoration moves on from 1200 to 1210 before it is put
    // down.
    EXPECT_EQ(d.x, 1210);
    EXPECT_EQ(d.y, py + 130 - offsetY);
    EXPECT_DOUBLE_EQ(d.xscale, perspectiveScale(d.y));
    EXPECT_EQ(d.depth, -d.y);
    const double restY = d.y;

    reload();
    ASSERT_EQ(t.state().decoY.size(), 1u);
    EXPECT_EQ(t.state().decoX[0], 1210);
    EXPECT_EQ(t.state().decoY[0], restY);
    EXPECT_DOUBLE_EQ(t.state().decoScale[0], perspectiveScale(restY));
}

TEST_F(DecorationTest, ATapInNormalModeDoesNothing) {
    // Mode stays as the fixture leaves it, while the dragging tests switch to construct before
    // they press.
    Decoration& d = Decoration::spawn(*t.game, addEntry(1000, 1300), false);
    auto [px, py] = inside(d);
    press(px, py);
    move(px + 200, py + 100);
    release(px + 200, py + 100);
    EXPECT_EQ(d.move_me, 0);
    EXPECT_EQ(t.state().drag, 0);
    EXPECT_EQ(d.x, 1000);
    // Not even the lift of 3 px happens, so the press itself is ignored and not just the move.
    EXPECT_EQ(d.y, 1300);
    EXPECT_FALSE(aquariumWritten());
}

TEST_F(DecorationTest, OnlyOneDecorationIsGrabbedAtATime) {
    t.state().Mode = "construct";
    Decoration& a = Decoration::spawn(*t.game, addEntry(600, 1300), false);
    Decoration& b = Decoration::spawn(*t.game, addEntry(1400, 1400), false);
    auto [ax, ay] = inside(a);
    auto [bx, by] = inside(b);
    press(ax, ay);
    press(bx, by);  // a drag runs: b stays where it is
    EXPECT_EQ(a.move_me, 1);
    EXPECT_EQ(b.move_me, 0);
    EXPECT_EQ(b.x, 1400);
    // A grab would have lifted b to 1397, so the unchanged y shows that the second press did not
    // touch it.
    EXPECT_EQ(b.y, 1400);

    // Pull a above the floor line: set down, and now b can be grabbed, and only b moves.
    move(ax, 100);
    // The pointer at 100 pulls a far above the line at 1170, so it is set down at 1180 and the
    // drag flag is free again, without any release.
    EXPECT_EQ(a.y, 1180);
    EXPECT_EQ(t.state().drag, 0);
    press(bx, by);
    EXPECT_EQ(b.move_me, 1);
    EXPECT_EQ(a.move_me, 0);
    move(bx + 50, by + 20);
    EXPECT_EQ(b.x, 1450);
    // a keeps 600 because the pull upwards used its own pointer x, and the later move belongs to b
    // alone.
    EXPECT_EQ(a.x, 600);
    EXPECT_EQ(a.y, 1180);
}

}  // namespace

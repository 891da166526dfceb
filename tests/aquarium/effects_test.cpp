// Reward feedback and ambient effects: the star counter, feedback stars, sparks, falling stars,
// sparkle bursts, the floating message and the hint arrow.
#include "aquarium/effects.h"

#include "aquarium/burst_spark.h"
#include "aquarium/falling_star.h"
#include "aquarium/feedback_star.h"
#include "aquarium/floating_message.h"
#include "aquarium/hint_arrow.h"
#include "aquarium/sparkle.h"
#include "aquarium/star_counter.h"
#include "core/layers.h"
#include "flow/input_router.h"
#include "support/test_game.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using platform::PointerEvent;
using starreef::testing::TestGame;
constexpr double W = engine::sceneWidth, H = engine::sceneHeight;

// Gives every effects test a started, empty scene. There is no input router here, so a test that
// presses something has to create one itself.
struct EffectsTest : ::testing::Test {
    EffectsTest() {
        t.engine->sprites().load(starreef::testing::sourceDataDir() + "/art",
                                 starreef::testing::sourceDataDir() + "/fonts");
        // The scene has to be defined before it can start. Tests start it again between cases to
        // drop every entity of the case before.
        scene().define("rm_game", [] {});
        scene().start("rm_game");
    }
    engine::Scene& scene() { return t.engine->scene(); }
    void frame() { t.engine->runFrame({}); }
    // Runs frames until no entity of the kind is left; the number of frames it took, or -1.
    int framesUntilGone(const std::string& kind, int limit) {
        for (int f = 1; f <= limit; ++f) {
            frame();
            if (!scene().exists(kind)) return f;
        }
        // Reaching the limit gives -1, so a check for a result above 0 fails when something of the
        // kind stays alive.
        return -1;
    }
    void runningQuest(const std::string& mode) {
        t.state().quest = {{"type", std::string("stars")}, {"mode", mode}, {"val", 1000.0}, {"reward", 5.0},
                           {"done", 0.0}};
        // The count starts from 0, so tests can compare it with the exact number of stars caught
        // or landed.
        t.state().questCollect = 0;
    }
    // Set Points before calling this: the new counter takes its shown number from there, so it
    // starts level instead of climbing.
    starreef::StarCounter& counter() {
        starreef::createStarCounter(*t.game);
        return *scene().firstAs<starreef::StarCounter>("o_points");
    }
    TestGame t;
};

TEST_F(EffectsTest, CounterClimbsOneStarAFrameAndDropsAtOnce) {
    t.state().Points = 10;
    starreef::StarCounter& c = counter();
    EXPECT_EQ(c.x, W / 2);
    EXPECT_EQ(c.y, 15);
    EXPECT_EQ(c.last_point, 10);
    // Feedback stars head for 30 px below the counter: that point must lie inside it, or they never land.
    EXPECT_TRUE(c.contains(c.x, c.y + starreef::counterTargetOffset));

    t.state().Points = 13;
    // The repeated 13 checks that the climb stops at Points instead of running past it.
    for (double shown : {11, 12, 13, 13}) {
        frame();
        EXPECT_EQ(c.last_point, shown);
    }
    t.state().Points = 4;
    frame();
    // From 13 to 4 takes a single frame, while the three stars upwards took three.
    EXPECT_EQ(c.last_point, 4);

    c.star_scale = 2;
    frame();
    EXPECT_DOUBLE_EQ(c.star_scale, 1.95);
    // The scale falls by 0.05 a frame, so 1.95 needs 19 more frames to reach 1. The 25 frames run
    // past that point and show that it stops exactly there.
    for (int i = 0; i < 25; ++i) frame();
    EXPECT_EQ(c.star_scale, 1);
}

TEST_F(EffectsTest, FeedbackStarsReachTheCounterAndCountForANormalQuest) {
    runningQuest("normal");
    starreef::StarCounter& c = counter();
    // From the corners, the middle, the quest panel at the left edge and right beside the counter.
    const std::vector<std::pair<double, double>> starts = {
        {0, 0}, {W, 0}, {0, H}, {W, H}, {W / 2, H / 2}, {220, 500}, {W / 2 + 100, 60}};
    int launched = 0;
    for (auto [x, y] : starts) {
        starreef::spawnFeedbackStars(*t.game, x, y, 6);
        launched += 6;
    }
    // All 7 * 6 = 42 stars exist right after spawning, before any frame has run.
    EXPECT_EQ(scene().count("o_click_feedback"), launched);

    bool enlarged = false;
    for (int f = 0; f < 300 && scene().exists("o_click_feedback"); ++f) {
        // A count that drops within a frame means a star has landed. The scale is read in that
        // same frame because it starts shrinking again in the frames that follow.
        int before = scene().count("o_click_feedback");
        frame();
        if (scene().count("o_click_feedback") < before) enlarged = enlarged || c.star_scale == 2;
    }
    EXPECT_FALSE(scene().exists("o_click_feedback"));
    EXPECT_TRUE(enlarged);
    // In normal mode each star counts when it lands, so the total equals the number launched and
    // no star may get lost on the way.
    EXPECT_EQ(t.state().questCollect, launched);
    EXPECT_EQ(t.state().questAction, "normal");
}

TEST_F(EffectsTest, RewardBurstShowsAtMostFiftyOneStars) {
    struct Case {
        double stars;
        int sparks, feedbackStars;
    };
    // The burst launches one feedback star more than the reward, capped at 51: 7 gives 8, 20 gives
    // 21, 0 still gives 1, and both 50 and 120 give 51. The number of sparks is used as passed.
    for (const Case& c : {Case{7, 101, 8}, Case{120, 101, 51}, Case{50, 101, 51}, Case{20, 41, 21}, Case{0, 1, 1}}) {
        // Starting the scene again removes the stars and sparks of the case before, which would
        // otherwise be counted too.
        scene().start("rm_game");
        starreef::spawnRewardBurst(*t.game, 400, 300, c.stars, c.sparks);
        EXPECT_EQ(scene().count("o_click_feedback"), c.feedbackStars) << c.stars;
        EXPECT_EQ(scene().count("o_click_effect"), c.sparks) << c.stars;
    }
}

TEST_F(EffectsTest, BurstSparkFadesAlongItsPathAndEnds) {
    const double x0 = 1000, y0 = 700;
    // Speed and path are drawn at random, so ten sparks are tried against the same limits.
    for (int spark = 0; spark < 10; ++spark) {
        scene().start("rm_game");
        starreef::spawnBurstSparks(*t.game, x0, y0, 1);
        auto* s = scene().firstAs<starreef::BurstSpark>("o_click_effect");
        ASSERT_NE(s, nullptr);
        double pace = s->pathSpeed;
        EXPECT_EQ(pace, std::floor(pace));
        EXPECT_GE(pace, 10);
        EXPECT_LE(pace, 15);
        double reach = 0;
        int frames = 0;
        starreef::BurstSpark* live = s;
        while (live) {
            // Measured before the frame runs, because the spark may be gone afterwards; the last
            // value is the distance at its final visible place.
            reach = std::hypot(live->x - x0, live->y - y0);
            frame();
            ++frames;
            // The spark is looked up anew after every frame, as the old pointer must not be used
            // once the entity has been removed.
            live = scene().firstAs<starreef::BurstSpark>("o_click_effect");
            if (live) {
                // Opacity drops by 0.03 a frame, for example to 0.7 after ten frames. The spark
                // ends before frame 30, so it vanishes at its path's end while still faintly
                // visible.
                EXPECT_NEAR(live->alpha, 1 - 0.03 * frames, 1e-9);
            }
            // This has to be an ASSERT: an EXPECT would let the loop go on for a spark that never
            // ends.
            ASSERT_LT(frames, 30) << "a spark must end at its path's end";
        }
        EXPECT_GT(reach, 60) << "thrown out along its path";
        EXPECT_LT(reach, 160);
    }
}

TEST_F(EffectsTest, CaughtFallingStarPaysOneStarAndCountsForAFallingQuest) {
    for (const std::string fx : {"on", "off"}) {
        scene().start("rm_game");
        // Starting the scene removed the router along with everything else, so each pass needs a
        // new one for its press to arrive.
        scene().create<starreef::InputRouter>(0, 0, *t.game);
        runningQuest("falling");
        t.state().playFX = fx;
        // The two totals start from different numbers, so a mix-up between them would show.
        t.state().Points = 40;
        t.state().realPoints = 90;
        // The recorded sounds belong to the platform and outlive the scene, so those of the pass
        // before are dropped here.
        t.platform->audio.played.clear();
        starreef::generateFallingStar(*t.game);
        // The star moves in this frame, so its place is read only afterwards, just before the
        // press.
        frame();
        auto* star = scene().firstAs<starreef::FallingStar>("o_fallingStar");
        ASSERT_NE(star, nullptr);
        t.engine->runFrame({{PointerEvent::Type::press, star->x, star->y}});

        EXPECT_FALSE(scene().exists("o_fallingStar"));
        EXPECT_EQ(t.state().Points, 41);
        EXPECT_EQ(t.state().realPoints, 91);
        EXPECT_EQ(scene().count("o_click_feedback"), 1);
        EXPECT_EQ(scene().count("o_click_effect"), 11);
        EXPECT_EQ(t.state().questAction, "falling");
        // A falling quest counts the catch in the frame of the press, while its feedback star is
        // still under way.
        EXPECT_EQ(t.state().questCollect, 1);
        const auto& played = t.platform->audio.played;
        if (fx == "on") {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].name, "s_sell");
            EXPECT_EQ(played[0].priority, 10);
        } else {
            EXPECT_TRUE(played.empty());
        }
    }
}

TEST_F(EffectsTest, FallingStarsStartAtTheTopAndAnUncaughtOneDriftsOutAndIsGone) {
    // Place and size are random, so forty stars are drawn to test the limits.
    for (int i = 0; i < 40; ++i) {
        starreef::generateFallingStar(*t.game);
        // The newest star is the last in the list, so each round looks at the one it has just
        // created.
        engine::Entity* star = scene().all("o_fallingStar").back();
        EXPECT_EQ(star->y, 0);
        EXPECT_EQ(star->x, std::floor(star->x));
        EXPECT_GE(star->x, 0.125 * W);
        EXPECT_LE(star->x, 0.85 * W);
        EXPECT_EQ(star->xscale, star->yscale);
        EXPECT_GE(star->xscale, 0.75);
        EXPECT_LE(star->xscale, 1);
    }
    scene().start("rm_game");
    starreef::generateFallingStar(*t.game);
    // The id is kept instead of a pointer: find() gives null once the star has been removed, which
    // ends the loop below.
    engine::EntityId id = scene().first("o_fallingStar")->id();
    double lowest = 0;
    int trail = 0;
    for (int f = 0; f < 2000 && scene().find(id); ++f) {
        lowest = std::max(lowest, scene().find(id)->y);
        frame();
        trail = std::max(trail, scene().count("o_fallingBubble"));
    }
    EXPECT_EQ(scene().find(id), nullptr) << "still in the scene";
    EXPECT_GT(lowest, 0.8 * H) << "it drifts down, round after round";
    EXPECT_GT(trail, 0) << "it trails bubbles";
    // The trail may outlive its star, so the bubbles get their own wait; a result of -1 means some
    // were still there after 2000 frames.
    EXPECT_GT(framesUntilGone("o_fallingBubble", 2000), 0) << "trail bubbles rise out of the scene and are gone";
}

TEST_F(EffectsTest, AmbientBubblesRiseThroughTheWholeSceneAndStartAgain) {
    for (int i = 0; i < 30; ++i) starreef::spawnAmbientBubble(*t.game, 60.0 * i, H);
    // y grows downwards, so the highest point is the smallest value. Both extremes start at the
    // opposite end of the scene and are pushed outwards by the loop.
    double highest = H, lowest = 0;
    for (engine::Entity* b : scene().all("o_bubble")) {
        EXPECT_EQ(b->xscale, b->yscale);
        EXPECT_GE(b->xscale, 0.5);
        EXPECT_LE(b->xscale, 2);
        EXPECT_EQ(b->alpha, 0.6);
        EXPECT_LE(b->y, H);
        // A larger depth lies further back.
        EXPECT_GT(b->depth, starreef::depthOf(starreef::Layer::fish)) << "behind the fish";
        // Decorations use their negated y as depth, so one standing at the bottom edge has -H, and
        // bubbles must stay below that value.
        EXPECT_LT(b->depth, -H) << "in front of every decoration, even one at the bottom edge";
    }
    bool restarted = false;
    for (int f = 0; f < 1800; ++f) {
        // Heights are compared by position in the list, which works because no bubble is added or
        // removed; the check on 30 below guards this.
        std::vector<double> before;
        for (engine::Entity* b : scene().all("o_bubble")) before.push_back(b->y);
        frame();
        auto bubbles = scene().all("o_bubble");
        ASSERT_EQ(bubbles.size(), 30u) << "ambient bubbles live as long as the scene";
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            // The bottom of the box is used, not y, so the whole bubble has to leave the scene and
            // not just its middle.
            highest = std::min(highest, bubbles[i]->bounds().bottom);
            lowest = std::max(lowest, bubbles[i]->y);
            // Bubbles rise, so their y shrinks from frame to frame; a jump of more than 100 px
            // downwards can only be a new start.
            restarted = restarted || bubbles[i]->y > before[i] + 100;
        }
    }
    EXPECT_LT(highest, 0) << "a bubble rises out above the top";
    EXPECT_LE(lowest, H + 1e-9);
    EXPECT_TRUE(restarted) << "and starts again from the bottom";
}

TEST_F(EffectsTest, SparkleBurstFadesAndRenewsItselfOnlyWithRecreate) {
    for (bool recreate : {false, true}) {
        scene().start("rm_game");
        const double x0 = 800, y0 = 400;
        starreef::spawnSparkle(*t.game, x0, y0, recreate);
        auto* burst = scene().firstAs<starreef::Sparkle>("o_sparkle");
        ASSERT_NE(burst, nullptr);
        // Both the old burst and its successor are of the same kind, so the id is what tells them
        // apart.
        engine::EntityId first = burst->id();
        EXPECT_EQ(burst->recreate, recreate ? 1 : 0);
        EXPECT_TRUE(burst->particles.empty()) << "the particles come one frame later";
        frame();
        ASSERT_EQ(burst->particles.size(), 33u);
        for (const auto& p : burst->particles) {
            // Drawn once already, and moved by one step.
            EXPECT_GE(p.frame, 0);
            EXPECT_LE(p.frame, 2);
            // The horizontal step is subtracted and the vertical one added, so a particle with
            // steps 3 and 2 is now 3 px left of the origin and 2 px below it.
            EXPECT_DOUBLE_EQ(p.x, x0 - p.xstep);
            EXPECT_DOUBLE_EQ(p.y, y0 + p.ystep);
            EXPECT_LE(std::abs(p.xstep), 4);
            EXPECT_LE(std::abs(p.ystep), 4);
            // One frame has already taken 0.01 off, so adding it back gives the opacity drawn at
            // creation, between 0.5 and 1.
            EXPECT_GE(p.alpha + 0.01, 0.5 - 1e-9);
            EXPECT_LE(p.alpha + 0.01, 1 + 1e-9);
            EXPECT_GE(p.scale, 0.2);
            EXPECT_LE(p.scale, 0.7);
            // Each step turns the particle by its horizontal step. Undoing that one step gives the
            // starting angle, a whole number of degrees from 0 to 360.
            double rotation = p.rotation + p.xstep;
            EXPECT_NEAR(rotation, std::round(rotation), 1e-9);
            EXPECT_GE(rotation, 0);
            EXPECT_LE(rotation, 360);
        }
        int frames = 0;
        while (scene().find(first) && frames < 200) {
            frame();
            ++frames;
        }
        EXPECT_EQ(scene().find(first), nullptr);
        // A particle that starts at 1 needs 100 steps to fade out; the limit leaves one frame of
        // room.
        EXPECT_LE(frames, 101) << "opacity at most 1, falling by 0.01 a frame";
        auto bursts = scene().all("o_sparkle");
        if (!recreate) {
            EXPECT_TRUE(bursts.empty());
            continue;
        }
        // The renewed burst replaces the old one, so there is exactly one and bursts do not pile
        // up.
        ASSERT_EQ(bursts.size(), 1u);
        auto* next = static_cast<starreef::Sparkle*>(bursts[0]);
        EXPECT_EQ(next->recreate, 1);
        EXPECT_EQ(next->x, std::floor(next->x));
        EXPECT_EQ(next->y, std::floor(next->y));
        // The new place lies in the left third or between the middle and 0.85 of the width, so the
        // strip between a third and a half stays free.
        EXPECT_TRUE((next->x >= 0 && next->x <= W / 3) || (next->x >= W / 2 && next->x <= 0.85 * W)) << next->x;
        EXPECT_GE(next->y, 0);
        EXPECT_LE(next->y, 0.65 * H);
    }
}

TEST_F(EffectsTest, FloatingMessageRisesFadesAndIsGoneAfterAHundredFrames) {
    starreef::showFloatingMessage(*t.game, 500, 600, "You have to buy the aquarium. Go to the shop!");
    auto* m = scene().firstAs<starreef::FloatingMessage>("o_errorTxt");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->error_txt, "You have to buy the aquarium. Go to the shop!");
    for (int i = 0; i < 99; ++i) frame();
    // This has to be an ASSERT because m is read right after it and must still point to a living
    // entity.
    ASSERT_TRUE(scene().exists("o_errorTxt"));
    // It rises 1 px a frame, 600 - 99 = 501, while the opacity falls by 0.01 a frame; the
    // hundredth frame brings it to 0 and removes the message.
    EXPECT_EQ(m->y, 501);
    EXPECT_NEAR(m->alpha, 0.01, 1e-9);
    frame();
    EXPECT_FALSE(scene().exists("o_errorTxt"));
}

TEST_F(EffectsTest, HintArrowGoesEighteenMovesOutAndBackAgain) {
    const double hx = 1850, hy = 260;
    starreef::createHintArrow(*t.game, hx, hy);
    auto* arrow = scene().firstAs<starreef::HintArrow>("o_arrow_info");
    ASSERT_NE(arrow, nullptr);
    for (int f = 1; f <= 3 * 36; ++f) {
        frame();
        int phase = f % 36;
        // At phase 18 the arrow is 18 px out, at 19 it is back to 17, and at 36, which is phase 0,
        // it is home. Three rounds show that no drift builds up.
        double out = phase <= 18 ? phase : 36 - phase;  // moves away from home
        ASSERT_DOUBLE_EQ(arrow->x, hx - out) << "frame " << f;
        ASSERT_DOUBLE_EQ(arrow->y, hy + out) << "frame " << f;
    }
    // The home position is the fixed point of the swing and must not move with the arrow.
    EXPECT_EQ(arrow->home_x, hx);
    EXPECT_EQ(arrow->home_y, hy);
}

TEST_F(EffectsTest, DumpShowsTheDocumentedFields) {
    starreef::createStarCounter(*t.game);
    starreef::spawnSparkle(*t.game, 10, 10, true);
    starreef::showFloatingMessage(*t.game, 10, 10, "hello");
    starreef::createHintArrow(*t.game, 30, 40);
    // The sparkle makes its particles one frame after it is created, so without this frame the
    // list below would be empty.
    frame();
    struct Case {
        const char* kind;
        std::vector<const char*> fields;
    };
    for (const Case& c : {Case{"o_points", {"last_point", "star_scale"}},
                          Case{"o_sparkle", {"recreate", "particles"}},
                          Case{"o_errorTxt", {"error_txt"}},
                          Case{"o_arrow_info", {"home_x", "home_y", "step", "reach"}}}) {
        // It starts as an empty object, so a kind that writes no fields fails on a missing name.
        nlohmann::json fields = nlohmann::json::object();
        scene().first(c.kind)->describe(fields);
        for (const char* name : c.fields) EXPECT_TRUE(fields.contains(name)) << c.kind << " " << name;
    }
    nlohmann::json sparkle;
    scene().first("o_sparkle")->describe(sparkle);
    EXPECT_EQ(sparkle["particles"].size(), 33u);
    EXPECT_EQ(sparkle["recreate"], 1);
}

}  // namespace

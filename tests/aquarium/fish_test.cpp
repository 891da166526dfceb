/*
 * Checks how a fish swims, tilts, flips, counts down to its next star and pays out when it is
 * pressed. Tests fill entry 0 of the game state, spawn a Fish on that index and then run frames or
 * call a step directly, reading the results from the fish, the state, the stored files and the
 * recorded sounds. Random values come from queues, so every draw is known in advance and has to be
 * queued in the order the fish asks for it. The fixture's own game takes the place of the one in
 * TestGame but shares its engine and storage, so tests must use game and not t.game.
 */
#include "aquarium/fish.h"
#include "flow/input_router.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::PointerEvent;
using starreef::Fish;
using starreef::testing::TestGame;

// A random source that hands out queued values, and the lower end of the range once they run out.
class ScriptedRandom : public platform::Random {
public:
    // Seeding is ignored, so the clock cannot influence the draws.
    void seedFromClock(double) override {}
    // Queued values are handed out as they are, without a check against the range. Real and whole
    // numbers have separate queues, so only the order within each kind matters.
    double real(double a, double) override { return take(reals, a); }
    long long whole(long long a, long long) override { return take(wholes, a); }
    std::deque<double> reals;
    std::deque<long long> wholes;

private:
    template <class T>
    static T take(std::deque<T>& queue, T fallback) {
        // An empty queue is no error: a fish spawned without queued values simply gets the lower
        // end of each range.
        if (queue.empty()) return fallback;
        T v = queue.front();
        queue.pop_front();
        return v;
    }
};

// Replaces only the random source. All other services stay shared, so files and sounds of the new
// game can be read through t.platform. The list is positional and has to follow the order in which
// platform::Services takes them.
platform::Services withRandom(const platform::Services& s, platform::Random& random) {
    return {s.clock,         random,        s.storage,  s.http,   s.textInput, s.messageBox,
            s.browser,       s.notifications, s.analytics, s.device, s.audio,     s.renderer};
}

// Sets up a loaded scene and a game with scripted randomness. It creates no input router, so tests
// that press a fish add one after starting the scene.
struct FishTest : ::testing::Test {
    FishTest() {
        t.engine->sprites().load(starreef::testing::sourceDataDir() + "/art",
                                 starreef::testing::sourceDataDir() + "/fonts");
        t.engine->scene().define("rm_game", [] {});
        t.engine->scene().start("rm_game");
        starreef::GameState& s = game.state;
        s.Mode = "normal";
        s.playFX = "on";
        s.Name = "Tester";
        s.Aquas = 1;
        s.curAqua = 0;
        s.background = 1;
    }
    // Fish entry 0 and its entity, standing still unless a test lets it swim.
    Fish& addFish(double stars, double nextStar, double rate = 5, double span = 60, double x = 1000,
                  double y = 700) {
        starreef::GameState& s = game.state;
        s.fishCount = 1;
        s.fishName = {"sp_fish_1"};
        s.fishStars = {stars};
        s.fishNextStar = {nextStar};
        s.fishRate = {rate};
        s.fishTimeSpan = {span};
        // Starts at 3 instead of 0, so a collection shows as a step to 4 and not as a value that
        // was merely set.
        s.fishClicked = {3};
        Fish& fish = Fish::spawn(game, x, y, 0);
        // Setting the timer to 0 stops the swimming, so the fish keeps its place and direction for
        // the press and the animation checks.
        fish.setTimer(Fish::moveTimer, 0);
        return fish;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) t.engine->runFrame({});
    }
    // Presses the middle of the entity's box; the click handler runs at the end of that frame.
    void press(const engine::Entity& e) {
        // The point is remembered so that release() lets go at the same spot.
        engine::Rect b = e.bounds();
        pressX = (b.left + b.right) / 2;
        pressY = (b.top + b.bottom) / 2;
        t.engine->runFrame({{PointerEvent::Type::press, pressX, pressY}});
    }
    void release() { t.engine->runFrame({{PointerEvent::Type::release, pressX, pressY}}); }
    bool saved(const std::string& name) const { return t.platform->storage.exists(name); }
    int played(const std::string& sound) const {
        int n = 0;
        // Only plays with priority 10 are counted, so a sound played with another priority makes
        // the check fail as well.
        for (const auto& p : t.platform->audio.played) n += p.name == sound && p.priority == 10;
        return n;
    }

    double pressX = 0, pressY = 0;
    // Members are built in this order and rely on it: services needs the platform and the random
    // source, and game needs services.
    TestGame t;
    ScriptedRandom random;
    platform::Services services = withRandom(t.platform->services(), random);
    starreef::Game game{services, *t.engine, t.game->settings, t.game->assetsDir};
};

TEST_F(FishTest, CreationSetsTheMotionAndATurnedTiltedPicture) {
    struct Case {
        long long xPick, yPick, framePick;
        double maxMove, speedDraw;
        double xMove, speed, frame;
    };
    // The whole pick 0 or 1 becomes the direction -1 or 1. The speed is rounded, so 4.4 gives 4
    // and 5.5 gives 6; the picture comes from the remainder, 57 % 4 = 1 and 60 % 4 = 0.
    for (const Case& c : {Case{1, -1, 57, 133.5, 4.4, 1, 4, 1}, Case{0, 1, 60, 180, 5.5, -1, 6, 0},
                          Case{1, 0, 3, 120, 4.6, 1, 5, 3}}) {
        // The order matters: direction, climb and picture come from the whole numbers, run length
        // and speed from the real ones.
        random.wholes = {c.xPick, c.yPick, c.framePick};
        random.reals = {c.maxMove, c.speedDraw};
        game.state.fishName = {"sp_fish_1"};
        Fish& fish = Fish::spawn(game, 400, 500, 0);
        EXPECT_EQ(fish.xMove, c.xMove);
        EXPECT_EQ(fish.yMove, c.yPick);
        EXPECT_EQ(fish.maxMove, c.maxMove);
        EXPECT_EQ(fish.moveSpeed, c.speed);
        EXPECT_EQ(fish.moves, 0);
        // The picture is mirrored through a negative scale, so xscale equals the direction from
        // the start, without a flip animation.
        EXPECT_EQ(fish.xscale, c.xMove);
        EXPECT_EQ(fish.angle, c.yPick * 20);
        EXPECT_EQ(fish.frame, c.frame);  // drawn from 0..60, modulo the 4 frames
        // A timer set to 1 fires in the next frame, so counting and swimming begin at once.
        EXPECT_EQ(fish.timer(Fish::starTimer), 1);
        EXPECT_EQ(fish.timer(Fish::moveTimer), 1);
        EXPECT_EQ(fish.flipCounter, 0);
        EXPECT_EQ(fish.tiltCounter, 0);
        EXPECT_EQ(fish.sprite, "sp_fish_1");
        EXPECT_GT(fish.imageSpeed, 0);
        fish.remove();
    }
}

TEST_F(FishTest, MovementStep) {
    // One step of moveStep(): the state before it, the random values it may draw and the state
    // expected after it.
    struct Case {
        const char* name;
        double x, y, xMove, yMove, speed, maxMove, moves;
        std::vector<double> runEndReals;    // speed, run length
        std::vector<long long> runEndPick;  // climb after a level run: 0 is -1, 1 is 1
        double endX, endY, endXMove, endYMove;
        // Left empty where the case does not check the run counter.
        std::optional<double> endMoves;
        bool tiltRestart, flipRestart;
        // The value -1 means that no run ended, so speed and run length are not compared.
        double endSpeed = -1, endMaxMove = -1;
    };
    // xMove 1 swims left and -1 right. The vertical step is speed * xMove * yMove, so the same
    // yMove rises or sinks depending on the direction: with yMove 1, a fish going right at speed 4
    // climbs from 700 to 696, while one going left sinks from 1288 to 1292. Levelling out or
    // turning at an edge also halves the counter: 21 becomes 22, then 11.
    const std::vector<Case> cases{
        {"swims left, level", 1000, 700, 1, 0, 5, 150, 10, {}, {}, 995, 700, 1, 0, 11, false, false},
        {"swims right, climbing", 1000, 700, -1, 1, 4, 150, 10, {}, {}, 1004, 696, -1, 1, 11, false, false},
        {"bottom levels out", 1000, 1288, 1, 1, 4, 150, 21, {}, {}, 996, 1292, 1, 0, 11, true, false},
        {"below the bottom but rising", 1000, 1300, 1, -1, 5, 150, 21, {}, {}, 995, 1295, 1, -1, 22, false, false},
        {"top levels out", 1000, 203, -1, 1, 5, 150, 29, {}, {}, 1005, 198, -1, 0, 15, true, false},
        {"above the top but sinking", 1000, 190, 1, 1, 5, 150, 29, {}, {}, 995, 195, 1, 1, 30, false, false},
        {"left wall turns", 152, 700, 1, 0, 5, 150, 39, {}, {}, 147, 700, -1, 0, 20, false, true},
        {"right wall turns", 1898, 700, -1, 0, 4, 150, 39, {}, {}, 1902, 700, 1, 0, 20, false, true},
        {"near the right wall but swimming left", 1950, 700, 1, 0, 5, 150, 39, {}, {}, 1945, 700, 1, 0, 40, false,
         false},
        {"less than a step right of 150 swimming left", 153, 700, 1, 0, 5, 150, 0, {}, {}, 148, 700, -1, 0,
         std::nullopt, false, true},
        {"run end, level picks a climb", 1000, 700, 1, 0, 5, 150, 149, {4.2, 130}, {1}, 995, 700, -1, 1, 0, true,
         true, 4, 130},
        {"run end, climb levels", 1000, 700, -1, -1, 6, 120.5, 120, {5.6, 100}, {}, 1006, 706, 1, 0, 0, true, true,
         6, 100},
        // The turn would face the wall; the side test turns it back in the same step.
        {"run ends beside a wall", 140, 700, -1, 0, 5, 150, 149, {5, 170}, {1}, 145, 700, -1, 1, 0, true, true, 5,
         170},
        // A downward climb picked at the bottom is levelled out at once: the fish sinks no further.
        {"run end at the bottom picks a dive", 1000, 1295, 1, 0, 5, 150, 149, {5, 150}, {0}, 995, 1295, -1, 0, 0,
         true, true, 5, 150},
    };
    game.state.fishName = {"sp_fish_1"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fish& fish = Fish::spawn(game, c.x, c.y, 0);
        fish.xMove = c.xMove;
        fish.yMove = c.yMove;
        fish.moveSpeed = c.speed;
        fish.maxMove = c.maxMove;
        fish.moves = c.moves;
        // Both animation timers are stopped first, so a value of 1 after the step can only come
        // from a restart.
        fish.setTimer(Fish::tiltTimer, 0);
        fish.setTimer(Fish::flipTimer, 0);
        // Filled after the spawn, because creating a fish draws random values too and would use
        // these up.
        random.reals.assign(c.runEndReals.begin(), c.runEndReals.end());
        random.wholes.assign(c.runEndPick.begin(), c.runEndPick.end());

        // Called directly rather than through a frame, so exactly one step runs and no timer
        // changes the result.
        fish.moveStep();
        EXPECT_EQ(fish.x, c.endX);
        EXPECT_EQ(fish.y, c.endY);
        EXPECT_EQ(fish.xMove, c.endXMove);
        EXPECT_EQ(fish.yMove, c.endYMove);
        if (c.endMoves) {
            EXPECT_EQ(fish.moves, *c.endMoves);
        }
        // A stopped timer reads as -1, although it was stopped by setting 0.
        EXPECT_EQ(fish.timer(Fish::tiltTimer), c.tiltRestart ? 1 : -1);
        EXPECT_EQ(fish.timer(Fish::flipTimer), c.flipRestart ? 1 : -1);
        // The step arms its own timer again, so a fish moves every second frame.
        EXPECT_EQ(fish.timer(Fish::moveTimer), 2);
        if (c.endSpeed >= 0) {
            EXPECT_EQ(fish.moveSpeed, c.endSpeed);
            EXPECT_EQ(fish.maxMove, c.endMaxMove);
        }
        // Leftover values mean the step drew less than planned, for instance no new climb after a
        // level run.
        EXPECT_TRUE(random.reals.empty() && random.wholes.empty()) << "random draws left unused";
        fish.remove();
    }
}

TEST_F(FishTest, TiltLeansFourDegreesAFiringAndLevelsAtOnce) {
    for (double climb : {1.0, -1.0}) {
        Fish& fish = addFish(1, 0);
        fish.yMove = climb;
        fish.angle = 0;
        fish.setTimer(Fish::tiltTimer, 1);
        std::vector<double> angles;
        for (int i = 0; i < 6; ++i) {
            // The timer fires in the first frame and then every second one, so this samples the
            // angle once after each firing.
            frames(i == 0 ? 1 : 2);
            angles.push_back(fish.angle);
        }
        // The first firing still adds nothing; after that the angle grows by 4 degrees up to 20,
        // on the side given by yMove.
        EXPECT_EQ(angles, (std::vector<double>{0, 4 * climb, 8 * climb, 12 * climb, 16 * climb, 20 * climb}));
        // Once the full tilt is reached, one more firing stops the timer and resets the counter
        // for the next tilt.
        frames(2);
        EXPECT_EQ(fish.timer(Fish::tiltTimer), -1);
        EXPECT_EQ(fish.tiltCounter, 0);

        fish.yMove = 0;
        fish.setTimer(Fish::tiltTimer, 1);
        frames(1);
        // Levelling has no steps in between: the first firing takes the angle from 20 straight to
        // 0.
        EXPECT_EQ(fish.angle, 0);
        frames(2);
        EXPECT_EQ(fish.timer(Fish::tiltTimer), -1);
        fish.remove();
    }
}

TEST_F(FishTest, FlipTurnsThePictureInFourSteps) {
    for (double to : {-1.0, 1.0}) {
        Fish& fish = addFish(1, 0);
        fish.xMove = to;
        // The picture starts facing the opposite way to the direction, as it does right after a
        // turn.
        fish.xscale = -to;
        fish.setTimer(Fish::flipTimer, 1);
        std::vector<double> scales;
        for (int i = 0; i < 5; ++i) {
            frames(i == 0 ? 1 : 2);
            scales.push_back(fish.xscale);
        }
        // The steps grow by 0.2 with each firing: 0, 0.2, 0.4, 0.6 and 0.8, which add up to the
        // full 2 from one side to the other.
        const std::vector<double> expected{-to, -0.8 * to, -0.4 * to, 0.2 * to, to};
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-12) << i;
        EXPECT_EQ(fish.xscale, to);  // lands exactly, so the animation stops
        frames(2);
        EXPECT_EQ(fish.timer(Fish::flipTimer), -1);
        EXPECT_EQ(fish.flipCounter, 0);
        fish.remove();
    }
}

TEST(FishCountdown, TextIsMinutesAndTwoDigitSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions of a second are cut off, not rounded: 59.5 gives 0:59 and 130.25 gives 2:10.
    for (const Case& c : {Case{65, "1:05"}, Case{600, "10:00"}, Case{5, "0:05"}, Case{0, "0:00"},
                          Case{59.5, "0:59"}, Case{3599, "59:59"}, Case{130.25, "2:10"}})
        EXPECT_EQ(starreef::countdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(FishTest, StarTimerCountsDownAndTheReadyFishSavesItsAquarium) {
    game.state.subTime = 10;
    Fish& fish = addFish(0, 3);
    frames(1);  // the star timer's first firing comes at once
    EXPECT_EQ(game.state.fishNextStar[0], 2);
    EXPECT_EQ(fish.currentTimer, "0:02");
    // With the first frame that makes 50, one short of the second firing, so the label must not
    // have changed yet.
    frames(49);
    EXPECT_EQ(fish.currentTimer, "0:02");
    frames(1);  // every frame rate - 10 frames
    EXPECT_EQ(fish.currentTimer, "0:01");
    // A plain countdown step does not write the file; the save comes when the star is ready.
    EXPECT_FALSE(saved("aqua0.txt"));
    frames(50);
    EXPECT_EQ(fish.currentTimer, "0:00");
    EXPECT_EQ(game.state.fishStars[0], 1);
    EXPECT_EQ(game.state.fishNextStar[0], 50);  // the next full cool-down, less subTime
    ASSERT_TRUE(saved("aqua0.txt"));
    EXPECT_EQ(t.file("aqua0.txt").at(8), "1");  // fishStars of fish 0
    // With a star waiting there is nothing left to count, so the next firing clears the label and
    // stops the timer.
    frames(50);
    EXPECT_EQ(fish.currentTimer, "");
    EXPECT_EQ(fish.timer(Fish::starTimer), -1);
}

TEST_F(FishTest, CollectionPaysRewardsFeedbackAndSaves) {
    struct Case {
        double rate, addPoints;
        int feedbackStars;
    };
    // The reward is rate + addPoints: 5 + 2 = 7 gives 8 feedback stars, while 118 + 2 = 120 runs
    // into the cap of 51.
    for (const Case& c : {Case{5, 2, 8}, Case{118, 2, 51}}) {
        SCOPED_TRACE(c.rate);
        t.engine->scene().start("rm_game");  // clears the effects of the case before
        t.engine->scene().create<starreef::InputRouter>(0, 0, game);
        starreef::GameState& s = game.state;
        s.Points = 10;
        s.realPoints = 100;
        s.addPoints = c.addPoints;
        s.subTime = 10;
        s.quest = {{"type", std::string("fish")}, {"mode", std::string("click")}, {"val", 100.0},
                   {"reward", 10.0}, {"done", 0.0}};
        s.questCollect = 0;
        s.questAction.clear();
        t.platform->audio.played.clear();
        Fish& fish = addFish(1, 0, c.rate, 60);
        // Lets the star timer of the ready fish fire before the press, so the countdown seen later
        // was started by the collection.
        frames(1);
        double reward = c.rate + c.addPoints;

        press(fish);
        EXPECT_EQ(s.Points, 10 + reward);
        EXPECT_EQ(s.realPoints, 100 + reward);
        EXPECT_EQ(s.counterTest, 1);
        EXPECT_EQ(s.fishStars[0], 0);
        EXPECT_EQ(s.fishClicked[0], 4);
        // The cool-down is fishTimeSpan less subTime, 60 - 10 = 50 seconds.
        EXPECT_EQ(s.fishNextStar[0], 50);
        EXPECT_EQ(s.questAction, "click");
        EXPECT_EQ(s.questCollect, 1);
        EXPECT_EQ(played("s_sell"), 1);
        EXPECT_EQ(t.engine->scene().count("o_click_feedback"), c.feedbackStars);
        EXPECT_EQ(t.engine->scene().count("o_click_effect"), 101);
        std::vector<std::string> user = t.file("user.txt"), aqua = t.file("aqua0.txt");
        // The size is asserted before the lines are indexed, so a file that is too short fails
        // cleanly instead of being read past its end.
        ASSERT_GE(user.size(), 4u);
        EXPECT_EQ(user[1], std::to_string(static_cast<int>(100 + reward)));  // realPoints
        EXPECT_EQ(user[3], std::to_string(static_cast<int>(10 + reward)));   // Points
        ASSERT_GE(aqua.size(), 15u);
        EXPECT_EQ(aqua[8], "0");   // fishStars
        EXPECT_EQ(aqua[14], "4");  // fishClicked
        // The star timer fires the frame after the collection: 60 - 10 seconds, one already gone.
        release();
        EXPECT_EQ(fish.currentTimer, "0:49");
        EXPECT_EQ(s.fishNextStar[0], 49);
    }
}

TEST_F(FishTest, OnlyAReadyFishOutsideSellModeReacts) {
    struct Case {
        const char* mode;
        double stars;
        bool collects;
    };
    // A fish needs a waiting star and any mode tried here but sell: construct collects just as
    // normal does.
    for (const Case& c : {Case{"construct", 1, true}, Case{"normal", 0, false}, Case{"sell", 1, false}}) {
        SCOPED_TRACE(c.mode);
        t.engine->scene().start("rm_game");
        t.engine->scene().create<starreef::InputRouter>(0, 0, game);
        starreef::GameState& s = game.state;
        s.Mode = c.mode;
        s.Points = 10;
        s.addPoints = 0;
        // Storage outlives the scene, so files written by an earlier case would make saved() true
        // for one that must not save.
        t.platform->storage.remove("user.txt");
        t.platform->storage.remove("aqua0.txt");
        t.platform->audio.played.clear();
        Fish& fish = addFish(c.stars, 30);
        frames(1);
        // Read after the timer's first firing, so it is in the middle of a countdown and just
        // loses 1 a frame.
        int starTimer = fish.timer(Fish::starTimer);

        press(fish);
        release();
        EXPECT_EQ(s.Points, c.collects ? 15 : 10);
        EXPECT_EQ(s.fishStars[0], c.collects ? 0 : c.stars);
        EXPECT_EQ(s.counterTest, c.collects ? 1 : 0);
        EXPECT_EQ(saved("user.txt"), c.collects);
        EXPECT_EQ(saved("aqua0.txt"), c.collects);
        EXPECT_EQ(played("s_sell"), c.collects ? 1 : 0);
        EXPECT_EQ(t.engine->scene().count("o_click_effect"), c.collects ? 101 : 0);
        if (!c.collects && c.stars == 0) {
            // The press and the release each ran one frame, hence 2 less; a restarted countdown
            // would show another value.
            EXPECT_EQ(fish.timer(Fish::starTimer), starTimer - 2);  // the countdown runs on untouched
        }
    }
}

TEST_F(FishTest, DumpNamesEveryField) {
    Fish& fish = addFish(0, 65);
    frames(1);
    nlohmann::json fields;
    fish.describe(fields);
    for (const char* key : {"fishID", "xMove", "yMove", "moveSpeed", "maxMove", "moves", "flip", "tilt"})
        EXPECT_TRUE(fields.contains(key) && fields[key].is_number()) << key;
    // The first frame already takes one second off, so 65 shows as 1:04.
    EXPECT_EQ(fields["currentTimer"], "1:04");
}

TEST_F(FishTest, FishWithoutAPictureKeepsItsLabel) {
    // Filled in by hand because addFish() always uses a sprite that exists.
    game.state.fishName = {"sp_no_such_fish"};
    game.state.fishStars = {0};
    game.state.fishNextStar = {10};
    game.state.fishRate = {5};
    game.state.fishTimeSpan = {60};
    game.state.fishClicked = {0};
    Fish& fish = Fish::spawn(game, 500, 500, 0);
    frames(3);  // draws each frame without a picture
    EXPECT_EQ(fish.frame, 0);
    // The countdown goes from 10 to 9 on its first firing, which shows that it does not depend on
    // a picture.
    EXPECT_EQ(fish.currentTimer, "0:09");
}

// Where the label boxes of the fish are drawn.
struct LabelBoxes : platform::NullRenderer {
    // Notes the position of each label box in drawing order, tells it apart by its file name, and
    // passes every image on to the base renderer.
    void drawImage(const platform::ImageRef& image, double x, double y, double ox, double oy, double xscale,
                   double yscale, double angle, platform::Color blend, double alpha) override {
        if (image.file.find("time_box") != std::string::npos || image.file.find("timeBox") != std::string::npos)
            boxes.push_back({x, y});
        NullRenderer::drawImage(image, x, y, ox, oy, xscale, yscale, angle, blend, alpha);
    }
    struct At {
        double x, y;
    };
    std::vector<At> boxes;
};

// Fish swimming close together keep their countdowns readable: a label that would cover an earlier
// fish's label stands below it; a fish on its own keeps its label right under it, drawn again or not.
TEST_F(FishTest, LabelsOfFishCloseTogetherDoNotCoverEachOther) {
    starreef::GameState& s = game.state;
    s.fishCount = 3;
    s.fishName = {"sp_fish_1", "sp_fish_1", "sp_fish_1"};
    s.fishStars = {0, 0, 0};
    s.fishNextStar = {30, 40, 50};
    s.fishRate = {5, 5, 5};
    s.fishTimeSpan = {60, 60, 60};
    s.fishClicked = {0, 0, 0};
    // The first two fish are 10 px apart, so their labels would collide; the third is 490 px away
    // from its neighbour and serves as the undisturbed case.
    const double xs[] = {1000, 1010, 1500};
    std::vector<Fish*> fish;
    for (int i = 0; i < 3; ++i) {
        fish.push_back(&Fish::spawn(game, xs[i], 700, i));
        // All three have to stay at height 700, otherwise their label heights could not be
        // compared.
        fish.back()->setTimer(Fish::moveTimer, 0);
    }
    // The first firing of the star timers sets the countdown texts before anything is drawn by
    // hand.
    frames(1);
    const engine::Sprite* box = t.engine->sprites().sprite("sp_timeBox");
    ASSERT_NE(box, nullptr);
    for (int pass = 0; pass < 2; ++pass) {  // a frame drawn again (a screenshot) places them alike
        SCOPED_TRACE(pass);
        // A new recorder for each pass, so the indices below always mean fish 0, 1 and 2.
        LabelBoxes drawn;
        engine::Canvas canvas(drawn, t.engine->sprites());
        // Drawing directly in index order fixes which label is the earlier one: fish 1 has to give
        // way to fish 0.
        for (Fish* f : fish) f->onDraw(canvas);
        ASSERT_EQ(drawn.boxes.size(), 3u);
        EXPECT_EQ(drawn.boxes[0].y, drawn.boxes[2].y);  // the lone fish's label is where it always was
        // With a vertical distance of at least one box height the two labels cannot overlap,
        // however close the fish are.
        EXPECT_GE(std::abs(drawn.boxes[1].y - drawn.boxes[0].y), box->height);
    }
}

}  // namespace

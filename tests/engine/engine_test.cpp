/*
 * Runs small scenes frame by frame on a null renderer and headless audio, and checks which
 * handlers the engine calls, in what order, and where entities end up. Probe writes its handler
 * calls to one shared log through the global journal pointer, which the EngineTest fixture sets
 * when it is built and clears when it is destroyed. A test creates entities, runs frames with
 * chosen pointer events, then takes the log and compares its lines. Relay stands apart from that
 * log: it keeps its own list of timer firings with their frame numbers.
 */
#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/null_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::Entity;
using platform::PointerEvent;

// Every handler call is written to one shared log, so a test can read the order of a frame.
std::vector<std::string>* journal = nullptr;

// An entity that reports its calls as "name:what". Without a journal note() does nothing, so a
// probe can outlive the log. The answer handlers write a line only when the id matches the probe's
// own request or dialog, though the engine offers every answer to every probe.
class Probe : public Entity {
public:
    explicit Probe(std::string name, std::string kind = "o_probe") : Entity(std::move(kind)), name(std::move(name)) {}
    void note(const std::string& what) {
        if (journal) journal->push_back(name + ":" + what);
    }
    void onTimer(int i) override { note("timer" + std::to_string(i)); }
    void onPress() override { note("press"); }
    void onRelease() override { note("release"); }
    void onEnter() override { note("enter"); }
    void onLeave() override { note("leave"); }
    void onGlobalPress() override { note("globalPress"); }
    void onStep() override {
        note("step");
        if (removeInStep) scene().find(removeInStep)->remove();
    }
    void onEndStep() override { note("endStep"); }
    void onPathEnd() override { note("pathEnd"); }
    void onLeaveArea() override { note("leaveArea"); }
    // The cast needs the other entity to be a Probe. That holds here because the one contactKinds
    // list in use names o_probe, the kind the probes in these tests carry.
    void onContact(Entity& other) override { note("contact:" + static_cast<Probe&>(other).name); }
    void onDraw(engine::Canvas&) override { note("draw"); }
    // Acts only on the answers of its own request and dialog.
    void onHttpResult(const platform::HttpResponse& a) override {
        if (a.requestId == request) note("http" + std::to_string(a.status) + ":" + a.body);
    }
    void onTextInputResult(const platform::TextInputResult& r) override {
        if (r.requestId == dialog) note(std::string(r.confirmed ? "text:" : "cancel:") + r.text);
    }
    int request = 0, dialog = 0;
    std::string name;
    engine::EntityId removeInStep = engine::noEntity;
};

// Each test gets a fresh engine with one sprite and an empty started scene. Set-up order matters:
// the journal points at the log before anything can be noted, and rm_test is defined before it is
// started.
struct EngineTest : ::testing::Test {
    EngineTest() : engine(renderer, audio) {
        journal = &log;
        engine::Sprite box;
        box.name = "sp_box";
        box.width = 100;
        box.height = 100;
        // With the origin in the middle of a 100 by 100 box, an entity at (500, 500) covers about
        // 450 to 550 both ways. The pointer and contact tests choose their coordinates from this.
        box.originX = 50;
        box.originY = 50;
        box.bbox = {0, 0, 100, 100};
        box.frames = {{"box.svg", 100, 100}};
        engine.sprites().addSprite(box);
        engine.scene().define("rm_test", [] {});
        engine.scene().start("rm_test");
    }
    // Members are destroyed after this body, the log first and the engine after it. Clearing the
    // journal here keeps a late note from writing to a log that is gone.
    ~EngineTest() override { journal = nullptr; }
    Probe& make(const std::string& name, double x = 0, double y = 0) {
        auto& p = engine.scene().create<Probe>(x, y, name);
        p.sprite = "sp_box";
        return p;
    }
    void frame(std::vector<PointerEvent> events = {}) { engine.runFrame(events); }
    // Hands over the lines so far and leaves the log empty, so a second call returns only what
    // came after the first.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    // The renderer and audio are declared before the engine because its constructor receives them,
    // and members are built in the order of declaration.
    platform::NullRenderer renderer;
    platform::HeadlessAudio audio;
    Engine engine;
    std::vector<std::string> log;
};

TEST_F(EngineTest, TimerFiresAfterItsFramesAndSettingReplacesThePendingOne) {
    Probe& p = make("a");
    p.setTimer(0, 3);
    p.setTimer(1, 2);
    p.setTimer(1, 4);  // replaces the firing in 2 frames
    std::vector<std::string> fired;
    for (int f = 1; f <= 5; ++f) {
        frame();
        for (const auto& line : take())
            if (line.find("timer") != std::string::npos) fired.push_back(std::to_string(f) + line);
    }
    // The number in front is the frame: timer 0 set to 3 fires in frame 3. Timer 1 fires in frame
    // 4 alone, since the setting of 4 took the place of the setting of 2. A timer that has fired
    // reads -1.
    EXPECT_EQ(fired, (std::vector<std::string>{"3a:timer0", "4a:timer1"}));
    EXPECT_EQ(p.timer(0), -1);
}

// The pointer is over front only, so front alone gets press and enter, while both get globalPress.
// Steps run in order of creation; drawing goes by depth, 10 before -5, so the smaller depth ends
// up on top.
TEST_F(EngineTest, OneFrameRunsTimersPointerStepEndStepThenDrawsLargerDepthFirst) {
    Probe& front = make("front", 500, 500);
    front.depth = -5;
    Probe& back = make("back", 1500, 500);
    back.depth = 10;
    front.setTimer(0, 1);
    frame({{PointerEvent::Type::press, 500, 500}});
    EXPECT_EQ(take(), (std::vector<std::string>{"front:timer0", "front:press", "front:globalPress",
                                                "back:globalPress", "front:enter", "front:step", "back:step",
                                                "front:endStep", "back:endStep", "back:draw", "front:draw"}));
}

// The killer is created first and so steps first. The victim is removed before its own turn in the
// same frame, and must neither step nor be drawn.
TEST_F(EngineTest, RemovedEntityIsSkippedAtOnceAndFreedAtTheEndOfTheFrame) {
    Probe& killer = make("killer");
    Probe& victim = make("victim");
    engine::EntityId id = victim.id();
    killer.removeInStep = id;
    frame();
    auto lines = take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "victim:step"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "victim:draw"), 0);
    EXPECT_EQ(engine.scene().find(id), nullptr);
    EXPECT_EQ(engine.scene().count("o_probe"), 1);
}

// Of the four positions the second and third lie inside the box. Moving within it gives no second
// enter, so one enter and one leave remain.
TEST_F(EngineTest, PointerEnterAndLeaveFollowTheBoundingBox) {
    make("a", 500, 500);
    frame({{PointerEvent::Type::move, 10, 10}});
    frame({{PointerEvent::Type::move, 520, 480}});
    frame({{PointerEvent::Type::move, 530, 490}});
    frame({{PointerEvent::Type::move, 700, 700}});
    std::vector<std::string> hover;
    for (const auto& l : take())
        if (l == "a:enter" || l == "a:leave") hover.push_back(l);
    EXPECT_EQ(hover, (std::vector<std::string>{"a:enter", "a:leave"}));
}

// The point (530, 530) lies in all three boxes. Depth 3 rules out a, and b wins over c at depth 1
// because it was created earlier.
TEST_F(EngineTest, SceneAtPicksTheSmallestDepthThenTheOldest) {
    Probe& a = make("a", 500, 500);
    Probe& b = make("b", 520, 520);
    Probe& c = make("c", 540, 540);
    a.depth = 3;
    b.depth = 1;
    c.depth = 1;
    EXPECT_EQ(engine.scene().at("o_probe", 530, 530), &b);
    EXPECT_EQ(engine.scene().at("o_probe", 5, 5), nullptr);
}

// The boxes of a and b overlap from 510 to 550 on both axes, which is enough for a contact; a asks
// for it by listing the kind.
TEST_F(EngineTest, ContactAndLeavingTheAreaAreReported) {
    Probe& a = make("a", 500, 500);
    make("b", 560, 560);
    a.contactKinds = {"o_probe"};
    Probe& runner = make("runner", 2000, 100);
    runner.speed = 100;  // direction 0: to the right
    frame();
    auto lines = take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "a:contact:b"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "runner:leaveArea"), lines.end());
    EXPECT_DOUBLE_EQ(runner.x, 2100);
    frame();  // still outside: reported once
    lines = take();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "runner:leaveArea"), lines.end());
}

TEST_F(EngineTest, MoveTowardsHeadsForThePoint) {
    Probe& p = make("p", 100, 100);
    p.moveTowards(100, 300, 10);  // straight down the screen
    frame();
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 110, 1e-9);
}

// Positions along a path are fractions of its length, not of its number of points. Here 0.25 of
// 200 is 50 px along the first leg, and 0.75 is 150 px, half-way down the second.
TEST(PathTest, PointsAlongTheLengthAndRotatedCopiesTurnAboutTheStart) {
    engine::Path path({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_DOUBLE_EQ(path.length(), 200);
    EXPECT_NEAR(path.at(0.25).x, 50, 1e-9);
    EXPECT_NEAR(path.at(0.75).y, 50, 1e-9);
    engine::Path turned = path.rotated(90);  // counter-clockwise on screen: right becomes up
    EXPECT_NEAR(turned.at(0.5).x, 0, 1e-9);
    EXPECT_NEAR(turned.at(0.5).y, -100, 1e-9);
    EXPECT_NEAR(turned.length(), 200, 1e-9);
    EXPECT_EQ(path.points()[1].x, 100);  // the original stays as it was
}

// Four frames at 30 px make 120 px on a line of 100. Stop stays at the end, 500 + 100 = 600;
// restart begins again and has gone 20, giving 520; continueOn goes on from the end to 620.
TEST_F(EngineTest, RelativePathStartsAtTheEntityAndEndActionsDiffer) {
    engine::Path line({{0, 0}, {100, 0}});
    Probe& stop = make("stop", 500, 300);
    Probe& restart = make("restart", 500, 400);
    Probe& carry = make("carry", 500, 500);
    stop.startPath(line, 30, engine::PathEnd::stop, true);
    restart.startPath(line, 30, engine::PathEnd::restart, true);
    carry.startPath(line, 30, engine::PathEnd::continueOn, true);
    frame();
    EXPECT_NEAR(stop.x, 530, 1e-9);
    EXPECT_NEAR(stop.y, 300, 1e-9);
    for (int i = 0; i < 3; ++i) frame();  // 120 px walked: past the end of a 100 px line
    EXPECT_FALSE(stop.onPath());
    EXPECT_NEAR(stop.x, 600, 1e-9);
    EXPECT_TRUE(restart.onPath());
    EXPECT_NEAR(restart.x, 520, 1e-9);
    EXPECT_TRUE(carry.onPath());
    EXPECT_NEAR(carry.x, 620, 1e-9);
    auto lines = take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "stop:pathEnd"), 1);
}

// The jump to the first point happens inside startPath, before a frame has run. The first frame
// then adds the speed of 10 to y, from 20 to 30.
TEST_F(EngineTest, AbsolutePathJumpsToItsStart) {
    Probe& p = make("p", 900, 900);
    p.startPath(engine::Path({{10, 20}, {10, 120}}), 10, engine::PathEnd::stop, false);
    EXPECT_DOUBLE_EQ(p.x, 10);
    frame();
    EXPECT_NEAR(p.y, 30, 1e-9);
}

// The change is only requested by goTo, so the name stays rm_test until the frame is over. The
// set-up function then fills the new scene, and the old entities are gone. A restart also waits
// for the frame end and runs the set-up again.
TEST_F(EngineTest, SceneSwitchTakesEffectWhenTheFrameEnds) {
    int setUps = 0;
    engine.scene().define("rm_other", [&] {
        ++setUps;
        make("fresh");
    });
    make("old");
    engine.scene().goTo("rm_other");
    EXPECT_EQ(engine.scene().name(), "rm_test");
    frame();
    auto lines = take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "old:draw"), lines.end());  // the frame finished first
    EXPECT_EQ(engine.scene().name(), "rm_other");
    EXPECT_EQ(setUps, 1);
    ASSERT_EQ(engine.scene().count("o_probe"), 1);
    EXPECT_EQ(static_cast<Probe*>(engine.scene().first("o_probe"))->name, "fresh");
    engine.scene().restart();
    frame();
    EXPECT_EQ(setUps, 2);
}

TEST_F(EngineTest, AnimationAdvancesByImageSpeedAndWraps) {
    engine::Sprite s;
    s.name = "sp_three";
    s.width = s.height = 10;
    s.frames = {{"a", 10, 10}, {"b", 10, 10}, {"c", 10, 10}};
    s.bbox = {0, 0, 10, 10};
    engine.sprites().addSprite(s);
    Probe& p = make("p");
    p.sprite = "sp_three";
    p.imageSpeed = 0.5;
    for (int i = 0; i < 7; ++i) frame();
    EXPECT_DOUBLE_EQ(p.frame, 0.5);  // 3.5 frames advanced over three frames of art
}

}  // namespace

namespace {

// A timer set by the handler of another timer waits its own count, even when its number comes later.
class Relay : public engine::Entity {
public:
    Relay() : Entity("o_relay") {}
    void onTimer(int i) override {
        fired.push_back({i, engine().frameNumber()});
        // Timer 1 has a higher number than the one being handled. If a single pass counted and
        // fired the timers in turn, it would reach this one in the same frame and fire it a frame
        // early.
        if (i == 0) setTimer(1, 1);
    }
    std::vector<std::pair<int, long long>> fired;
};

TEST_F(EngineTest, TimerSetByAnotherTimersHandlerWaitsItsOwnFrames) {
    Relay& r = engine.scene().create<Relay>(0, 0);
    r.setTimer(0, 1);
    frame();
    frame();
    ASSERT_EQ(r.fired.size(), 2u);
    EXPECT_EQ(r.fired[1].first, 1);
    EXPECT_EQ(r.fired[1].second, r.fired[0].second + 1);
}

}  // namespace

namespace {

// Answers arrive in the order they were given, b before a, not in the order of the requests, and
// web answers come before text input. All of them fall between the timers and the steps.
TEST_F(EngineTest, AnswersReachEveryEntityAfterTheTimersAndEachTakesOnlyItsOwn) {
    platform::HeadlessHttp http;
    platform::HeadlessTextInput textInput;
    engine.receiveResultsFrom(http, textInput);
    Probe& a = make("a", 1500, 1000);  // away from the pointer
    Probe& b = make("b", 1500, 1000);
    a.request = http.post({});
    b.request = http.post({});
    b.dialog = textInput.open("setName", "");
    a.setTimer(0, 1);
    http.answer(b.request, 200, "OK");
    http.answer(a.request, -1, "");
    ASSERT_TRUE(textInput.confirm("Zoë"));
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:timer0", "b:http200:OK", "a:http-1:", "b:text:Zoë", "a:step",
                                                "b:step", "a:endStep", "b:endStep", "a:draw", "b:draw"}));
    frame();  // delivered once
    for (const std::string& line : take()) EXPECT_EQ(line.find("http"), std::string::npos) << line;
}

}  // namespace

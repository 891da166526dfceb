// An entity that moves in steps of several frames is drawn gliding between them; its position itself
// still moves only at the steps.
#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/null_renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps where each picture was drawn.
class PlacesRenderer : public platform::NullRenderer {
public:
    void drawImage(const platform::ImageRef&, double x, double y, double, double, double, double, double,
                   platform::Color, double) override {
        places.push_back({x, y});
    }
    std::vector<std::pair<double, double>> places;
};

// Moves (12, -6) every `period` frames, as a fish swims.
class Stepper : public engine::Entity {
public:
    explicit Stepper(int period) : Entity("o_stepper"), period_(period) {}
    void onCreate() override { setTimer(0, 1); }
    void onTimer(int) override {
        if (glide_) beginStep(period_);
        x += 12;
        y -= 6;
        setTimer(0, period_);
    }
    bool glide_ = true;

private:
    int period_;
};

struct Glide {
    Glide() : engine(renderer, audio) {
        engine::Sprite s;
        s.name = "sp_box";
        s.width = s.height = 10;
        s.frames = {{"box.svg", 10, 10}};
        engine.sprites().addSprite(s);
        engine.scene().define("rm_test", [] {});
        engine.scene().start("rm_test");
    }
    PlacesRenderer renderer;
    platform::HeadlessAudio audio;
    engine::Engine engine;
};

TEST(StepGlide, DrawnAlongTheWayBetweenStepsWhileThePositionMovesOnlyAtThem) {
    const struct {
        int period;
        bool glide;
        std::vector<double> drawnX;  // frames 1 to 7
        std::vector<double> x;
    } cases[] = {
        // Every 2 frames: half-way on the step's frame, at the new place on the next.
        {2, true, {106, 112, 118, 124, 130, 136, 142}, {112, 112, 124, 124, 136, 136, 148}},
        {3, true, {104, 108, 112, 116, 120, 124, 128}, {112, 112, 112, 124, 124, 124, 136}},
        {2, false, {112, 112, 124, 124, 136, 136, 148}, {112, 112, 124, 124, 136, 136, 148}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        Glide g;
        auto& e = g.engine.scene().create<Stepper>(100, 50, c.period);
        e.sprite = "sp_box";
        e.glide_ = c.glide;
        for (std::size_t f = 0; f < c.drawnX.size(); ++f) {
            g.engine.runFrame({});
            ASSERT_EQ(g.renderer.places.size(), f + 1);
            EXPECT_DOUBLE_EQ(g.renderer.places[f].first, c.drawnX[f]) << "frame " << f + 1;
            EXPECT_DOUBLE_EQ(g.renderer.places[f].second, 50 - (c.drawnX[f] - 100) / 2) << "frame " << f + 1;
            EXPECT_DOUBLE_EQ(e.x, c.x[f]) << "frame " << f + 1;
        }
    }
}

}  // namespace

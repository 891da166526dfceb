/*
 * Throws a burst of particles outward from one point and lets them fade. A timer fills the
 * particle list after creation, drawing moves and fades the particles, and the step watches their
 * opacity to remove the burst and, if asked, start another elsewhere.
 */
#include "aquarium/sparkle.h"

#include "aquarium/effects.h"
#include "core/layers.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace starreef {

namespace {

// Opacity below this counts as faded: a hundred steps of 0.01 do not land exactly on 0.
constexpr double faded = 1e-9;

}  // namespace

void Sparkle::onCreate() {
    depth = depthOf(Layer::effects);
    setTimer(0, 1);
}

void Sparkle::onTimer(int index) {
    if (index != 0) return;
    platform::Random& random = game.platform.random;
    particles.clear();
    particles.reserve(particleCount);
    for (int i = 0; i < particleCount; ++i) {
        Particle p;
        p.frame = static_cast<int>(random.whole(0, 2));
        p.x = x;
        p.y = y;
        p.xstep = random.real(-4, 4);
        p.ystep = random.real(-4, 4);
        p.alpha = random.real(0.5, 1);
        p.scale = random.real(0.2, 0.7);
        p.rotation = static_cast<double>(random.whole(0, 360));
        particles.push_back(p);
    }
}

void Sparkle::onStep() {
    // An empty list would pass the all-faded test below, and the burst would be gone before it
    // began.
    if (particles.empty()) return;  // not made yet
    bool allFaded = std::all_of(particles.begin(), particles.end(),
                                [](const Particle& p) { return p.alpha <= faded; });
    if (!allFaded) return;
    remove();
    if (recreate != 1) return;
    platform::Random& random = game.platform.random;
    const double w = engine::sceneWidth, h = engine::sceneHeight;
    // A 0 picks the left third, a 1 the stretch from the middle to 85 percent: a width of 1200
    // would give 0 to 400 or 600 to 1020.
    double nx = random.whole(0, 1) == 0 ? static_cast<double>(random.whole(0, static_cast<long long>(w / 3)))
                                        : static_cast<double>(random.whole(static_cast<long long>(w / 2),
                                                                           static_cast<long long>(w * 0.85)));
    double ny = static_cast<double>(random.whole(0, static_cast<long long>(h * 0.65)));
    spawnSparkle(game, nx, ny, true, depth);
}

void Sparkle::onDraw(engine::Canvas& canvas) {
    // The particles move as they are drawn.
    for (Particle& p : particles) {
        // A particle that started at 0.5 goes on below zero while brighter ones still fade, so the
        // drawn opacity stops at 0.
        double a = std::max(0.0, p.alpha);
        canvas.drawSprite("sp_bubble", p.frame, p.x - 20, p.y - 20, p.scale, p.scale, p.rotation, {}, a);
        canvas.drawSprite("sp_sparkle", p.frame, p.x, p.y, 2 * p.scale, 2 * p.scale, p.rotation, {}, a);
        p.x -= p.xstep;
        p.y += p.ystep;
        p.rotation -= p.xstep;
        // The removal in onStep waits on this, so a burst ages only when drawn: a start of 0.5
        // takes about 50 draws, 1 about 100.
        p.alpha -= 0.01;
    }
}

void Sparkle::describe(nlohmann::json& fields) const {
    fields["recreate"] = recreate;
    nlohmann::json list = nlohmann::json::array();
    for (const Particle& p : particles)
        list.push_back({{"frame", p.frame},
                        {"x", p.x},
                        {"y", p.y},
                        {"xstep", p.xstep},
                        {"ystep", p.ystep},
                        {"alpha", p.alpha},
                        {"scale", p.scale},
                        {"rotation", p.rotation}});
    fields["particles"] = list;
}

}  // namespace starreef

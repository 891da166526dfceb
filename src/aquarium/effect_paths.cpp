#include "aquarium/effect_paths.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace starreef {

namespace {

// A polyline through `steps` + 1 points of a curve given for t from 0 to 1.
engine::Path sampled(int steps, const std::function<engine::Point(double)>& curve) {
    std::vector<engine::Point> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) points.push_back(curve(static_cast<double>(i) / steps));
    return engine::Path(std::move(points));
}

constexpr double tau = 2 * std::numbers::pi;

}  // namespace

const engine::Path& feedbackPath() {
    // Out to the right, bending upwards as it slows into the turn.
    static const engine::Path path = sampled(16, [](double t) {
        return engine::Point{140 * t, -70 * t * t};
    });
    return path;
}

const engine::Path& burstPath() {
    static const engine::Path path = sampled(8, [](double t) {
        return engine::Point{120 * t, -18 * std::sin(std::numbers::pi * t)};
    });
    return path;
}

const engine::Path& pa_bubble() {
    // Sways 25 px either side, one sway every 340 px of rise.
    static const engine::Path path = sampled(100, [](double t) {
        double rise = 1700 * t;
        return engine::Point{25 * std::sin(tau * rise / 340), -rise};
    });
    return path;
}

const engine::Path& pa_fallingStar() {
    // Leaves and ends in the same direction, so that one round runs smoothly into the next.
    static const engine::Path path = sampled(40, [](double t) {
        return engine::Point{140 * t + 45 * std::sin(tau * t), 420 * t};
    });
    return path;
}

}  // namespace starreef

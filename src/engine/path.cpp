/*
 * Turns a list of points into a line that can be walked at even speed. The constructor measures it
 * once into running lengths, and at() searches those to turn a fraction into a point. The points
 * never change afterwards, so rotated() builds a new path, which measures itself again.
 */
#include "engine/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Path::Path(std::vector<Point> points, bool closed) : points_(std::move(points)), closed_(closed) { measure(); }

void Path::measure() {
    cumulative_.assign(1, 0.0);
    length_ = 0;
    std::size_t n = points_.size();
    std::size_t segments = n < 2 ? 0 : (closed_ ? n : n - 1);
    for (std::size_t i = 0; i < segments; ++i) {
        const Point& a = points_[i];
        // The modulo leads the extra segment of a closed path back to the first point.
        const Point& b = points_[(i + 1) % n];
        length_ += std::hypot(b.x - a.x, b.y - a.y);
        cumulative_.push_back(length_);
    }
}

Point Path::at(double t) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || length_ <= 0) return points_.front();
    t = std::clamp(t, 0.0, 1.0);
    double target = t * length_;
    // With points (0,0), (30,0), (30,40) the lengths are 0, 30, 70; t = 0.5 gives target 35,
    // segment 1, f = 5/40, so (30,5).
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), target);
    std::size_t seg = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - cumulative_.begin())) - 1;
    std::size_t segments = cumulative_.size() - 1;
    // At t = 1 the search runs past the last segment.
    if (seg >= segments) seg = segments - 1;
    const Point& a = points_[seg];
    const Point& b = points_[(seg + 1) % points_.size()];
    double segLength = cumulative_[seg + 1] - cumulative_[seg];
    double f = segLength > 0 ? (target - cumulative_[seg]) / segLength : 0;
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

Path Path::rotated(double degrees) const {
    if (points_.empty()) return *this;
    // Counter-clockwise on screen, where y grows downwards.
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    Point o = points_.front();
    std::vector<Point> turned;
    turned.reserve(points_.size());
    for (const Point& p : points_) {
        double dx = p.x - o.x, dy = p.y - o.y;
        turned.push_back({o.x + dx * c + dy * s, o.y - dx * s + dy * c});
    }
    return Path(std::move(turned), closed_);
}

}  // namespace engine

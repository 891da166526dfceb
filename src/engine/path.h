// A path shape that entities follow: a polyline through points, walked by length.
#pragma once

#include <vector>

namespace engine {

struct Point {
    double x = 0, y = 0;
};

class Path {
public:
    Path() = default;
    explicit Path(std::vector<Point> points, bool closed = false);

    const std::vector<Point>& points() const { return points_; }
    bool closed() const { return closed_; }
    double length() const { return length_; }
    // The point at fraction t (0 start, 1 end) of the length.
    Point at(double t) const;
    Point start() const { return points_.empty() ? Point{} : points_.front(); }
    Point end() const { return at(1); }
    // A copy turned by `degrees` counter-clockwise about its first point.
    Path rotated(double degrees) const;

private:
    void measure();
    std::vector<Point> points_;
    std::vector<double> cumulative_;
    bool closed_ = false;
    double length_ = 0;
};

// What an entity does at the end of its path.
enum class PathEnd { stop, restart, continueOn };

}  // namespace engine

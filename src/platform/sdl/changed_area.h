// Boxes of the scene whose pixels changed between two frames, and how the window gathers them into a few
// rectangles to draw again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

// An axis-aligned box in scene units; empty when it has no inside.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return !(right > left && bottom > top); }
    double area() const { return empty() ? 0 : (right - left) * (bottom - top); }
    // (What they have in common has an inside, which it cannot where either has none.)
    bool overlaps(const Box& o) const {
        return std::max(left, o.left) < std::min(right, o.right) && std::max(top, o.top) < std::min(bottom, o.bottom);
    }
    // What the two have in common (empty if nothing).
    Box meetWith(const Box& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    // The smallest box holding both.
    Box joinedWith(const Box& o) const;
    Box grownBy(double margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }
};

// The box that holds a w x h rectangle whose point (ox, oy) sits at (x, y), scaled by (xscale, yscale) about
// that point (negative scales mirror) and turned `angle` degrees counter-clockwise about it (give or take
// a few degrees).
Box placedBox(double x, double y, double ox, double oy, double w, double h, double xscale, double yscale,
              double angle);

// Gathers boxes into at most `most` parts, drawing as little as it can when each part costs as much as
// drawing `partCost` of area: two boxes are joined where the area the joined box adds beyond them is less
// than that, and then, while there are more than `most`, the two whose joined box adds the least. Empty
// boxes are dropped. Every point of the input is in the output (boxes may still overlap).
std::vector<Box> gatherBoxes(std::vector<Box> boxes, std::size_t most, double partCost = 0);

// The area `boxes` cover, each grown out to a grid of `grid` units, as rectangles that do not overlap.
std::vector<Box> disjointCover(const std::vector<Box>& boxes, double grid);

}  // namespace platform

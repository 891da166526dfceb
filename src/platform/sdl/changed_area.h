// Boxes of the scene whose pixels changed between two frames, and how the window gathers them into a few
// rectangles to draw again.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// An axis-aligned box in scene units; empty when it has no inside.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return !(right > left && bottom > top); }
    double area() const { return empty() ? 0 : (right - left) * (bottom - top); }
    bool overlaps(const Box& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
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

// Joins overlapping boxes where the joined box is no larger than the two together, then, while there are
// more than `most`, the two whose joined box adds the least area. Empty boxes are dropped. Every point of
// the input is in the output (boxes may still overlap).
std::vector<Box> gatherBoxes(std::vector<Box> boxes, std::size_t most);

}  // namespace platform

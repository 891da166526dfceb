#include "platform/sdl/changed_area.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

Box Box::joinedWith(const Box& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

Box placedBox(double x, double y, double ox, double oy, double w, double h, double xscale, double yscale,
              double angle) {
    const double x1 = -ox * xscale, x2 = (w - ox) * xscale;
    const double y1 = -oy * yscale, y2 = (h - oy) * yscale;
    if (std::fmod(angle, 360.0) == 0)
        return {x + std::min(x1, x2), y + std::min(y1, y2), x + std::max(x1, x2), y + std::max(y1, y2)};
    // Turned counter-clockwise about (x, y); pictures are turned in steps of a few degrees, so the corners
    // may lie a little either way of where the exact angle puts them.
    const double q = angle * std::numbers::pi / 180, c = std::cos(q), s = std::sin(q);
    Box box{x, y, x, y};
    bool first = true;
    double reach = 0;
    for (double dx : {x1, x2})
        for (double dy : {y1, y2}) {
            const double px = x + dx * c + dy * s, py = y - dx * s + dy * c;
            box = first ? Box{px, py, px, py}
                        : Box{std::min(box.left, px), std::min(box.top, py), std::max(box.right, px),
                              std::max(box.bottom, py)};
            first = false;
            reach = std::max(reach, std::hypot(dx, dy));
        }
    return box.grownBy(reach * 0.05 + 1);
}

std::vector<Box> gatherBoxes(std::vector<Box> boxes, std::size_t most) {
    std::erase_if(boxes, [](const Box& b) { return b.empty(); });
    most = std::max<std::size_t>(most, 1);
    // Overlapping boxes become one where that draws no more than the two would; joining may make a box
    // overlap one already passed, so go again.
    const auto cheaperJoined = [](const Box& a, const Box& b) {
        return a.overlaps(b) && a.joinedWith(b).area() <= a.area() + b.area();
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size();) {
                if (cheaperJoined(boxes[i], boxes[j])) {
                    boxes[i] = boxes[i].joinedWith(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<long>(j));
                    joined = true;
                } else {
                    ++j;
                }
            }
    }
    while (boxes.size() > most) {
        std::size_t bi = 0, bj = 1;
        double least = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const double added = boxes[i].joinedWith(boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (added < least) {
                    least = added;
                    bi = i;
                    bj = j;
                }
            }
        boxes[bi] = boxes[bi].joinedWith(boxes[bj]);
        boxes.erase(boxes.begin() + static_cast<long>(bj));
        // The joined box may now take in others as cheaply.
        for (std::size_t j = 0; j < boxes.size();) {
            if (j != bi && cheaperJoined(boxes[bi], boxes[j])) {
                boxes[bi] = boxes[bi].joinedWith(boxes[j]);
                boxes.erase(boxes.begin() + static_cast<long>(j));
                if (j < bi) --bi;
                j = 0;
            } else {
                ++j;
            }
        }
    }
    return boxes;
}

}  // namespace platform

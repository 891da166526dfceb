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
    // Sorted by their left edges, which joining keeps: past a box whose left edge lies beyond the right edge
    // of box i no later box can overlap it either.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size() && boxes[j].left < boxes[i].right;) {
                if (cheaperJoined(boxes[i], boxes[j])) {
                    boxes[i] = boxes[i].joinedWith(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<long>(j));
                    joined = true;
                } else {
                    ++j;
                }
            }
    }
    // Then the cheapest pair, again and again. Each box keeps the partner it joins most cheaply with, so that
    // a step looks at every box once instead of at every pair; boxes joined into others are only marked.
    const std::size_t n = boxes.size();
    if (n <= most) return boxes;
    std::vector<char> alive(n, 1);
    const auto added = [&](std::size_t i, std::size_t j) {
        return boxes[i].joinedWith(boxes[j]).area() - boxes[i].area() - boxes[j].area();
    };
    struct Partner {
        double added = std::numeric_limits<double>::infinity();
        std::size_t with = 0;
    };
    std::vector<Partner> best(n);
    const auto findPartner = [&](std::size_t i) {
        best[i] = Partner{};
        for (std::size_t j = 0; j < n; ++j)
            if (j != i && alive[j]) {
                const double cost = added(i, j);
                if (cost < best[i].added) best[i] = {cost, j};
            }
    };
    for (std::size_t i = 0; i < n; ++i) findPartner(i);
    // Joins j into i; every box whose partner was either looks again, the others weigh the new box.
    const auto join = [&](std::size_t i, std::size_t j) {
        boxes[i] = boxes[i].joinedWith(boxes[j]);
        alive[j] = 0;
        findPartner(i);
        for (std::size_t k = 0; k < n; ++k) {
            if (!alive[k] || k == i) continue;
            if (best[k].with == i || best[k].with == j) {
                findPartner(k);
            } else if (const double cost = added(k, i); cost < best[k].added) {
                best[k] = {cost, i};
            }
        }
    };
    for (std::size_t left = n; left > most;) {
        std::size_t bi = n;
        for (std::size_t i = 0; i < n; ++i)
            if (alive[i] && (bi == n || best[i].added < best[bi].added)) bi = i;
        join(bi, best[bi].with);
        --left;
        // The joined box may now take in others as cheaply.
        for (std::size_t j = 0; j < n; ++j)
            if (alive[j] && j != bi && cheaperJoined(boxes[bi], boxes[j])) {
                join(bi, j);
                --left;
                j = static_cast<std::size_t>(-1);  // from the start again
            }
    }
    std::vector<Box> gathered;
    gathered.reserve(most);
    for (std::size_t i = 0; i < n; ++i)
        if (alive[i]) gathered.push_back(boxes[i]);
    return gathered;
}

}  // namespace platform

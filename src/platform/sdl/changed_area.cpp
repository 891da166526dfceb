#include "platform/sdl/changed_area.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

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

namespace {

// What drawing two boxes as one adds to drawing them apart: the joined box's area beyond what the two cover,
// less the cost of one part, from their edges and areas (every box gathered has an inside). Both gathering
// passes weigh a pair with it, the second many pairs at a time.
inline double addedByJoining(double al, double at, double ar, double ab, double aArea, double bl, double bt, double br,
                             double bb, double bArea, double partCost) {
    const double joined = (std::max(ar, br) - std::min(al, bl)) * (std::max(ab, bb) - std::min(at, bt));
    const double w = std::min(ar, br) - std::max(al, bl), h = std::min(ab, bb) - std::max(at, bt);
    return joined - aArea - bArea + std::max(w, 0.0) * std::max(h, 0.0) - partCost;
}

}  // namespace

std::vector<Box> gatherBoxes(std::vector<Box> boxes, std::size_t most, double partCost) {
    std::erase_if(boxes, [](const Box& b) { return b.empty(); });
    most = std::max<std::size_t>(most, 1);
    const auto added = [partCost](const Box& a, const Box& b) {
        return addedByJoining(a.left, a.top, a.right, a.bottom, (a.right - a.left) * (a.bottom - a.top), b.left, b.top,
                              b.right, b.bottom, (b.right - b.left) * (b.bottom - b.top), partCost);
    };
    // Overlapping boxes become one where that costs no more than drawing them apart; joining may make a box
    // overlap one already passed, so go again.
    const auto cheaperJoined = [&added](const Box& a, const Box& b) { return a.overlaps(b) && added(a, b) <= 0; };
    // Sorted by their left edges, which joining keeps: past a box whose left edge lies beyond the right edge
    // of box i no later box can overlap it either. A box joined into another is marked, and the marked go
    // at the end of the pass (taking each out at once would move all those after it).
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    std::vector<char> taken;
    for (bool joined = true; joined;) {
        joined = false;
        taken.assign(boxes.size(), 0);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (taken[i]) continue;
            for (std::size_t j = i + 1; j < boxes.size() && boxes[j].left < boxes[i].right; ++j)
                if (!taken[j] && cheaperJoined(boxes[i], boxes[j])) {
                    boxes[i] = boxes[i].joinedWith(boxes[j]);
                    taken[j] = 1;
                    joined = true;
                }
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (!taken[i]) boxes[kept++] = boxes[i];
        boxes.resize(kept);
    }
    // Then the cheapest pair, again and again, while there are too many boxes or joining is cheaper. Each
    // box keeps the partner it joins most cheaply with, so that a step looks at every box once instead of
    // at every pair; boxes joined into others are only marked.
    const std::size_t n = boxes.size();
    if (n <= 1) return boxes;
    // Here one box is weighed against all the others again and again: their edges and areas are also kept one
    // list each, and what each box adds to any cost (infinity once it is joined into another, else nothing), so
    // that the processor weighs several boxes at a time, without a branch.
    std::vector<double> lefts(n), tops(n), rights(n), bottoms(n), areas(n), gone(n, 0), costs(n), costsWithJoined(n);
    const auto alive = [&gone](std::size_t i) { return gone[i] == 0; };
    const auto place = [&](std::size_t i) {
        const Box& b = boxes[i];
        lefts[i] = b.left, tops[i] = b.top, rights[i] = b.right, bottoms[i] = b.bottom;
        areas[i] = (b.right - b.left) * (b.bottom - b.top);
    };
    for (std::size_t i = 0; i < n; ++i) place(i);
    // costs[j] = added(box j, box `to`) where `eachFirst`, else added(box `to`, box j); infinity for `to` itself
    // and the boxes joined into others.
    const auto weighAgainst = [&](std::size_t to, auto eachFirst, std::vector<double>& costs) {
        const double l = lefts[to], t = tops[to], r = rights[to], b = bottoms[to], a = areas[to];
        for (std::size_t j = 0; j < n; ++j) {
            const double cost =
                eachFirst ? addedByJoining(lefts[j], tops[j], rights[j], bottoms[j], areas[j], l, t, r, b, a, partCost)
                          : addedByJoining(l, t, r, b, a, lefts[j], tops[j], rights[j], bottoms[j], areas[j], partCost);
            costs[j] = cost + gone[j];
        }
        costs[to] = std::numeric_limits<double>::infinity();
    };
    struct Partner {
        double added = std::numeric_limits<double>::infinity();
        std::size_t with = 0;
    };
    std::vector<Partner> best(n);
    const auto findPartner = [&](std::size_t i) {
        weighAgainst(i, std::false_type{}, costs);
        Partner found;
        for (std::size_t j = 0; j < n; ++j)
            if (costs[j] < found.added) found = {costs[j], j};
        best[i] = found;
    };
    for (std::size_t i = 0; i < n; ++i) findPartner(i);
    // Joins j into i; every box whose partner was either looks again, the others weigh the new box.
    const auto join = [&](std::size_t i, std::size_t j) {
        boxes[i] = boxes[i].joinedWith(boxes[j]);
        place(i);
        gone[j] = std::numeric_limits<double>::infinity();
        findPartner(i);
        weighAgainst(i, std::true_type{}, costsWithJoined);
        for (std::size_t k = 0; k < n; ++k) {
            if (!alive(k) || k == i) continue;
            if (best[k].with == i || best[k].with == j) {
                findPartner(k);
            } else if (const double cost = costsWithJoined[k]; cost < best[k].added) {
                best[k] = {cost, i};
            }
        }
    };
    for (std::size_t left = n; left > 1;) {
        std::size_t bi = n;
        double cheapest = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (alive(i) && (bi == n || best[i].added < cheapest)) bi = i, cheapest = best[i].added;
        if (left <= most && best[bi].added > 0) break;
        join(bi, best[bi].with);
        --left;
        // The joined box may now take in others as cheaply.
        for (std::size_t j = 0; j < n; ++j)
            if (alive(j) && j != bi && cheaperJoined(boxes[bi], boxes[j])) {
                join(bi, j);
                --left;
                j = static_cast<std::size_t>(-1);  // from the start again
            }
    }
    std::vector<Box> gathered;
    gathered.reserve(std::min(n, most));
    for (std::size_t i = 0; i < n; ++i)
        if (alive(i)) gathered.push_back(boxes[i]);
    return gathered;
}

std::vector<Box> disjointCover(const std::vector<Box>& boxes, double grid) {
    // Each box's edges moved out to the grid.
    std::vector<Box> snapped;
    snapped.reserve(boxes.size());
    for (const Box& b : boxes)
        if (!b.empty())
            snapped.push_back({std::floor(b.left / grid) * grid, std::floor(b.top / grid) * grid,
                               std::ceil(b.right / grid) * grid, std::ceil(b.bottom / grid) * grid});
    std::vector<double> edges;
    edges.reserve(snapped.size() * 2);
    for (const Box& b : snapped) {
        edges.push_back(b.top);
        edges.push_back(b.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::sort(snapped.begin(), snapped.end(), [](const Box& a, const Box& b) { return a.top < b.top; });
    // Band by band from the top: the runs across it that some box covers; a run that also crossed the band
    // above, the same, makes the rectangle there taller.
    std::vector<Box> out, open, stillOpen;
    std::vector<const Box*> active;
    std::vector<std::pair<double, double>> runs;
    std::size_t next = 0;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const double top = edges[k], bottom = edges[k + 1];
        std::erase_if(active, [top](const Box* b) { return b->bottom <= top; });
        while (next < snapped.size() && snapped[next].top <= top) active.push_back(&snapped[next++]);
        runs.clear();
        for (const Box* b : active) runs.push_back({b->left, b->right});
        std::sort(runs.begin(), runs.end());
        std::size_t joined = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (joined > 0 && runs[i].first <= runs[joined - 1].second)
                runs[joined - 1].second = std::max(runs[joined - 1].second, runs[i].second);
            else
                runs[joined++] = runs[i];
        }
        runs.resize(joined);
        stillOpen.clear();
        std::size_t o = 0;
        for (const auto& [left, right] : runs) {
            while (o < open.size() && open[o].left < left) out.push_back(open[o++]);
            if (o < open.size() && open[o].left == left && open[o].right == right && open[o].bottom == top) {
                Box grown = open[o++];
                grown.bottom = bottom;
                stillOpen.push_back(grown);
            } else {
                stillOpen.push_back({left, top, right, bottom});
            }
        }
        while (o < open.size()) out.push_back(open[o++]);
        open.swap(stillOpen);
    }
    out.insert(out.end(), open.begin(), open.end());
    return out;
}

}  // namespace platform

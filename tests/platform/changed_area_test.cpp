// How the window gathers the boxes that changed into the few rectangles it draws again.
#include "platform/sdl/changed_area.h"

#include <gtest/gtest.h>

#include <random>

namespace platform {
namespace {

bool inside(const Box& small, const Box& large) {
    return small.left >= large.left && small.top >= large.top && small.right <= large.right &&
           small.bottom <= large.bottom;
}

TEST(ChangedArea, JoinsTheNearestBoxesFirst) {
    // Two fish side by side and one far away: the pair becomes one part, the lone one stays as it is.
    const std::vector<Box> gathered =
        gatherBoxes({{0, 0, 10, 10}, {1000, 1000, 1010, 1010}, {12, 0, 22, 10}}, 2);
    ASSERT_EQ(gathered.size(), 2u);
    const Box pair{0, 0, 22, 10}, lone{1000, 1000, 1010, 1010};
    EXPECT_TRUE((inside(pair, gathered[0]) && inside(gathered[0], pair) && inside(lone, gathered[1])) ||
                (inside(pair, gathered[1]) && inside(gathered[1], pair) && inside(lone, gathered[0])));
    // A box and the place it moved to by a few units are one box once a part costs more than the corners the
    // joined box adds; drawn apart when parts cost nothing.
    EXPECT_EQ(gatherBoxes({{100, 100, 200, 180}, {103, 101, 203, 181}}, 24, 50).size(), 1u);
    EXPECT_EQ(gatherBoxes({{100, 100, 200, 180}, {103, 101, 203, 181}}, 24, 0).size(), 2u);
    // Apart boxes are joined where the gap costs less than a part, whatever the limit.
    EXPECT_EQ(gatherBoxes({{0, 0, 100, 100}, {104, 0, 204, 100}}, 24, 500).size(), 1u);
    EXPECT_EQ(gatherBoxes({{0, 0, 100, 100}, {104, 0, 204, 100}}, 24, 300).size(), 2u);
    // Empty boxes are no change at all.
    EXPECT_TRUE(gatherBoxes({{5, 5, 5, 9}, {7, 7, 3, 3}}, 24).empty());
}

TEST(ChangedArea, EveryChangedBoxIsInOneOfAtMostTheAskedNumberOfParts) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(0, 2048), size(1, 360);
    for (const std::size_t count : {1u, 25u, 150u, 400u}) {
        for (const std::size_t most : {1u, 8u, 24u}) {
            for (const double partCost : {0.0, 2000.0}) {
                std::vector<Box> boxes;
                for (std::size_t i = 0; i < count; ++i) {
                    const double x = place(random), y = place(random) * 0.75;
                    boxes.push_back({x, y, x + size(random), y + size(random)});
                }
                const std::vector<Box> gathered = gatherBoxes(boxes, most, partCost);
                EXPECT_LE(gathered.size(), most) << count << " boxes";
                for (const Box& b : boxes) {
                    bool held = false;
                    for (const Box& part : gathered) held = held || inside(b, part);
                    EXPECT_TRUE(held) << count << " boxes, at most " << most << ", a part costing " << partCost;
                }
            }
        }
    }
}

TEST(ChangedArea, TheDisjointCoverHoldsEveryBoxOnTheGridAndNothingTwice) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(0, 300), size(0.5, 90);
    for (int round = 0; round < 20; ++round) {
        std::vector<Box> boxes;
        for (int i = 0; i < 1 + round * 3; ++i) {
            const double x = place(random), y = place(random);
            boxes.push_back({x, y, x + size(random), y + size(random)});
        }
        const double grid = 2;
        const std::vector<Box> cover = disjointCover(boxes, grid);
        // Every cell of the grid: in the cover once if a box reaches into it, else not at all.
        for (double y = 1; y < 400; y += grid)
            for (double x = 1; x < 400; x += grid) {
                const Box cell{x - 1, y - 1, x + 1, y + 1};
                int held = 0;
                for (const Box& part : cover) held += inside(cell, part) ? 1 : 0;
                bool reached = false;
                for (const Box& b : boxes) reached = reached || b.overlaps(cell);
                ASSERT_EQ(held, reached ? 1 : 0) << "round " << round << " at " << x << "," << y;
            }
        for (const Box& part : cover)
            for (const Box& other : cover)
                if (&part != &other) ASSERT_FALSE(part.overlaps(other)) << "round " << round;
    }
    // A box is one rectangle; a box and its place a little lower are three (the bands above, across, below).
    EXPECT_EQ(disjointCover({{3, 3, 41, 21}}, 2).size(), 1u);
    EXPECT_EQ(disjointCover({{0, 0, 40, 20}, {4, 2, 44, 22}}, 2).size(), 3u);
    EXPECT_TRUE(disjointCover({{5, 5, 5, 9}}, 2).empty());
}

}  // namespace
}  // namespace platform

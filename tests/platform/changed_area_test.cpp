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
    // A box and the place it moved to by a few units are one box at once, whatever the limit.
    EXPECT_EQ(gatherBoxes({{100, 100, 200, 180}, {103, 101, 203, 181}}, 24).size(), 1u);
    // Empty boxes are no change at all.
    EXPECT_TRUE(gatherBoxes({{5, 5, 5, 9}, {7, 7, 3, 3}}, 24).empty());
}

TEST(ChangedArea, EveryChangedBoxIsInOneOfAtMostTheAskedNumberOfParts) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(0, 2048), size(1, 360);
    for (const std::size_t count : {1u, 25u, 150u, 400u}) {
        for (const std::size_t most : {1u, 8u, 24u}) {
            std::vector<Box> boxes;
            for (std::size_t i = 0; i < count; ++i) {
                const double x = place(random), y = place(random) * 0.75;
                boxes.push_back({x, y, x + size(random), y + size(random)});
            }
            const std::vector<Box> gathered = gatherBoxes(boxes, most);
            EXPECT_LE(gathered.size(), most) << count << " boxes";
            for (const Box& b : boxes) {
                bool held = false;
                for (const Box& part : gathered) held = held || inside(b, part);
                EXPECT_TRUE(held) << count << " boxes, at most " << most;
            }
        }
    }
}

}  // namespace
}  // namespace platform

// A clock far outside the calendar (a script's `clock +1e300`, a broken system clock) is still a clock the
// game can read and seed from.
#include "platform/seeded_random.h"
#include "platform/system_clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FarClock, CalendarAndSeedTakeAnyMoment) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double when : {1e300, -1e300, 1e19, -1.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(when);
        const platform::DateTime parts = platform::localPartsOf(when);
        EXPECT_GE(parts.month, 1);
        EXPECT_LE(parts.month, 12);
        platform::SeededRandom random;
        random.seedFromClock(when);
        const long long n = random.whole(1, 6);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 6);
        EXPECT_FALSE(platform::clockCanShow(when));
    }
}

TEST(FarClock, ShowableYearsAreThoseTheClockOptionTakes) {
    EXPECT_TRUE(platform::clockCanShow(platform::momentOfLocalParts({2026, 6, 1, 12, 0, 0})));
    EXPECT_TRUE(platform::clockCanShow(platform::momentOfLocalParts({9999, 12, 31, 23, 59, 59})));
    EXPECT_FALSE(platform::clockCanShow(platform::momentOfLocalParts({9999, 12, 31, 23, 59, 59}) + 1));
}

}  // namespace

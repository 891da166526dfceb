#include "platform/seeded_random.h"

#include <cmath>
#include <cstring>

namespace platform {

SeededRandom::SeededRandom(std::optional<std::uint64_t> fixedSeed) : fixed_(fixedSeed) {
    engine_.seed(fixed_ ? *fixed_ : std::random_device{}());
}

void SeededRandom::seedFromClock(double clockSeconds) {
    // Milliseconds of the clock; a clock outside what a whole number holds seeds from its bits instead.
    const double ms = clockSeconds * 1000.0;
    std::uint64_t fromClock = 0;
    if (ms >= 0 && ms < 18446744073709549568.0) fromClock = static_cast<std::uint64_t>(ms);
    else std::memcpy(&fromClock, &ms, sizeof fromClock);
    engine_.seed(fixed_ ? *fixed_ : fromClock);
}

double SeededRandom::real(double a, double b) {
    if (!(b > a)) return a;
    return std::uniform_real_distribution<double>(a, b)(engine_);
}

long long SeededRandom::whole(long long a, long long b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<long long>(a, b)(engine_);
}

}  // namespace platform

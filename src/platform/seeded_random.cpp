#include "platform/seeded_random.h"

#include <cmath>

namespace platform {

SeededRandom::SeededRandom(std::optional<std::uint64_t> fixedSeed) : fixed_(fixedSeed) {
    engine_.seed(fixed_ ? *fixed_ : std::random_device{}());
}

void SeededRandom::seedFromClock(double clockSeconds) {
    engine_.seed(fixed_ ? *fixed_ : static_cast<std::uint64_t>(clockSeconds * 1000.0));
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

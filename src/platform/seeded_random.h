#pragma once

#include "platform/services.h"

#include <optional>
#include <random>

namespace platform {

// Mersenne twister. With a fixed seed, seeding from the clock keeps that seed, so scripted runs repeat.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::optional<std::uint64_t> fixedSeed = std::nullopt);
    void seedFromClock(double clockSeconds) override;
    double real(double a, double b) override;
    long long whole(long long a, long long b) override;

private:
    std::optional<std::uint64_t> fixed_;
    std::mt19937_64 engine_;
};

}  // namespace platform

#pragma once
// The service's counters, read by GET /metrics in the Prometheus text format: requests by mode and status,
// how long answers took, store failures, connections open and waiting, and the number of players.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace ranking {

class ServiceMetrics {
public:
    // Upper bounds of the latency buckets, in seconds.
    static constexpr std::array<double, 12> bounds{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                   0.05,   0.1,   0.25,   0.5,   1,    2.5};

    // mode: "getData", "setDataStars", "changeName", "file", "healthz", "metrics" or "other".
    void countRequest(const std::string& mode, int status, std::chrono::nanoseconds took);
    void countStoreFailure() { storeFailures_.fetch_add(1, std::memory_order_relaxed); }

    struct Gauges {
        std::size_t openConnections = 0;
        std::size_t waitingConnections = 0;
        std::uint64_t connectionsCut = 0;
        std::optional<std::int64_t> players;  // nullopt when the store did not answer
    };
    std::string text(const Gauges& gauges) const;

private:
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, std::uint64_t> requests_;
    std::array<std::uint64_t, bounds.size()> buckets_{};  // not cumulative: each answer counts in one
    std::uint64_t slower_ = 0;                            // past the last bound
    double secondsSum_ = 0;
    std::atomic<std::uint64_t> storeFailures_{0};
};

}  // namespace ranking

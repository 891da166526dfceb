/*
 * Counts answered requests and renders the totals as Prometheus text. countRequest files each
 * duration under one bucket, and text adds the buckets up into the cumulative form a histogram
 * needs. One mutex guards the request counts, buckets and sum, so a page shows them from the same
 * moment; store failures are a separate atomic, and the caller hands in the gauges.
 */
#include "service_metrics.h"

#include <algorithm>
#include <sstream>

namespace ranking {

void ServiceMetrics::countRequest(const std::string& mode, int status, std::chrono::nanoseconds took) {
    const double seconds = std::chrono::duration<double>(took).count();
    // Finds the first bound not below the duration, so a time equal to a bound counts within it,
    // as le demands: 0.003 s gives index 3 (0.005), while 3 s gives bounds.size() and goes to
    // slower_.
    const auto bucket = std::lower_bound(bounds.begin(), bounds.end(), seconds) - bounds.begin();
    std::lock_guard lock(mutex_);
    // The first request with a given mode and status creates its entry at zero. The mode is later
    // written into a label unescaped, so it must hold no quotes or backslashes.
    ++requests_[{mode, status}];
    if (bucket < static_cast<std::ptrdiff_t>(bounds.size())) {
        ++buckets_[static_cast<std::size_t>(bucket)];
    } else {
        ++slower_;
    }
    secondsSum_ += seconds;
}

std::string ServiceMetrics::text(const Gauges& gauges) const {
    std::ostringstream out;
    out << "# HELP starreef_requests_total Requests answered, by mode and status.\n"
           "# TYPE starreef_requests_total counter\n";
    std::uint64_t count = 0;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, n] : requests_) {
            out << "starreef_requests_total{mode=\"" << key.first << "\",status=\"" << key.second << "\"} " << n
                << "\n";
        }
        out << "# HELP starreef_request_duration_seconds Time from a request's headers to its answer.\n"
               "# TYPE starreef_request_duration_seconds histogram\n";
        std::uint64_t cumulative = 0;
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            // Buckets holding 2, 0 and 3 are written as 2, 2 and 5.
            cumulative += buckets_[i];
            out << "starreef_request_duration_seconds_bucket{le=\"" << bounds[i] << "\"} " << cumulative << "\n";
        }
        // Adding slower_ makes the +Inf bucket equal the count line, as the format requires.
        count = cumulative + slower_;
        out << "starreef_request_duration_seconds_bucket{le=\"+Inf\"} " << count << "\n"
            << "starreef_request_duration_seconds_sum " << secondsSum_ << "\n"
            << "starreef_request_duration_seconds_count " << count << "\n";
    }
    out << "# HELP starreef_store_failures_total Requests the database could not carry out.\n"
           "# TYPE starreef_store_failures_total counter\n"
        << "starreef_store_failures_total " << storeFailures_.load(std::memory_order_relaxed) << "\n"
        << "# HELP starreef_open_connections Connections being served.\n"
           "# TYPE starreef_open_connections gauge\n"
        << "starreef_open_connections " << gauges.openConnections << "\n"
        << "# HELP starreef_waiting_connections Connections accepted and waiting for a thread.\n"
           "# TYPE starreef_waiting_connections gauge\n"
        << "starreef_waiting_connections " << gauges.waitingConnections << "\n"
        << "# HELP starreef_connections_cut_total Connections shut down for a request too big or too slow.\n"
           "# TYPE starreef_connections_cut_total counter\n"
        << "starreef_connections_cut_total " << gauges.connectionsCut << "\n";
    // When the store gave no number the series is left out, since a 0 would read as an empty
    // ranking.
    if (gauges.players) {
        out << "# HELP starreef_players Players in the ranking.\n"
               "# TYPE starreef_players gauge\n"
            << "starreef_players " << *gauges.players << "\n";
    }
    return out.str();
}

}  // namespace ranking

#pragma once
// The service on HTTP: POST .../index.php?... answered with a plain text body. Every request has a deadline
// and a size limit of its own, so slow or hostile clients cannot hold a thread for long, and connections that
// sit idle make room as soon as others are waiting.
#include "ranking_store.h"
#include "worker_pool.h"

#include <httplib.h>

#include <chrono>
#include <string>

namespace ranking {

struct HttpLimits {
    std::size_t maxThreads = 512;
    std::size_t maxRequestBytes = 16 * 1024;  // request line, headers and body together
    std::size_t maxBodyBytes = 4 * 1024;
    std::chrono::milliseconds requestTimeout{10'000};  // from the first byte of a request to its last
    std::chrono::milliseconds idleTimeout{5'000};     // between requests on one connection
    std::chrono::milliseconds crowdedTimeout{1'000};  // a request this old yields when connections wait
    std::size_t requestsPerConnection = 10'000;
};

class HttpService final : public httplib::Server {
public:
    HttpService(RankingStore& store, HttpLimits limits = {});

    // Binds host:port (port 0: any free port) and returns the port, or -1.
    int bind(const std::string& host, int port);

private:
    bool process_and_close_socket(socket_t sock) override;

    RankingStore& store_;
    HttpLimits limits_;
    WorkerPool* pool_ = nullptr;  // owned by the server while it listens
};

}  // namespace ranking

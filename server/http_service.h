#pragma once
// The service on HTTP or HTTPS, through the HTTP library's public interface only. One routing for all:
//   POST .../index.php?...   the ranking (any path prefix), a plain text answer
//   GET  /healthz            200 "ok" while the store answers, 503 "unavailable" when it does not
//   GET  /metrics            the counters in the Prometheus text format
//   GET  /...                the browser build's files, when a web folder is given
// Limits come from the library's settings: a thread per connection up to a maximum (more connections wait
// for one, none is dropped), a time-out per read and write, one for a connection idle between requests, the
// body and header sizes; a request whose framing is ambiguous is refused and its connection closed. What the
// settings cannot bound, a request's whole size and time, the connection watch does (connection_watch.h).
#include "access_log.h"
#include "client_address.h"
#include "connection_watch.h"
#include "ranking_store.h"
#include "service_metrics.h"
#include "service_rules.h"
#include "web_folder.h"
#include "worker_pool.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ranking {

struct HttpLimits {
    std::size_t maxThreads = 8192;
    std::size_t maxHeadBytes = 16 * 1024;  // request line and headers together
    std::size_t maxBodyBytes = 4 * 1024;
    std::chrono::milliseconds requestTimeout{10'000};  // for each read and write of a request
    std::chrono::milliseconds idleTimeout{5'000};     // between requests on one connection (whole seconds)
    std::size_t requestsPerConnection = 10'000;
};

struct ServiceSetup {
    HttpLimits limits;
    std::string webFolder;  // empty: no files served
    std::string tlsCertificate, tlsKey;  // PEM files; both empty: plain HTTP
    std::vector<std::string> trustedProxies;
    std::string accessLog = "-";
    NameLimits nameLimits;
};

class HttpService {
public:
    // Throws std::runtime_error for a web folder, TLS files or log that cannot be used.
    HttpService(RankingStore& store, const ServiceSetup& setup);
    ~HttpService();

    // Binds host:port (port 0: any free port) and returns the port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); false when the server failed.
    bool listen();
    void stop();
    bool isRunning() const;
    bool secure() const { return secure_; }

private:
    httplib::Server::HandlerResponse route(const httplib::Request& request, httplib::Response& response);
    void answerRanking(const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader& readContent);
    void logRequest(const httplib::Request& request, const httplib::Response& response);

    RankingStore& store_;
    const HttpLimits limits_;
    std::unique_ptr<httplib::Server> server_;
    bool secure_ = false;
    std::shared_ptr<WorkerPool> pool_;
    std::unique_ptr<WebFolder> web_;
    ClientAddress clientAddress_;
    AccessLog log_;
    ServiceMetrics metrics_;
    ServiceRules rules_;
    ConnectionWatch watch_;
    int listeningSocket_ = -1;
};

}  // namespace ranking

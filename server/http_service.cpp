/*
 * Sets up the HTTP library's server and takes each request through it. route() comes first and
 * either answers itself or returns Unhandled, which lets a ranking POST go on to answerRanking().
 * The error handler closes the connection after certain statuses, and logRequest() ends the
 * request by informing the connection watch, the metrics and the access log. A thread-local note
 * carries start time, mode and reason between these steps. bind() has to precede listen(), as it
 * opens the socket and starts the watch.
 */
#include "http_service.h"

#include "protocol/ranking_protocol.h"
#include "request_framing.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>

namespace ranking {

namespace {

using Clock = std::chrono::steady_clock;

// What the routing learnt about the request on this thread, for its log line. The library calls the
// routing, the handlers and the logger of one request on the thread that serves its connection.
struct RequestNote {
    // Stays empty when an answer is made without routing; logRequest() then counts a duration of
    // zero.
    std::optional<Clock::time_point> start;
    std::string mode = "-";
    std::string reason;
};
// Needs no lock, being one per thread. A pool thread goes on to other requests, so route() and
// logRequest() both reset it, or one request's reason would show up in the next one's log line.
thread_local RequestNote note;

constexpr const char* textType = "text/plain; charset=utf-8";

// The library's task queue interface over the pool this service keeps (and reads its load from).
class PoolQueue final : public httplib::TaskQueue {
public:
    explicit PoolQueue(std::shared_ptr<WorkerPool> pool) : pool_(std::move(pool)) {}
    void enqueue(std::function<void()> job) override { pool_->enqueue(std::move(job)); }
    void shutdown() override { pool_->shutdown(); }

private:
    std::shared_ptr<WorkerPool> pool_;
};

// Compares the end of the path, slash included: "/index.php" and "/a/index.php" match,
// "/myindex.php" and "/index.php/x" do not.
bool isRankingPath(const std::string& path) {
    constexpr std::string_view file = "/index.php";
    return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
}

std::unique_ptr<httplib::Server> makeServer(const ServiceSetup& setup) {
    if (setup.tlsCertificate.empty() && setup.tlsKey.empty()) return std::make_unique<httplib::Server>();
    if (setup.tlsCertificate.empty() || setup.tlsKey.empty()) {
        throw std::runtime_error("--tls-cert and --tls-key go together");
    }
    auto server = std::make_unique<httplib::SSLServer>(setup.tlsCertificate.c_str(), setup.tlsKey.c_str());
    // The library's constructor reports unusable files through is_valid() rather than by throwing,
    // so the failure is turned into an exception here.
    if (!server->is_valid()) {
        throw std::runtime_error("cannot use the certificate " + setup.tlsCertificate + " with the key " +
                                 setup.tlsKey);
    }
    return server;
}

}  // namespace

// The watch's byte limit is derived from the head and body limits plus 12 KiB: with the defaults
// 16 + 4 + 12 = 32 KiB. Raising either limit in the setup therefore raises the watch's limit too.
HttpService::HttpService(RankingStore& store, const ServiceSetup& setup)
    : store_(store),
      limits_(setup.limits),
      server_(makeServer(setup)),
      secure_(!setup.tlsCertificate.empty()),
      pool_(std::make_shared<WorkerPool>(setup.limits.maxThreads)),
      clientAddress_(setup.trustedProxies),
      log_(setup.accessLog),
      rules_(store, setup.nameLimits),
      watch_({setup.limits.maxHeadBytes + setup.limits.maxBodyBytes + 12 * 1024, setup.limits.requestTimeout}) {
    if (!setup.webFolder.empty()) web_ = std::make_unique<WebFolder>(setup.webFolder);
    auto& server = *server_;
    // The library owns and deletes the queue object it gets here. The pool behind it is shared, so
    // route() can still read its load.
    server.new_task_queue = [pool = pool_] { return new PoolQueue(pool); };

    // Converts to microseconds so that fractions survive: 1500 ms stays one and a half seconds.
    const auto seconds = [](std::chrono::milliseconds ms) {
        return std::chrono::duration_cast<std::chrono::microseconds>(ms);
    };
    server.set_read_timeout(seconds(limits_.requestTimeout));
    server.set_write_timeout(seconds(limits_.requestTimeout));
    // This setting takes whole seconds: 1900 ms becomes 1, and 400 ms would become 0 without the
    // lower bound of 1.
    server.set_keep_alive_timeout(
        std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits_.idleTimeout).count()));
    server.set_keep_alive_max_count(limits_.requestsPerConnection);
    server.set_payload_max_length(limits_.maxBodyBytes);
    server.set_tcp_nodelay(true);
    // Runs when bind() creates the listening socket and takes the place of the library's default
    // options, so address reuse is set here again; without it a restart can fail while old
    // connections linger. The descriptor is kept for the listen() call in bind().
    server.set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // A connection that sends nothing is not handed to a thread before the request time-out.
        int wait = static_cast<int>(std::max<long>(
            1, std::chrono::duration_cast<std::chrono::seconds>(limits_.requestTimeout).count()));
        setsockopt(sock, IPPROTO_TCP, TCP_DEFER_ACCEPT, &wait, sizeof wait);
        listeningSocket_ = sock;
    });

    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) { return route(request, response); });
    // The form with a content reader leaves the body unread, so answerRanking() decides whether to
    // read it and where to stop.
    server.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& readContent) {
        answerRanking(request, response, readContent);
    });
    // Every error answer of the library or the routing passes here; after one that leaves the connection's
    // bytes in doubt the connection is closed.
    const httplib::Server::HandlerWithResponse onError = [](const httplib::Request&, httplib::Response& response) {
        if (!closesConnection(response.status)) return httplib::Server::HandlerResponse::Unhandled;
        if (note.reason.empty()) note.reason = "refused: malformed request";
        // A text that is already set, such as the one from route(), is kept; otherwise the noted
        // reason becomes the body.
        answerAndClose(response, response.body.empty() ? note.reason : response.body);
        return httplib::Server::HandlerResponse::Handled;
    };
    server.set_error_handler(onError);
    server.set_logger(
        [this](const httplib::Request& request, const httplib::Response& response) { logRequest(request, response); });
}

HttpService::~HttpService() { watch_.stop(); }

int HttpService::bind(const std::string& host, int port) {
    // For port 0 the library returns the port it chose; for a given port it returns only success
    // or failure, which is turned into the port or -1.
    const int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    // The library listens with a short queue; a burst of new connections needs a long one.
    if (bound > 0 && listeningSocket_ >= 0) ::listen(listeningSocket_, 4096);
    if (bound > 0) watch_.start(bound);
    return bound;
}

bool HttpService::listen() { return server_->listen_after_bind(); }
void HttpService::stop() { server_->stop(); }
bool HttpService::isRunning() const { return server_->is_running(); }

httplib::Server::HandlerResponse HttpService::route(const httplib::Request& request, httplib::Response& response) {
    using Result = httplib::Server::HandlerResponse;
    note = RequestNote{};
    note.start = Clock::now();
    // Comes before any path is looked at, so a refused request reaches neither the store nor the
    // web folder.
    if (const auto refusal = framingRefusal(request, limits_.maxHeadBytes)) {
        note.reason = refusal->reason;
        response.status = refusal->status;
        response.set_content(refusal->reason, textType);
        return Result::Handled;
    }
    const bool reading = request.method == "GET" || request.method == "HEAD";
    if (request.method == "POST" && isRankingPath(request.path)) return Result::Unhandled;  // answerRanking
    if (reading && request.path == "/healthz") {
        note.mode = "healthz";
        try {
            // The count itself is not used: the call is the probe, and StoreUnavailable turns the
            // answer into a 503.
            store_.playerCount();
            response.set_content("ok", textType);
        } catch (const StoreUnavailable& error) {
            note.reason = std::string("store failure: ") + error.what();
            metrics_.countStoreFailure();
            response.status = 503;
            response.set_content(std::string(unavailableText), textType);
        }
        return Result::Handled;
    }
    if (reading && request.path == "/metrics") {
        note.mode = "metrics";
        ServiceMetrics::Gauges gauges;
        const auto load = pool_->load();
        gauges.openConnections = load.serving;
        gauges.waitingConnections = load.waiting;
        gauges.connectionsCut = watch_.cutOff();
        // A store failure does not fail this answer: the player gauge keeps its initial value and
        // the other counters are still delivered.
        try {
            gauges.players = store_.playerCount();
        } catch (const StoreUnavailable& error) {
            note.reason = std::string("store failure: ") + error.what();
            metrics_.countStoreFailure();
        }
        response.set_content(metrics_.text(gauges), "text/plain; version=0.0.4; charset=utf-8");
        return Result::Handled;
    }
    if (reading && web_) {
        note.mode = "file";
        web_->serve(request, response);
        return Result::Handled;
    }
    // GET and HEAD get here only without a web folder, and a POST only when its path is not the
    // ranking's; these get 404. Another method, such as DELETE, gets 405.
    response.status = reading || request.method == "POST" ? 404 : 405;
    response.set_content(response.status == 404 ? "not found" : "method not allowed", textType);
    return Result::Handled;
}

void HttpService::answerRanking(const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& readContent) {
    // The part after the first '?' is passed on undecoded. query is a view into request.target or,
    // further down, into body, so both have to outlive the call to rules_.
    std::string_view query = request.target;
    const auto mark = query.find('?');
    query = mark == std::string_view::npos ? std::string_view{} : query.substr(mark + 1);
    // A request without a length and not chunked has no body (the library would wait for the connection to
    // close); a client may send the query as a form body instead of in the address.
    std::string body;
    if (request.has_header("Content-Length") || request.has_header("Transfer-Encoding")) {
        // A chunked body does not announce its length, so the running total is checked after each
        // piece; returning false stops the reading.
        const bool whole = readContent([&](const char* data, std::size_t length) {
            body.append(data, length);
            return body.size() <= limits_.maxBodyBytes;
        });
        if (!whole || body.size() > limits_.maxBodyBytes) {
            note.reason = std::string(refusal::tooLarge);
            response.status = 413;
            response.set_content(std::string(refusal::tooLarge), textType);
            return;
        }
    }
    // The query in the address wins, and a body sent along with it is read but not used.
    if (query.empty()) query = body;
    const std::string key = request.get_header_value(std::string(installKeyHeader).c_str());
    Answer answer = rules_.answer(query, {key, clientAddress_.of(request)});
    if (!answer.mode.empty()) note.mode = answer.mode;
    // A store failure is noted and counted in the metrics. A body that begins with "refused:" is a
    // decision of the rules, so it is only noted for the log.
    if (!answer.failure.empty()) {
        note.reason = "store failure: " + answer.failure;
        metrics_.countStoreFailure();
    } else if (answer.body.rfind("refused:", 0) == 0) {
        note.reason = answer.body;
    }
    response.status = answer.status;
    response.set_content(std::move(answer.body), textType);
}

void HttpService::logRequest(const httplib::Request& request, const httplib::Response& response) {
    // Uses the socket's own peer, not the forwarded client, because the watch knows connections by
    // what getpeername() tells.
    if (request.remote_port > 0) watch_.answered(request.remote_addr, request.remote_port);
    const auto took = note.start ? Clock::now() - *note.start : Clock::duration::zero();
    const std::string mode = note.mode;
    // A request without a mode is counted as "other", while the access log keeps the "-".
    metrics_.countRequest(mode == "-" ? "other" : mode, response.status, took);
    if (log_.enabled()) {
        AccessRecord record;
        record.client = clientAddress_.of(request);
        record.method = request.method;
        record.path = request.path;
        record.mode = mode;
        record.status = response.status;
        record.milliseconds = std::chrono::duration<double, std::milli>(took).count();
        record.reason = note.reason;
        log_.write(record);
    }
    note = RequestNote{};
}

}  // namespace ranking

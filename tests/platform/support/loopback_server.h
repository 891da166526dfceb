// A small HTTP or HTTPS server of a test's own on a free loopback port, with a record of what it was asked.
#pragma once

#include "platform/sdl/curl_http.h"
#include "platform/services.h"
#include "platform/support/test_authority.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace starreef::testing {

// Holds the handlers that wait on it until it is opened.
class Gate {
public:
    void wait();
    void open();

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Plain HTTP.
    explicit LoopbackServer(Handler handler);
    // HTTPS with this certificate.
    LoopbackServer(const Identity& identity, Handler handler);
    // Opens the gate (no handler is left waiting), then stops and joins.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // http(s)://127.0.0.1:PORT followed by `pathAndQuery`.
    std::string url(const std::string& pathAndQuery) const;
    Gate& gate() { return gate_; }

    // What happened, in order: "arrived T" when a request came in and "answered T" when its handler returned,
    // T being the request's query parameter "tag".
    std::vector<std::string> events();
    // Waits until `count` requests have arrived (or a generous safety limit has passed); false if they did not.
    bool waitForArrivals(std::size_t count);
    // The headers of the requests, in the order they arrived.
    std::vector<httplib::Headers> headers();

private:
    void start(Handler handler);
    void note(std::string event, const httplib::Headers* headers);

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    Gate gate_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::vector<httplib::Headers> headers_;
    std::size_t arrivals_ = 0;
    std::atomic<bool> listenEnded_{false};
    std::thread thread_;
};

// Answers by request id.
using Answers = std::map<int, platform::HttpResponse>;
// Polls `http` into `answers` until those to all of `ids` are there (or a generous safety limit has passed);
// false if some are not.
bool waitForAnswers(platform::CurlHttp& http, const std::vector<int>& ids, Answers& answers);

}  // namespace starreef::testing

/*
 * Runs an httplib server on a thread of its own and records each request around the caller's
 * handler, so a test can wait for arrivals and then compare the order of events. Both constructors
 * only pick the server kind and then share start(), which binds the port before the thread exists.
 * Server threads write the record through note() and the test reads copies of it, all under one
 * mutex. The client side is covered by waitForAnswers(), which polls until the wanted ids are in.
 */
#include "platform/support/loopback_server.h"

#include <chrono>
#include <stdexcept>

namespace starreef::testing {

namespace {
constexpr auto safetyLimit = std::chrono::seconds(60);  // only ever reached when something is broken
}

void Gate::wait() {
    std::unique_lock lock(mutex_);
    // The predicate lets a handler that comes after open() pass straight through, since the gate
    // never closes again.
    opened_.wait(lock, [this] { return open_; });
}

void Gate::open() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    opened_.notify_all();
}

LoopbackServer::LoopbackServer(Handler handler) : server_(std::make_unique<httplib::Server>()), scheme_("http") {
    start(std::move(handler));
}

LoopbackServer::LoopbackServer(const Identity& identity, Handler handler)
    : server_(std::make_unique<httplib::SSLServer>(identity.certificate.get(), identity.key.get())),
      scheme_("https") {
    start(std::move(handler));
}

void LoopbackServer::start(Handler handler) {
    if (!server_->is_valid()) throw std::runtime_error("the test server cannot be set up");
    auto serve = [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        const std::string tag = request.get_param_value("tag");
        // Noted before the handler runs, so a request held at the gate already counts as arrived.
        // Only this call passes headers, so two finished requests give four events but two
        // arrivals.
        note("arrived " + tag, &request.headers);
        handler(request, response);
        note("answered " + tag, nullptr);
    };
    server_->Get(".*", serve);
    server_->Post(".*", serve);
    port_ = server_->bind_to_any_port("127.0.0.1");  // listening from here on: connections wait to be taken
    if (port_ <= 0) throw std::runtime_error("no free loopback port");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
}

LoopbackServer::~LoopbackServer() {
    // Must come before the join: a handler still waiting on the gate would keep the server thread
    // from ending.
    gate_.open();
    while (!server_->is_running() && !listenEnded_) std::this_thread::yield();  // stop() stops a running server only
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& pathAndQuery) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

void LoopbackServer::note(std::string event, const httplib::Headers* headers) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        if (headers) {
            headers_.push_back(*headers);
            ++arrivals_;
        }
    }
    changed_.notify_all();
}

std::vector<std::string> LoopbackServer::events() {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<httplib::Headers> LoopbackServer::headers() {
    std::lock_guard lock(mutex_);
    return headers_;
}

bool LoopbackServer::waitForArrivals(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, safetyLimit, [&] { return arrivals_ >= count; });
}

bool waitForAnswers(platform::CurlHttp& http, const std::vector<int>& ids, Answers& answers) {
    auto all = [&] {
        for (int id : ids)
            if (!answers.count(id)) return false;
        return true;
    };
    const auto giveUp = std::chrono::steady_clock::now() + safetyLimit;
    while (!all() && std::chrono::steady_clock::now() < giveUp) {
        // Answers to ids outside `ids` are kept too, so a later call with the same map can find
        // them.
        for (auto& answer : http.poll()) answers[answer.requestId] = answer;
        // Woken by the client's next answer; the bound is a safety limit only.
        if (!all()) http.waitForAnswer(std::chrono::duration_cast<std::chrono::milliseconds>(safetyLimit));
    }
    return all();
}

}  // namespace starreef::testing

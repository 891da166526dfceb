#include "http_service.h"

#include "protocol/ranking_protocol.h"
#include "service_rules.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace ranking {

namespace {

using Clock = std::chrono::steady_clock;

// The status of the last response written by this thread.
thread_local int lastStatus = 0;

int pollFor(socket_t sock, short events, std::chrono::milliseconds timeout) {
    pollfd entry{sock, events, 0};
    int rc;
    do {
        rc = ::poll(&entry, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, timeout.count())));
    } while (rc < 0 && errno == EINTR);
    return rc;
}

void describe(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
        port = ntohs(a.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
        port = ntohs(a.sin6_port);
    }
    ip = text;
}

// A connection's socket, read through a buffer, with a deadline and a byte budget per request.
class GuardedStream final : public httplib::Stream {
public:
    GuardedStream(socket_t sock, const HttpLimits& limits, const WorkerPool* pool)
        : sock_(sock), limits_(limits), pool_(pool) {}

    void startRequest() {
        started_ = Clock::now();
        budget_ = limits_.maxRequestBytes;
    }

    // Waits for the next request to begin; false when the connection stays idle, the server stops or other
    // connections are waiting for a thread.
    bool awaitRequest(const std::atomic<socket_t>& listening) {
        if (begin_ < end_) return true;
        const auto until = Clock::now() + limits_.idleTimeout;
        for (;;) {
            if (listening == INVALID_SOCKET || crowded()) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            const int rc = pollFor(sock_, POLLIN, std::min(left, std::chrono::milliseconds(100)));
            if (rc < 0) return false;
            if (rc > 0) return true;
        }
    }

    bool is_readable() const override { return begin_ < end_ || waitFor(POLLIN); }
    bool is_writable() const override { return waitFor(POLLOUT, limits_.requestTimeout); }

    ssize_t read(char* ptr, std::size_t size) override {
        if (budget_ == 0) return -1;
        if (begin_ == end_) {
            if (!waitFor(POLLIN)) return -1;
            ssize_t n;
            do {
                n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            begin_ = 0;
            end_ = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min({size, end_ - begin_, budget_});
        std::copy_n(buffer_.data() + begin_, n, ptr);
        begin_ += n;
        budget_ -= n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, std::size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
    }

    socket_t socket() const override { return sock_; }

private:
    bool crowded() const { return pool_ && pool_->crowded(); }

    // Waits for the socket within what is left of the request's time; a request that has run for a while
    // gives up early while other connections wait for a thread.
    bool waitFor(short events, std::chrono::milliseconds cap = std::chrono::milliseconds::max()) const {
        for (;;) {
            const auto age = Clock::now() - started_;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limits_.requestTimeout - age);
            if (left.count() <= 0) return false;
            if (crowded() && age >= limits_.crowdedTimeout) return false;
            left = std::min({left, cap, std::chrono::milliseconds(100)});
            const int rc = pollFor(sock_, events, left);
            if (rc < 0) return false;
            if (rc > 0) return true;
        }
    }

    socket_t sock_;
    const HttpLimits& limits_;
    const WorkerPool* pool_;
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    Clock::time_point started_ = Clock::now();
    std::size_t budget_ = 0;
};

}  // namespace

HttpService::HttpService(RankingStore& store, HttpLimits limits) : store_(store), limits_(limits) {
    new_task_queue = [this] {
        auto* pool = new WorkerPool(limits_.maxThreads);
        pool_ = pool;
        return pool;
    };
    set_payload_max_length(limits_.maxBodyBytes);
    set_logger([](const httplib::Request&, const httplib::Response& response) { lastStatus = response.status; });
    set_tcp_nodelay(true);
    keep_alive_timeout_sec_ = std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits_.idleTimeout).count());
    Post(R"(/(?:.*/)?index\.php)", [this](const httplib::Request& request, httplib::Response& response,
                                          const httplib::ContentReader& readContent) {
        std::string_view query = request.target;
        const auto mark = query.find('?');
        query = mark == std::string_view::npos ? std::string_view{} : query.substr(mark + 1);
        // A request without a length and not chunked has no body (the library would wait for the connection
        // to close); a client may send the query as a form body instead of in the address.
        std::string body;
        if (request.has_header("Content-Length") || request.has_header("Transfer-Encoding")) {
            const bool whole = readContent([&](const char* data, std::size_t length) {
                body.append(data, length);
                return body.size() <= limits_.maxBodyBytes;
            });
            if (!whole || body.size() > limits_.maxBodyBytes) {
                response.status = 413;
                response.set_content(std::string(refusal::tooLarge), "text/plain; charset=utf-8");
                response.set_header("Connection", "close");
                return;
            }
        }
        if (query.empty()) query = body;
        const Answer answer =
            answerRequest(store_, query, request.get_header_value(std::string(installKeyHeader).c_str()));
        response.status = answer.status;
        response.set_content(answer.body, "text/plain; charset=utf-8");
    });
}

int HttpService::bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    // Room for bursts of new connections beyond the library's small default queue.
    if (bound > 0) ::listen(svr_sock_, 1024);
    return bound;
}

bool HttpService::process_and_close_socket(socket_t sock) {
    GuardedStream stream(sock, limits_, pool_);
    bool ok = true;
    for (std::size_t left = limits_.requestsPerConnection; left > 0; --left) {
        if (!stream.awaitRequest(svr_sock_)) break;
        stream.startRequest();
        bool closed = false;
        lastStatus = 0;
        ok = process_request(stream, left == 1 || svr_sock_ == INVALID_SOCKET, closed, nullptr);
        // After a malformed, oversized or misdirected request the rest of the stream cannot be trusted.
        if (!ok || closed || lastStatus >= 400) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace ranking

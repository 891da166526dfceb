#pragma once
// Bounds a request as a whole, which the HTTP library's settings do not: its bytes (the library caps each
// header line, not how many arrive) and its time (the library times out each read, so a client that sends a
// byte now and then is never cut off). A thread looks at the service's client connections a few times a
// second, through the operating system only (/proc/self/fd and TCP_INFO, which counts the bytes received on
// a connection), and shuts down a connection whose request, since the connection's last answer, has grown
// past the byte limit or is still arriving after the time limit. The library then sees the connection end
// and frees its thread. Waiting for the answer to be written or for the next request is not counted.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace ranking {

class ConnectionWatch {
public:
    struct Limits {
        std::uint64_t maxRequestBytes = 32 * 1024;  // all a request may bring: line, headers, body, TLS records
        std::chrono::milliseconds requestTimeout{10'000};
        std::chrono::milliseconds interval{200};
    };

    explicit ConnectionWatch(const Limits& limits) : limits_(limits) {}
    ~ConnectionWatch() { stop(); }
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // Watches the connections accepted on this local port.
    void start(int port);
    void stop();

    // A request from this peer (as the socket names it) has been answered.
    void answered(const std::string& address, int port);

    // Connections shut down so far.
    std::uint64_t cutOff() const;

private:
    struct Watched {
        std::string peer;
        std::uint64_t answeredAt = 0;  // bytes received when the last answer went out
        std::uint64_t lastSeen = 0;    // bytes received at the last look
        std::optional<std::chrono::steady_clock::time_point> requestSince;
    };

    void run();
    void look();

    const Limits limits_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<int, Watched> watched_;          // by descriptor
    std::map<std::string, int> byPeer_;       // the descriptor of each watched peer
    std::set<std::string> answeredUnseen_;    // peers answered before the first look at their connection
    std::uint64_t cutOff_ = 0;
    std::thread thread_;
};

}  // namespace ranking

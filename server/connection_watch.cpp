/*
 * Samples the received byte counts of the service's client connections from one background thread
 * and shuts down those whose unanswered bytes are too many or too long in coming. start() records
 * the port and launches run(), which calls look() after each interval, while answered() moves a
 * connection's baseline up to its present count. The mutex guards the tables that look() and
 * answered() share. stop() wakes the thread and joins it.
 */
#include "connection_watch.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <linux/tcp.h>  // its tcp_info has the byte counts
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ranking {

namespace {

using Clock = std::chrono::steady_clock;

// answered() builds this key from the library's address and port, clientPeer() from getpeername().
// Both texts must agree, or an answer does not find its connection.
std::string peerKey(const std::string& address, int port) { return address + " " + std::to_string(port); }

// The peer of a client connection accepted on port, or nullopt for any other descriptor.
std::optional<std::string> clientPeer(int fd, int port) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) return std::nullopt;
    int listening = 0;
    socklen_t size = sizeof listening;
    // The listening socket has the same local port but no peer, so it is ruled out before the
    // addresses are read.
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening) return std::nullopt;
    sockaddr_storage local{}, peer{};
    socklen_t localSize = sizeof local, peerSize = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) return std::nullopt;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) return std::nullopt;
    char text[INET6_ADDRSTRLEN] = {};
    int localPort = 0, peerPort = 0;
    if (local.ss_family == AF_INET && peer.ss_family == AF_INET) {
        localPort = ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port);
        peerPort = ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    } else if (local.ss_family == AF_INET6 && peer.ss_family == AF_INET6) {
        localPort = ntohs(reinterpret_cast<const sockaddr_in6&>(local).sin6_port);
        peerPort = ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text, sizeof text);
    } else {
        return std::nullopt;
    }
    if (localPort != port) return std::nullopt;
    return peerKey(text, peerPort);
}

std::optional<std::uint64_t> bytesReceived(int fd) {
    tcp_info info{};
    socklen_t size = sizeof info;
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return std::nullopt;
    return info.tcpi_bytes_received;
}

std::vector<int> openDescriptors() {
    std::vector<int> fds;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return fds;
    // The folder's own descriptor shows up in the listing too, but is closed before the caller
    // could use it.
    const int own = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        const int fd = std::atoi(entry->d_name);
        if (fd != own) fds.push_back(fd);
    }
    closedir(folder);
    return fds;
}

}  // namespace

void ConnectionWatch::start(int port) {
    port_ = port;
    thread_ = std::thread([this] { run(); });
}

void ConnectionWatch::stop() {
    {
        // The flag changes under the mutex, so run() cannot miss the wake-up between testing it
        // and going to sleep. The joinable() test lets stop() run twice, or without a start().
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::uint64_t ConnectionWatch::cutOff() const {
    std::lock_guard lock(mutex_);
    return cutOff_;
}

void ConnectionWatch::answered(const std::string& address, int port) {
    const std::string peer = peerKey(address, port);
    std::lock_guard lock(mutex_);
    const auto found = byPeer_.find(peer);
    if (found == byPeer_.end()) {
        answeredUnseen_.insert(peer);
        return;
    }
    auto& watched = watched_[found->second];
    // The baseline takes in all bytes received so far, so any that came early for a following
    // request are not counted against that one.
    if (const auto bytes = bytesReceived(found->second)) watched.answeredAt = watched.lastSeen = *bytes;
    watched.requestSince.reset();
}

void ConnectionWatch::run() {
    std::unique_lock lock(mutex_);
    // A time-out with stopping_ still false makes wait_for() return false and leads to a look. The
    // lock is released around look(), which takes the same non-recursive mutex itself.
    while (!wake_.wait_for(lock, limits_.interval, [&] { return stopping_; })) {
        lock.unlock();
        look();
        lock.lock();
    }
}

void ConnectionWatch::look() {
    // The system calls first, without the lock, so answers are not held up by a look.
    struct Sighting {
        int fd;
        std::string peer;
        std::uint64_t bytes;
    };
    std::vector<Sighting> sightings;
    for (const int fd : openDescriptors()) {
        auto peer = clientPeer(fd, port_);
        if (!peer) continue;
        if (const auto bytes = bytesReceived(fd)) sightings.push_back({fd, std::move(*peer), *bytes});
    }
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    // Both tables are built anew from the sightings, so connections that have ended drop out by
    // not being carried over.
    std::map<int, Watched> seen;
    std::map<std::string, int> byPeer;
    for (auto& [fd, peerText, bytesNow] : sightings) {
        const std::string* peer = &peerText;
        const std::uint64_t* bytes = &bytesNow;
        Watched watched;
        // The system reuses descriptor numbers, so the old state is kept only when the peer
        // matches as well.
        if (const auto known = watched_.find(fd); known != watched_.end() && known->second.peer == *peer) {
            watched = known->second;
        } else {
            watched.peer = *peer;
            // Answered already (a fast request before this first look): what came so far is accounted for.
            if (answeredUnseen_.erase(*peer)) watched.answeredAt = watched.lastSeen = *bytes;
        }
        // An answer may have been counted since the sighting: never go back before it.
        const std::uint64_t current = std::max(*bytes, watched.lastSeen);
        const bool arriving = current > watched.lastSeen;
        watched.lastSeen = current;
        // Example: answered at 500 bytes and now at 1300, 800 are pending, and the request's clock
        // starts at the first look that finds some.
        const std::uint64_t pending = current > watched.answeredAt ? current - watched.answeredAt : 0;
        if (pending > 0 && !watched.requestSince) watched.requestSince = now;
        const bool tooBig = pending > limits_.maxRequestBytes;
        // A request that has arrived whole brings no new bytes, so a slow answer does not trip
        // this test, however old requestSince is.
        const bool tooSlow = arriving && watched.requestSince && now - *watched.requestSince > limits_.requestTimeout;
        // The descriptor may have been closed and reused since the sighting, so its peer is asked
        // for again. shutdown() ends the traffic but leaves closing the descriptor to the thread
        // that owns it.
        if ((tooBig || tooSlow) && clientPeer(fd, port_) == *peer) {
            shutdown(fd, SHUT_RDWR);
            ++cutOff_;
            continue;
        }
        byPeer.emplace(watched.peer, fd);
        seen.emplace(fd, std::move(watched));
    }
    watched_.swap(seen);
    byPeer_.swap(byPeer);
    // Peers answered whose connections ended before a look: forget them now and then.
    if (answeredUnseen_.size() > 65536) answeredUnseen_.clear();
}

}  // namespace ranking

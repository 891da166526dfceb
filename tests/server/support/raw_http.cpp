#include "support/raw_http.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ranking::testing {

Reply post(int port, const std::string& path, const Query& query, const std::string& key) {
    httplib::Client client("127.0.0.1", port);
    return post(client, path, query, key);
}

Reply post(httplib::Client& client, const std::string& path, const Query& query, const std::string& key) {
    httplib::Headers headers;
    if (!key.empty()) headers.emplace(std::string(installKeyHeader), key);
    const std::string text = buildQuery(query);
    const auto result = client.Post((path + "?" + text).c_str(), headers, text, "application/x-www-form-urlencoded");
    // Without a response, as after a refused connection, the default Reply goes back; its status
    // -1 equals no HTTP status.
    if (!result) return {};
    return {result->status, result->body};
}

int connectTo(int port) {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(sock);
        return -1;
    }
    return sock;
}

std::string exchange(int port, const std::string& bytes) {
    const int sock = connectTo(port);
    if (sock < 0) return {};
    // MSG_NOSIGNAL turns a write to an already closed connection into an error return; otherwise
    // SIGPIPE would end the test process.
    send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string answer;
    pollfd entry{sock, POLLIN, 0};
    char buffer[4096];
    ssize_t n;
    while (poll(&entry, 1, 60'000) > 0 && (n = recv(sock, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, n);
    close(sock);
    return answer;
}

bool closedByService(int sock) {
    pollfd entry{sock, POLLIN, 0};
    char buffer[4096];
    while (poll(&entry, 1, 60'000) > 0) {
        const ssize_t n = recv(sock, buffer, sizeof buffer, 0);
        // Zero is an orderly close and a negative value an error such as a reset; both count as
        // closed. Bytes that arrive earlier are read and dropped.
        if (n <= 0) return true;
    }
    return false;
}

}  // namespace ranking::testing

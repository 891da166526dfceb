#pragma once
// Talking to the service as the game does, and byte for byte as a hostile client would.
#include "protocol/ranking_protocol.h"

#include <string>

namespace httplib {
class Client;
}

namespace ranking::testing {

struct Reply {
    int status = -1;
    std::string body;
};

// POST path?query with the query also as the body, as the game sends uploads.
Reply post(int port, const std::string& path, const Query& query, const std::string& key = "");
// The same on a client the caller keeps, so that its requests can share one connection.
Reply post(httplib::Client& client, const std::string& path, const Query& query, const std::string& key = "");

// A connected loopback socket, or -1.
int connectTo(int port);

// Sends raw bytes and reads until the service closes the connection (at most a minute).
std::string exchange(int port, const std::string& bytes);

// True once the service has closed the connection (within a minute).
bool closedByService(int sock);

}  // namespace ranking::testing

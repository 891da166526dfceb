#pragma once
// Whom a request comes from. Behind a reverse proxy the socket's peer is the proxy; the proxy then names the
// client in X-Forwarded-For. That header is believed only when the socket's peer is one of the proxies named
// with --trusted-proxy, and then read from its right end: the first address that is not a trusted proxy is
// the client. Otherwise the socket's address counts, so a client cannot choose its own address.
#include <httplib.h>

#include <set>
#include <string>
#include <vector>

namespace ranking {

class ClientAddress {
public:
    explicit ClientAddress(const std::vector<std::string>& trustedProxies);

    std::string of(const httplib::Request& request) const;

private:
    bool trusted(const std::string& address) const { return proxies_.count(address) > 0; }
    std::set<std::string> proxies_;
};

}  // namespace ranking

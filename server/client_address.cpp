/*
 * Picks the address a request counts under: the socket's peer, or, when that is a listed proxy, a
 * hop from the forwarding header.
 */
#include "client_address.h"

#include <sstream>

namespace ranking {

ClientAddress::ClientAddress(const std::vector<std::string>& trustedProxies)
    : proxies_(trustedProxies.begin(), trustedProxies.end()) {}

std::string ClientAddress::of(const httplib::Request& request) const {
    std::string client = request.remote_addr;
    if (!trusted(client)) return client;
    // Every X-Forwarded-For header, in order, as one list; walked from the proxy nearest to us outwards.
    std::vector<std::string> hops;
    const auto count = request.get_header_value_count("X-Forwarded-For");
    for (std::size_t i = 0; i < count; ++i) {
        std::stringstream list(request.get_header_value("X-Forwarded-For", i));
        std::string hop;
        while (std::getline(list, hop, ',')) {
            hop.erase(0, hop.find_first_not_of(" \t"));
            hop.erase(hop.find_last_not_of(" \t") + 1);
            if (!hop.empty()) hops.push_back(hop);
        }
    }
    // With P listed and hops A, B, P, the walk passes P and stops at B. If all hops are listed,
    // the leftmost one remains; with no hops, the peer does.
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        client = *hop;
        if (!trusted(client)) break;
    }
    return client;
}

}  // namespace ranking

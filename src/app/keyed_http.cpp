/*
 * Stands between the game and the real client. post first judges the address: an accepted one gets
 * the key and, for a change, the shared order key before it goes to the inner client, while any
 * other is logged and answered locally. poll joins both kinds of answers, so the caller meets a
 * refusal the way it meets a failed transfer.
 */
#include "app/keyed_http.h"

#include "protocol/ranking_protocol.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <iostream>

namespace starreef {

namespace {

std::string lowerCase(std::string text) {
    // tolower is defined only for EOF and values that fit unsigned char, hence the parameter type:
    // a plain char may be negative.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The host of an address after "scheme://": what stands before the path, query or fragment, without a user
// part or a port. IPv6 hosts keep their brackets.
std::string hostOf(const std::string& afterScheme) {
    std::string authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // With no closing bracket npos + 1 wraps to 0 and the host comes out empty, which
    // isLoopbackHost rejects.
    if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        return ::inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&v6);
    }
    in_addr v4{};
    return ::inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// Whether a request asks for a ranking list only; every other mode changes something at the service.
bool onlyReads(const std::string& url) {
    const auto question = url.find('?');
    // A request without a query, or with one that cannot be parsed, counts as a change and so is
    // kept in order.
    if (question == std::string::npos) return false;
    const auto query = ranking::parseQuery(std::string_view(url).substr(question + 1));
    return query && ranking::queryValue(*query, "mode") == "getData";
}

}  // namespace

bool isPrivateChannel(const std::string& url) {
    const std::string lower = lowerCase(url);
    if (lower.rfind("https://", 0) == 0) return true;
    return lower.rfind("http://", 0) == 0 && isLoopbackHost(hostOf(lower.substr(7)));
}

int KeyedHttp::post(const platform::HttpRequest& request) {
    if (!isPrivateChannel(request.url)) {
        const std::string lower = lowerCase(request.url);
        const auto scheme = lower.find("://");
        const std::string host = scheme == std::string::npos ? "" : hostOf(lower.substr(scheme + 3));
        std::cerr << "Star Reef: not sending a ranking request to " << (host.empty() ? "an unusable address" : host)
                  << ": the install key travels only over https:// or to this machine\n";
        // Counts down from 0: the first refusal is -1, the next -2. The answer waits here for
        // poll, since post returns only an id.
        refused_.push_back({--lastRefused_, 0, ""});
        return lastRefused_;
    }
    platform::HttpRequest keyed = request;
    // An entry already under this name is dropped first, so the key is not sent beside another
    // value.
    std::erase_if(keyed.headers, [](const auto& h) { return h.first == ranking::installKeyHeader; });
    keyed.headers.emplace_back(ranking::installKeyHeader, key_);
    if (!onlyReads(keyed.url)) keyed.orderKey = changesOrderKey;
    return inner_.post(keyed);
}

std::vector<platform::HttpResponse> KeyedHttp::poll() {
    std::vector<platform::HttpResponse> answers = inner_.poll();
    answers.insert(answers.end(), refused_.begin(), refused_.end());
    refused_.clear();
    return answers;
}

}  // namespace starreef

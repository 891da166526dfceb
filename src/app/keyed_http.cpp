#include "app/keyed_http.h"

#include "protocol/ranking_protocol.h"

namespace starreef {

int KeyedHttp::post(const platform::HttpRequest& request) {
    platform::HttpRequest keyed = request;
    std::erase_if(keyed.headers, [](const auto& h) { return h.first == ranking::installKeyHeader; });
    keyed.headers.emplace_back(ranking::installKeyHeader, key_);
    return inner_.post(keyed);
}

}  // namespace starreef

// HTTP requests through the browser's fetch API.
#pragma once

#include "platform/services.h"

namespace platform {

// Requests run side by side in the page: 10 seconds at most each, redirects not followed, only http:// and
// https:// addresses. A request that fails, times out or is redirected answers with status 0, as on the
// desktop. The answers are collected once a frame by poll(), on the game's thread.
class FetchHttp : public Http {
public:
    int post(const HttpRequest& request) override;
    std::vector<HttpResponse> poll() override;

    static constexpr int timeoutMs = 10000;
    static constexpr int maxBodyBytes = 8 << 20;

private:
    int next_ = 1;
};

}  // namespace platform

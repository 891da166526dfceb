// HTTP requests with libcurl on one worker thread.
#pragma once

#include "platform/services.h"

#include <memory>

namespace platform {

// Requests run one after another on a worker thread: 10 seconds at most each, redirects not followed,
// only http:// and https:// addresses, TLS certificates verified. A failed request answers with status 0.
// Destroying the client abandons what is still queued and joins the thread.
class CurlHttp : public Http {
public:
    CurlHttp();
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    int post(const HttpRequest& request) override;
    std::vector<HttpResponse> poll() override;

    static constexpr long timeoutSeconds = 10;
    static constexpr std::size_t maxBodyBytes = 8u << 20;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True for an http:// or https:// address (the scheme in any case).
bool isWebAddress(const std::string& url);

}  // namespace platform

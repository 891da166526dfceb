// HTTP requests with libcurl's multi interface on one worker thread.
#pragma once

#include "platform/services.h"

#include <chrono>
#include <memory>

namespace platform {

// Requests run side by side on a worker thread, each with its own time-out of 10 seconds: a slow answer
// holds back no other request, except the later ones of its order key (HttpRequest::orderKey). Redirects are not followed, only http:// and https:// addresses are served,
// TLS certificates are verified against the system's certificate authorities, or against those of the file
// that CURL_CA_BUNDLE or SSL_CERT_FILE names (and the folder SSL_CERT_DIR names), as other programs do.
// A failed request answers with status 0. Destroying the client abandons what is still under way and joins
// the thread.
class CurlHttp : public Http {
public:
    CurlHttp();
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    int post(const HttpRequest& request) override;
    std::vector<HttpResponse> poll() override;
    // Blocks until an answer is ready for poll(), at most `bound`; false when none came.
    bool waitForAnswer(std::chrono::milliseconds bound);

    static constexpr long timeoutSeconds = 10;
    static constexpr std::size_t maxBodyBytes = 8u << 20;
    // Connections open to one host at a time; further requests to it wait inside libcurl for a free one.
    static constexpr long maxConnectionsPerHost = 8;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True for an http:// or https:// address (the scheme in any case).
bool isWebAddress(const std::string& url);

// The certificate authorities to trust as the environment names them: the file from CURL_CA_BUNDLE, else
// from SSL_CERT_FILE, and the folder from SSL_CERT_DIR. Empty where the system's own are meant.
struct TrustedAuthorities {
    std::string file, folder;
};
TrustedAuthorities trustedAuthoritiesFromEnvironment();

}  // namespace platform

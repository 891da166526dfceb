// The window's HTTP client over TLS, trusting the certificate authorities the environment names.
#include "platform/sdl/curl_http.h"
#include "platform/support/loopback_server.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using platform::CurlHttp;
using platform::HttpRequest;
using starreef::testing::Answers;
using starreef::testing::LoopbackServer;
using starreef::testing::ScopedEnv;
using starreef::testing::TestAuthority;
using starreef::testing::waitForAnswers;
namespace fs = std::filesystem;

namespace {

// The two authorities' certificates as files, and a server with a certificate of the first.
struct TwoAuthorities {
    TestAuthority ours{"Star Reef test authority"}, other{"Some other authority"};
    fs::path folder = fs::temp_directory_path() / ("starreef_tls_" + std::to_string(::getpid()));
    std::string oursFile = (folder / "ours.pem").string(), otherFile = (folder / "other.pem").string();
    LoopbackServer server{ours.issueForLoopback(),
                          [](const httplib::Request&, httplib::Response& r) { r.set_content("OK", "text/plain"); }};

    TwoAuthorities() {
        fs::create_directories(folder);
        std::ofstream(oursFile) << ours.pem();
        std::ofstream(otherFile) << other.pem();
    }
    ~TwoAuthorities() { fs::remove_all(folder); }
};

}  // namespace

TEST(CurlHttps, AnswersOnlyWhenTheServersAuthorityIsTrusted) {
    TwoAuthorities tls;
    const struct {
        const char* bundle;    // CURL_CA_BUNDLE
        const char* certFile;  // SSL_CERT_FILE
        int status;
    } cases[] = {
        {nullptr, nullptr, 0},                                 // the system's authorities know nothing of ours
        {nullptr, tls.oursFile.c_str(), 200},
        {tls.oursFile.c_str(), nullptr, 200},
        {nullptr, tls.otherFile.c_str(), 0},                   // a certificate from another authority
        {tls.otherFile.c_str(), tls.oursFile.c_str(), 0},      // CURL_CA_BUNDLE comes first
        {"", tls.oursFile.c_str(), 200},                       // an empty variable counts as none
    };
    ScopedEnv noFolder("SSL_CERT_DIR", nullptr);
    for (const auto& c : cases) {
        ScopedEnv bundle("CURL_CA_BUNDLE", c.bundle);
        ScopedEnv certFile("SSL_CERT_FILE", c.certFile);
        CurlHttp http;
        HttpRequest request;
        request.url = tls.server.url("/index.php?mode=getData");
        const int id = http.post(request);
        const std::string label = std::string(c.bundle ? c.bundle : "-") + " / " + (c.certFile ? c.certFile : "-");
        Answers answers;
        ASSERT_TRUE(waitForAnswers(http, {id}, answers)) << label;
        EXPECT_EQ(answers[id].status, c.status) << label;
        EXPECT_EQ(answers[id].body, c.status == 200 ? "OK" : "") << label;
    }
}

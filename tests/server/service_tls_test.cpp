// HTTPS straight from the service: a client that trusts the service's authority is served; one that trusts
// another authority, or speaks plain HTTP to the port, is not.
#include "protocol/ranking_protocol.h"
#include "support/raw_http.h"
#include "support/service_process.h"
#include "support/temp_folder.h"
#include "support/test_certificates.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

using namespace ranking;
using namespace ranking::testing;

TEST(Tls, ServesHttpsToClientsTrustingItsAuthorityOnly) {
    TestCertificates certificates;
    TempFolder folder;
    ServiceProcess service({"--database", folder.file("ranking.sqlite"), "--tls-cert",
                            certificates.serverCertificate(), "--tls-key", certificates.serverKey()});
    EXPECT_EQ(service.listeningLine(), "listening on https://127.0.0.1:" + std::to_string(service.port()) + "/");

    httplib::SSLClient trusting("127.0.0.1", service.port());
    trusting.set_ca_cert_path(certificates.caCertificate().c_str());
    trusting.enable_server_certificate_verification(true);
    const std::string upload = buildQuery(setDataStarsQuery("Ann", 5, 1, 1));
    const auto uploaded = trusting.Post(("/index.php?" + upload).c_str(), {{std::string(installKeyHeader), "k"}},
                                        upload, "text/plain");
    ASSERT_TRUE(uploaded) << httplib::to_string(uploaded.error());
    EXPECT_EQ(uploaded->body, "OK");
    const auto list = trusting.Post(("/index.php?" + buildQuery(getDataQuery("Ann", "stars", 0))).c_str());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->body, R"([{"rang":1,"name":"Ann","stars":5,"clicks":1,"fishes":1}])");

    httplib::SSLClient stranger("127.0.0.1", service.port());
    stranger.set_ca_cert_path(certificates.otherCaCertificate().c_str());
    stranger.enable_server_certificate_verification(true);
    const auto refused = stranger.Post(("/index.php?" + upload).c_str(), {{std::string(installKeyHeader), "k"}},
                                       upload, "text/plain");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), httplib::Error::SSLServerVerification);

    // Plain HTTP on the HTTPS port gets no ranking answer.
    const std::string plain = exchange(service.port(), "POST /index.php?" + upload +
                                                           " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(plain.find("OK"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("HTTP/1.1 200"), std::string::npos) << plain;
}

TEST(Tls, RefusesToStartWithoutAUsableKey) {
    TestCertificates certificates;
    TempFolder folder;
    // The key of another certificate, or no key at all in the file: the service says so and does not start.
    for (const auto& key : {certificates.otherCaKey(), certificates.caCertificate()}) {
        EXPECT_THROW(ServiceProcess({"--database", folder.file("ranking.sqlite"), "--tls-cert",
                                     certificates.serverCertificate(), "--tls-key", key}),
                     std::runtime_error);
    }
    EXPECT_THROW(ServiceProcess({"--database", folder.file("ranking.sqlite"), "--tls-cert",
                                 certificates.serverCertificate()}),
                 std::runtime_error);
}

}  // namespace

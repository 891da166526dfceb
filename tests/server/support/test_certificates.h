#pragma once
// Certificates made for one test with the openssl command: a certificate authority, a server certificate
// for 127.0.0.1 signed by it, and a second authority that signed nothing the server has.
#include "support/temp_folder.h"

#include <string>

namespace ranking::testing {

class TestCertificates {
public:
    TestCertificates();  // throws std::runtime_error when openssl fails

    std::string caCertificate() const { return folder_.file("ca.pem"); }
    std::string serverCertificate() const { return folder_.file("server.pem"); }
    std::string serverKey() const { return folder_.file("server.key"); }
    std::string otherCaCertificate() const { return folder_.file("other-ca.pem"); }
    std::string otherCaKey() const { return folder_.file("other-ca.key"); }

private:
    TempFolder folder_;
};

}  // namespace ranking::testing

// Certificate authorities made for one test, and the server certificates they sign.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace starreef::testing {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// A certificate and its private key.
struct Identity {
    Certificate certificate;
    Key key;
};

// A self-signed authority (EC P-256, valid from an hour ago for a day).
class TestAuthority {
public:
    explicit TestAuthority(const std::string& name);
    // The authority's own certificate in PEM, as a client is told to trust it.
    std::string pem() const;
    // A server certificate for 127.0.0.1 (its address in subjectAltName) signed by this authority.
    Identity issueForLoopback() const;

private:
    Identity self_;
};

}  // namespace starreef::testing

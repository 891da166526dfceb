/*
 * Makes throwaway certificates in memory with OpenSSL: a self-signed authority, and server
 * certificates signed with its key. Both go through makeCertificate(), where a null issuer means
 * that the certificate signs itself and gets the authority's extensions. A client given the text
 * from pem() can then verify a server that uses an identity from issueForLoopback().
 */
#include "platform/support/test_authority.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace starreef::testing {

namespace {

Key newKey() {
    Key key(EVP_EC_gen("P-256"));
    if (!key) throw std::runtime_error("no EC key");
    return key;
}

void addExtension(X509* cert, X509V3_CTX& ctx, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!extension || !X509_add_ext(cert, extension, -1)) throw std::runtime_error("bad extension");
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `name`, signed by `issuer` (itself when null).
Certificate makeCertificate(const std::string& name, EVP_PKEY* key, const Identity* issuer, long serial) {
    Certificate cert(X509_new());
    X509* x = cert.get();
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    // A self-signed certificate is its own issuer, so its subject name has to be set before it is
    // copied as the issuer name.
    X509* issuerCert = issuer ? issuer->certificate.get() : x;
    X509_set_issuer_name(x, X509_get_subject_name(issuerCert));
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuerCert, x, nullptr, nullptr, 0);
    // "hash" is computed from the public key, which must be set by now. The authority needs this
    // identifier because "keyid:always" below takes it from the issuer.
    addExtension(x, ctx, NID_subject_key_identifier, "hash");
    if (issuer) {
        addExtension(x, ctx, NID_authority_key_identifier, "keyid:always");
        addExtension(x, ctx, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(x, ctx, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(x, ctx, NID_ext_key_usage, "serverAuth");
        addExtension(x, ctx, NID_subject_alt_name, "IP:127.0.0.1");
    } else {
        addExtension(x, ctx, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(x, ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // The signature covers everything set above, so nothing may change after it.
    if (!X509_sign(x, issuer ? issuer->key.get() : key, EVP_sha256())) throw std::runtime_error("cannot sign");
    return cert;
}

}  // namespace

TestAuthority::TestAuthority(const std::string& name) {
    self_.key = newKey();
    self_.certificate = makeCertificate(name, self_.key.get(), nullptr, 1);
}

std::string TestAuthority::pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, self_.certificate.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // `data` points into the BIO's own memory, so the text is copied before the BIO is freed.
    std::string text(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return text;
}

Identity TestAuthority::issueForLoopback() const {
    Identity server;
    server.key = newKey();
    server.certificate = makeCertificate("127.0.0.1", server.key.get(), &self_, 2);
    return server;
}

}  // namespace starreef::testing

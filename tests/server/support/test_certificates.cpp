/*
 * Runs openssl to fill a temporary folder with keys and certificates. Both authorities sign
 * themselves; the server's request is signed last, because that step reads ca.pem, ca.key,
 * server.csr and server.ext.
 */
#include "support/test_certificates.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace ranking::testing {

namespace {

void run(const std::string& command) {
    if (std::system((command + " > /dev/null 2>&1").c_str()) != 0) throw std::runtime_error("failed: " + command);
}

void makeAuthority(const std::string& folder, const std::string& name) {
    // With -nodes the key is written unencrypted, so openssl does not stop to ask for a
    // passphrase.
    run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=" + name +
        " -keyout " + folder + "/" + name + ".key -out " + folder + "/" + name + ".pem");
}

}  // namespace

TestCertificates::TestCertificates() {
    const std::string dir = folder_.path().string();
    makeAuthority(dir, "ca");
    makeAuthority(dir, "other-ca");
    run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 -keyout " + dir +
        "/server.key -out " + dir + "/server.csr");
    // The address goes into subjectAltName, where TLS clients look for an IP address. The
    // temporary stream closes at the end of this statement, so the file is complete before openssl
    // reads it.
    std::ofstream(dir + "/server.ext") << "subjectAltName = IP:127.0.0.1\nextendedKeyUsage = serverAuth\n";
    run("openssl x509 -req -in " + dir + "/server.csr -CA " + dir + "/ca.pem -CAkey " + dir +
        "/ca.key -CAcreateserial -days 2 -extfile " + dir + "/server.ext -out " + dir + "/server.pem");
}

}  // namespace ranking::testing

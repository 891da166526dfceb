/*
 * Turns a string of bytes into its MD5 digest, written as 32 lower-case hexadecimal digits. The
 * build picks libmd or OpenSSL for digestOf(), and md5Hex() formats the 16 bytes the same way for
 * both.
 */
#include "platform/md5.h"

#ifdef STARREEF_MD5_LIBMD
#include <md5.h>

#include <cstdint>
#else
#include <openssl/evp.h>
#endif

namespace platform {

namespace {

constexpr unsigned int digestLength = 16;

#ifdef STARREEF_MD5_LIBMD
void digestOf(const std::string& bytes, unsigned char (&digest)[digestLength]) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    MD5Final(digest, &context);
}
#else
void digestOf(const std::string& bytes, unsigned char (&digest)[digestLength]) {
    // Fetching the algorithm once saves most of the cost of a short digest.
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_Digest(bytes.data(), bytes.size(), digest, nullptr, md5, nullptr);
}
#endif

}  // namespace

std::string md5Hex(const std::string& bytes) {
    unsigned char digest[digestLength];
    digestOf(bytes, digest);
    static const char hex[] = "0123456789abcdef";
    std::string out(digestLength * 2, '0');
    for (unsigned int i = 0; i < digestLength; ++i) {
        // The high four bits come first: byte 0x2f gives '2' and then 'f', at positions 2i and 2i
        // + 1.
        out[2 * i] = hex[digest[i] >> 4];
        out[2 * i + 1] = hex[digest[i] & 15];
    }
    return out;
}

}  // namespace platform

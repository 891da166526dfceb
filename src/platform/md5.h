#pragma once

#include <string>

namespace platform {

// MD5 of the bytes, as 32 lower-case hexadecimal digits. OpenSSL's on the desktop; libmd's where the build has
// no OpenSSL (the browser), chosen by the build.
std::string md5Hex(const std::string& bytes);

}  // namespace platform

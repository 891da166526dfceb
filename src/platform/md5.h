#pragma once

#include <string>

namespace platform {

// MD5 of the bytes, as 32 lower-case hexadecimal digits.
std::string md5Hex(const std::string& bytes);

}  // namespace platform

// The install key: a secret of 128 random bits that tells this install apart at the ranking service. It is
// kept in install.key in the storage folder, readable by the user only, and never shown or logged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* installKeyFile = "install.key";
inline constexpr std::size_t installKeyDigits = 32;

// 32 lower-case hexadecimal digits.
bool isInstallKey(std::string_view text);
// The key of the install whose storage folder this is, made from the system's random source at the first
// start (or when the file holds no key). nullopt when it can be neither read nor made.
std::optional<std::string> installKey(const std::string& folder);

}  // namespace platform

#include "platform/install_key.h"

#include "platform/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace platform {

namespace {

std::optional<std::string> randomKey() {
    std::array<unsigned char, installKeyDigits / 2> bytes{};
    // getentropy fills up to 256 bytes in one call from the system's random source (the browser's
    // crypto.getRandomValues under emscripten, which has no getrandom).
    if (getentropy(bytes.data(), bytes.size()) != 0) return std::nullopt;
    static constexpr char digits[] = "0123456789abcdef";
    std::string key;
    for (unsigned char b : bytes) {
        key += digits[b >> 4];
        key += digits[b & 15];
    }
    return key;
}

// Written to a file of the user's own (mode 0600 from its creation), flushed, then renamed into place.
bool writeKey(const std::string& path, const std::string& key) {
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    const std::string line = key + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool isInstallKey(std::string_view text) {
    if (text.size() != installKeyDigits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<std::string> installKey(const std::string& folder) {
    if (folder.empty()) return std::nullopt;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + installKeyFile;
    // Only the first line counts (a regular file only: a FIFO there never blocks the start).
    std::string line = readFile(path).value_or("");
    if (auto end = line.find_first_of("\r\n"); end != std::string::npos) line.resize(end);
    if (isInstallKey(line)) {
        ::chmod(path.c_str(), S_IRUSR | S_IWUSR);  // a copied file keeps the key to the user as well
        return line;
    }
    auto key = randomKey();
    if (!key || !writeKey(path, *key)) return std::nullopt;
    return key;
}

}  // namespace platform

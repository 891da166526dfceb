#include "platform/file_storage.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

FileStorage::FileStorage(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
}

std::optional<std::string> FileStorage::pathOf(const std::string& name) const {
    // Plain names only: nothing that could reach outside the folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return std::nullopt;
    return folder_ + "/" + name;
}

bool FileStorage::exists(const std::string& name) const {
    auto path = pathOf(name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

bool FileStorage::remove(const std::string& name) {
    auto path = pathOf(name);
    return path && ::unlink(path->c_str()) == 0;
}

std::optional<std::string> readFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buffer[16384];
    std::size_t n;
    while (text.size() < FileStorage::maxFileBytes && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    if (text.size() > FileStorage::maxFileBytes) text.resize(FileStorage::maxFileBytes);
    return text;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> FileStorage::readText(const std::string& name) const {
    auto path = pathOf(name);
    if (!path) return std::nullopt;
    return readFile(*path);
}

std::optional<std::vector<std::string>> FileStorage::readLines(const std::string& name) const {
    auto text = readText(name);
    if (!text) return std::nullopt;
    return splitLines(*text);
}

bool FileStorage::writeLines(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return writeText(name, text);
}

bool FileStorage::writeText(const std::string& name, const std::string& text) {
    auto path = pathOf(name);
    if (!path) return false;
    std::string temp = *path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t limit = failAfter_;
    failAfter_ = static_cast<std::size_t>(-1);
    const char* data = text.data();
    std::size_t left = text.size(), written = 0;
    bool ok = true;
    while (left > 0) {
        std::size_t chunk = left;
        if (written + chunk > limit) {
            chunk = limit - written;
            if (chunk == 0) { ok = false; break; }
        }
        ssize_t n = ::write(fd, data + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok || std::rename(temp.c_str(), path->c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace platform

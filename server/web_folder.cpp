/*
 * Serves the files below one folder over HTTP, compressed where the client accepts it. serve turns
 * the request path into a real path inside the root, opens the file and picks the form to send. A
 * version built from size and modification time goes into both the ETag and the key of the gzip
 * cache, which threads share under cacheMutex_. Descriptors are plain ints, so the paths through
 * serve must close them or hand them to sendFile, which closes them after the response.
 */
#include "web_folder.h"

#include "gzip_body.h"
#include "media_types.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace ranking {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t largestGzipped = 64 << 20;  // bigger files go out as they are
// Counts the compressed bodies only: with 250 MiB held, a new body of 10 MiB empties the cache
// first and is then its only entry.
constexpr std::size_t gzipCacheLimit = 256 << 20;

std::string httpDate(std::time_t when) {
    std::tm tm{};
    gmtime_r(&when, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

std::optional<std::time_t> parseHttpDate(const std::string& text) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
    if (!end || *end != '\0') return std::nullopt;
    return timegm(&tm);
}

// Whether an Accept-Encoding value admits coding (a q of 0 refuses it).
bool accepts(const std::string& header, std::string_view coding) {
    // The first item naming the coding or * decides. For gzip, "gzip;q=0.5, br" reads 0.5 and
    // admits it, while "gzip;q=0" reads 0 and refuses it.
    std::stringstream list(header);
    std::string item;
    while (std::getline(list, item, ',')) {
        const auto semicolon = item.find(';');
        std::string name = item.substr(0, semicolon);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name != coding && name != "*") continue;
        if (semicolon == std::string::npos) return true;
        const auto q = item.find("q=", semicolon);
        return q == std::string::npos || std::strtod(item.c_str() + q + 2, nullptr) > 0;
    }
    return false;
}

bool etagMatches(const std::string& header, const std::string& etag) {
    // The tags made here hold no comma or star, so neither this search nor the split below can hit
    // one. W/ is dropped, so a tag marked as weak on the way still matches.
    if (header.find('*') != std::string::npos) return true;
    std::stringstream list(header);
    std::string item;
    while (std::getline(list, item, ',')) {
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        if (item.rfind("W/", 0) == 0) item.erase(0, 2);
        if (item == etag) return true;
    }
    return false;
}

// Has no destructor, so whoever holds it must close fd; copies share the same descriptor.
struct OpenFile {
    int fd = -1;
    struct stat info {};
};

// Opens a regular file without following a link at its last step (the folders were checked already).
std::optional<OpenFile> openRegular(const fs::path& file) {
    OpenFile open;
    open.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (open.fd < 0) return std::nullopt;
    // Asks the descriptor and not the path, so info describes the very file that was opened, even
    // if the name is replaced meanwhile.
    if (fstat(open.fd, &open.info) != 0 || !S_ISREG(open.info.st_mode)) {
        ::close(open.fd);
        return std::nullopt;
    }
    return open;
}

std::string versionOf(const struct stat& info) {
    char text[64];
    // 31 bytes last changed at 2 s and 5 ns give "1f-77359405".
    std::snprintf(text, sizeof text, "%llx-%llx", static_cast<unsigned long long>(info.st_size),
                  static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1'000'000'000ULL +
                      static_cast<unsigned long long>(info.st_mtim.tv_nsec));
    return text;
}

// Sends the open file's bytes; the descriptor is closed once the response is done.
void sendFile(httplib::Response& response, const OpenFile& file, const char* type) {
    const auto size = static_cast<std::size_t>(file.info.st_size);
    const int fd = file.fd;
    if (size == 0) {
        ::close(fd);
        response.set_content("", type);
        return;
    }
    // Called again until size bytes are out, at most 64 KiB a time. If the file has shrunk, pread
    // returns 0 and the false breaks off the response, whose length was already announced.
    response.set_content_provider(
        size, type,
        [fd](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            char buffer[64 * 1024];
            const ssize_t n = ::pread(fd, buffer, std::min(length, sizeof buffer), static_cast<off_t>(offset));
            return n > 0 && sink.write(buffer, static_cast<std::size_t>(n));
        },
        [fd](bool) { ::close(fd); });
}

bool readAll(int fd, std::size_t size, std::string& out) {
    out.resize(size);
    std::size_t done = 0;
    // pread may return less than asked, hence the loop; reaching the end early counts as failure.
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<fs::path> resolveWebPath(const fs::path& root, const std::string& path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    // A NUL would cut the name short where openRegular passes it on as a C string.
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return std::nullopt;
    fs::path relative;
    std::stringstream segments(path.substr(1));
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        if (segment.empty()) continue;
        // "..", "." and hidden names (.git, .env, editors' files) are never served.
        if (segment.front() == '.') return std::nullopt;
        relative /= segment;
    }
    fs::path candidate = root / relative;
    std::error_code error;
    if (fs::is_directory(candidate, error)) candidate /= "index.html";
    // Every link on the way resolved: the file must still be inside the folder.
    const fs::path real = fs::canonical(candidate, error);
    if (error) return std::nullopt;
    // With root /w, /w/a.js gives a.js, while /etc/x gives ../etc/x and is refused.
    const auto inside = real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") return std::nullopt;
    return real;
}

WebFolder::WebFolder(const std::string& folder) {
    std::error_code error;
    root_ = fs::canonical(folder, error);
    if (error || !fs::is_directory(root_)) throw std::runtime_error("not a folder: " + folder);
}

std::shared_ptr<const std::string> WebFolder::gzipped(const fs::path& file, const std::string& version) {
    const std::string key = file.string() + "\n" + version;
    {
        std::lock_guard lock(cacheMutex_);
        if (const auto found = gzipCache_.find(key); found != gzipCache_.end()) return found->second;
    }
    const auto open = openRegular(file);
    if (!open) return nullptr;
    std::string bytes;
    // The file is opened again by name, so it may be newer than the one serve looked at; its bytes
    // must not be stored under the old version.
    const bool read = versionOf(open->info) == version &&
                      readAll(open->fd, static_cast<std::size_t>(open->info.st_size), bytes);
    ::close(open->fd);
    if (!read) return nullptr;
    auto body = std::make_shared<const std::string>(gzipBody(bytes));
    // Compression ran without the lock, so two threads may have made the same body; emplace keeps
    // the one already there, and its size is counted once.
    std::lock_guard lock(cacheMutex_);
    // Old versions of files pile up as the folder is rebuilt: start again once the cache is full.
    if (cachedBytes_ + body->size() > gzipCacheLimit) {
        gzipCache_.clear();
        cachedBytes_ = 0;
    }
    if (gzipCache_.emplace(key, body).second) cachedBytes_ += body->size();
    return body;
}

void WebFolder::serve(const httplib::Request& request, httplib::Response& response) {
    const auto file = resolveWebPath(root_, request.path);
    std::optional<OpenFile> open;
    if (file) open = openRegular(*file);
    if (!open) {
        response.status = 404;
        response.set_content("not found", "text/plain; charset=utf-8");
        return;
    }
    const MediaType media = mediaTypeOf(file->filename().string());
    const std::string version = versionOf(open->info);
    const std::string acceptEncoding = request.get_header_value("Accept-Encoding");

    // The form sent: a precompressed sibling, else gzip made here, else the file itself.
    std::string coding;
    std::optional<OpenFile> sibling;
    for (const auto& [name, ending] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        if (!accepts(acceptEncoding, name)) continue;
        // The sibling is not resolved as the file was, but it lies in the same checked folder, and
        // openRegular refuses it if it is a link.
        fs::path siblingPath = *file;
        siblingPath += ending;
        if ((sibling = openRegular(siblingPath))) {
            coding = name;
            break;
        }
    }
    std::shared_ptr<const std::string> made;
    if (coding.empty() && media.compressible && accepts(acceptEncoding, "gzip") &&
        static_cast<std::size_t>(open->info.st_size) <= largestGzipped) {
        if ((made = gzipped(*file, version))) coding = "gzip";
    }

    // Each coding has different bytes and so needs its own tag, such as "1f-77359405-br".
    const std::string etag = "\"" + version + (coding.empty() ? "" : "-" + coding) + "\"";
    response.set_header("ETag", etag);
    response.set_header("Last-Modified", httpDate(open->info.st_mtim.tv_sec));
    // The browser keeps its copy but asks every time whether it is still current.
    response.set_header("Cache-Control", "no-cache");
    response.set_header("Vary", "Accept-Encoding");
    // The opener and embedder policies together make a page cross-origin isolated, which browsers
    // demand for SharedArrayBuffer.
    response.set_header("Cross-Origin-Opener-Policy", "same-origin");
    response.set_header("Cross-Origin-Embedder-Policy", "require-corp");
    response.set_header("Cross-Origin-Resource-Policy", "same-origin");
    response.set_header("X-Content-Type-Options", "nosniff");

    bool current = false;
    // The tag wins over the date when both are sent, as it also tells apart codings and changes
    // within one second.
    if (request.has_header("If-None-Match")) {
        current = etagMatches(request.get_header_value("If-None-Match"), etag);
    } else if (request.has_header("If-Modified-Since")) {
        const auto since = parseHttpDate(request.get_header_value("If-Modified-Since"));
        current = since && open->info.st_mtim.tv_sec <= *since;
    }
    // The headers above are already set, so the 304 carries them. No body follows, so both
    // descriptors are closed here.
    if (current) {
        ::close(open->fd);
        if (sibling) ::close(sibling->fd);
        response.status = 304;
        return;
    }
    if (!coding.empty()) response.set_header("Content-Encoding", coding);
    const std::string type(media.type);
    if (sibling) {
        ::close(open->fd);
        sendFile(response, *sibling, type.c_str());
    } else if (made) {
        ::close(open->fd);
        // The lambda holds a share of the body, so clearing the cache in the meantime does not
        // free it.
        response.set_content_provider(made->size(), type.c_str(),
                                      [made](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          return sink.write(made->data() + offset, length);
                                      });
    } else {
        sendFile(response, *open, type.c_str());
    }
}

}  // namespace ranking

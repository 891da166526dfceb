#pragma once
// The browser build served from one folder at "/": files only from inside it (no "..", no hidden names, no
// symbolic link leading out), with their media type, the isolation headers a threaded WebAssembly page needs,
// validators so a service worker can check for a new version cheaply (no-cache, ETag, 304), and gzip or
// Brotli where the browser accepts it: a precompressed sibling (NAME.br, NAME.gz) when there is one, else
// gzip made here once per version of the file.
#include <httplib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ranking {

class WebFolder {
public:
    // Throws std::runtime_error when folder is not a readable directory.
    explicit WebFolder(const std::string& folder);

    // Answers a GET or HEAD for request.path (already percent-decoded): 200 (or 206 for a range), 304, or 404.
    void serve(const httplib::Request& request, httplib::Response& response);

private:
    std::shared_ptr<const std::string> gzipped(const std::filesystem::path& file, const std::string& version);

    std::filesystem::path root_;
    std::mutex cacheMutex_;
    std::map<std::string, std::shared_ptr<const std::string>> gzipCache_;  // by path and version
    std::size_t cachedBytes_ = 0;
};

// The file below root that a decoded request path names, or nullopt when the path may not be served.
std::optional<std::filesystem::path> resolveWebPath(const std::filesystem::path& root, const std::string& path);

}  // namespace ranking

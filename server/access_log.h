#pragma once
// One line per answered request: time (UTC), client address, method, path without its query, mode, status,
// milliseconds taken, and the reason of a refusal or a store failure. Never a name, a key or a key's hash.
#include <cstdio>
#include <mutex>
#include <string>

namespace ranking {

struct AccessRecord {
    std::string client;
    std::string method;
    std::string path;
    std::string mode;  // "-" when not a ranking request
    int status = 0;
    double milliseconds = 0;
    std::string reason;  // empty, a refusal text, or "store failure: ..."
};

class AccessLog {
public:
    // "-": standard error; "off": nothing; else a file, appended to. Throws std::runtime_error.
    explicit AccessLog(const std::string& where);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    bool enabled() const { return file_ != nullptr; }
    void write(const AccessRecord& record);

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

// The line as written, without its time stamp and newline; control characters are replaced.
std::string accessLine(const AccessRecord& record);

}  // namespace ranking

// An X server of a test's own (Xvfb on a display it picks itself), ended with the object.
#pragma once

#include <string>

#include <sys/types.h>

namespace starreef::testing {

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    // ":N" once the server takes connections; empty when Xvfb is not installed or did not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace starreef::testing

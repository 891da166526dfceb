#pragma once
// The real ranking service, started as its own process on a free loopback port.
#include <sys/types.h>

#include <string>
#include <vector>

namespace ranking::testing {

class ServiceProcess {
public:
    // Starts build/starreef-ranking --listen 127.0.0.1:0 with the extra arguments and waits for its
    // "listening on" line. Throws when it does not come.
    explicit ServiceProcess(std::vector<std::string> arguments);
    ~ServiceProcess();  // SIGKILL if still running
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    const std::string& url() const { return url_; }  // http://127.0.0.1:PORT/
    int port() const { return port_; }
    const std::string& listeningLine() const { return line_; }

    // Sends the signal and waits for the end; returns the exit status as waitpid gives it.
    int stop(int signal);

private:
    pid_t pid_ = -1;
    std::string line_;
    std::string url_;
    int port_ = 0;
};

}  // namespace ranking::testing

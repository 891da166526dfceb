/*
 * Runs the service executable as a child process and learns its address from the first line it
 * prints. The constructor forks with the child's standard output on a pipe, reads that line and
 * takes the URL and the port from it; stop signals the child and reaps it.
 */
#include "support/service_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <stdexcept>

namespace ranking::testing {

ServiceProcess::ServiceProcess(std::vector<std::string> arguments) {
    // The access log only where a test reads it: the test output stays readable.
    if (std::find(arguments.begin(), arguments.end(), "--access-log") == arguments.end()) {
        arguments.insert(arguments.end(), {"--access-log", "off"});
    }
    // Inserted in front, so that element 0 is the program path execv runs. Port 0 lets the system
    // pick a free port, which is why it has to be read back.
    arguments.insert(arguments.begin(), {STARREEF_RANKING_EXE, "--listen", "127.0.0.1:0"});
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held its own copy of the write end, read would never report end of file for
    // a child that died before printing.
    close(out[1]);
    // The first line, within a minute (sanitizer builds start slowly on a busy machine).
    pollfd entry{out[0], POLLIN, 0};
    char c = 0;
    while (poll(&entry, 1, 60'000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line_ += c;
    close(out[0]);
    std::smatch match;
    static const std::regex pattern(R"(listening on (https?://127\.0\.0\.1:(\d+)/))");
    if (!std::regex_match(line_, match, pattern)) {
        // A throwing constructor runs no destructor, so the child has to be ended here.
        stop(SIGKILL);
        throw std::runtime_error("the service did not start: '" + line_ + "'");
    }
    url_ = match[1];
    port_ = std::stoi(match[2]);
}

ServiceProcess::~ServiceProcess() {
    if (pid_ > 0) stop(SIGKILL);
}

int ServiceProcess::stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Makes a second stop return -1 and keeps the destructor from signalling a pid the system may
    // have reused.
    pid_ = -1;
    return status;
}

}  // namespace ranking::testing

// A program of the build run as its own process, from a chosen folder and with chosen environment variables,
// its standard output and error kept in files of a work folder.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace starreef::testing {

struct ProcessSetup {
    std::string program;
    std::vector<std::string> args;
    std::string workDir;  // its current folder; also where its output files go
    std::vector<std::pair<std::string, std::string>> env;  // set (an empty value: removed) in the child only
};

struct ProcessResult {
    int status = -1;  // exit status, -1 when it did not exit by itself
    std::string out, err;
};

class GameProcess {
public:
    explicit GameProcess(ProcessSetup setup);  // starts it
    ~GameProcess();                            // stops it if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits up to `seconds` for the file to exist, or for the process to end; true when the file is there.
    bool waitForFile(const std::string& path, double seconds);
    // Sends `signal` (0: none) and waits for the end.
    ProcessResult finish(int signal = 0);

private:
    ProcessSetup setup_;
    pid_t pid_ = -1;
    int status_ = -1;
};

// Runs it to its end.
inline ProcessResult runProcess(ProcessSetup setup) { return GameProcess(std::move(setup)).finish(); }

namespace process_detail {

inline std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace process_detail

inline GameProcess::GameProcess(ProcessSetup setup) : setup_(std::move(setup)) {
    const std::string out = setup_.workDir + "/stdout.txt", err = setup_.workDir + "/stderr.txt";
    pid_ = ::fork();
    if (pid_ != 0) return;
    std::vector<char*> argv{const_cast<char*>(setup_.program.c_str())};
    for (auto& a : setup_.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (const auto& [name, value] : setup_.env) {
        if (value.empty())
            ::unsetenv(name.c_str());
        else
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    if (::chdir(setup_.workDir.c_str()) != 0 || !std::freopen(out.c_str(), "w", stdout) ||
        !std::freopen(err.c_str(), "w", stderr))
        ::_exit(126);
    ::execv(setup_.program.c_str(), argv.data());
    ::_exit(127);
}

inline GameProcess::~GameProcess() {
    if (pid_ > 0) finish(SIGKILL);
}

inline bool GameProcess::waitForFile(const std::string& path, double seconds) {
    // Woken by the folder changing (the file, or a folder on its way, appearing) or by the game ending; the
    // deadline is a safety bound only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return true;
    if (pid_ <= 0) return false;
    const int changes = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    bool found = false;
    while (changes >= 0 && ended >= 0) {
        // The deepest folder of the path that exists now is the one where the next step appears.
        std::filesystem::path watched = std::filesystem::path(path).parent_path();
        while (!watched.empty() && !std::filesystem::exists(watched, ec)) watched = watched.parent_path();
        ::inotify_add_watch(changes, watched.empty() ? "." : watched.c_str(),
                            IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
        if ((found = std::filesystem::exists(path, ec))) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd fds[2] = {{changes, POLLIN, 0}, {ended, POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
        if (fds[1].revents) {
            int status = 0;
            if (::waitpid(pid_, &status, 0) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                pid_ = -1;
            }
            found = std::filesystem::exists(path, ec);
            break;
        }
        char events[4096];
        while (::read(changes, events, sizeof events) > 0) {
        }
    }
    if (changes >= 0) ::close(changes);
    if (ended >= 0) ::close(ended);
    return found;
}

inline ProcessResult GameProcess::finish(int signal) {
    if (pid_ > 0) {
        if (signal != 0) ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
    }
    return {status_, process_detail::contentOf(setup_.workDir + "/stdout.txt"), process_detail::contentOf(setup_.workDir + "/stderr.txt")};
}


}  // namespace starreef::testing

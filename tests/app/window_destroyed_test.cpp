// The game's window on a real X server (Xvfb), destroyed from outside as `xdotool windowclose` and some
// window managers do: the game ends as if closed, with status 0 and no X error, instead of dying in Xlib.
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    return false;
}

// Starts a program; its standard output goes to `out` when that is not -1, its standard error to `errFile`.
pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env, int out = -1,
            const std::string& errFile = "/dev/null") {
    const pid_t child = ::fork();
    if (child != 0) return child;
    for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) ::dup2(err, 2);
    if (out >= 0) ::dup2(out, 1);
    const int none = ::open("/dev/null", O_RDONLY);
    if (none >= 0) ::dup2(none, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

int waitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads what a pipe gives until its first line end, or until `watched` ends (then nullopt).
std::optional<std::string> firstLine(int pipe, pid_t watched) {
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, watched, 0));
    std::string line;
    char c = 0;
    while (true) {
        pollfd fds[2] = {{pipe, POLLIN, 0}, {ended, POLLIN, 0}};
        if (::poll(fds, ended >= 0 ? 2 : 1, -1) < 0) continue;
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = ::read(pipe, &c, 1);
            if (n <= 0) break;
            if (c == '\n') {
                if (ended >= 0) ::close(ended);
                return line;
            }
            line += c;
        } else if (ended >= 0 && fds[1].revents) {
            break;
        }
    }
    if (ended >= 0) ::close(ended);
    return std::nullopt;
}

TEST(WindowDestroyed, TheGameEndsAsIfClosed) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    const std::string dir = starreef::testing::makeTempDir();

    // Xvfb picks a free display and tells its number once it takes connections.
    int displayPipe[2];
    ASSERT_EQ(::pipe(displayPipe), 0);
    const pid_t server = ::fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        ::close(displayPipe[0]);
        const std::string fd = std::to_string(displayPipe[1]);
        const int none = ::open("/dev/null", O_RDWR);
        ::dup2(none, 0), ::dup2(none, 1), ::dup2(none, 2);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(displayPipe[1]);
    const auto number = firstLine(displayPipe[0], server);
    ::close(displayPipe[0]);
    ASSERT_TRUE(number && !number->empty()) << "Xvfb did not start";
    const std::string display = "DISPLAY=:" + *number;
    // Drawn in software and through OpenGL: each has X requests of its own on the window.
    for (const char* drawing : {"SDL_RENDER_DRIVER=software", "SDL_RENDER_DRIVER=opengl"}) {
    SCOPED_TRACE(drawing);
    const std::vector<std::string> env{display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", drawing};

    const std::string errors = dir + "/game.err";
    const pid_t game = start({STARREEF_GAME_EXE, "--data-dir", dir + "/data", "--assets",
                              starreef::testing::sourceDataDir()},
                             env, -1, errors);
    // The window's id, once it is there.
    int idPipe[2];
    ASSERT_EQ(::pipe(idPipe), 0);
    const pid_t search = start({"xdotool", "search", "--sync", "--name", "^Star Reef$"}, env, idPipe[1]);
    ::close(idPipe[1]);
    const auto window = firstLine(idPipe[0], game);
    ::close(idPipe[0]);
    if (!window) ::kill(search, SIGTERM);
    waitFor(search);
    ASSERT_TRUE(window.has_value()) << "the game ended before its window was seen";

    EXPECT_EQ(waitFor(start({"xdotool", "windowclose", *window}, env)), 0);
    const int status = waitFor(game);
    std::ifstream in(errors);
    std::stringstream said;
    said << in.rdbuf();
    EXPECT_EQ(status, 0) << said.str();
    EXPECT_EQ(said.str().find("X Error"), std::string::npos) << said.str();
    EXPECT_TRUE(fs::exists(dir + "/data/install.key"));  // it had started for real
    }

    ::kill(server, SIGTERM);
    waitFor(server);
    fs::remove_all(dir);
}

}  // namespace

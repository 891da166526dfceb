/*
 * Finds out the name of the OpenGL renderer by asking in a forked child, so that a driver that
 * crashes or hangs there does not take the program with it. The constructor starts the child,
 * which writes the name into a pipe; answer collects it within a time limit, and finish closes the
 * pipe and reaps the child. Other work can be done between starting and asking, but a question can
 * be answered only once. A separate check tells from the name whether drawing is done on the CPU.
 */
#include "platform/sdl/graphics_probe.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr unsigned glRendererEnum = 0x1F01;  // GL_RENDERER

// In the child: opens a hidden window with SDL's default renderer and reads the GL's name.
std::string askOpenGl() {
    std::string name;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return name;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    // The test is for a prefix, so "opengles2" passes as well as "opengl". Under another backend
    // there may be no current GL context to ask.
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
        std::string(info.name).rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(glRendererEnum) : nullptr;
        if (text) name = reinterpret_cast<const char*>(text);
    }
    return name;
}

}  // namespace

OpenGlQuestion::OpenGlQuestion() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);  // the parent may hold its stop signals for a thread
        const std::string name = askOpenGl();
        std::size_t sent = 0;
        // A pipe may take fewer bytes than offered, so the rest is sent in further rounds.
        while (sent < name.size()) {
            const ssize_t n = ::write(pipeEnds[1], name.data() + sent, name.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(name.empty() ? 1 : 0);  // no clean-up: the window and context go with the process
    }
    ::close(pipeEnds[1]);
    // The parent's own write end has to be closed by now: while it is open, reading never reports
    // the end, and answer would always run to its limit.
    child_ = child;
    fd_ = pipeEnds[0];
}

OpenGlQuestion::~OpenGlQuestion() { finish(false); }

void OpenGlQuestion::finish(bool complete) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (child_ < 0) return;
    // Killing first keeps the wait below short even if the child hangs. After a complete answer it
    // is left to exit, so that status_ holds its own exit code.
    if (!complete) ::kill(child_, SIGKILL);
    while (::waitpid(child_, &status_, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
}

std::optional<std::string> OpenGlQuestion::answer(std::chrono::milliseconds limit) {
    if (fd_ < 0) return std::nullopt;
    std::string name;
    bool complete = false;
    // A fixed deadline keeps interrupted waits and names arriving in pieces from stretching the
    // limit.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero bytes mean that the child has closed its end, so the name is whole; an error
            // does not count as complete.
            complete = n == 0;
            break;
        }
        // Past this size the bytes are still read but dropped, so the name stays under 4096 + 256
        // characters.
        if (name.size() < 4096) name.append(buffer, static_cast<std::size_t>(n));
    }
    finish(complete);
    if (!complete || !WIFEXITED(status_) || WEXITSTATUS(status_) != 0 || name.empty()) return std::nullopt;
    return name;
}

std::optional<std::string> openGlRendererName(std::chrono::milliseconds limit) {
    return OpenGlQuestion().answer(limit);
}

bool rasterisesOnTheCpu(const std::string& glRenderer) {
    std::string name = glRenderer;
    // The unsigned char matters: tolower is undefined for negative values, which a plain char may
    // hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Mesa's software drivers, Google's SwiftShader, and what Windows and macOS call theirs.
    for (const char* known : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                              "basic render driver", "apple software renderer"})
        if (name.find(known) != std::string::npos) return true;
    return false;
}

}  // namespace platform

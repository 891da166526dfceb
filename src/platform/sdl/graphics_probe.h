// Which OpenGL the desktop offers, found out without loading a GL driver into the game itself.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace platform {

// The renderer name (GL_RENDERER) of the OpenGL that SDL's default renderer would draw with, asked in a
// short-lived child process: a driver's libraries, once loaded, stay in a process for good, and a
// software one's are large. Nothing when there is no OpenGL, the child fails, or it takes longer than
// `limit`. Call before SDL is started.
std::optional<std::string> openGlRendererName(std::chrono::milliseconds limit);

// The same question, asked at once and answered later: the child works while the game starts SDL and
// opens its window. Make it before SDL is started; ending it unanswered ends the child.
class OpenGlQuestion {
public:
    OpenGlQuestion();
    ~OpenGlQuestion();
    OpenGlQuestion(const OpenGlQuestion&) = delete;
    OpenGlQuestion& operator=(const OpenGlQuestion&) = delete;
    // The name, waiting at most `limit` for it; asked once.
    std::optional<std::string> answer(std::chrono::milliseconds limit);

private:
    void finish(bool complete);
    int child_ = -1;  // the child's process id
    int fd_ = -1;     // the pipe it answers on
    int status_ = 0;
};

// Whether an OpenGL of that name rasterises on the CPU (Mesa's llvmpipe, softpipe and the like): the
// game's own software drawing is then cheaper in time and memory than going through it.
bool rasterisesOnTheCpu(const std::string& glRenderer);

}  // namespace platform

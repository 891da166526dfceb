// Frames handed to the X server ahead of their turn, each shown by the server itself at its own tick of the
// display's frame clock (the Present extension), so that a window left alone can draw several frames each
// time the game wakes and sleep meanwhile. Only where SDL draws on X (none in the browser).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class XFrameQueue {
public:
    // Over a connection of its own to the X server of an SDL window, or nothing where frames cannot be queued:
    // not an X11 window, or a server without shared memory, Present or XFixes, or whose pixels are not 32 bits.
    // Frames are queued only where the server can read the window's pixels from SDL's own shared memory.
    // The server holds as many pictures of the window's size as `ahead` frames waiting for their tick, one
    // being shown and one spare.
    static std::unique_ptr<XFrameQueue> forWindow(SDL_Window* window, std::size_t ahead);
    ~XFrameQueue();
    XFrameQueue(const XFrameQueue&) = delete;
    XFrameQueue& operator=(const XFrameQueue&) = delete;

    // Takes in what the server has said since; true while its frame clock is known (on this machine's clock,
    // at about 60 ticks a second, read within the last second) and a picture is free to hold another frame.
    bool ready();
    // The tick on the display at a time, and when a tick comes (microseconds of the steady clock).
    std::uint64_t tickAt(std::int64_t us) const;
    std::int64_t timeOf(std::uint64_t tick) const;
    static std::int64_t now();
    // Hands the server the parts of the window's pixels that a frame drew, to be shown at `tick`. False,
    // with nothing queued, where no picture is free or the server refused.
    bool queue(const SDL_Surface& pixels, const std::vector<SDL_Rect>& parts, std::uint64_t tick);
    // Waits until the server has taken the pixels of the frames queued (at most a tenth of a second): until
    // then the window's pixels must not be drawn on.
    void untilTaken();
    // Frames queued and not yet shown.
    bool waiting() const { return shownSerial_ != queuedSerial_; }
    // The server refused something: frames queued may not have been shown, and no more are taken.
    bool failed() const;
    // Waits until every frame queued has been shown, or until `limitUs` (then false).
    bool drain(std::int64_t limitUs);
    // Waits until a time (then false), or until something comes in on SDL's own connection to the server,
    // as an event for the game does.
    bool heardBefore(std::int64_t untilUs) const;

    long framesQueued() const { return framesQueued_; }

    struct Connection;

private:
    XFrameQueue(std::unique_ptr<Connection> c, std::size_t mostPictures);
    void take(void* event);
    void giveUp();
    bool wait(std::int64_t untilUs);
    bool reachPixels(const SDL_Surface& pixels);
    std::int32_t freePicture(int width, int height);
    void dropPictures();

    std::unique_ptr<Connection> c_;
    int sdlConnection_ = -1;
    struct Picture {
        std::uint32_t id = 0;
        bool busy = false;
    };
    std::vector<Picture> pictures_;
    std::size_t mostPictures_;
    int picturesWidth_ = 0, picturesHeight_ = 0;
    std::uint32_t queuedSerial_ = 0, shownSerial_ = 0;
    bool taking_ = false;  // the server has not yet said it has taken the last frame's pixels
    // The frame clock: a tick and when it came, the first one heard and the latest.
    std::uint64_t firstTick_ = 0, lastTick_ = 0;
    std::int64_t firstTime_ = 0, lastTime_ = 0;
    double tickUs_ = 0;  // 0 until known
    std::int64_t askedAt_ = 0;
    bool sameClock_ = false;
    bool clockAsked_ = false;
    long framesQueued_ = 0;
};

}  // namespace platform

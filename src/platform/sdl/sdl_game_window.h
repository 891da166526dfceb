// The game's side of an SDL window: SDL's events turned into pointer events, pauses and the text box's keys,
// and the frame drawn only when it changed.
#pragma once

#include "platform/platform.h"
#include "platform/sdl/changed_area.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class FrameRecord;
class OverlayTextInput;
class SdlDevice;
class SdlRenderer;
class XFrameQueue;

class SdlWindow : public Window {
public:
    // Who waits for the next frame's turn: the window itself (a desktop loop), or whoever calls each frame
    // (a browser's animation frames), in which case present() returns at once.
    enum class Pacing { window, caller };

    SdlWindow(SDL_Window* window, SdlRenderer& renderer, FrameRecord& record, SdlDevice& device, Storage& storage,
              OverlayTextInput& textInput, FontRef uiFont, int sceneWidth, int sceneHeight,
              Pacing pacing = Pacing::window);
    ~SdlWindow() override;

    bool pumpEvents(std::vector<PointerEvent>& events) override;
    // Draws the frame only where someone can see it and something changed since the frame shown, and
    // then, where it can, only the parts that changed. A frame drawn ahead of its turn is shown when the
    // turn comes (see pace).
    void present() override;

    long framesShown() const { return framesShown_; }
    long partialFrames() const { return partialFrames_; }
    // Frames drawn in parts over the underlay (see SdlRenderer::keepUnderlay).
    long framesOverUnderlay() const { return framesOverUnderlay_; }
    // Frames drawn during the turn of the frame before and held back until their own (see pace).
    long framesDrawnAhead() const { return framesDrawnAhead_; }
    // Frames handed to the X server to show at their turn (see pace).
    long framesQueued() const;
    // The next frame is drawn whatever it holds (the window's pixels may have gone).
    void redraw() { stale_ = true; }
    // Once the first frame is shown, pictures are made off the frame (see SdlRenderer).
    void makePicturesOffTheFrame() { picturesOffTheFrame_ = true; }

private:
    // The first calls are kept as an underlay once they have stayed the same for half a second, if they are
    // more than the backdrop alone.
    static constexpr long underlayFrames = 30;
    static constexpr std::size_t fewestUnderlayCalls = 2;

    bool drawChangedParts();
    void drawWhole();
    void followLeadingCalls();
    std::size_t steadyCalls() const;
    std::size_t underlayWanted() const;
    void dropUnderlay();
    std::vector<std::uint64_t> underlayPicturesNow();
    void handle(const SDL_Event& e, std::vector<PointerEvent>& events);
    void paused();
    void finger(const SDL_TouchFingerEvent& f, Uint32 type, bool blocked, std::vector<PointerEvent>& events);
    void choosePacing();
    void pace(bool shown);
    bool goAheadAllowed() const;
    bool queueAllowed();
    void paceQueue();
    void leaveQueue();
    // What the frame drew reaches the window: all of it, or the parts drawn (noting when, see pace).
    void showWhole();
    void showParts(const std::vector<SDL_Rect>& rects);
    void showHeld();
    static void sleepUntil(Uint64 deadline);
    void sleepUntilInput(std::int64_t untilUs);

    SDL_Window* window_;
    SdlRenderer& renderer_;
    FrameRecord& record_;
    SdlDevice& device_;
    Storage& storage_;
    OverlayTextInput& textInput_;
    FontRef uiFont_;
    int sceneWidth_, sceneHeight_;
    Pacing pacing_;
    bool closed_ = false;
    bool stale_ = true;  // the window must be drawn again whatever the frame holds
    bool picturesOffTheFrame_ = false;
    std::vector<Box> madeAreas_;  // where pictures made off the frame since the frame shown are drawn
    bool timedPacing_ = true;
    Uint64 deadline_ = 0;
    // Drawn ahead: the frame being drawn is held back until its turn, with the window's pixels it drew.
    bool ahead_ = false;
    bool heldWhole_ = false;
    Uint64 showAt_ = 0;   // when the frame held back is to be shown
    Uint64 shownAt_ = 0;  // when the last frame shown was handed to SDL
    bool drewWhole_ = false;  // this frame was drawn whole
    std::vector<SDL_Rect> held_;
    // Queued: each frame is handed to the X server as soon as drawn, to be shown at its own tick, up to
    // queueDepth ahead of the one on the display.
    std::unique_ptr<XFrameQueue> queue_;
    bool queueing_ = false;
    std::uint64_t nextTick_ = 0;  // the tick the next frame is shown at
    long quietFrames_ = 0;  // frames in a row without an event from SDL
    long framesDrawnAhead_ = 0;
    long frame_ = 0;
    long framesShown_ = 0;
    long partialFrames_ = 0;
    // The renderer's picturesChanged when the record and the underlay last asked about pictures.
    std::uint64_t picturesSeen_ = 0;
    // How many of the first calls stayed the same in each of the last frames watched, and how many frames
    // have been; the calls the underlay holds (none when there is none).
    std::array<std::size_t, underlayFrames> lastSame_{};
    long framesWatched_ = 0;
    std::size_t underlayCalls_ = 0;
    std::vector<std::uint64_t> underlayMade_;  // which pictures drew its calls (see underlayPicturesNow)
    long framesOverUnderlay_ = 0;
    std::optional<SDL_FingerID> finger_;

    static constexpr std::size_t mostParts = 96;
    static constexpr double partPixels = 4000;
    static constexpr std::size_t mostChanges = 600;
    static constexpr double largestPartialShare = 0.8;
    static constexpr long quietBeforeAhead = 30;
    static constexpr std::uint64_t queueDepth = 5;
};

}  // namespace platform

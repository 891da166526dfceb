#include "platform/sdl/sdl_game_window.h"

#include "platform/sdl/changed_area.h"
#include "platform/sdl/frame_record.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_text_input.h"
#include "platform/sdl/window_gone.h"
#include "platform/sdl/x_frame_queue.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform {

SdlWindow::SdlWindow(SDL_Window* window, SdlRenderer& renderer, FrameRecord& record, SdlDevice& device,
                     Storage& storage, OverlayTextInput& textInput, FontRef uiFont, int sceneWidth, int sceneHeight,
                     Pacing pacing)
    : window_(window), renderer_(renderer), record_(record), device_(device), storage_(storage),
      textInput_(textInput), uiFont_(std::move(uiFont)), sceneWidth_(sceneWidth), sceneHeight_(sceneHeight),
      pacing_(pacing) {
    // What changes under the opaque middle of a picture drawn over it is not drawn again.
    record_.setOpaqueCores([&renderer](const ImageRef& image) { return renderer.opaqueCore(image); });
    choosePacing();
    if (pacing_ == Pacing::window && renderer_.drawsInSoftware())
        queue_ = XFrameQueue::forWindow(window_, static_cast<std::size_t>(queueDepth));
}

SdlWindow::~SdlWindow() = default;

long SdlWindow::framesQueued() const { return queue_ ? queue_->framesQueued() : 0; }

bool SdlWindow::pumpEvents(std::vector<PointerEvent>& events) {
    watchForWindowGone(window_);
    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e)) {
        handle(e, events);
        any = true;
    }
    quietFrames_ = any ? 0 : quietFrames_ + 1;
    if (windowGone()) closed_ = true;  // destroyed from outside: as good as closed
    return !closed_;
}

void SdlWindow::present() {
    // The server may still be reading the window's pixels for the last frame queued.
    if (queueing_) queue_->untilTaken();
    const bool hidden = SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
    bool shown = false;
    drewWhole_ = false;
    if (ahead_) ++framesDrawnAhead_;
    // Pictures made off the frame since the last one: where this frame draws them is drawn again.
    if (const std::vector<std::string> made = renderer_.takeMadePictures(); !made.empty()) {
        std::vector<Box> boxes = record_.boxesOfPictures(made);
        madeAreas_.insert(madeAreas_.end(), boxes.begin(), boxes.end());
    }
    followLeadingCalls();
    if (hidden) {
        stale_ = true;  // what the window holds may be gone when it comes back
        madeAreas_.clear();
        dropUnderlay();
    } else if (stale_ || textInput_.active() || !madeAreas_.empty() || record_.changed()) {
        renderer_.countFrame();
        if (underlayWanted() > 0 || stale_ || textInput_.active() || !drawChangedParts()) drawWhole();
        // The box, once closed, must go from the window even if the frame under it stays the same.
        stale_ = textInput_.active();
        madeAreas_.clear();
        shown = true;
        // The first frame waits for its pictures (there is nothing to show before it); later ones do not.
        if (++framesShown_ == 1 && picturesOffTheFrame_) renderer_.makePicturesOffTheFrame();
    }
    ++frame_;
    if (pacing_ == Pacing::window) pace(shown);
}

// The whole frame, keeping the underlay on the way where more calls have stayed the same long enough than it
// holds (one it holds already stays good: its calls, its pictures and the window's shape are watched).
void SdlWindow::drawWhole() {
    drewWhole_ = true;
    if (const std::size_t calls = underlayWanted(); calls > 0) {
        dropUnderlay();
        record_.playOnto(renderer_, calls, [this, calls] {
            if (!renderer_.keepUnderlay()) return;
            underlayCalls_ = calls;
            underlayMade_ = underlayPicturesNow();
        });
    } else {
        record_.playOnto(renderer_);
    }
    if (textInput_.active()) textInput_.draw(renderer_, uiFont_, sceneWidth_, sceneHeight_, frame_);
    if (ahead_) {
        SDL_RenderFlush(renderer_.sdlRenderer());  // drawn now, shown at its turn
        heldWhole_ = true;
    } else {
        if (queueing_) leaveQueue();
        showWhole();
    }
}

// Notes how many of the frame's first calls stayed as they were, and lets the underlay go as soon as one of
// those it holds changes.
void SdlWindow::followLeadingCalls() {
    const std::size_t same = record_.sameLeadingCalls();
    if (same < underlayCalls_) dropUnderlay();
    lastSame_[static_cast<std::size_t>(framesWatched_ % underlayFrames)] = same;
    ++framesWatched_;
}

// The first calls that have stayed the same over the last underlayFrames frames (none before that many).
std::size_t SdlWindow::steadyCalls() const {
    if (framesWatched_ < underlayFrames) return 0;
    return *std::min_element(lastSame_.begin(), lastSame_.end());
}

// How many first calls the underlay is to hold from this frame on: those that stayed the same over the last
// underlayFrames frames, where they are more than the backdrop alone and more than it holds already (none:
// leave it as it is).
std::size_t SdlWindow::underlayWanted() const {
    if (textInput_.active() || !renderer_.drawsInSoftware()) return 0;
    const std::size_t calls = steadyCalls();
    return calls >= fewestUnderlayCalls && calls > underlayCalls_ ? calls : 0;
}

// Which pictures draw the underlay's calls now, as the renderer tells them apart (they count as drawn).
std::vector<std::uint64_t> SdlWindow::underlayPicturesNow() {
    std::vector<std::uint64_t> pictures;
    record_.forEachImageBefore(underlayCalls_, [&](const ImageRef& image, double xscale, double yscale) {
        pictures.push_back(renderer_.keepImage(image, xscale, yscale));
    });
    return pictures;
}

void SdlWindow::dropUnderlay() {
    if (underlayCalls_ == 0) return;
    renderer_.dropUnderlay();
    underlayCalls_ = 0;
}

// Over the frame the window shows, draws again only the boxes where this frame differs from it, each cleared
// and drawn with everything that touches it in depth order, and shows only those. False, with nothing drawn,
// where the whole frame is to be drawn: nothing to compare with, a change over much of the scene, or a window
// SDL draws itself.
bool SdlWindow::drawChangedParts() {
    if (!renderer_.drawsInSoftware()) return false;
    // Once pictures have been rasterised anew or let go, the opaque middles of pictures (which hide what changes
    // under them) are asked again, and so are the underlay's own pictures: if one of them has been made anew
    // (at another size, or at last) since it was kept, the underlay goes, to be kept again once no picture has
    // been made for a while (a scene's first seconds make many). Pictures it does not draw leave it as it is.
    if (const std::uint64_t pictures = renderer_.picturesChanged(); pictures != picturesSeen_) {
        record_.forgetOpaqueCores();
        picturesSeen_ = pictures;
        if (underlayCalls_ > 0 && underlayPicturesNow() != underlayMade_) {
            dropUnderlay();
            framesWatched_ = 0;
        }
    }
    auto changed = record_.changedAreas();
    if (changed) changed->insert(changed->end(), madeAreas_.begin(), madeAreas_.end());
    // A scene where that much changes is drawn whole at once, without weighing its parts.
    if (!changed || changed->size() > mostChanges) return false;
    // A part costs about as much as drawing partPixels more pixels (setting it up, going through the frame's
    // calls for it, showing it); the parts are then cut so that none overlaps another, on whole pixels.
    const double pixel = 1 / renderer_.pixelScale();
    const double partCost = partPixels * pixel * pixel;
    std::vector<Box> parts = disjointCover(gatherBoxes(std::move(*changed), mostParts, partCost), pixel);
    // Stretched or turned text is drawn whole in any part it touches (a part's pixels reach a little past its
    // box).
    const double reach = 4 * pixel;
    for (bool grew = true; grew;) {
        grew = false;
        for (Box& part : parts) {
            const Box grown = record_.grownOverText(part, reach);
            if (grown.area() > part.area()) {
                part = grown;
                grew = true;
            }
        }
        if (grew) parts = gatherBoxes(std::move(parts), mostParts, partCost);
    }
    const Box scene{0, 0, static_cast<double>(sceneWidth_), static_cast<double>(sceneHeight_)};
    double area = 0;
    for (const Box& part : parts) {
        const Box inside{std::max(part.left, scene.left), std::max(part.top, scene.top),
                         std::min(part.right, scene.right), std::min(part.bottom, scene.bottom)};
        area += inside.area();
    }
    if (area > largestPartialShare * scene.area() || !renderer_.beginPartialFrame()) return false;
    // An underlay kept at another size of the window is no good (the next frame keeps one anew).
    if (underlayCalls_ > 0 && !renderer_.underlayFits()) dropUnderlay();
    bool overUnderlay = false;
    for (const Box& part : parts) {
        const Box covered = renderer_.beginPart(part, record_.clearColor());
        if (covered.empty()) continue;
        const Box area = covered.grownBy(1);
        std::size_t from = record_.firstSeenWithin(area);
        if (from < underlayCalls_ && renderer_.drawUnderlay()) {
            from = underlayCalls_;
            overUnderlay = true;
        }
        record_.playWithin(renderer_, area, from);
    }
    // The underlay's pictures count as drawn too, so that they are not let go while it stands for them.
    record_.forEachImageOutside(parts, underlayCalls_, [this](const ImageRef& image, double xscale, double yscale) {
        renderer_.keepImage(image, xscale, yscale);
    });
    const std::vector<SDL_Rect>& drawn = renderer_.endPartialFrame();
    if (renderer_.resizedPictureThisFrame()) {
        // A picture made at a new size shows at it everywhere at once, not only in the parts drawn.
        drawWhole();
        return true;
    }
    if (queueing_) {
        if (!drawn.empty() && !queue_->queue(*SDL_GetWindowSurface(window_), drawn, nextTick_)) {
            leaveQueue();
            showParts(drawn);
        }
    } else if (ahead_) {
        held_.insert(held_.end(), drawn.begin(), drawn.end());
    } else if (!drawn.empty()) {
        showParts(drawn);
    }
    ++partialFrames_;
    if (overUnderlay) ++framesOverUnderlay_;
    return true;
}

void SdlWindow::handle(const SDL_Event& e, std::vector<PointerEvent>& events) {
    // While the text box is open it has the keyboard and the pointer is not the game's.
    const bool pointerBlocked = textInput_.active();
    switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: paused(); break;
        case SDL_APP_DIDENTERFOREGROUND: device_.resumed(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: paused(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    device_.resumed();
                    stale_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: stale_ = true; break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: choosePacing(); break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET: stale_ = true; break;
        case SDL_RENDER_DEVICE_RESET:
            renderer_.dropTextures();
            stale_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The renderer's logical size has already turned the position into scene coordinates.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (pointerBlocked) {
                textInput_.handleEvent(e);  // its OK and cancel buttons
                break;
            }
            events.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::press : PointerEvent::Type::release,
                              static_cast<double>(e.button.x), static_cast<double>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || pointerBlocked) break;
            events.push_back({PointerEvent::Type::move, static_cast<double>(e.motion.x),
                              static_cast<double>(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e.tfinger, e.type, pointerBlocked, events); break;
        default: textInput_.handleEvent(e); break;
    }
}

// The application may not come back: everything saved so far goes to the disk first.
void SdlWindow::paused() {
    device_.paused();
    storage_.flush();
}

// One finger at a time is the pointer; the others are ignored until it is lifted.
void SdlWindow::finger(const SDL_TouchFingerEvent& f, Uint32 type, bool blocked, std::vector<PointerEvent>& events) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse, which is handled already
    if (type == SDL_FINGERDOWN) {
        if (finger_) return;
        finger_ = f.fingerId;
    } else if (!finger_ || *finger_ != f.fingerId) {
        return;
    }
    if (type == SDL_FINGERUP) finger_.reset();
    // With a logical size set, SDL has already taken the finger through the letterbox: 0..1 spans
    // the scene (a touch on a bar is moved to the scene's edge).
    const double x = f.x * sceneWidth_, y = f.y * sceneHeight_;
    if (blocked) {
        if (type == SDL_FINGERUP) textInput_.releaseAt(x, y);
        return;
    }
    const auto kind = type == SDL_FINGERDOWN ? PointerEvent::Type::press
                      : type == SDL_FINGERUP ? PointerEvent::Type::release
                                             : PointerEvent::Type::move;
    events.push_back({kind, x, y});
}

// Vsync alone keeps 60 frames a second only on a 60 Hz display.
void SdlWindow::choosePacing() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.sdlRenderer(), &info);
    const bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    timedPacing_ = !vsync || refresh < 59 || refresh > 61;
}

// Waits for the next frame's turn. After a frame shown with vsync that is done already; otherwise the
// time is slept away, or spent drawing the next frame ahead of its turn.
void SdlWindow::pace(bool shown) {
    if (queueing_) {
        if (queueAllowed()) {
            paceQueue();
            return;
        }
        leaveQueue();
    }
    const Uint64 period = SDL_GetPerformanceFrequency() / 60;
    const bool drawnAhead = ahead_;
    if (drawnAhead) {
        // Drawn during the last frame's turn: shown one period after that frame was, as far into its own turn.
        sleepUntil(showAt_);
        showHeld();
    }
    if (shown && !timedPacing_) {
        deadline_ = 0;
        return;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    if (deadline_ == 0) deadline_ = now;
    deadline_ += period;  // when this frame's turn ends
    if (now >= deadline_) {
        if (now - deadline_ > period) deadline_ = now;  // after a stall, carry on instead of rushing
        return;
    }
    if (!drawnAhead && queueAllowed()) {
        // From the next frame on, each is handed to the X server as soon as drawn. The first one's tick is at
        // least half a turn away, so that it is there in time.
        queueing_ = true;
        nextTick_ = queue_->tickAt(XFrameQueue::now() + 8333) + 1;
        return;
    }
    if (!drawnAhead && goAheadAllowed()) {
        ahead_ = true;
        // One period after this frame was shown (if it was, in this turn), for even intervals.
        showAt_ = (shown && shownAt_ + period >= deadline_ ? shownAt_ : now) + period;
        return;
    }
    sleepUntil(deadline_);
}

// A window left alone, whose frame was drawn in parts (or not at all) within its turn, draws the next frame
// straight after it, while what both touch is still in the processor's caches, and holds it back until its
// turn: the game wakes once for two frames' work. Not while the player is at it (an answer would come a frame
// later) nor for frames drawn whole (a scene that changes much, whose two frames might not fit one turn).
bool SdlWindow::goAheadAllowed() const {
    return renderer_.drawsInSoftware() && timedPacing_ && !drewWhole_ && !stale_ && !textInput_.active() &&
           quietFrames_ >= quietBeforeAhead;
}

// Where the X server can show frames at their own ticks, a window left alone (as above) hands it each frame
// as soon as it is drawn, queueDepth frames at a time, and sleeps until the last of them is on the display:
// the game wakes once for queueDepth frames, and not at all to show them. An event for the game wakes it
// at once; the frame that answers it is shown after those queued, at most queueDepth + 1 ticks after the
// event. The first frame of each wake costs the most (what it draws from has left the processor's caches while
// the game slept): the more frames a wake, the less each, and five keep that first answer within a tenth of a
// second. (A mouse moved over the window is such an event: a click a tenth of a second after it is answered
// in its own frame.)
bool SdlWindow::queueAllowed() {
    return queue_ && goAheadAllowed() && queue_->ready();
}

void SdlWindow::paceQueue() {
    ++nextTick_;
    const std::int64_t now = XFrameQueue::now();
    const std::uint64_t onDisplay = queue_->tickAt(now);
    if (nextTick_ <= onDisplay) nextTick_ = onDisplay + 1;  // late: the next frame at the coming tick
    if (nextTick_ - 1 - onDisplay < queueDepth) return;       // draw the next one straight away
    sleepUntilInput(queue_->timeOf(nextTick_ - 1) + 1000);
}

// Back to frames shown as soon as drawn, once all those queued are on the display (the window showing
// something else meanwhile would be out of order); the next frame's turn begins now.
void SdlWindow::leaveQueue() {
    queueing_ = false;
    const std::int64_t limit = std::max(queue_->timeOf(nextTick_), XFrameQueue::now()) + 100000;
    // Where it is not known what the window shows, the next frame is drawn whole.
    if (!queue_->drain(limit) || queue_->failed()) stale_ = true;
    deadline_ = SDL_GetPerformanceCounter();
}

// Sleeps until a time, or until an event for the game comes from SDL's connection to the X server.
void SdlWindow::sleepUntilInput(std::int64_t untilUs) {
    for (int heard = 0; heard < 2; ++heard) {
        if (!queue_->heardBefore(untilUs)) return;
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    }
    // Something keeps coming that is not for the game: no more watching.
    const std::int64_t left = untilUs - XFrameQueue::now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(left));
}

void SdlWindow::showWhole() {
    shownAt_ = SDL_GetPerformanceCounter();
    SDL_RenderPresent(renderer_.sdlRenderer());
}

void SdlWindow::showParts(const std::vector<SDL_Rect>& rects) {
    shownAt_ = SDL_GetPerformanceCounter();
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlWindow::showHeld() {
    if (heldWhole_)
        showWhole();
    else if (!held_.empty())
        showParts(held_);
    held_.clear();
    heldWhole_ = false;
    ahead_ = false;
}

// One fine-grained sleep to the deadline: the system wakes the game within a fraction of a millisecond, and the
// next deadline follows from this one, not from when the sleep ended, so the frames keep their rate. Spinning
// for the last bit would cost far more than it gains.
void SdlWindow::sleepUntil(Uint64 deadline) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= deadline) return;
    const auto left = std::chrono::nanoseconds(static_cast<long long>(
        static_cast<double>(deadline - now) * 1e9 / static_cast<double>(SDL_GetPerformanceFrequency())));
    std::this_thread::sleep_for(left);
}

}  // namespace platform

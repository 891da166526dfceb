#include "platform/sdl/x_frame_queue.h"

#include <chrono>
#include <cmath>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>

#include <xcb/present.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#endif

namespace platform {

std::int64_t XFrameQueue::now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::uint64_t XFrameQueue::tickAt(std::int64_t us) const {
    const double ticks = std::floor(static_cast<double>(us - lastTime_) / tickUs_);
    return static_cast<std::uint64_t>(static_cast<double>(lastTick_) + ticks);
}

std::int64_t XFrameQueue::timeOf(std::uint64_t tick) const {
    const double ticks = static_cast<double>(static_cast<std::int64_t>(tick - lastTick_));
    return lastTime_ + std::llround(ticks * tickUs_);
}

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The frame clock is used only where it ticks about 60 times a second (16.4 to 16.9 ms a tick).
constexpr double shortestTickUs = 16400, longestTickUs = 16950;
// How far the clock's second reading is asked after its first.
constexpr std::uint32_t ticksMeasured = 30;

template <typename Reply>
struct Freed {
    Reply* reply;
    ~Freed() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

}  // namespace

struct XFrameQueue::Connection {
    xcb_connection_t* x = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    std::uint8_t depth = 0;
    std::uint8_t presentOpcode = 0;
    std::uint8_t shmCompletion = 0;
    // SDL's own shared memory holding the window's pixels, where the server can read it too: the parts are taken
    // from there.
    const void* sdlPixels = nullptr;
    xcb_shm_seg_t sdlSegment = 0;
    std::ptrdiff_t sdlOffset = -1;  // of the pixels in it; -1 where the server cannot read them
    bool failed = false;

    ~Connection() {
        if (x) xcb_disconnect(x);
    }
    void dropSdlSegment() {
        if (sdlOffset >= 0) xcb_shm_detach(x, sdlSegment);
        sdlOffset = -1;
        sdlPixels = nullptr;
    }
};

std::unique_ptr<XFrameQueue> XFrameQueue::forWindow(SDL_Window* window, std::size_t ahead) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto c = std::make_unique<Connection>();
    c->x = xcb_connect(DisplayString(info.info.x11.display), nullptr);
    if (xcb_connection_has_error(c->x)) return nullptr;
    c->window = static_cast<xcb_window_t>(info.info.x11.window);
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c->x, &xcb_shm_id);
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(c->x, &xcb_present_id);
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(c->x, &xcb_xfixes_id);
    if (!shm || !shm->present || !present || !present->present || !fixes || !fixes->present) return nullptr;
    c->presentOpcode = present->major_opcode;
    c->shmCompletion = static_cast<std::uint8_t>(shm->first_event + XCB_SHM_COMPLETION);
    Freed<xcb_present_query_version_reply_t> presentVersion{
        xcb_present_query_version_reply(c->x, xcb_present_query_version(c->x, 1, 2), nullptr)};
    Freed<xcb_xfixes_query_version_reply_t> fixesVersion{
        xcb_xfixes_query_version_reply(c->x, xcb_xfixes_query_version(c->x, 5, 0), nullptr)};
    Freed<xcb_get_geometry_reply_t> geometry{
        xcb_get_geometry_reply(c->x, xcb_get_geometry(c->x, c->window), nullptr)};
    if (!presentVersion || !fixesVersion || fixesVersion->major_version < 2 || !geometry) return nullptr;
    c->depth = geometry->depth;
    // The window's pixels as SDL's are: 32 bits each, the lowest byte first.
    const xcb_setup_t* setup = xcb_get_setup(c->x);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return nullptr;
    bool wide = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == c->depth) wide = f.data->bits_per_pixel == 32;
    if (!wide) return nullptr;
    c->gc = xcb_generate_id(c->x);
    xcb_create_gc(c->x, c->gc, c->window, 0, nullptr);
    const xcb_present_event_t events = xcb_generate_id(c->x);
    xcb_generic_error_t* error = xcb_request_check(
        c->x, xcb_present_select_input_checked(
                  c->x, events, c->window,
                  XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY | XCB_PRESENT_EVENT_MASK_IDLE_NOTIFY));
    if (error) {
        std::free(error);
        return nullptr;
    }
    std::unique_ptr<XFrameQueue> queue(new XFrameQueue(std::move(c), ahead + 2));
    queue->sdlConnection_ = ConnectionNumber(info.info.x11.display);
    return queue;
}

XFrameQueue::XFrameQueue(std::unique_ptr<Connection> c, std::size_t mostPictures)
    : c_(std::move(c)), mostPictures_(mostPictures) {
    // The frame clock is read at once (whose clock it is), then at the next tick and half a second later (how
    // fast it ticks), before any frame is queued (see take).
    askedAt_ = now();
    xcb_present_notify_msc(c_->x, c_->window, 0, 0, 0, 0);
    xcb_flush(c_->x);
}

XFrameQueue::~XFrameQueue() {
    dropPictures();
    c_->dropSdlSegment();
    if (c_->gc) xcb_free_gc(c_->x, c_->gc);
    xcb_flush(c_->x);
}

bool XFrameQueue::ready() {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_->x)) {
        take(e);
        std::free(e);
    }
    if (xcb_connection_has_error(c_->x)) giveUp();
    // The clock as last heard (at most a second ago: it is read every half second meanwhile).
    if (c_->failed || !sameClock_ || tickUs_ == 0 || now() - lastTime_ > 1000000) return false;
    return std::any_of(pictures_.begin(), pictures_.end(), [](const Picture& p) { return !p.busy; }) ||
           pictures_.size() < mostPictures_;
}

void XFrameQueue::take(void* event) {
    const auto* e = static_cast<const xcb_generic_event_t*>(event);
    const std::uint8_t type = e->response_type & 0x7f;
    if (type == 0) {
        // The server refused something: whatever was queued may never be shown, and nothing more is.
        const auto* error = static_cast<const xcb_generic_error_t*>(event);
        std::fprintf(stderr, "starreef: the X server refused a queued frame (error %u, request %u)\n",
                     error->error_code, error->major_code);
        giveUp();
        return;
    }
    if (type == c_->shmCompletion) {
        taking_ = false;
        return;
    }
    if (type != XCB_GE_GENERIC) return;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != c_->presentOpcode) return;
    if (generic->event_type == XCB_PRESENT_EVENT_IDLE_NOTIFY) {
        const auto* idle = static_cast<const xcb_present_idle_notify_event_t*>(event);
        for (Picture& p : pictures_)
            if (p.id == idle->pixmap) p.busy = false;
        return;
    }
    if (generic->event_type != XCB_PRESENT_EVENT_COMPLETE_NOTIFY) return;
    const auto* done = static_cast<const xcb_present_complete_notify_event_t*>(event);
    const auto ust = static_cast<std::int64_t>(done->ust);
    if (done->kind == XCB_PRESENT_COMPLETE_KIND_PIXMAP) shownSerial_ = done->serial;
    if (!clockAsked_) {
        // The first answer comes at once, at no tick: it tells only whether the server's times are this
        // machine's steady clock (where it runs here, the time it gives lies between a little before the asking
        // and now). The clock's rate is read between the next tick and one ticksMeasured later, asked one
        // after the other.
        clockAsked_ = true;
        sameClock_ = ust >= askedAt_ - 100000 && ust <= now() + 1000;
        xcb_present_notify_msc(c_->x, c_->window, 0, done->msc + 1, 0, 0);
        xcb_flush(c_->x);
        return;
    }
    if (firstTime_ == 0) {
        firstTick_ = lastTick_ = done->msc;
        firstTime_ = lastTime_ = ust;
    }
    // Read again every ticksMeasured ticks, so that the clock is known afresh when frames are queued again.
    if (done->kind == XCB_PRESENT_COMPLETE_KIND_NOTIFY_MSC) {
        xcb_present_notify_msc(c_->x, c_->window, 0, done->msc + ticksMeasured, 0, 0);
        xcb_flush(c_->x);
    }
    if (done->msc <= lastTick_) return;
    // The length of a tick follows the longest stretch heard; where the clock has moved from what that gives
    // by more than its times waver (another display, another rate), it is measured afresh from here.
    if (tickUs_ > 0 && std::abs(static_cast<double>(timeOf(done->msc) - ust)) > 4000) {
        firstTick_ = lastTick_;
        firstTime_ = lastTime_;
    }
    lastTick_ = done->msc;
    lastTime_ = ust;
    if (lastTick_ - firstTick_ >= ticksMeasured) {
        const double tick = static_cast<double>(lastTime_ - firstTime_) / static_cast<double>(lastTick_ - firstTick_);
        tickUs_ = tick >= shortestTickUs && tick <= longestTickUs ? tick : 0;
        if (tickUs_ == 0) {  // not 60 ticks a second: measured afresh from here
            firstTick_ = lastTick_;
            firstTime_ = lastTime_;
        }
    }
}

// Waits for what the server says next, or until a time (then false).
bool XFrameQueue::wait(std::int64_t untilUs) {
    xcb_flush(c_->x);
    bool heard = false;
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_->x)) {
            take(e);
            std::free(e);
            heard = true;
        }
        if (xcb_connection_has_error(c_->x)) {
            giveUp();
            return false;
        }
        if (heard) return true;
        const std::int64_t left = untilUs - now();
        if (left <= 0) return false;
        pollfd fd{xcb_get_file_descriptor(c_->x), POLLIN, 0};
        const timespec timeout{static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
        const int got = ::ppoll(&fd, 1, &timeout, nullptr);
        if (got == 0 || (got < 0 && errno != EINTR)) return false;
    }
}

bool XFrameQueue::failed() const { return c_->failed; }

// Nothing more is queued, and nothing queued is waited for: it may never be shown.
void XFrameQueue::giveUp() {
    c_->failed = true;
    shownSerial_ = queuedSerial_;
    taking_ = false;
}

bool XFrameQueue::heardBefore(std::int64_t untilUs) const {
    for (;;) {
        const std::int64_t left = untilUs - now();
        if (left <= 0) return false;
        pollfd fd{sdlConnection_, POLLIN, 0};
        const timespec timeout{static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
        const int got = ::ppoll(&fd, 1, &timeout, nullptr);
        if (got > 0) return true;
        if (got == 0) return false;
        if (errno != EINTR) {  // nothing to watch: the rest is slept without it
            std::this_thread::sleep_for(std::chrono::microseconds(left));
            return false;
        }
    }
}

bool XFrameQueue::drain(std::int64_t limitUs) {
    while (waiting())
        if (!wait(limitUs)) return false;
    return true;
}

void XFrameQueue::untilTaken() {
    const std::int64_t limit = now() + 100000;
    while (taking_)
        if (!wait(limit)) return;
}

namespace {

// The System V shared memory segment that holds an address, as /proc/self/maps tells it (the id is the
// mapping's inode): its id and where it begins, or -1.
int sharedSegmentAt(const void* address, std::uintptr_t& begins) {
    std::ifstream maps("/proc/self/maps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, path;
        unsigned long inode = 0;
        fields >> range >> perms >> offset >> device >> inode >> path;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos) continue;
        const std::uintptr_t from = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t to = std::stoull(range.substr(dash + 1), nullptr, 16);
        if (at < from || at >= to) continue;
        if (path.rfind("/SYSV", 0) != 0 || std::stoull(offset, nullptr, 16) != 0) return -1;
        begins = from;
        return static_cast<int>(inode);
    }
    return -1;
}

}  // namespace

// Whether the server can read the window's pixels where SDL keeps them (SDL shows them through the same
// shared memory): asked again whenever SDL has made them anew.
bool XFrameQueue::reachPixels(const SDL_Surface& pixels) {
    if (c_->sdlPixels == pixels.pixels) return c_->sdlOffset >= 0;
    c_->dropSdlSegment();
    c_->sdlPixels = pixels.pixels;
    std::uintptr_t begins = 0;
    const int id = sharedSegmentAt(pixels.pixels, begins);
    if (id < 0) return false;
    const xcb_shm_seg_t segment = xcb_generate_id(c_->x);
    xcb_generic_error_t* error = xcb_request_check(c_->x, xcb_shm_attach_checked(c_->x, segment, id, 1));
    if (error) {
        std::free(error);
        return false;
    }
    c_->sdlSegment = segment;
    c_->sdlOffset = static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(pixels.pixels) - begins);
    return true;
}

// A picture of the window's size that holds no frame waiting or shown: one the server has let go of, or a new
// one while there are fewer than mostPictures_. -1 where there is none.
std::int32_t XFrameQueue::freePicture(int width, int height) {
    if (width != picturesWidth_ || height != picturesHeight_) {
        dropPictures();
        picturesWidth_ = width;
        picturesHeight_ = height;
    }
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (!pictures_[i].busy) return static_cast<std::int32_t>(i);
    if (pictures_.size() >= mostPictures_) return -1;
    Picture p;
    p.id = xcb_generate_id(c_->x);
    xcb_create_pixmap(c_->x, c_->depth, p.id, c_->window, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height));
    pictures_.push_back(p);
    return static_cast<std::int32_t>(pictures_.size() - 1);
}

// The server keeps a picture it is still to show until it has shown it.
void XFrameQueue::dropPictures() {
    for (const Picture& p : pictures_) xcb_free_pixmap(c_->x, p.id);
    pictures_.clear();
}

bool XFrameQueue::queue(const SDL_Surface& pixels, const std::vector<SDL_Rect>& parts, std::uint64_t tick) {
    if (c_->failed || pixels.format->BytesPerPixel != 4) return false;
    if (parts.empty()) return false;
    if (!reachPixels(pixels) || pixels.pitch % 4 != 0) {
        // The server cannot take the pixels from where SDL keeps them: no frame is queued from here on (those
        // queued already are still waited for).
        c_->failed = true;
        return false;
    }
    const std::int32_t picture = freePicture(pixels.w, pixels.h);
    if (picture < 0) return false;
    const xcb_pixmap_t pixmap = pictures_[static_cast<std::size_t>(picture)].id;
    // Each part is taken from the window's pixels into the picture; the server says when it has taken the last.
    std::vector<xcb_rectangle_t> update;
    update.reserve(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SDL_Rect& r = parts[i];
        const auto x = static_cast<std::int16_t>(r.x), y = static_cast<std::int16_t>(r.y);
        const auto w = static_cast<std::uint16_t>(r.w), h = static_cast<std::uint16_t>(r.h);
        const std::uint8_t last = i + 1 == parts.size() ? 1 : 0;
        xcb_shm_put_image(c_->x, pixmap, c_->gc, static_cast<std::uint16_t>(pixels.pitch / 4),
                          static_cast<std::uint16_t>(pixels.h), x, y, w, h, x, y, c_->depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          last, c_->sdlSegment, static_cast<std::uint32_t>(c_->sdlOffset));
        update.push_back({x, y, w, h});
    }
    taking_ = true;
    const xcb_xfixes_region_t region = xcb_generate_id(c_->x);
    xcb_xfixes_create_region(c_->x, region, static_cast<std::uint32_t>(update.size()), update.data());
    xcb_present_pixmap(c_->x, c_->window, pixmap, ++queuedSerial_, XCB_NONE, region, 0, 0, XCB_NONE, XCB_NONE,
                       XCB_NONE, XCB_PRESENT_OPTION_NONE, tick, 0, 0, 0, nullptr);
    xcb_xfixes_destroy_region(c_->x, region);
    xcb_flush(c_->x);
    pictures_[static_cast<std::size_t>(picture)].busy = true;
    ++framesQueued_;
    return true;
}

#else  // SDL draws on no X server here: nothing is ever queued.

struct XFrameQueue::Connection {};
std::unique_ptr<XFrameQueue> XFrameQueue::forWindow(SDL_Window*, std::size_t) { return nullptr; }
XFrameQueue::~XFrameQueue() = default;
bool XFrameQueue::ready() { return false; }
bool XFrameQueue::queue(const SDL_Surface&, const std::vector<SDL_Rect>&, std::uint64_t) { return false; }
void XFrameQueue::untilTaken() {}
bool XFrameQueue::failed() const { return true; }
bool XFrameQueue::drain(std::int64_t) { return true; }
bool XFrameQueue::heardBefore(std::int64_t) const { return false; }

#endif

}  // namespace platform

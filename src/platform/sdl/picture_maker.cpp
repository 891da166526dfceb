/*
 * A worker thread takes orders from a queue, first in, first out, turns each into pixels and puts
 * the result on a second list, which collect() empties. One mutex guards both lists, the busy
 * count and the stop flag. It is released while a picture is made, so callers wait only for brief
 * list work. A failed order comes back too, with an error and no pixels.
 */
#include "platform/sdl/picture_maker.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace platform {

// thread_ is declared last, so the mutex, queue and flags exist before run() touches them.
PictureMaker::PictureMaker() : thread_([this] { run(); }) {}

PictureMaker::~PictureMaker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or the worker could test its condition, miss the change and sleep
        // through the wake-up, leaving join() waiting.
        stopping_ = true;
        orders_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void PictureMaker::order(Order order) {
    {
        std::lock_guard lock(mutex_);
        orders_.push_back(std::move(order));
    }
    wake_.notify_one();
}

std::vector<PictureMaker::Made> PictureMaker::collect() {
    std::lock_guard lock(mutex_);
    return std::exchange(made_, {});
}

std::size_t PictureMaker::waiting() const {
    std::lock_guard lock(mutex_);
    // The moves between these three happen under the lock, so a picture is counted exactly once.
    return orders_.size() + busy_ + made_.size();
}

void PictureMaker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !orders_.empty(); });
        if (stopping_) return;
        Order next = std::move(orders_.front());
        orders_.pop_front();
        ++busy_;
        lock.unlock();
        Made done = make(next);
        lock.lock();
        --busy_;
        made_.push_back(std::move(done));
    }
}

bool PictureMaker::isSvg(const std::string& file) {
    if (file.size() < 4) return false;
    return std::equal(file.end() - 4, file.end(), ".svg",
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

PictureMaker::Made PictureMaker::make(const Order& order, const std::string* svgText) {
    Made made;
    made.key = order.key;
    made.round = order.round;
    SurfacePtr pixels;
    if (isSvg(order.file)) {
        std::string read;
        if (!svgText) {
            std::ifstream in(order.file, std::ios::binary);
            read.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::string& source = svgText ? *svgText : read;
        if (!source.empty())
            if (SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()))) {
                pixels.reset(IMG_LoadSizedSVG_RW(rw, static_cast<int>(order.width), static_cast<int>(order.height)));
                SDL_RWclose(rw);
            }
    } else {
        pixels.reset(IMG_Load(order.file.c_str()));
    }
    if (!pixels) {
        made.error = IMG_GetError();
        return made;
    }
    made.opaque = fullyOpaque(pixels.get());
    // A 100 x 50 picture is kept at a limit of 5000, not at 4999. If converting fails, the pixels
    // stay as loaded and kept stays false.
    if (static_cast<long>(pixels->w) * pixels->h <= order.keepPixelsUpTo) {
        SurfacePtr argb(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (argb) {
            made.spans = visibleSpans(argb.get());
            made.kept = true;
            pixels = std::move(argb);
        }
    }
    made.pixels = std::move(pixels);
    return made;
}

}  // namespace platform

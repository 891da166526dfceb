// Pictures rasterised off the frame: a thread of its own reads and rasterises the files the window asks
// for, and each frame takes what is done, so that no frame waits for the disk or for a large picture.
#pragma once

#include "platform/sdl/picture_pixels.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

class PictureMaker {
public:
    struct Order {
        std::string key;   // what the caller names the picture by
        std::string file;  // an SVG, rasterised at width x height, or another picture file, as it is
        long width = 0, height = 0;
        long keepPixelsUpTo = 0;  // made ARGB, with its visible spans, if it has no more pixels than this
        long round = 0;  // the caller's, handed back with the picture
    };
    struct Made {
        std::string key;
        long round = 0;
        SurfacePtr pixels;  // ARGB where the order keeps pixels (kept is then true), else as loaded
        bool kept = false;
        std::vector<std::pair<int, int>> spans;  // of kept pixels, see visibleSpans
        bool opaque = false;  // no transparent pixel anywhere
        std::string error;  // why there are no pixels
    };

    PictureMaker();
    ~PictureMaker();  // waits for the picture being made, drops the others
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    void order(Order order);
    // What has been made since the last call; never waits for the thread.
    std::vector<Made> collect();
    // Orders neither made nor collected yet.
    std::size_t waiting() const;

    // Whether a file is an SVG picture (by its name, in any case), which is rasterised at the size asked for.
    static bool isSvg(const std::string& file);
    // The picture an order asks for, made on the calling thread; an SVG from `svgText` where given.
    static Made make(const Order& order, const std::string* svgText = nullptr);

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Order> orders_;
    std::vector<Made> made_;
    std::size_t busy_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform

/*
 * Carries an entity's state between frames: timer counts, motion along a path, the sprite it shows
 * and where it is drawn. startPath stores a copy of the shape, and each advancePath then moves the
 * position along it until the path ends or endPath drops it. Sprite data comes by name from the
 * engine's library through spriteInfo, on which frameCount and bounds rely. scene() follows the
 * engine pointer without a check, so it needs an entity the scene has adopted.
 */
#include "engine/entity.h"

#include "engine/canvas.h"
#include "engine/engine.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace engine {

void Entity::remove() { removed_ = true; }

Scene& Entity::scene() const { return engine_->scene(); }

void Entity::setTimer(int i, int frames) {
    if (i < 0 || i >= timerCount) return;
    // Zero or a negative count clears the timer, because -1 is the value for "not set".
    timers_[static_cast<std::size_t>(i)] = frames > 0 ? frames : -1;
}

int Entity::timer(int i) const {
    if (i < 0 || i >= timerCount) return -1;
    return timers_[static_cast<std::size_t>(i)];
}

void Entity::moveTowards(double tx, double ty, double newSpeed) {
    // The y difference is negated because y grows downwards while 90 degrees points up: a target
    // straight above gives 90.
    direction = std::atan2(-(ty - y), tx - x) * 180.0 / std::numbers::pi;
    speed = newSpeed;
}

void Entity::startPath(const Path& path, double newSpeed, PathEnd end, bool relative) {
    path_ = path;
    pathSpeed = newSpeed;
    pathEnd_ = end;
    pathPosition = 0;
    Point s = path.start();
    // A relative path keeps the entity where it stands: at (300, 200) with a path starting at
    // (100, 50), the offset is (200, 150).
    pathOffset_ = relative ? Point{x - s.x, y - s.y} : Point{0, 0};
    if (!relative) {
        x = s.x;
        y = s.y;
    }
}

void Entity::endPath() { path_.reset(); }

void Entity::advancePath() {
    if (!path_) return;
    double length = path_->length();
    // An empty path, or one whose points coincide, ends at once; going on would divide by zero
    // below.
    if (length <= 0) {
        path_.reset();
        onPathEnd();
        return;
    }
    // Speed is in scene units per call: 10 on a path 200 long adds 0.05.
    pathPosition += pathSpeed / length;
    if (pathPosition >= 1) {
        switch (pathEnd_) {
            case PathEnd::stop: {
                Point e = path_->end();
                x = e.x + pathOffset_.x;
                y = e.y + pathOffset_.y;
                // The path is dropped before the handler runs, so onPathEnd can start a new one
                // without losing it here.
                path_.reset();
                pathPosition = 1;
                onPathEnd();
                return;
            }
            case PathEnd::restart:
                // Keeps the overshoot, so 1.03 goes on from 0.03 and the pace stays even.
                pathPosition = std::fmod(pathPosition, 1.0);
                break;
            case PathEnd::continueOn: {
                // Carry on along the same shape from where the last round ended.
                Point s = path_->start(), e = path_->end();
                pathOffset_.x += e.x - s.x;
                pathOffset_.y += e.y - s.y;
                pathPosition = std::fmod(pathPosition, 1.0);
                break;
            }
        }
        Point p = path_->at(pathPosition);
        x = p.x + pathOffset_.x;
        y = p.y + pathOffset_.y;
        onPathEnd();
        return;
    }
    Point p = path_->at(pathPosition);
    x = p.x + pathOffset_.x;
    y = p.y + pathOffset_.y;
}

const Sprite* Entity::spriteInfo() const {
    if (!engine_ || sprite.empty()) return nullptr;
    const SpriteLibrary& library = engine_->sprites();
    // Library contents start at 1 and the remembered value at 0, so the first call looks the name
    // up. A miss is remembered too.
    if (spriteFoundIn_ != library.contents() || sprite != spriteFoundName_) {
        spriteFound_ = library.sprite(sprite);
        spriteFoundName_ = sprite;
        spriteFoundIn_ = library.contents();
    }
    return spriteFound_;
}

int Entity::frameCount() const {
    const Sprite* s = spriteInfo();
    return s ? static_cast<int>(s->frames.size()) : 0;
}

Rect Entity::bounds() const {
    const Sprite* s = spriteInfo();
    if (!s) return {x, y, x, y};
    double l = x + (s->bbox.left - s->originX) * xscale;
    double r = x + (s->bbox.right - s->originX) * xscale;
    double t = y + (s->bbox.top - s->originY) * yscale;
    double b = y + (s->bbox.bottom - s->originY) * yscale;
    // A negative scale mirrors the box and swaps its edges, and contains() needs them in order.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return {l, t, r, b};
}

void Entity::onDraw(Canvas& canvas) {
    if (!sprite.empty())
        canvas.drawSprite(sprite, static_cast<int>(std::floor(frame)), drawnX(), drawnY(), xscale, yscale, angle, {},
                          alpha);
}

void Entity::beginStep(int framesPerStep) {
    stepFromX_ = x;
    stepFromY_ = y;
    stepFrame_ = engine_ ? engine_->frameNumber() : 0;
    stepFrames_ = framesPerStep;
}

double Entity::drawnAlong(double from, double to) const {
    if (stepFrames_ <= 1 || !engine_) return to;
    // The step's own frame is the first of its frames on the way.
    const double t = static_cast<double>(engine_->frameNumber() - stepFrame_ + 1) / stepFrames_;
    return t >= 1 || t <= 0 ? to : from + (to - from) * t;
}

void Entity::describe(nlohmann::json&) const {}

}  // namespace engine

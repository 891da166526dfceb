// One thing of a scene: a position, a sprite, timers, motion and the handlers of its kind.
#pragma once

#include "engine/path.h"
#include "engine/sprite_library.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct HttpResponse;
struct TextInputResult;
}  // namespace platform

namespace engine {

using EntityId = std::uint64_t;
inline constexpr EntityId noEntity = 0;
inline constexpr int timerCount = 12;

class Canvas;
class Engine;
class Scene;

class Entity {
public:
    explicit Entity(std::string kind) : kind_(std::move(kind)) {}
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    const std::string& kind() const { return kind_; }
    EntityId id() const { return id_; }
    bool removed() const { return removed_; }
    // Takes the entity out of the scene: every query skips it at once; it is freed when the frame ends.
    void remove();

    // Placement and look.
    double x = 0, y = 0;
    std::string sprite;
    double frame = 0;       // current frame (image index); whole part is drawn
    double imageSpeed = 1;  // frames advanced per game frame
    double xscale = 1, yscale = 1;
    double angle = 0;  // degrees, counter-clockwise
    double alpha = 1;
    double depth = 0;  // smaller is drawn on top and wins a press
    bool visible = true;

    // Timers: set(i, n) fires timer i n frames later, replacing any pending firing.
    void setTimer(int i, int frames);
    int timer(int i) const;  // frames left, -1 when not set

    // Motion by speed: direction in degrees, 0 to the right, 90 upwards.
    double speed = 0, direction = 0;
    void moveTowards(double tx, double ty, double newSpeed);

    // Path following.
    void startPath(const Path& path, double speed, PathEnd end, bool relative);
    void endPath();
    bool onPath() const { return path_.has_value(); }
    double pathSpeed = 0;
    double pathPosition = 0;  // 0..1 along the path
    const Path* path() const { return path_ ? &*path_ : nullptr; }

    // Bounding box in the scene, from the sprite's box, scale and origin (rotation is not followed).
    Rect bounds() const;
    bool contains(double px, double py) const { return bounds().contains(px, py); }
    const Sprite* spriteInfo() const;
    int frameCount() const;

    // Moving in steps of several frames, drawn gliding: call before each step's move. The frames up to the
    // next step draw the entity along the way from where it stood before the step (for steps every 2
    // frames: half-way on the step's frame, at the new place on the frame after), so the motion looks
    // smooth; its position itself moves only at the steps.
    void beginStep(int framesPerStep);
    // Where the entity is drawn this frame (its position, unless it glides between steps).
    double drawnX() const { return drawnAlong(stepFromX_, x); }
    double drawnY() const { return drawnAlong(stepFromY_, y); }

    // Contacts: kinds whose overlap calls onContact every frame they overlap.
    std::vector<std::string> contactKinds;

    Engine& engine() const { return *engine_; }
    Scene& scene() const;

    // Handlers of the kind.
    virtual void onCreate() {}
    virtual void onTimer(int /*index*/) {}
    virtual void onPress() {}          // pointer pressed on this entity
    virtual void onRelease() {}        // pointer released on this entity
    virtual void onEnter() {}          // pointer came over it
    virtual void onLeave() {}          // pointer left it
    virtual void onGlobalPress() {}    // pointer pressed anywhere
    virtual void onGlobalRelease() {}  // pointer released anywhere
    virtual void onClick() {}          // click handler, run only by the scene's input router
    virtual void onStep() {}
    virtual void onContact(Entity& /*other*/) {}
    virtual void onLeaveArea() {}
    virtual void onPathEnd() {}
    virtual void onEndStep() {}
    virtual void onAnimationEnd() {}
    // Results of the asynchronous services, delivered to every entity once a frame: each entity acts only
    // on those that carry the id of its own request or dialog.
    virtual void onHttpResult(const platform::HttpResponse& /*answer*/) {}
    virtual void onTextInputResult(const platform::TextInputResult& /*result*/) {}
    virtual void onDraw(Canvas& canvas);
    // The kind's own fields, by name, for the dump.
    virtual void describe(nlohmann::json& fields) const;

private:
    friend class Scene;
    friend class Engine;
    void advancePath();
    double drawnAlong(double from, double to) const;

    std::string kind_;
    EntityId id_ = noEntity;
    Engine* engine_ = nullptr;
    bool removed_ = false;
    bool hovered_ = false;
    bool outside_ = false;
    std::array<int, timerCount> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::optional<Path> path_;
    PathEnd pathEnd_ = PathEnd::stop;
    Point pathOffset_;
    double stepFromX_ = 0, stepFromY_ = 0;
    long long stepFrame_ = 0;
    int stepFrames_ = 0;  // 0: no step to glide along
    // The sprite found for `sprite` the last time, and in which of the library's contents: looked for again
    // only when the name or the library has changed (an entity's sprite is asked for several times a frame).
    mutable const Sprite* spriteFound_ = nullptr;
    mutable std::string spriteFoundName_;
    mutable std::uint64_t spriteFoundIn_ = 0;
};

}  // namespace engine

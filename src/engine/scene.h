// The entities of the running scene, and the switching between scenes.
#pragma once

#include "engine/entity.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}

    // Creates an entity at (x, y) and runs its creation handler before returning it.
    template <class T, class... Args>
    T& create(double x, double y, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& e = *owned;
        adopt(std::move(owned), x, y);
        e.onCreate();
        return e;
    }

    Entity* find(EntityId id) const;
    template <class T>
    T* findAs(EntityId id) const { return dynamic_cast<T*>(find(id)); }
    Entity* first(const std::string& kind) const;
    template <class T>
    T* firstAs(const std::string& kind) const { return dynamic_cast<T*>(first(kind)); }
    // Live entities of a kind ("" for every kind), in creation order.
    std::vector<Entity*> all(const std::string& kind = "") const;
    int count(const std::string& kind) const;
    bool exists(const std::string& kind) const { return first(kind) != nullptr; }
    void forEach(const std::string& kind, const std::function<void(Entity&)>& action) const;
    void removeAll(const std::string& kind);
    // The entity of a kind whose box holds the point: the one drawn on top (smallest depth, then the oldest).
    Entity* at(const std::string& kind, double px, double py) const;

    // Scene switching takes effect when the current frame has ended.
    using SetUp = std::function<void()>;
    void define(const std::string& name, SetUp setUp);
    void goTo(const std::string& name);
    void restart();
    const std::string& name() const { return name_; }
    // Runs a pending switch: removes every entity and runs the new scene's set-up.
    void applyPendingSwitch();
    // Starts a scene at once (the first scene of the game, tests).
    void start(const std::string& name);

    void freeRemoved();

private:
    void adopt(std::unique_ptr<Entity> entity, double x, double y);

    Engine& engine_;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::unordered_map<EntityId, Entity*> byId_;
    EntityId nextId_ = 1;
    std::map<std::string, SetUp> setUps_;
    std::string name_;
    std::string pending_;
    bool hasPending_ = false;
};

}  // namespace engine

/*
 * Owns the entities in creation order and keeps an index by id beside them. Removal only sets a
 * flag that the queries skip; freeRemoved later destroys the flagged ones. goTo merely notes a
 * name, and applyPendingSwitch hands it to start, which empties the scene before running the
 * set-up.
 */
#include "engine/scene.h"

#include <algorithm>

namespace engine {

void Scene::adopt(std::unique_ptr<Entity> entity, double x, double y) {
    // Ids count up from 1 and are not reused, so an old id cannot find a newer entity.
    entity->id_ = nextId_++;
    entity->engine_ = &engine_;
    entity->x = x;
    entity->y = y;
    byId_[entity->id_] = entity.get();
    entities_.push_back(std::move(entity));
}

Entity* Scene::find(EntityId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->removed_ ? nullptr : it->second;
}

Entity* Scene::first(const std::string& kind) const {
    for (const auto& e : entities_)
        if (!e->removed_ && e->kind() == kind) return e.get();
    return nullptr;
}

std::vector<Entity*> Scene::all(const std::string& kind) const {
    std::vector<Entity*> out;
    for (const auto& e : entities_)
        if (!e->removed_ && (kind.empty() || e->kind() == kind)) out.push_back(e.get());
    return out;
}

int Scene::count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : entities_)
        if (!e->removed_ && e->kind() == kind) ++n;
    return n;
}

void Scene::forEach(const std::string& kind, const std::function<void(Entity&)>& action) const {
    // Walks a snapshot, so the action may create entities; the flag is checked again because an
    // earlier action may have removed a later one.
    for (Entity* e : all(kind))
        if (!e->removed_) action(*e);
}

void Scene::removeAll(const std::string& kind) {
    for (Entity* e : all(kind)) e->remove();
}

Entity* Scene::at(const std::string& kind, double px, double py) const {
    Entity* best = nullptr;
    for (const auto& e : entities_) {
        if (e->removed_ || e->kind() != kind || !e->contains(px, py)) continue;
        if (!best || e->depth < best->depth) best = e.get();
    }
    return best;
}

void Scene::define(const std::string& name, SetUp setUp) { setUps_[name] = std::move(setUp); }

void Scene::goTo(const std::string& name) {
    pending_ = name;
    hasPending_ = true;
}

void Scene::restart() { goTo(name_); }

// Frees every entity at once, so it must not be called from an entity's own handler. An undefined
// name leaves an empty scene.
void Scene::start(const std::string& name) {
    for (auto& e : entities_) e->removed_ = true;
    freeRemoved();
    name_ = name;
    auto it = setUps_.find(name);
    if (it != setUps_.end()) it->second();
}

void Scene::applyPendingSwitch() {
    if (!hasPending_) return;
    // Cleared first, so that a goTo made by the set-up stays pending for the next call.
    hasPending_ = false;
    start(pending_);
}

void Scene::freeRemoved() {
    auto dead = std::remove_if(entities_.begin(), entities_.end(), [this](const std::unique_ptr<Entity>& e) {
        if (!e->removed_) return false;
        // The id must be read here, as remove_if may leave moved-from pointers in the tail.
        byId_.erase(e->id_);
        return true;
    });
    entities_.erase(dead, entities_.end());
}

}  // namespace engine

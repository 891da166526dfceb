#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

Engine::Engine(platform::Renderer& renderer, platform::Audio& audio)
    : renderer_(renderer), audio_(audio), scene_(*this), canvas_(renderer, sprites_) {}

void Engine::runFrame(const std::vector<platform::PointerEvent>& events) {
    ++frame_;
    fireTimers();
    deliverResults();
    deliverPointer(events);
    for (Entity* e : scene_.all())
        if (!e->removed()) e->onStep();
    moveEntities();
    contacts();
    for (Entity* e : scene_.all())
        if (!e->removed()) e->onEndStep();
    animate();
    draw();
    scene_.freeRemoved();
    scene_.applyPendingSwitch();
}

void Engine::fireTimers() {
    for (Entity* e : scene_.all()) {
        // Count every timer down first, then fire: a timer set by another timer's handler fires only
        // after its own number of frames, and one set again before its turn fires on its new count.
        std::array<bool, timerCount> due{};
        for (int i = 0; i < timerCount; ++i) {
            int& t = e->timers_[static_cast<std::size_t>(i)];
            if (t > 0 && --t == 0) {
                t = -1;
                due[static_cast<std::size_t>(i)] = true;
            }
        }
        for (int i = 0; i < timerCount && !e->removed(); ++i)
            if (due[static_cast<std::size_t>(i)] && e->timers_[static_cast<std::size_t>(i)] == -1) e->onTimer(i);
    }
}

void Engine::deliverResults() {
    if (http_)
        for (const platform::HttpResponse& answer : http_->poll())
            for (Entity* e : scene_.all())
                if (!e->removed()) e->onHttpResult(answer);
    if (textInput_)
        for (const platform::TextInputResult& result : textInput_->poll())
            for (Entity* e : scene_.all())
                if (!e->removed()) e->onTextInputResult(result);
}

void Engine::deliverPointer(const std::vector<platform::PointerEvent>& events) {
    input_.pressed = false;
    input_.released = false;
    for (const auto& ev : events) {
        input_.x = ev.x;
        input_.y = ev.y;
        if (ev.type == platform::PointerEvent::Type::move) continue;
        bool press = ev.type == platform::PointerEvent::Type::press;
        if (press) {
            input_.held = true;
            input_.pressed = true;
        } else {
            input_.held = false;
            input_.released = true;
        }
        // First the entities under the pointer, then those that listen everywhere.
        for (Entity* e : scene_.all()) {
            if (e->removed() || !e->contains(ev.x, ev.y)) continue;
            press ? e->onPress() : e->onRelease();
        }
        for (Entity* e : scene_.all()) {
            if (e->removed()) continue;
            press ? e->onGlobalPress() : e->onGlobalRelease();
        }
    }
    updateHover();
}

void Engine::updateHover() {
    for (Entity* e : scene_.all()) {
        if (e->removed()) continue;
        bool over = e->contains(input_.x, input_.y);
        if (over != e->hovered_) {
            e->hovered_ = over;
            over ? e->onEnter() : e->onLeave();
        }
    }
}

void Engine::moveEntities() {
    for (Entity* e : scene_.all()) {
        if (e->removed()) continue;
        if (e->speed != 0) {
            double r = e->direction * std::numbers::pi / 180.0;
            e->x += e->speed * std::cos(r);
            e->y -= e->speed * std::sin(r);
        }
        if (e->onPath()) e->advancePath();
    }
}

void Engine::contacts() {
    std::vector<Entity*> live = scene_.all();
    for (Entity* e : live) {
        if (e->removed() || e->contactKinds.empty()) continue;
        for (const std::string& kind : e->contactKinds) {
            for (Entity* o : scene_.all(kind)) {
                if (e->removed()) break;
                if (o == e || o->removed()) continue;
                if (e->bounds().overlaps(o->bounds())) e->onContact(*o);
            }
        }
    }
    const Rect area{0, 0, sceneWidth, sceneHeight};
    for (Entity* e : live) {
        if (e->removed()) continue;
        Rect b = e->bounds();
        bool outside = b.right < area.left || b.left > area.right || b.bottom < area.top || b.top > area.bottom;
        if (outside && !e->outside_) {
            e->outside_ = true;
            e->onLeaveArea();
        } else if (!outside) {
            e->outside_ = false;
        }
    }
}

void Engine::animate() {
    for (Entity* e : scene_.all()) {
        if (e->removed() || e->imageSpeed == 0) continue;
        int n = e->frameCount();
        if (n <= 0) continue;
        e->frame += e->imageSpeed;
        if (e->frame >= n) {
            e->frame = std::fmod(e->frame, n);
            e->onAnimationEnd();
        } else if (e->frame < 0) {
            e->frame = std::fmod(e->frame, n) + n;
        }
    }
}

void Engine::draw() {
    std::vector<Entity*> order = scene_.all();
    std::stable_sort(order.begin(), order.end(), [](Entity* a, Entity* b) { return a->depth > b->depth; });
    renderer_.beginFrame(clearColor);
    for (Entity* e : order) {
        if (e->removed() || !e->visible) continue;
        e->onDraw(canvas_);
    }
    renderer_.endFrame();
}

}  // namespace engine

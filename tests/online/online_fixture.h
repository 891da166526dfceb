// An empty running aquarium scene with a router, for the ranking tests: sending, answering, pressing.
#pragma once

#include "engine/engine.h"
#include "flow/input_router.h"
#include "online/load_data.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace starreef::testing {

struct Online : ::testing::Test {
    Online() {
        t.startEmptyAquariumScene();
        scene().create<InputRouter>(0, 0, *t.game);
    }
    engine::Scene& scene() { return t.engine->scene(); }
    GameState& state() { return t.state(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) t.engine->runFrame({});
    }
    // The press of the middle of an entity; the router runs its click handler at the frame's end.
    void press(engine::Entity& e) {
        const engine::Rect b = e.bounds();
        t.engine->runFrame({{platform::PointerEvent::Type::press, (b.left + b.right) / 2, (b.top + b.bottom) / 2}});
        t.engine->runFrame({{platform::PointerEvent::Type::release, (b.left + b.right) / 2, (b.top + b.bottom) / 2}});
    }
    std::vector<platform::SentRequest>& sent() { return t.platform->http.sent; }
    // Answers the last request sent and runs the frame that delivers it.
    void answerLast(const std::string& body, int status = 200) {
        ASSERT_FALSE(sent().empty());
        t.platform->http.answer(sent().back().id, status, body);
        frames();
    }
    int clicks() const {
        int n = 0;
        for (const auto& p : t.platform->audio.played) n += p.name == "s_click";
        return n;
    }
    void network(bool on) { t.platform->device.network = t.platform->http.network = on; }
    std::string base() const { return t.game->settings.get("ranking.base_url") + "index.php?"; }
    TestGame t;
};

}  // namespace starreef::testing

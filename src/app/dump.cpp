/*
 * Gathers the scene, the game state and the headless platform's records into one JSON object.
 * Building it has an effect: the lists of sounds, messages, opened addresses, analytics events and
 * HTTP requests are emptied as they are copied, so an entry appears in one dump only. Entities,
 * pending notifications and the open text prompt are current state and appear again for as long as
 * they last.
 */
#include "app/dump.h"

#include "platform/system_clock.h"

#include <cstdio>
#include <utility>

namespace starreef {

using nlohmann::json;

std::string localTimeText(double when) {
    platform::DateTime t = platform::localPartsOf(when);
    // A four-digit year gives 19 characters and the terminator, which fits well inside 32.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

json entityJson(const engine::Entity& e) {
    // What describe writes goes into an object of its own, so its keys cannot collide with the
    // common ones such as "x" or "frame".
    json fields = json::object();
    e.describe(fields);
    return {{"id", e.id()},
            {"kind", e.kind()},
            {"x", numberJson(e.x)},
            {"y", numberJson(e.y)},
            {"depth", numberJson(e.depth)},
            {"sprite", e.sprite.empty() ? json(nullptr) : json(e.sprite)},
            {"frame", numberJson(e.frame)},
            {"xscale", numberJson(e.xscale)},
            {"yscale", numberJson(e.yscale)},
            {"angle", numberJson(e.angle)},
            {"alpha", numberJson(e.alpha)},
            {"visible", e.visible},
            {"fields", fields}};
}

json makeDump(GameSession& session, platform::HeadlessPlatform& p) {
    json d;
    d["scene"] = session.engine().scene().name();
    d["frame"] = session.engine().frameNumber();
    d["state"] = toJson(session.game().state);
    json entities = json::array();
    for (engine::Entity* e : session.engine().scene().all()) entities.push_back(entityJson(*e));
    d["entities"] = entities;

    json sounds = json::array();
    for (const auto& s : p.audio.played) sounds.push_back({{"name", s.name}, {"priority", s.priority}, {"loop", s.loop}});
    p.audio.played.clear();
    d["sounds"] = sounds;
    d["messages"] = std::exchange(p.messageBox.shown, {});
    d["urls"] = std::exchange(p.browser.opened, {});
    json notes = json::array();
    for (const auto& n : p.notifications.pending())
        notes.push_back({{"time", localTimeText(n.when)}, {"title", n.title}, {"text", n.text}, {"data", n.data}});
    d["notifications"] = notes;
    d["analytics"] = {{"start", p.analytics.started ? json({{"key", p.analytics.startKey}}) : json(nullptr)},
                      {"events", std::exchange(p.analytics.events, {})}};
    json http = json::array();
    for (const auto& r : p.http.sent) {
        json headers = json::object();
        // Headers become object members, so of a name sent twice the last value is the one shown.
        for (const auto& [k, v] : r.request.headers) headers[k] = v;
        http.push_back({{"id", r.id}, {"method", r.request.method}, {"url", r.request.url}, {"headers", headers},
                        {"body", r.request.body}});
    }
    p.http.sent.clear();
    d["http"] = http;
    auto prompt = p.textInput.openPrompt();
    d["textInput"] = prompt ? json(*prompt) : json(nullptr);
    return d;
}

}  // namespace starreef

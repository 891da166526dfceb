/*
 * Keeps scheduled notifications as a JSON array in storage and shows them once they are due, and
 * appends analytics to a file as one JSON object per line. The constructor loads the list, and
 * later changes write it back whole. Nothing is shown between calls to update, so it has to be
 * called regularly.
 */
#include "platform/sdl/desktop_services.h"

#include "platform/sdl/desktop_notify.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace platform {

using nlohmann::json;

namespace {

std::string dumpLine(const json& value) {
    // Replace rather than throw on text that is not UTF-8.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

FileNotifications::FileNotifications(Storage& storage) : storage_(storage) {
    const auto text = storage_.readText(fileName);
    if (!text) return;
    // With exceptions off, malformed text parses to a discarded value, which is no array, so the
    // list starts empty.
    const json list = json::parse(*text, nullptr, false);
    if (!list.is_array()) return;
    for (const auto& item : list) {
        if (pending_.size() >= maxPending) break;  // a file of thousands would freeze the first frame
        if (!item.is_object() || !item.contains("when") || !item["when"].is_number()) continue;
        Notification n;
        n.when = item["when"].get<double>();
        auto textOf = [&](const char* key) {
            const auto it = item.find(key);
            return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        n.title = textOf("title");
        n.text = textOf("text");
        n.data = textOf("data");
        pending_.push_back(std::move(n));
    }
}

void FileNotifications::save() {
    json list = json::array();
    for (const auto& n : pending_)
        list.push_back({{"when", n.when}, {"title", n.title}, {"text", n.text}, {"data", n.data}});
    storage_.writeText(fileName, dumpLine(list) + "\n");
}

void FileNotifications::schedule(const Notification& n) {
    // When full, the entry at the front, added earliest, makes room, even if it is not the next
    // one due.
    if (pending_.size() >= maxPending) pending_.erase(pending_.begin());
    pending_.push_back(n);
    save();
}

void FileNotifications::cancelAll() {
    pending_.clear();
    save();
}

void FileNotifications::update(double now) {
    bool changed = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // An entry due exactly now is shown: at now = 100, one for 100 goes out and one for 100.5
        // stays.
        if (it->when > now) {
            ++it;
            continue;
        }
        if (!showDesktopNotification(it->title, it->text))
            std::fprintf(stderr, "starreef: notification: %s: %s\n", it->title.c_str(), it->text.c_str());
        // Recorded as delivered even when it only reached stderr, so it is not tried again.
        delivered.push_back(std::move(*it));
        it = pending_.erase(it);
        changed = true;
    }
    if (changed) save();
}

void LogAnalytics::append(const std::string& line) {
    // Opened for each line, so closing it flushes the entry; if opening fails, the line is
    // dropped.
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
}

void LogAnalytics::start(const std::string& appKey) {
    append(dumpLine({{"type", "start"}, {"key", appKey}, {"time", wallSeconds()}}));
}

void LogAnalytics::event(const std::string& name) {
    append(dumpLine({{"type", "event"}, {"name", name}, {"time", wallSeconds()}}));
}

}  // namespace platform

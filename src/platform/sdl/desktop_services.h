// Services the desktop has no system facility for: local notifications kept in a file, analytics in a log.
#pragma once

#include "platform/services.h"

#include <string>
#include <vector>

namespace platform {

// The pending notifications live in `notifications.json` in the storage folder, written on every change
// and read at start, so a later run can cancel what an earlier one scheduled. A notification whose time has
// come is taken off the list, kept in `delivered` and reported with one line on standard error.
class FileNotifications : public Notifications {
public:
    explicit FileNotifications(Storage& storage);

    void schedule(const Notification& n) override;
    std::vector<Notification> pending() const override { return pending_; }
    void cancelAll() override;
    void update(double now) override;

    std::vector<Notification> delivered;
    static constexpr const char* fileName = "notifications.json";
    // The game keeps one pending at a time; more than this is a damaged file (the oldest go first).
    static constexpr std::size_t maxPending = 16;

private:
    void save();
    Storage& storage_;
    std::vector<Notification> pending_;
};

// One JSON line per start (with its key) and per event, appended to `analytics.log` in `folder`.
// Writing failures are ignored.
class LogAnalytics : public Analytics {
public:
    explicit LogAnalytics(std::string folder) : path_(std::move(folder) + "/analytics.log") {}
    void start(const std::string& appKey) override;
    void event(const std::string& name) override;

private:
    void append(const std::string& line);
    std::string path_;
};

}  // namespace platform

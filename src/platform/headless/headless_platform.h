// Every platform service without a window, an audio device or a network: what the game asks of them is
// recorded so that a script can read it back.
#pragma once

#include "platform/file_storage.h"
#include "platform/platform.h"
#include "platform/seeded_random.h"
#include "platform/system_clock.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HeadlessOptions {
    std::string storageDir;
    double clockStart = 0;  // seconds since the epoch
    std::optional<std::uint64_t> seed;
    std::string language = "en";
    std::string osKind = "other";
    double osVersion = 0;
    bool network = true;
    bool writeBehind = false;  // saves written by a thread of their own, as in the window
    Disk* disk = nullptr;      // where the saves are committed: the disk itself when null
};

struct PlayedSound {
    std::string name;
    int priority = 0;
    bool loop = false;
};

struct SentRequest {
    int id = 0;
    HttpRequest request;
};

class HeadlessAudio : public Audio {
public:
    void play(const std::string& name, const std::string& file, int priority, bool loop) override;
    void stop(const std::string& name) override;
    void stopAll() override;
    bool isPlaying(const std::string& name) const override;
    std::vector<PlayedSound> played;  // since the last dump

private:
    std::vector<std::string> looping_;
};

class HeadlessHttp : public Http {
public:
    int post(const HttpRequest& request) override;
    std::vector<HttpResponse> poll() override;
    // A script or test answers a request.
    void answer(int id, int status, std::string body);
    std::vector<SentRequest> sent;  // since the last dump
    bool network = true;

private:
    int next_ = 1;
    std::vector<HttpResponse> answers_;
};

class HeadlessTextInput : public TextInput {
public:
    int open(const std::string& prompt, const std::string& initial) override;
    std::vector<TextInputResult> poll() override;
    // The script confirms or cancels the open dialog; false when none is open.
    bool confirm(const std::string& text);
    bool cancel();
    std::optional<std::string> openPrompt() const;

private:
    int next_ = 1;
    std::optional<std::pair<int, std::string>> open_;
    std::vector<TextInputResult> results_;
};

class HeadlessMessageBox : public MessageBox {
public:
    void show(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

class HeadlessBrowser : public Browser {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened;
};

class HeadlessNotifications : public Notifications {
public:
    void schedule(const Notification& n) override { pending_.push_back(n); }
    std::vector<Notification> pending() const override { return pending_; }
    void cancelAll() override { pending_.clear(); }
    void update(double now) override;
    std::vector<Notification> delivered;

private:
    std::vector<Notification> pending_;
};

class HeadlessAnalytics : public Analytics {
public:
    void start(const std::string& appKey) override { startKey = appKey; started = true; }
    void event(const std::string& name) override { events.push_back(name); }
    bool started = false;
    std::string startKey;
    std::vector<std::string> events;  // since the last dump
};

class HeadlessDevice : public Device {
public:
    std::string osKind() const override { return os; }
    double osVersion() const override { return version; }
    std::string language() const override { return lang; }
    bool networkAvailable() const override { return network; }
    bool takePauseReport() override {
        bool p = pauseReported;
        pauseReported = false;
        return p;
    }
    std::string os = "other", lang = "en";
    double version = 0;
    bool network = true;
    bool pauseReported = false;
};

class HeadlessPlatform {
public:
    HeadlessPlatform(const HeadlessOptions& options, Renderer& renderer);

    Services& services() { return services_; }
    ManualClock clock;
    SeededRandom random;
    FileStorage storage;
    HeadlessHttp http;
    HeadlessTextInput textInput;
    HeadlessMessageBox messageBox;
    HeadlessBrowser browser;
    HeadlessNotifications notifications;
    HeadlessAnalytics analytics;
    HeadlessDevice device;
    HeadlessAudio audio;

private:
    Services services_;
};

}  // namespace platform

/*
 * Stands in for the platform's services by keeping their calls in plain vectors. Requests and
 * dialogs get increasing ids, their results queue up until poll() hands them over and empties the
 * queue, and a script supplies them through answer(), confirm() or cancel(). The platform object
 * builds the services from one set of options.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <utility>

namespace platform {

void HeadlessAudio::play(const std::string& name, const std::string&, int priority, bool loop) {
    played.push_back({name, priority, loop});
    // Every call is recorded, but a loop already playing is not listed twice; a sound that does
    // not loop never counts as playing.
    if (loop && !isPlaying(name)) looping_.push_back(name);
}

void HeadlessAudio::stop(const std::string& name) { std::erase(looping_, name); }
void HeadlessAudio::stopAll() { looping_.clear(); }
bool HeadlessAudio::isPlaying(const std::string& name) const {
    return std::find(looping_.begin(), looping_.end(), name) != looping_.end();
}

int HeadlessHttp::post(const HttpRequest& request) {
    int id = next_++;
    sent.push_back({id, request});
    // Without a network the request is answered at once with status 0, so the next poll() returns
    // it.
    if (!network) answers_.push_back({id, 0, ""});
    return id;
}

std::vector<HttpResponse> HeadlessHttp::poll() { return std::exchange(answers_, {}); }

void HeadlessHttp::answer(int id, int status, std::string body) { answers_.push_back({id, status, std::move(body)}); }

int HeadlessTextInput::open(const std::string& prompt, const std::string&) {
    int id = next_++;
    open_ = {id, prompt};
    return id;
}

std::vector<TextInputResult> HeadlessTextInput::poll() { return std::exchange(results_, {}); }

bool HeadlessTextInput::confirm(const std::string& text) {
    if (!open_) return false;
    results_.push_back({open_->first, true, text});
    open_.reset();
    return true;
}

bool HeadlessTextInput::cancel() {
    if (!open_) return false;
    results_.push_back({open_->first, false, ""});
    open_.reset();
    return true;
}

std::optional<std::string> HeadlessTextInput::openPrompt() const {
    if (!open_) return std::nullopt;
    return open_->second;
}

bool HeadlessBrowser::open(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    opened.push_back(url);
    return true;
}

void HeadlessNotifications::update(double now) {
    // Notifications still to come move to the front and due ones to the back, each group in its
    // old order. At now = 10, times 5, 12, 10 become 12 | 5, 10, and the last two are delivered.
    auto due = std::stable_partition(pending_.begin(), pending_.end(), [now](const Notification& n) { return n.when > now; });
    delivered.insert(delivered.end(), due, pending_.end());
    pending_.erase(due, pending_.end());
}

// services_ is declared last in the class, so the members it is built from already exist.
HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& o, Renderer& renderer)
    : clock(o.clockStart),
      random(o.seed),
      storage(o.storageDir, o.writeBehind, o.disk ? *o.disk : theDisk()),
      services_{clock, random, storage, http, textInput, messageBox, browser, notifications, analytics, device,
                audio, renderer} {
    device.os = o.osKind;
    device.version = o.osVersion;
    device.lang = o.language;
    device.network = o.network;
    http.network = o.network;
}

}  // namespace platform

// Everything the game needs from outside the process, as small interfaces.
// Each has a real implementation (sdl/) and a headless one (headless/).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// ---- local date and time -------------------------------------------------

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the epoch, with fraction.
    virtual double now() const = 0;
    // Local calendar parts of a moment.
    virtual DateTime localParts(double when) const = 0;
    // The moment of local calendar parts (the reverse of localParts).
    virtual double fromLocalParts(const DateTime& parts) const = 0;
};

// ---- random numbers ------------------------------------------------------

class Random {
public:
    virtual ~Random() = default;
    virtual void seedFromClock(double clockSeconds) = 0;
    // Uniform real in [a, b].
    virtual double real(double a, double b) = 0;
    // Uniform whole number from a to b, both included.
    virtual long long whole(long long a, long long b) = 0;
};

// ---- line-file storage ---------------------------------------------------

// A save that could not be made: the folder and why.
struct SaveFailure {
    std::string folder, reason;
};

// A folder of small text files, addressed by plain file names ("user.txt").
// Names that could leave the folder are refused.
class Storage {
public:
    virtual ~Storage() = default;
    virtual bool exists(const std::string& name) const = 0;
    virtual bool remove(const std::string& name) = 0;
    // The file's lines without their line ends; nullopt when it cannot be read.
    virtual std::optional<std::vector<std::string>> readLines(const std::string& name) const = 0;
    // Replaces the file atomically (temporary file, flush, rename). False on failure,
    // in which case the previous file is left as it was.
    virtual bool writeLines(const std::string& name, const std::vector<std::string>& lines) = 0;
    virtual bool writeText(const std::string& name, const std::string& text) = 0;
    virtual std::optional<std::string> readText(const std::string& name) const = 0;
    // Writes and deletions between these (they nest) are kept together: after a crash either all of them
    // are on the disk or none.
    virtual void beginGroup() {}
    virtual void endGroup() {}
    // Waits until everything written so far is on the disk; false when some of it could not be saved.
    virtual bool flush() { return true; }
    // The first failure to save since the last one reported and a save that succeeded, once.
    virtual std::optional<SaveFailure> takeFailure() { return std::nullopt; }
};

// ---- HTTP ----------------------------------------------------------------

struct HttpRequest {
    std::string method = "POST";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Requests with the same non-empty key go out one at a time, in the order they were posted: each once the
    // one before it has been answered. Every other request goes out at once, beside whatever is under way.
    std::string orderKey;
};

struct HttpResponse {
    int requestId = 0;
    int status = 0;     // 0 when no answer came (no connection, time-out)
    std::string body;
};

class Http {
public:
    virtual ~Http() = default;
    // Starts the request and returns its id (above zero from a platform's own client); the answer arrives
    // later through poll().
    virtual int post(const HttpRequest& request) = 0;
    // Answers that have arrived since the last call, on the caller's thread.
    virtual std::vector<HttpResponse> poll() = 0;
};

// ---- single-line text input dialog ---------------------------------------

struct TextInputResult {
    int requestId = 0;
    bool confirmed = false;
    std::string text;
};

class TextInput {
public:
    virtual ~TextInput() = default;
    virtual int open(const std::string& prompt, const std::string& initial) = 0;
    virtual std::vector<TextInputResult> poll() = 0;
};

// ---- message box, browser, notifications, analytics ----------------------

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& text) = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    // Opens an http(s) address in the system browser or store; other schemes are refused.
    virtual bool open(const std::string& url) = 0;
};

struct Notification {
    double when = 0;  // seconds since the epoch
    std::string title, text, data;
};

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void schedule(const Notification& n) = 0;
    virtual std::vector<Notification> pending() const = 0;
    virtual void cancelAll() = 0;
    // Called once a frame: shows what has come due.
    virtual void update(double now) = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void start(const std::string& appKey) = 0;
    virtual void event(const std::string& name) = 0;
};

// ---- device facts --------------------------------------------------------

class Device {
public:
    virtual ~Device() = default;
    virtual std::string osKind() const = 0;       // "ios", "android" or "other"
    virtual double osVersion() const = 0;
    virtual std::string language() const = 0;     // two-letter code, e.g. "en"
    virtual bool networkAvailable() const = 0;
    // True once for each time the application was paused (minimised, sent to the background).
    virtual bool takePauseReport() = 0;
};

// ---- audio ---------------------------------------------------------------

class Audio {
public:
    virtual ~Audio() = default;
    // `file` is the sound file's path; `name` the game's name for it (s_click).
    virtual void play(const std::string& name, const std::string& file, int priority, bool loop) = 0;
    virtual void stop(const std::string& name) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(const std::string& name) const = 0;
};

}  // namespace platform

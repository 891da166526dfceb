/*
 * Formats one text line per request and appends it to standard error, a file or nothing, as chosen
 * at construction. A null file_ means logging is off, and write then returns before doing any
 * work. Otherwise write puts a UTC time stamp before the text from accessLine and sends the whole
 * line out under a mutex, so threads can share one log.
 */
#include "access_log.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace ranking {

namespace {

// Keeps one record on one line whatever a client put into its path.
std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Spaces are replaced too, because they separate the fields. The unsigned type matters: as
    // negative chars, UTF-8 bytes from 0x80 up would count as below 0x20.
    for (const unsigned char c : text) out += (c < 0x20 || c == 0x7F || c == ' ') ? '_' : static_cast<char>(c);
    return out.empty() ? "-" : out;
}

std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    // Starts at strftime's terminating null, so the milliseconds join the seconds, as in 05.007Z.
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

std::string accessLine(const AccessRecord& r) {
    char took[32];
    std::snprintf(took, sizeof took, "%.3fms", r.milliseconds);
    std::string line = printable(r.client) + " " + printable(r.method) + " " + printable(r.path) + " " +
                       printable(r.mode) + " " + std::to_string(r.status) + " " + took;
    // The reason may keep its spaces because it comes last, after six fields that have none.
    if (!r.reason.empty()) {
        std::string reason = r.reason;
        for (char& c : reason) {
            if (static_cast<unsigned char>(c) < 0x20) c = ' ';
        }
        line += " " + reason;
    }
    return line;
}

AccessLog::AccessLog(const std::string& where) {
    if (where == "off") return;
    if (where == "-") {
        // owned_ stays false, so the destructor does not close standard error.
        file_ = stderr;
        return;
    }
    file_ = std::fopen(where.c_str(), "ae");
    if (!file_) throw std::runtime_error("cannot open the access log " + where + ": " + std::strerror(errno));
    owned_ = true;
}

AccessLog::~AccessLog() {
    if (owned_) std::fclose(file_);
}

void AccessLog::write(const AccessRecord& record) {
    if (!file_) return;
    // Built before locking, so threads wait only for the write and flush.
    const std::string line = timestamp() + " " + accessLine(record) + "\n";
    std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

}  // namespace ranking

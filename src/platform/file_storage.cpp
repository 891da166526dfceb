/*
 * Keeps whole files of one folder and passes their changes to a Disk, either at once or through a
 * writer thread. A write goes through change() into the open group or on to submit(), which
 * commits it or, writing behind, leaves it in waiting_ for the thread to move to writing_. A
 * failed commit ends in failed_ and joins the next save. Reads look through these maps before the
 * folder, and one mutex guards them all.
 */
#include "platform/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

FileStorage::FileStorage(std::string folder, bool writeBehind, Disk& disk)
    : folder_(std::move(folder)), writeBehind_(writeBehind), disk_(disk) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // A commit cut short earlier is finished or dropped before the writer thread starts and before
    // the first read.
    recoverFolder(folder_);
    if (writeBehind_) writer_ = std::thread([this] { writerLoop(); });
}

FileStorage::~FileStorage() {
    flush();
    if (writer_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex, so the writer cannot test its condition, miss the notification
            // and then sleep on, which would leave join() waiting forever.
            stopping_ = true;
        }
        wake_.notify_all();
        writer_.join();
    }
}

std::optional<std::string> FileStorage::pathOf(const std::string& name) const {
    // Plain names only: nothing that could reach outside the folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return std::nullopt;
    return folder_ + "/" + name;
}

bool FileStorage::exists(const std::string& name) const {
    auto path = pathOf(name);
    if (!path) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const auto* text = pending(name)) return text->has_value();
    }
    std::error_code ec;
    return fs::is_regular_file(*path, ec);
}

bool FileStorage::remove(const std::string& name) {
    if (!exists(name)) return false;
    return change(name, std::nullopt);
}

std::optional<std::string> readFile(const std::string& path) {
    // Regular files only: opening a FIFO waits for a writer, a device never ends. Not blocking on the open,
    // the kind is told from the open file itself.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    std::size_t n;
    while (text.size() < FileStorage::maxFileBytes && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    if (text.size() > FileStorage::maxFileBytes) text.resize(FileStorage::maxFileBytes);
    return text;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\r\nb" gives "a" (end 2, stop 1) and then "b" from start 3. A closing line break adds no
    // empty line, and empty text gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> FileStorage::readText(const std::string& name) const {
    auto path = pathOf(name);
    if (!path) return std::nullopt;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const auto* text = pending(name)) return *text;
    }
    return readFile(*path);
}

std::optional<std::vector<std::string>> FileStorage::readLines(const std::string& name) const {
    auto text = readText(name);
    if (!text) return std::nullopt;
    return splitLines(*text);
}

bool FileStorage::writeLines(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return writeText(name, text);
}

bool FileStorage::writeText(const std::string& name, const std::string& text) {
    if (!pathOf(name)) return false;
    return change(name, text);
}

// The pointer leads into one of the maps, so callers must finish with it before they release the
// mutex. An entry without text is a deletion; null leaves the answer to the folder.
const std::optional<std::string>* FileStorage::pending(const std::string& name) const {
    // Newest first. Content that failed to save is what the game holds, but without writing behind a
    // failed write leaves the file to read as it was.
    for (const FileChanges* changes : {&group_, &waiting_, &writing_}) {
        auto it = changes->find(name);
        if (it != changes->end()) return &it->second;
    }
    if (writeBehind_) {
        auto it = failed_.find(name);
        if (it != failed_.end()) return &it->second;
    }
    return nullptr;
}

bool FileStorage::change(const std::string& name, std::optional<std::string> text) {
    std::unique_lock<std::mutex> lock(mutex_);
    // In a group a write only replaces the entry for its name; true does not mean that it is on
    // the disk.
    if (groupDepth_ > 0) {
        group_[name] = std::move(text);
        return true;
    }
    FileChanges changes;
    changes.emplace(name, std::move(text));
    return submit(std::move(changes), lock);
}

bool FileStorage::submit(FileChanges changes, std::unique_lock<std::mutex>& lock) {
    // What failed before goes with this save, unless this save replaces it.
    changes.merge(failed_);
    // merge() leaves behind the names this save replaces, and their older content is dropped here.
    failed_.clear();
    if (!writeBehind_) return commitNow(changes, lock);
    for (auto& [name, text] : changes) waiting_[name] = std::move(text);
    wake_.notify_one();
    return true;
}

bool FileStorage::commitNow(const FileChanges& changes, std::unique_lock<std::mutex>&) {
    std::string reason;
    const bool ok = disk_.commit(folder_, changes, reason);
    if (!ok) failed_ = changes;
    noteResult(ok, reason);
    return ok;
}

// Only the first failure of a run is reported: of fail, fail, success, fail, the first and the
// last set failure_.
void FileStorage::noteResult(bool ok, const std::string& reason) {
    if (ok) {
        failureShown_ = false;
    } else if (!failureShown_) {
        failure_ = SaveFailure{folder_, reason};
        failureShown_ = true;
    }
}

void FileStorage::beginGroup() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++groupDepth_;
}

void FileStorage::endGroup() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An end without a begin is ignored. With two begins, the first end takes the depth from 2 to
    // 1 and returns; the second reaches 0 and submits.
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    submitGroup(lock);
}

void FileStorage::submitGroup(std::unique_lock<std::mutex>& lock) {
    if (group_.empty()) return;
    FileChanges changes = std::move(group_);
    group_.clear();
    submit(std::move(changes), lock);
}

void FileStorage::waitIdle(std::unique_lock<std::mutex>& lock) {
    // writing_ is tested too, because the thread empties waiting_ before its commit starts.
    if (writeBehind_) idle_.wait(lock, [this] { return waiting_.empty() && writing_.empty(); });
}

bool FileStorage::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    waitIdle(lock);
    return failed_.empty();
}

bool FileStorage::commitNowOrForget() {
    std::unique_lock<std::mutex> lock(mutex_);
    submitGroup(lock);
    waitIdle(lock);
    const bool saved = failed_.empty();
    // Content that could not be saved is given up: reads fall back to the folder and the next save
    // does not carry it.
    failed_.clear();
    return saved;
}

std::optional<SaveFailure> FileStorage::takeFailure() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void FileStorage::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) break;  // stopping, and nothing left
        writing_ = std::move(waiting_);
        waiting_.clear();
        // The commit runs unlocked, so reads and new writes need not wait for the disk. Meanwhile
        // writing_ does not change, since only this thread alters it.
        lock.unlock();
        std::string reason;
        const bool ok = disk_.commit(folder_, writing_, reason);
        lock.lock();
        if (!ok) {
            // Kept to be tried again, unless newer content is waiting already.
            for (auto& [name, text] : writing_)
                if (!waiting_.count(name)) failed_[name] = std::move(text);
        }
        // Emptied under the same lock that moved failed content to failed_, so no reader finds a
        // moment when neither map has it.
        writing_.clear();
        noteResult(ok, reason);
        idle_.notify_all();
    }
}

}  // namespace platform

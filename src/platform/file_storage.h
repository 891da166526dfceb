// Save files in one folder on disk, each replaced atomically; the files of one group together.
#pragma once

#include "platform/disk_commit.h"
#include "platform/services.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// Without writing behind, every write (or group of writes) is on the disk when the call returns. Writing
// behind, a thread of its own writes: a write only hands the new content over, reads see it at once, writes
// of a file still waiting are merged (the newest content wins), and everything is on the disk once
// flush() returns or the storage is gone. The commits go through `disk`: writing behind, on the storage's
// thread; otherwise with the storage locked, so the disk must not call the storage.
class FileStorage : public Storage {
public:
    explicit FileStorage(std::string folder, bool writeBehind = false, Disk& disk = theDisk());
    ~FileStorage() override;
    FileStorage(const FileStorage&) = delete;
    FileStorage& operator=(const FileStorage&) = delete;

    bool exists(const std::string& name) const override;
    bool remove(const std::string& name) override;
    std::optional<std::vector<std::string>> readLines(const std::string& name) const override;
    bool writeLines(const std::string& name, const std::vector<std::string>& lines) override;
    bool writeText(const std::string& name, const std::string& text) override;
    std::optional<std::string> readText(const std::string& name) const override;
    void beginGroup() override;
    void endGroup() override;
    bool flush() override;
    bool commitNowOrForget() override;
    std::optional<SaveFailure> takeFailure() override;

    const std::string& folder() const { return folder_; }
    bool writesBehind() const { return writeBehind_; }

    // Files larger than this are read only up to it: no save file of the game comes near it.
    static constexpr std::size_t maxFileBytes = 4u << 20;

private:
    std::optional<std::string> pathOf(const std::string& name) const;
    bool change(const std::string& name, std::optional<std::string> text);
    // Hands the changes to the disk (writing behind: to the thread); the caller holds the lock.
    bool submit(FileChanges changes, std::unique_lock<std::mutex>& lock);
    bool commitNow(const FileChanges& changes, std::unique_lock<std::mutex>& lock);
    // The open group handed to the disk now; the caller holds the lock.
    void submitGroup(std::unique_lock<std::mutex>& lock);
    // Until the thread has written everything handed over; the caller holds the lock.
    void waitIdle(std::unique_lock<std::mutex>& lock);
    void noteResult(bool ok, const std::string& reason);
    // The newest content handed over and not yet on the disk; the caller holds the lock.
    const std::optional<std::string>* pending(const std::string& name) const;
    void writerLoop();

    std::string folder_;
    bool writeBehind_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    int groupDepth_ = 0;
    FileChanges group_;    // written in the open group
    FileChanges waiting_;  // handed over, not yet taken by the thread
    FileChanges writing_;  // being written by the thread
    FileChanges failed_;   // not saved: tried again with the next save
    bool stopping_ = false;
    Disk& disk_;
    std::optional<SaveFailure> failure_;  // not yet taken
    bool failureShown_ = false;           // reported, and nothing saved since
    std::thread writer_;
};

// Splits text into lines; a last line without a line break still counts, "\r\n" counts as one break.
std::vector<std::string> splitLines(const std::string& text);

// Reads a whole text file (at most FileStorage::maxFileBytes); nullopt when it cannot be opened.
std::optional<std::string> readFile(const std::string& path);

}  // namespace platform

// A disk for tests: commits are made on the real disk, except that on cue one write stops part-way or the
// process ends at a given step (as if killed), and a hook sees each commit (and may hold it up) first.
#pragma once

#include "platform/disk_commit.h"

#include <cstddef>
#include <functional>
#include <mutex>

namespace starreef::testing {

class FaultyDisk : public platform::Disk {
public:
    bool commit(const std::string& folder, const platform::FileChanges& changes, std::string& reason) override;

    // The next temporary file written fails after this many bytes.
    void failNextWriteAfter(std::size_t bytes);
    // The process ends (as if killed) at this step on the disk, counted from now over the commits to come.
    void crashAfterSteps(long steps);
    // Runs before every commit, on the thread that commits (a slow disk, a record of what is written).
    // Without writing behind the storage is locked meanwhile: the hook must not call the storage.
    void beforeEachCommit(std::function<void(const platform::FileChanges&)> hook);

private:
    std::mutex mutex_;
    platform::CommitHooks hooks_;
    std::function<void(const platform::FileChanges&)> beforeCommit_;
};

}  // namespace starreef::testing

#include "support/faulty_disk.h"

#include <utility>

namespace starreef::testing {

bool FaultyDisk::commit(const std::string& folder, const platform::FileChanges& changes, std::string& reason) {
    std::function<void(const platform::FileChanges&)> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hook = beforeCommit_;
    }
    // Not locked: a hook that holds the commit up leaves the test free to set the next fault.
    if (hook) hook(changes);
    std::lock_guard<std::mutex> lock(mutex_);
    return platform::commitChanges(folder, changes, reason, hooks_);
}

void FaultyDisk::failNextWriteAfter(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    hooks_.failAfter = bytes;
}

void FaultyDisk::crashAfterSteps(long steps) {
    std::lock_guard<std::mutex> lock(mutex_);
    hooks_.crashAfter = steps;
}

void FaultyDisk::beforeEachCommit(std::function<void(const platform::FileChanges&)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    beforeCommit_ = std::move(hook);
}

}  // namespace starreef::testing

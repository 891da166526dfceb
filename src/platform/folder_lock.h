// One game at a time on one save folder: two instances would write over each other's files.
#pragma once

#include <optional>
#include <string>

namespace platform {

class FolderLock {
public:
    // Takes the folder for this process until the lock is destroyed (or the process ends, however it ends);
    // nullopt when another process holds it (`busy` set) or the folder cannot be opened (a failed save will
    // say so then).
    static std::optional<FolderLock> take(const std::string& folder, bool* busy = nullptr);
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform

// Replacing several files of one folder together: after a crash at any point either every file has its
// new content or every file its old one, and no file is ever half written.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace platform {

// File name -> its new content; nullopt deletes the file.
using FileChanges = std::map<std::string, std::optional<std::string>>;

struct CommitHooks {
    // The first temporary file written fails after this many bytes (then the limit is spent).
    std::size_t failAfter = static_cast<std::size_t>(-1);
    // Counts down at every step on the disk; the process ends at once (as if killed) when it reaches 0.
    long crashAfter = -1;
};

// Each new content goes to a temporary file beside its file and is flushed; with more than one change the
// list of changes is then recorded in a journal, the temporary files are renamed over their files (and
// deletions made), the folder is flushed, and the journal removed. False with the reason when it failed
// before the journal was complete; the files are then as they were.
bool commitChanges(const std::string& folder, const FileChanges& changes, std::string& reason,
                   CommitHooks& hooks);

// Where a storage's commits are made. The game's go to the disk itself; tests put one in between that
// stops a write part-way, ends the process at a given step or holds a commit up.
class Disk {
public:
    virtual ~Disk() = default;
    // Commits the changes in the folder as commitChanges does.
    virtual bool commit(const std::string& folder, const FileChanges& changes, std::string& reason) = 0;
};

// The disk itself: every commit made in full.
Disk& theDisk();

// At start-up: finishes a commit whose journal is complete, and drops what an unfinished one left.
void recoverFolder(const std::string& folder);

// The journal's name in the folder.
inline constexpr const char* journalName = ".commit";

}  // namespace platform

#include "platform/disk_commit.h"

#include "platform/file_storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

const std::string tempSuffix = ".tmp";
const std::string journalEnd = "end";

void step(CommitHooks& hooks) {
    if (hooks.crashAfter < 0) return;
    if (hooks.crashAfter-- == 0) ::_exit(3);
}

std::string reasonOf(int error) { return std::strerror(error); }

// Writes `text` to `path` whole and flushes it to the disk.
bool writeDurably(const std::string& path, const std::string& text, std::size_t limit, std::string& reason) {
    // Made anew, never through a link or over a file someone else put there: a name left in the way (a
    // temporary file or link planted while the game runs) is taken away, not written through.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        reason = reasonOf(errno);
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size(), written = 0;
    bool ok = true;
    while (left > 0) {
        std::size_t chunk = left;
        if (written + chunk > limit) {
            chunk = limit - written;
            if (chunk == 0) {
                reason = reasonOf(ENOSPC);
                ok = false;
                break;
            }
        }
        ssize_t n = ::write(fd, data + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = reasonOf(errno);
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) {
        reason = reasonOf(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        reason = reasonOf(errno);
        ok = false;
    }
    return ok;
}

// Makes renames and deletions in the folder durable.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Renames the temporary files over their files and makes the deletions. A rename that cannot be made (the
// name is taken by a folder) leaves the old file as it was, takes its temporary file away and is reported.
bool apply(const std::string& folder, const std::vector<std::pair<char, std::string>>& entries, CommitHooks& hooks,
           std::string& reason) {
    bool ok = true;
    for (const auto& [op, name] : entries) {
        step(hooks);
        const std::string path = folder + "/" + name;
        if (op != '+') {
            ::unlink(path.c_str());
        } else if (std::rename((path + tempSuffix).c_str(), path.c_str()) != 0 && errno != ENOENT) {
            if (ok) reason = reasonOf(errno);
            ok = false;
            ::unlink((path + tempSuffix).c_str());
        }
    }
    return ok;
}

}  // namespace

bool commitChanges(const std::string& folder, const FileChanges& changes, std::string& reason, CommitHooks& hooks) {
    if (changes.empty()) return true;
    std::vector<std::pair<char, std::string>> entries;
    bool ok = true;
    for (const auto& [name, text] : changes) {
        if (!text) {
            entries.push_back({'-', name});
            continue;
        }
        step(hooks);
        const std::size_t limit = hooks.failAfter;
        hooks.failAfter = static_cast<std::size_t>(-1);
        entries.push_back({'+', name});
        if (!writeDurably(folder + "/" + name + tempSuffix, *text, limit, reason)) {
            ok = false;
            break;
        }
    }
    const bool journal = changes.size() > 1;
    const std::string journalPath = folder + "/" + journalName;
    if (ok && journal) {
        std::string list;
        for (const auto& [op, name] : entries) list += op + name + "\n";
        list += journalEnd + "\n";
        step(hooks);
        ok = writeDurably(journalPath + tempSuffix, list, static_cast<std::size_t>(-1), reason);
        step(hooks);
        if (ok && std::rename((journalPath + tempSuffix).c_str(), journalPath.c_str()) != 0) {
            reason = reasonOf(errno);
            ok = false;
        }
        if (ok) {
            step(hooks);
            syncFolder(folder);
        }
    }
    if (!ok) {
        for (const auto& [op, name] : entries)
            if (op == '+') ::unlink((folder + "/" + name + tempSuffix).c_str());
        ::unlink((journalPath + tempSuffix).c_str());
        return false;
    }
    const bool applied = apply(folder, entries, hooks, reason);
    step(hooks);
    syncFolder(folder);
    if (journal) {
        // Gone for good before the next commit writes temporary files of its own.
        step(hooks);
        ::unlink(journalPath.c_str());
        step(hooks);
        syncFolder(folder);
    }
    return applied;
}

Disk& theDisk() {
    class WholeCommits : public Disk {
    public:
        bool commit(const std::string& folder, const FileChanges& changes, std::string& reason) override {
            CommitHooks none;
            return commitChanges(folder, changes, reason, none);
        }
    };
    static WholeCommits disk;
    return disk;
}

void recoverFolder(const std::string& folder) {
    const std::string journalPath = folder + "/" + journalName;
    // Read as every save file is: a journal that is no regular file (a FIFO would wait for ever) is no
    // commit of ours, and goes like an incomplete one.
    const auto journalText = readFile(journalPath);
    if (journalText || ::access(journalPath.c_str(), F_OK) == 0) {
        std::vector<std::pair<char, std::string>> entries;
        bool complete = false;
        for (const std::string& entry : splitLines(journalText.value_or(""))) {
            if (entry == journalEnd) {
                complete = true;
                break;
            }
            // Only plain names of this folder.
            if (entry.size() < 2 || (entry[0] != '+' && entry[0] != '-') || entry.find('/') != std::string::npos ||
                entry == "+." || entry == "+.." || entry == "-." || entry == "-..")
                break;
            entries.push_back({entry[0], entry.substr(1)});
        }
        if (complete) {
            // Renames already made left no temporary file behind: only the missing ones are done.
            std::vector<std::pair<char, std::string>> left;
            for (const auto& e : entries)
                if (e.first == '-' || ::access((folder + "/" + e.second + tempSuffix).c_str(), F_OK) == 0)
                    left.push_back(e);
            CommitHooks none;
            std::string ignored;
            apply(folder, left, none, ignored);
            syncFolder(folder);
        }
        ::unlink(journalPath.c_str());
        syncFolder(folder);
    }
    // Temporary files of commits that never reached their journal.
    if (DIR* dir = ::opendir(folder.c_str())) {
        std::vector<std::string> stale;
        while (dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            if (endsWith(name, tempSuffix)) stale.push_back(name);
        }
        ::closedir(dir);
        for (const auto& name : stale) ::unlink((folder + "/" + name).c_str());
    }
}

}  // namespace platform

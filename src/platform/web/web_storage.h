// Save files in the browser: the folder lives in memory (Emscripten's IDBFS, mounted and loaded from
// IndexedDB before the game starts) and every commit is copied to IndexedDB right after it is made.
#pragma once

#include "platform/file_storage.h"

namespace platform {

// The files are written at once, each commit as on a disk (temporary files, journal, renames), so reads and
// the folder's state are those of the desktop. After each commit the folder is synced to IndexedDB, which
// stores every change of one sync in one transaction: the files of one commit arrive there together. Syncs
// never overlap; a commit made during one is synced right after it. A failed sync is reported as a failed
// save, and the next commit tries again.
class WebStorage : public Storage {
public:
    explicit WebStorage(std::string folder);

    bool exists(const std::string& name) const override { return files_.exists(name); }
    bool remove(const std::string& name) override;
    std::optional<std::vector<std::string>> readLines(const std::string& name) const override {
        return files_.readLines(name);
    }
    bool writeLines(const std::string& name, const std::vector<std::string>& lines) override;
    bool writeText(const std::string& name, const std::string& text) override;
    std::optional<std::string> readText(const std::string& name) const override { return files_.readText(name); }
    void beginGroup() override;
    void endGroup() override;
    // Starts a sync of what is not in IndexedDB yet; false when a save or the last sync failed.
    bool flush() override;
    std::optional<SaveFailure> takeFailure() override;

    // Copies the folder to IndexedDB now (files written beside the storage, such as the install key).
    void sync();
    const std::string& folder() const { return files_.folder(); }

private:
    bool committed(bool ok);  // after a change outside any group
    FileStorage files_;
    int depth_ = 0;
    bool changed_ = false;  // written to since the last sync
};

// Whether the saves could be loaded from IndexedDB when the page started, and why not.
std::optional<std::string> storageLoadProblem();

}  // namespace platform

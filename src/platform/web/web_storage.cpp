#include "platform/web/web_storage.h"

#include "platform/web/page_text.h"

#include <emscripten.h>

namespace platform {

namespace {

// The sync state lives in the page (storage_load.js sets it up): syncs are started and finished there.
EM_JS(void, startSync, (), { Module.starreefStorage.sync(); });

// The failure of a sync not yet reported, or null; taken once.
EM_JS(char*, takeSyncFailure, (), {
    var s = Module.starreefStorage;
    var text = s.failure;
    s.failure = null;
    return Module.starreefText(text);
});

EM_JS(int, lastSyncFailed, (), { return Module.starreefStorage.failed ? 1 : 0; });

EM_JS(char*, loadProblem, (), { return Module.starreefText(Module.starreefStorage.loadError); });

}  // namespace

WebStorage::WebStorage(std::string folder) : files_(std::move(folder)) {}

bool WebStorage::committed(bool ok) {
    changed_ = true;
    if (depth_ == 0) sync();
    return ok;
}

bool WebStorage::remove(const std::string& name) { return committed(files_.remove(name)); }

bool WebStorage::writeLines(const std::string& name, const std::vector<std::string>& lines) {
    return committed(files_.writeLines(name, lines));
}

bool WebStorage::writeText(const std::string& name, const std::string& text) {
    return committed(files_.writeText(name, text));
}

void WebStorage::beginGroup() {
    ++depth_;
    files_.beginGroup();
}

void WebStorage::endGroup() {
    if (depth_ == 0) return;
    files_.endGroup();
    // Most frames save nothing: they start no sync.
    if (--depth_ == 0 && changed_) sync();
}

bool WebStorage::flush() {
    sync();
    return files_.flush() && !lastSyncFailed();
}

std::optional<SaveFailure> WebStorage::takeFailure() {
    if (auto failure = files_.takeFailure()) return failure;
    if (auto reason = takePageTextOrNone(takeSyncFailure())) return SaveFailure{files_.folder(), *reason};
    return std::nullopt;
}

void WebStorage::sync() {
    changed_ = false;
    startSync();
}

std::optional<std::string> storageLoadProblem() { return takePageTextOrNone(loadProblem()); }

}  // namespace platform

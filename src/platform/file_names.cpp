#include "platform/file_names.h"

#include <mutex>
#include <unordered_set>

namespace platform {

const std::string* keptFileName(const std::string& file) {
    static std::mutex guard;
    // Never let go: the pointers handed out stay good (a set's elements do not move as it grows).
    static auto* names = new std::unordered_set<std::string>;
    const std::lock_guard<std::mutex> lock(guard);
    return &*names->insert(file).first;
}

}  // namespace platform

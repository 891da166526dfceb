// Save files in one folder on disk, each replaced atomically.
#pragma once

#include "platform/services.h"

#include <cstddef>
#include <string>

namespace platform {

class FileStorage : public Storage {
public:
    explicit FileStorage(std::string folder);

    bool exists(const std::string& name) const override;
    bool remove(const std::string& name) override;
    std::optional<std::vector<std::string>> readLines(const std::string& name) const override;
    bool writeLines(const std::string& name, const std::vector<std::string>& lines) override;
    bool writeText(const std::string& name, const std::string& text) override;
    std::optional<std::string> readText(const std::string& name) const override;

    const std::string& folder() const { return folder_; }

    // Files larger than this are read only up to it: no save file of the game comes near it.
    static constexpr std::size_t maxFileBytes = 4u << 20;

    // Testing hook: the next write fails after writing this many bytes of the temporary file.
    void failNextWriteAfter(std::size_t bytes) { failAfter_ = bytes; }

private:
    std::optional<std::string> pathOf(const std::string& name) const;
    std::string folder_;
    std::size_t failAfter_ = static_cast<std::size_t>(-1);
};

// Splits text into lines; a last line without a line break still counts, "\r\n" counts as one break.
std::vector<std::string> splitLines(const std::string& text);

// Reads a whole text file (at most FileStorage::maxFileBytes); nullopt when it cannot be opened.
std::optional<std::string> readFile(const std::string& path);

}  // namespace platform

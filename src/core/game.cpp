/*
 * Finds shipped files by bare name under assetsDir and starts sounds. Text is made valid UTF-8
 * before it is split into lines.
 */
#include "core/game.h"

#include "encoding/utf8.h"
#include "platform/file_storage.h"

#include <filesystem>

namespace starreef {

// Keeps a lookup inside assetsDir itself: "a/b", ".." and the empty name are refused.
static bool plainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != ".." && name.find('\0') == std::string::npos;
}

std::optional<std::vector<std::string>> Game::assetLines(const std::string& name) const {
    if (!plainName(name)) return std::nullopt;
    auto text = platform::readFile(assetsDir + "/" + name);
    if (!text) return std::nullopt;
    return platform::splitLines(encoding::validUtf8(*text));
}

bool Game::assetExists(const std::string& name) const {
    // With ec given, a failing file query answers false instead of throwing.
    std::error_code ec;
    return plainName(name) && std::filesystem::is_regular_file(assetsDir + "/" + name, ec);
}

void Game::playSound(const std::string& name, int priority, bool loop) {
    platform.audio.play(name, assetsDir + "/sounds/" + name + ".wav", priority, loop);
}

void Game::playEffect(const std::string& name) {
    if (state.playFX == "on") playSound(name, 10);
}

}  // namespace starreef

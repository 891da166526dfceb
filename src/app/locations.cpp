/*
 * Works out where a run reads its shipped data and where it saves by default, looking only at the
 * executable's path, the file system and the environment; no folder is made here.
 */
#include "app/locations.h"

#include <cstdlib>
#include <filesystem>

#ifndef STARREEF_DATA_FROM_BIN
#define STARREEF_DATA_FROM_BIN "../share/starreef"
#endif

namespace starreef {

namespace fs = std::filesystem;

std::string findAssetsDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = ec ? fs::current_path() : exe.parent_path();
    // Beside the executable, then installed with it, then one level up (the build folder of a checkout).
    for (const fs::path& candidate : {dir / "data", (dir / STARREEF_DATA_FROM_BIN).lexically_normal(),
                                      dir.parent_path() / "data"}) {
        if (fs::is_regular_file(candidate / "settings.ini", ec)) return candidate.string();
    }
    // No candidate held settings.ini. The first one is returned all the same, so that
    // readShippedData reports the missing file by its path.
    return (dir / "data").string();
}

std::string defaultStorageDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/starreef";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/starreef";
    return ".starreef";
}

}  // namespace starreef

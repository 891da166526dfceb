#include "app/locations.h"

#include <cstdlib>
#include <filesystem>

namespace starreef {

namespace fs = std::filesystem;

std::string findAssetsDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = ec ? fs::current_path() : exe.parent_path();
    for (const fs::path& candidate :
         {dir / "data", dir.parent_path() / "data", dir.parent_path() / "share" / "starreef" / "data"}) {
        if (fs::is_regular_file(candidate / "settings.ini", ec)) return candidate.string();
    }
    return (dir / "data").string();
}

std::string defaultStorageDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/starreef";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/starreef";
    return ".starreef";
}

}  // namespace starreef

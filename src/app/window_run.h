#pragma once

#include <string>

namespace starreef {

struct WindowRunOptions {
    std::string storageDir;
    std::string assetsDir;
    std::string os = "other";
    double osVersion = 0;
};

// The game in a real window until the player closes it.
int runWindow(const WindowRunOptions& options);

}  // namespace starreef

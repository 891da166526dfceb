// Where the game finds its shipped data and keeps its save files.
#pragma once

#include <string>

namespace starreef {

// The data folder beside the executable (or one level up, or installed under share/starreef).
std::string findAssetsDir();
// $XDG_DATA_HOME/starreef, else ~/.local/share/starreef.
std::string defaultStorageDir();

}  // namespace starreef

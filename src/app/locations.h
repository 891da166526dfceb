// Where the game finds its shipped data and keeps its save files.
#pragma once

#include <string>

namespace starreef {

// The data folder beside the executable, else the one installed with it (share/starreef beside bin/), else
// the one a level up (a build folder inside the checkout).
std::string findAssetsDir();
// $XDG_DATA_HOME/starreef, else ~/.local/share/starreef.
std::string defaultStorageDir();

}  // namespace starreef

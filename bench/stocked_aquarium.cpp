// Writes the save folder of a returning player whose three aquariums hold ten fish and ten decorations
// each, with points to spend, for measuring the game in its window as such a player has it.
//
//   starreef_stocked_aquarium DIR
#include "support/stocked_aquarium.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    using namespace starreef::testing;
    if (argc != 2) {
        std::cerr << "usage: starreef_stocked_aquarium DIR\n";
        return 2;
    }
    const AquariumLayout layout = stockedAquarium();
    ReturningPlayer player({layout, layout, layout}, {}, 1e9);
    if (!player.t.platform->storage.flush()) {
        std::cerr << "starreef_stocked_aquarium: the save files could not be written\n";
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    std::filesystem::copy(player.options.storageDir, argv[1],
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    if (error) {
        std::cerr << "starreef_stocked_aquarium: cannot write " << argv[1] << ": " << error.message() << "\n";
        return 1;
    }
    return 0;
}

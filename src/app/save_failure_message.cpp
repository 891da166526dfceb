#include "app/save_failure_message.h"

namespace starreef {

std::string saveFailureMessage(const platform::SaveFailure& failure) {
    return "Star Reef cannot save your game in the folder " + failure.folder + " (" + failure.reason +
           "). Your saved game there is left as it was; the game tries again at the next save.";
}

}  // namespace starreef

/*
 * Builds the message for a failed save, with the folder and the reason taken from the failure.
 */
#include "app/save_failure_message.h"

namespace starreef {

std::string saveFailureMessage(const platform::SaveFailure& failure) {
    return "Star Reef cannot save your game.\nFolder: " + failure.folder + "\nReason: " + failure.reason +
           "\nYour saved game there is left as it was; the game tries again at the next save.";
}

}  // namespace starreef

// SIGTERM and SIGINT as a request to stop, seen on the frame loop instead of ending the process at once.
#pragma once

#include <functional>

namespace platform {

// Call before any other thread starts (they inherit the blocked signals): from then on the signals set the
// flag that stopRequested() reads. A process that has not ended a few seconds after the signal (its frame
// loop is held up, by a message box waiting for the player) runs `lastResort` and ends.
void watchStopSignals();
bool stopRequested();
void setStopLastResort(std::function<void()> lastResort);

}  // namespace platform

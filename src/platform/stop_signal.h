// SIGTERM and SIGINT as a request to stop, seen on the frame loop instead of ending the process at once.
#pragma once

namespace platform {

// Call before any other thread starts (they inherit the blocked signals): from then on the signals only
// set the flag that stopRequested() reads.
void watchStopSignals();
bool stopRequested();

}  // namespace platform

#include "platform/stop_signal.h"

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <thread>

namespace platform {

namespace {
std::atomic<bool> stop{false};
}

void watchStopSignals() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int signal = 0;
        while (sigwait(&set, &signal) == 0) stop = true;
    }).detach();
}

bool stopRequested() { return stop; }

}  // namespace platform

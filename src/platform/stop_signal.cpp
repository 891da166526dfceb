/*
 * Blocks SIGTERM and SIGINT and leaves them to one detached thread, which raises the flag the
 * frame loop polls and, after the grace time, ends the process itself.
 */
#include "platform/stop_signal.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<bool> stop{false};
std::mutex lastResortMutex;
std::function<void()> lastResort;

constexpr auto graceTime = std::chrono::seconds(3);

}  // namespace

void watchStopSignals() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    // Threads started later inherit this mask, so the signals stay pending until sigwait takes
    // them.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) return;
        stop = true;
        std::this_thread::sleep_for(graceTime);
        // Held until _exit, so the callback cannot be replaced while it runs.
        std::lock_guard<std::mutex> lock(lastResortMutex);
        if (lastResort) lastResort();
        ::_exit(128 + signal);
    }).detach();
}

bool stopRequested() { return stop; }

void setStopLastResort(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(lastResortMutex);
    lastResort = std::move(fn);
}

}  // namespace platform

#pragma once
// The threads that serve connections: one per open connection, made as connections arrive, up to a maximum;
// connections past it wait, and then idle connections make room (see http_service.cpp).
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ranking {

class WorkerPool final : public httplib::TaskQueue {
public:
    explicit WorkerPool(std::size_t maxThreads) : maxThreads_(maxThreads) {}

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

    // Every thread is busy, none can be added, and connections are waiting for one.
    bool crowded() const { return crowded_.load(std::memory_order_relaxed); }

private:
    void work();
    void updateCrowded();  // under the mutex

    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
    std::atomic<bool> crowded_{false};
};

}  // namespace ranking

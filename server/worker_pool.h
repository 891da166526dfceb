#pragma once
// The threads that serve connections: one per open connection, made as connections arrive, up to a maximum;
// connections past it wait in the order they came (none is dropped) until a thread is free.
#include <httplib.h>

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

    struct Load {
        std::size_t serving = 0;  // connections a thread is serving
        std::size_t waiting = 0;  // connections waiting for a thread
    };
    Load load();

private:
    void work();

    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace ranking

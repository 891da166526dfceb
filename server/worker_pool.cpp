/*
 * Runs queued jobs on threads that share one queue, one idle count and one stop flag, all guarded
 * by the same mutex. A worker ends only once stopping is set and the queue is empty.
 */
#include "worker_pool.h"

namespace ranking {

void WorkerPool::enqueue(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // jobs_ already holds the new job: with 1 idle thread and 2 queued jobs, 1 < 2 starts another
    // thread.
    if (idle_ < jobs_.size() && threads_.size() < maxThreads_) {
        threads_.emplace_back([this] { work(); });
    } else {
        wake_.notify_one();
    }
}

WorkerPool::Load WorkerPool::load() {
    std::lock_guard lock(mutex_);
    return {threads_.size() - idle_, jobs_.size()};
}

void WorkerPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without the mutex, which the workers need to finish.
    for (auto& thread : threads_) thread.join();
    threads_.clear();
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
        --idle_;
        if (jobs_.empty()) return;  // stopping, nothing left
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace ranking

#pragma once
// A bounded set of database connections shared by the request threads: a thread borrows one for one
// transaction. Connections are made on demand; one that failed is dropped instead of returned.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ranking {

template <typename Connection>
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(std::size_t size, Factory factory) : size_(size), factory_(std::move(factory)) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.giveBack(std::move(connection_), broken_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }
        // The connection failed: it will be closed instead of reused.
        void markBroken() { broken_ = true; }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
        bool broken_ = false;
    };

    // Waits for a free connection; a factory failure propagates (the slot stays free).
    Lease borrow() {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return !idle_.empty() || made_ < size_; });
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        ++made_;
        lock.unlock();
        try {
            return Lease(*this, factory_());
        } catch (...) {
            lock.lock();
            --made_;
            freed_.notify_one();
            throw;
        }
    }

private:
    void giveBack(std::unique_ptr<Connection> connection, bool broken) {
        {
            std::lock_guard lock(mutex_);
            if (broken || !connection) {
                --made_;
            } else {
                idle_.push_back(std::move(connection));
            }
        }
        freed_.notify_one();
    }

    std::size_t size_;
    Factory factory_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t made_ = 0;
};

}  // namespace ranking

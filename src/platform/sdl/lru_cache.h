// A bounded cache for the renderer's pictures and lines of text.
#pragma once

#include <cstddef>
#include <limits>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {

// A map that keeps at most `capacity` entries (and at most `maxWeight` of their summed weights) and
// drops the one used longest ago.
template <class Value, class Key = std::string>
class LruCache {
public:
    explicit LruCache(std::size_t capacity, std::size_t maxWeight = std::numeric_limits<std::size_t>::max())
        : capacity_(capacity), maxWeight_(maxWeight) {}

    Value* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }
    Value& insert(const Key& key, Value value, std::size_t weight = 0) {
        shrinkTo(capacity_ - 1, maxWeight_ - std::min(weight, maxWeight_));
        order_.push_front(Entry{key, std::move(value), weight});
        weight_ += weight;
        index_[key] = order_.begin();
        return order_.front().value;
    }
    void clear() {
        index_.clear();
        order_.clear();
        weight_ = 0;
    }
    void setMaxWeight(std::size_t maxWeight) {
        maxWeight_ = maxWeight;
        shrinkTo(capacity_, maxWeight_);
    }
    std::size_t size() const { return order_.size(); }

private:
    // Drops the entries used longest ago until at most `entries` are left, weighing at most `weight`.
    void shrinkTo(std::size_t entries, std::size_t weight) {
        while (!order_.empty() && (order_.size() > entries || weight_ > weight)) {
            weight_ -= order_.back().weight;
            index_.erase(order_.back().key);
            order_.pop_back();
        }
    }
    struct Entry {
        Key key;
        Value value;
        std::size_t weight;
    };
    std::size_t capacity_, maxWeight_;
    std::size_t weight_ = 0;
    std::list<Entry> order_;
    std::unordered_map<Key, typename std::list<Entry>::iterator> index_;
};

}  // namespace platform

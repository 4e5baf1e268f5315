#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

// A first-in first-out list shared by two threads; each operation holds the
// lock only for the list operation itself.
template <class T>
class LockedQueue {
public:
    void push(T item) {
        std::lock_guard<std::mutex> lock(lock_);
        items_.push_back(std::move(item));
    }

    std::optional<T> takeFront() {
        std::lock_guard<std::mutex> lock(lock_);
        if (items_.empty()) return std::nullopt;
        std::optional<T> front(std::move(items_.front()));
        items_.pop_front();
        return front;
    }

    void clear() {
        std::lock_guard<std::mutex> lock(lock_);
        items_.clear();
    }

    size_t size() const {
        std::lock_guard<std::mutex> lock(lock_);
        return items_.size();
    }

private:
    mutable std::mutex lock_;
    std::deque<T> items_;
};

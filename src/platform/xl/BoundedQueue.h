#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace xl {

// A short queue between one producing and one consuming thread, so that one side can work ahead of the
// other by at most `capacity` items. The producer ends it with Close, or with Fail, whose exception the
// consumer gets once it has taken the items before it. Stop, from either side, gives up: both sides wake
// and stop waiting. Emptied items can go back through Recycle, for the producer to fill again, so that
// their buffers are allocated once.
template <class T> class BoundedQueue {
public:
    explicit BoundedQueue(size_t capacity) : capacity_(capacity) {}
    BoundedQueue(const BoundedQueue&) = delete;
    BoundedQueue& operator=(const BoundedQueue&) = delete;

    // Waits for room; false, with the item dropped, once the queue is stopped.
    bool Push(T&& item) {
        std::unique_lock lock(m_);
        hasRoom_.wait(lock, [this] { return stopped_ || items_.size() < capacity_; });
        if (stopped_) return false;
        items_.push_back(std::move(item));
        hasItem_.notify_one();
        return true;
    }

    // No more items.
    void Close() { End({}); }

    // No more items; the consumer gets `failure` thrown after the items already pushed.
    void Fail(std::exception_ptr failure) { End(std::move(failure)); }

    // Waits for an item; nothing at the end or once stopped. Throws what the producer failed with.
    std::optional<T> Pop() {
        std::unique_lock lock(m_);
        hasItem_.wait(lock, [this] { return stopped_ || closed_ || !items_.empty(); });
        if (stopped_) return std::nullopt;
        if (items_.empty()) {
            if (failure_) std::rethrow_exception(failure_);
            return std::nullopt;
        }
        T item = std::move(items_.front());
        items_.pop_front();
        hasRoom_.notify_one();
        return item;
    }

    // Gives up: a waiting Push or Pop returns at once, and so does every later one.
    void Stop() {
        {
            std::lock_guard lock(m_);
            stopped_ = true;
        }
        hasRoom_.notify_all();
        hasItem_.notify_all();
    }

    // Hands an emptied item back for reuse.
    void Recycle(T&& item) {
        std::lock_guard lock(m_);
        spare_.push_back(std::move(item));
    }

    // An item handed back, if there is one; otherwise `item` is left as it is.
    bool Reuse(T& item) {
        std::lock_guard lock(m_);
        if (spare_.empty()) return false;
        item = std::move(spare_.front());
        spare_.pop_front();
        return true;
    }

private:
    void End(std::exception_ptr failure) {
        {
            std::lock_guard lock(m_);
            closed_ = true;
            failure_ = std::move(failure);
        }
        hasItem_.notify_all();
    }

    const size_t capacity_;
    std::mutex m_;
    std::condition_variable hasItem_, hasRoom_;
    std::deque<T> items_, spare_;
    bool closed_ = false, stopped_ = false;
    std::exception_ptr failure_;
};

} // namespace xl

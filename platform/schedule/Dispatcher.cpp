/*
 * Queues functions under a mutex and runs them in posting order outside the lock, so a running
 * function may post more for the next drain.
 */
#include "platform/schedule/Dispatcher.h"

namespace mr {

void Dispatcher::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void Dispatcher::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
}

size_t Dispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace mr

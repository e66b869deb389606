#pragma once
// Lets other threads hand work to the main thread; the frame loop drains it at the frame's start.

#include <functional>
#include <mutex>
#include <vector>

namespace mr {

class Dispatcher {
public:
    // Safe from any thread.
    void post(std::function<void()> fn);
    // Main thread only; runs what was posted before the call.
    void drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace mr

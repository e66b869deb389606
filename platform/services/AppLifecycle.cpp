/*
 * Gives each listener a rising token and passes real changes of the paused state on in token
 * order.
 */
#include "platform/services/AppLifecycle.h"

#include <vector>

namespace mr {

int AppLifecycle::subscribe(Listener listener) {
    listeners_[next_] = std::move(listener);
    return next_++;
}

void AppLifecycle::unsubscribe(int token) {
    listeners_.erase(token);
}

void AppLifecycle::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // A listener may unsubscribe while being told.
    std::vector<int> tokens;
    for (const auto& [token, _] : listeners_) tokens.push_back(token);
    // Each token is looked up again, so a listener removed by an earlier one is skipped, and one
    // added meanwhile waits for the next change.
    for (int token : tokens)
        if (auto it = listeners_.find(token); it != listeners_.end() && it->second) it->second(paused);
}

}  // namespace mr

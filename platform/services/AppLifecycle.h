#pragma once
// The app going to the background and coming back: on a phone the system pauses the app; here the
// window being minimised or losing focus, and a full-screen ad covering the game, do the same.
// Listeners run on the main thread.

#include <functional>
#include <map>

namespace mr {

class AppLifecycle {
public:
    using Listener = std::function<void(bool paused)>;
    int subscribe(Listener listener);
    void unsubscribe(int token);
    // Tells every listener, once per change (a second pause while paused is ignored).
    void setPaused(bool paused);
    bool paused() const { return paused_; }

private:
    std::map<int, Listener> listeners_;
    int next_ = 1;
    bool paused_ = false;
};

}  // namespace mr

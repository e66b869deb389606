#pragma once
// Short haptic feedback. On a phone this is the vibrator service; the desktop stand-in logs each
// request and gives the screen (every root canvas) a shake of a few pixels for about as long.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace mr {

// The host's vibrator service. Register another one to replace the desktop stand-in.
class Vibrator : public EngineSystem {
public:
    explicit Vibrator(Engine& engine) : engine_(engine) {}
    virtual void vibrate(long long milliseconds);
    // Requests so far, in milliseconds, in order.
    const std::vector<long long>& requests() const { return requests_; }

    // The engine's vibrator, made on first use.
    static Vibrator& of(Engine& engine);

protected:
    Engine& engine_;

private:
    void shake(float seconds);
    std::vector<long long> requests_;
};

class VibrationController : public Component {
public:
    void PerformVibration();  // 10 ms
    static void Vibrate(Engine& engine, int milliseconds);
};

}  // namespace mr

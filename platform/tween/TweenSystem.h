#pragma once
// Tweens: values, moves, scales, rotations and text driven over time with easing, delays, loops,
// sequences and completion callbacks. A tween with a target dies (without completing) when the
// target object is destroyed.
//
//   tween::move(obj, {0, 2, 0}, 0.5f).setEase(Ease::OutBounce).onComplete([] { ... });
//   auto seq = tween::sequence(engine);
//   seq.append(tween::scale(obj, glm::vec3(1.2f), 0.1f)).append(tween::scale(obj, glm::vec3(1), 0.1f));

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace mr {

class Engine;
class GameObject;

enum class LoopType { Restart, Yoyo };

struct TweenCore {
    Ref<GameObject> target;
    bool hasTarget = false;
    std::string id;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    int loops = 1;  // -1 loops for ever
    LoopType loopType = LoopType::Restart;
    std::function<void()> capture;     // reads start values when the tween begins
    std::function<void(float)> apply;  // eased progress 0..1 (may overshoot)
    std::function<void()> onStart, onUpdate, onComplete;

    struct Item {
        float at;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;  // a sequence when non-empty or isSequence
    bool isSequence = false;

    float elapsed = 0.0f;  // including delay
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool owned = false;  // inside a sequence: the sequence drives it

    float totalDuration() const;  // delay + duration * loops (infinite loops: duration)
    // Moves the tween to local time t (delay included); returns true when it has finished.
    bool gotoTime(float t);
    void kill() { killed = true; }
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& setEase(Ease e);
    Tween& setDelay(float seconds);
    // true: runs on unscaled time, so it plays while the game is paused.
    Tween& setUpdate(bool unscaledTime);
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setId(std::string id);
    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);
    void kill(bool complete = false);
    void pause();
    void play();
    bool isActive() const;
    float duration() const { return core_ ? core_->duration : 0.0f; }
    float elapsed() const { return core_ ? core_->elapsed : 0.0f; }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    Sequence& append(const Tween& t);
    Sequence& join(const Tween& t);  // starts with the last appended
    Sequence& insert(float at, const Tween& t);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float at, std::function<void()> fn);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);

private:
    float lastStart_ = 0.0f;
};

class TweenSystem {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}
    Engine& engine() const { return engine_; }
    Tween add(std::shared_ptr<TweenCore> core);
    // Frame phase.
    void update();
    int killTweensOf(const GameObject& target, bool complete = false);
    int killById(const std::string& id, bool complete = false);
    void killAll();
    size_t activeCount() const;

private:
    Engine& engine_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

namespace tween {
// A tween that calls apply with eased progress; target (optional) bounds its life.
Tween to(Engine& engine, GameObject* target, float duration, std::function<void(float)> apply);
Tween value(Engine& engine, float from, float to, float duration, std::function<void(float)> setter,
            GameObject* target = nullptr);
Tween move(GameObject& target, glm::vec3 to, float duration);
Tween moveX(GameObject& target, float x, float duration);
Tween moveY(GameObject& target, float y, float duration);
Tween moveZ(GameObject& target, float z, float duration);
Tween localMove(GameObject& target, glm::vec3 to, float duration);
Tween scale(GameObject& target, glm::vec3 to, float duration);
Tween scale(GameObject& target, float to, float duration);
Tween rotate(GameObject& target, glm::vec3 eulerDegrees, float duration);  // world rotation
Tween localRotate(GameObject& target, glm::vec3 eulerDegrees, float duration);
// Reveals text one character (UTF-8 code point) at a time; setter receives the visible part.
Tween text(GameObject& target, std::string fullText, float duration,
           std::function<void(const std::string&)> setter);
// Punch: goes out by amount and settles back to the start value.
Tween punchScale(GameObject& target, glm::vec3 amount, float duration, int vibrato = 10);
Tween delayedCall(Engine& engine, float delay, std::function<void()> fn, bool unscaled = false);
Sequence sequence(Engine& engine, GameObject* target = nullptr);
int kill(GameObject& target, bool complete = false);
}  // namespace tween

// The first n code points of a UTF-8 string, and the count of code points.
std::string utf8Prefix(const std::string& s, size_t codePoints);
size_t utf8Length(const std::string& s);

}  // namespace mr

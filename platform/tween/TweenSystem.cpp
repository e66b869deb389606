/*
 * Runs tweens: the factories build a TweenCore, the system keeps it in a list, and update() moves
 * it on by the frame's time. gotoTime() does the real work, turning elapsed time into loop
 * progress, easing it and passing it to apply. Tween and Sequence are light handles sharing the
 * core, so changes made through a handle reach the running tween. A sequence is itself a core,
 * whose children leave the system's list and are driven by their parent.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace mr {

// --- core ------------------------------------------------------------------------------------

float TweenCore::totalDuration() const {
    const float d = isSequence ? duration : duration;
    // An endless tween counts as one pass. With delay 0.5, duration 2 and 3 loops the total is
    // 6.5.
    return delay + (loops < 0 ? d : d * static_cast<float>(std::max(1, loops)));
}

bool TweenCore::gotoTime(float t) {
    // A finished or killed tween ignores further calls, so its completion callback cannot run
    // twice.
    if (killed || completed) return completed;
    elapsed = t;
    if (t < delay) return false;
    // Start values are captured when the delay ends, not when the tween is built, and before
    // onStart or apply can change them.
    if (!started) {
        started = true;
        if (capture) capture();
        if (onStart) onStart();
    }
    float local = t - delay;
    bool done = false;
    float progress;
    // With no length there is nothing to divide by, so progress jumps to the end; an endless tween
    // of this kind applies its end value on each call and never finishes.
    if (duration <= 0.0f) {
        progress = 1.0f;
        done = loops >= 0;
    } else {
        const float total = loops < 0 ? INFINITY : duration * static_cast<float>(std::max(1, loops));
        if (local >= total) {
            done = true;
            local = total;
        }
        // With duration 2, local time 5 is pass 2 at 1 second, so progress is 0.5.
        int loopIndex = static_cast<int>(local / duration);
        float inLoop = local - static_cast<float>(loopIndex) * duration;
        // At exactly the total, the division would give the start of a pass that does not exist: 6
        // / 2 is pass 3 at 0. Pin it to the end of the last pass instead.
        if (done) {
            loopIndex = std::max(1, loops) - 1;
            inLoop = duration;
        }
        progress = inLoop / duration;
        // Odd passes run backwards, so a Yoyo tween with two loops ends at its start value.
        if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) progress = 1.0f - progress;
    }
    if (isSequence) {
        const float seqT = progress * duration;
        // Items are visited in the order they were added, not by start time, which shows when one
        // long frame passes several of them.
        for (auto& item : items) {
            if (item.tween) {
                // The child receives time counted from its own start and applies its own delay,
                // loops and easing to it.
                if (seqT >= item.at) item.tween->gotoTime(seqT - item.at);
            } else if (!item.fired && seqT >= item.at) {
                item.fired = true;
                if (item.callback) item.callback();
            }
            // A callback may kill this sequence; stop here so that no later item, onUpdate or
            // onComplete runs.
            if (killed) return false;
        }
    } else if (apply) {
        apply(evaluateEase(ease, progress));
    }
    if (onUpdate) onUpdate();
    if (done) {
        // Set before the callback, so that inside onComplete isActive() is already false and
        // kill() does nothing.
        completed = true;
        if (onComplete) onComplete();
    }
    return done;
}

// --- handles ---------------------------------------------------------------------------------

Tween& Tween::setEase(Ease e) {
    // As in the other setters, an empty handle is accepted and the call does nothing, so chains
    // need no check.
    if (core_) core_->ease = e;
    return *this;
}
Tween& Tween::setDelay(float s) {
    if (core_) core_->delay = std::max(0.0f, s);
    return *this;
}
Tween& Tween::setUpdate(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    if (core_) {
        // Zero loops are treated as one; a negative count means endless.
        core_->loops = loops == 0 ? 1 : loops;
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::setId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
void Tween::kill(bool complete) {
    if (!core_ || core_->killed || core_->completed) return;
    // This must come before killed is set, since gotoTime() returns at once for a killed core.
    // Callbacks that fall due run inside this call.
    if (complete) core_->gotoTime(core_->loops < 0 ? core_->delay + core_->duration : core_->totalDuration());
    core_->killed = true;
}
void Tween::pause() {
    // update() skips a paused core, but gotoTime() does not look at the flag, so a parent sequence
    // still moves a paused child.
    if (core_) core_->paused = true;
}
void Tween::play() {
    if (core_) core_->paused = false;
}
bool Tween::isActive() const {
    // A paused tween still counts as active.
    return core_ && !core_->killed && !core_->completed;
}

Sequence& Sequence::insert(float at, const Tween& t) {
    if (!core_ || !t.core()) return *this;
    // update() skips owned cores and drops them from its list; the item's shared pointer then
    // keeps the child alive.
    t.core()->owned = true;
    core_->items.push_back({at, t.core(), {}});
    // The child's length is read now, so set its delay and loops before inserting it. A child at 1
    // with delay 0.5 and duration 2 stretches the sequence to 3.5.
    core_->duration = std::max(core_->duration, at + t.core()->totalDuration());
    return *this;
}
Sequence& Sequence::append(const Tween& t) {
    if (!core_) return *this;
    // Remembers the old end as the start for join(). After two appended tweens of 0.5 seconds, a
    // join starts at 0.5, beside the second. The value lives in this handle and not in the core,
    // so keep building through the same handle.
    lastStart_ = core_->duration;
    return insert(lastStart_, t);
}
Sequence& Sequence::join(const Tween& t) {
    return insert(lastStart_, t);
}
Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    if (!core_) return *this;
    core_->items.push_back({at, nullptr, std::move(fn)});
    core_->duration = std::max(core_->duration, at);
    return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (!core_) return *this;
    // Does not move lastStart_, so a later join() still lines up with the last appended tween.
    return insertCallback(core_->duration, std::move(fn));
}
Sequence& Sequence::appendInterval(float seconds) {
    if (core_) core_->duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::prependInterval(float seconds) {
    if (!core_) return *this;
    seconds = std::max(0.0f, seconds);
    // Everything already placed shifts, and lastStart_ with it, so that join() keeps its meaning.
    for (auto& item : core_->items) item.at += seconds;
    core_->duration += seconds;
    lastStart_ += seconds;
    return *this;
}

// --- system ----------------------------------------------------------------------------------

Tween TweenSystem::add(std::shared_ptr<TweenCore> core) {
    tweens_.push_back(core);
    return Tween(std::move(core));
}

void TweenSystem::update() {
    const float scaled = engine_.time().deltaTime();
    const float unscaled = engine_.time().unscaledDeltaTime();
    // Tweens added by callbacks during the loop wait for the next update. Indexing and the copied
    // pointer below stay valid if such an addition reallocates the vector.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        auto core = tweens_[i];
        if (core->killed || core->completed || core->owned || core->paused) continue;
        // The target has been destroyed: the tween ends without onComplete.
        if (core->hasTarget && !core->target) {
            core->killed = true;
            continue;
        }
        core->gotoTime(core->elapsed + (core->unscaled ? unscaled : scaled));
    }
    // Removal waits until the loop is over, so the indices hold while callbacks run.
    std::erase_if(tweens_,
                  [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->completed || c->owned; });
}

// Returns how many unfinished tweens it killed; with complete set, each is first sent to its end
// time.
int TweenSystem::killTweensOf(const GameObject& target, bool complete) {
    int count = 0;
    for (auto& c : tweens_)
        if (c->hasTarget && c->target.get() == &target && !c->killed && !c->completed) {
            Tween(c).kill(complete);
            ++count;
        }
    return count;
}

int TweenSystem::killById(const std::string& id, bool complete) {
    int count = 0;
    for (auto& c : tweens_)
        if (c->id == id && !c->killed && !c->completed) {
            Tween(c).kill(complete);
            ++count;
        }
    return count;
}

void TweenSystem::killAll() {
    // Only marks the cores, without running onComplete, and leaves the list to update(), so a
    // tween's callback may call this in mid-loop.
    for (auto& c : tweens_) c->killed = true;
}

size_t TweenSystem::activeCount() const {
    // A sequence counts as one, since its children are owned; paused tweens are included.
    return static_cast<size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](auto& c) { return !c->killed && !c->completed && !c->owned; }));
}

// --- factories -------------------------------------------------------------------------------

namespace tween {

Tween to(Engine& engine, GameObject* target, float duration, std::function<void(float)> apply) {
    auto core = std::make_shared<TweenCore>();
    if (target) {
        core->target = target->ref();
        // Recorded separately because an empty reference alone cannot tell a destroyed target from
        // one never given.
        core->hasTarget = true;
    }
    core->duration = std::max(0.0f, duration);
    core->apply = std::move(apply);
    return engine.tweens().add(std::move(core));
}

Tween value(Engine& engine, float from, float toValue, float duration, std::function<void(float)> setter,
            GameObject* target) {
    // From 10 to 20, eased progress 0.25 sets 12.5; overshooting curves pass beyond the ends.
    return to(engine, target, duration, [=](float t) { setter(from + (toValue - from) * t); });
}

namespace {
// A tween whose start value is read when it begins, as moves and scales need.
template <class V, class Get, class Set>
Tween captured(GameObject& target, float duration, V end, Get get, Set set) {
    // Shared by the two lambdas: capture writes it and apply reads it.
    auto start = std::make_shared<V>();
    Ref<GameObject> ref = target.ref();
    Tween t = to(target.engine(), &target, duration, [=](float k) {
        // The object is checked on each call, because a sequence drives its children without
        // testing their targets.
        if (GameObject* o = ref.get()) set(*o, *start + (end - *start) * k);
    });
    // Reading late lets chained tweens follow on: after a scale to 1.2, the next one starts from
    // 1.2.
    t.core()->capture = [=] {
        if (GameObject* o = ref.get()) *start = get(*o);
    };
    return t;
}
}  // namespace

Tween move(GameObject& target, glm::vec3 end, float duration) {
    return captured(
        target, duration, end, [](GameObject& o) { return o.transform().position(); },
        [](GameObject& o, glm::vec3 v) { o.transform().setPosition(v); });
}

Tween moveX(GameObject& target, float x, float duration) {
    return captured(
        target, duration, x, [](GameObject& o) { return o.transform().position().x; },
        [](GameObject& o, float v) {
            // The other axes are read afresh on each step, so separate tweens can drive x, y and z
            // together.
            glm::vec3 p = o.transform().position();
            p.x = v;
            o.transform().setPosition(p);
        });
}

Tween moveY(GameObject& target, float y, float duration) {
    return captured(
        target, duration, y, [](GameObject& o) { return o.transform().position().y; },
        [](GameObject& o, float v) {
            glm::vec3 p = o.transform().position();
            p.y = v;
            o.transform().setPosition(p);
        });
}

Tween moveZ(GameObject& target, float z, float duration) {
    return captured(
        target, duration, z, [](GameObject& o) { return o.transform().position().z; },
        [](GameObject& o, float v) {
            glm::vec3 p = o.transform().position();
            p.z = v;
            o.transform().setPosition(p);
        });
}

Tween localMove(GameObject& target, glm::vec3 end, float duration) {
    return captured(
        target, duration, end, [](GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, glm::vec3 v) { o.transform().setLocalPosition(v); });
}

Tween scale(GameObject& target, glm::vec3 end, float duration) {
    return captured(
        target, duration, end, [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, glm::vec3 v) { o.transform().setLocalScale(v); });
}

Tween scale(GameObject& target, float end, float duration) {
    return scale(target, glm::vec3(end), duration);
}

// Blends the three angles as plain numbers and does not seek the shortest turn: from a captured
// 350 to 10, half progress is 180.
Tween rotate(GameObject& target, glm::vec3 euler, float duration) {
    return captured(
        target, duration, euler, [](GameObject& o) { return o.transform().eulerAngles(); },
        [](GameObject& o, glm::vec3 v) { o.transform().setEulerAngles(v); });
}

Tween localRotate(GameObject& target, glm::vec3 euler, float duration) {
    return captured(
        target, duration, euler, [](GameObject& o) { return o.transform().localEulerAngles(); },
        [](GameObject& o, glm::vec3 v) { o.transform().setLocalEulerAngles(v); });
}

Tween text(GameObject& target, std::string fullText, float duration,
           std::function<void(const std::string&)> setter) {
    const size_t n = utf8Length(fullText);
    // No real count equals this, so the first step calls the setter even when nothing is visible
    // yet.
    auto shown = std::make_shared<size_t>(SIZE_MAX);
    return to(target.engine(), &target, duration,
              [=](float k) {
                  // The small addend keeps rounding error from losing a character at a whole
                  // number. With 9 characters and k = 0.5, floor(4.5001) shows 4. The cast needs k
                  // not to be negative, which the Linear ease ensures.
                  const size_t count =
                      std::min(n, static_cast<size_t>(std::floor(k * static_cast<float>(n) + 1e-4f)));
                  if (count == *shown) return;
                  *shown = count;
                  setter(utf8Prefix(fullText, count));
              })
        .setEase(Ease::Linear);
}

Tween punchScale(GameObject& target, glm::vec3 amount, float duration, int vibrato) {
    auto start = std::make_shared<glm::vec3>();
    Ref<GameObject> ref = target.ref();
    Tween t = to(target.engine(), &target, duration, [=](float k) {
        GameObject* o = ref.get();
        if (!o) return;
        // The fading factor brings the wave to 0 at the end, restoring the start scale. With
        // vibrato 10, k = 0.1 gives 1 * 0.9 and k = 0.3 gives -1 * 0.7 of amount.
        const float wave =
            std::sin(k * 3.14159265f * static_cast<float>(std::max(1, vibrato)) / 2.0f) * (1.0f - k);
        o->transform().setLocalScale(*start + amount * wave);
    });
    t.core()->capture = [=] {
        if (GameObject* o = ref.get()) *start = o->transform().localScale();
    };
    // Replaces the default OutQuad, which would make the swings uneven in time.
    return t.setEase(Ease::Linear);
}

Tween delayedCall(Engine& engine, float delay, std::function<void()> fn, bool unscaled) {
    // A tween of no length finishes on the first update at or after its delay, and its completion
    // callback is the call itself. Having no target, it is not tied to any object's life.
    Tween t = to(engine, nullptr, 0.0f, nullptr);
    t.setDelay(delay).setUpdate(unscaled).onComplete(std::move(fn));
    return t;
}

Sequence sequence(Engine& engine, GameObject* target) {
    auto core = std::make_shared<TweenCore>();
    core->isSequence = true;
    core->ease = Ease::Linear;
    if (target) {
        core->target = target->ref();
        core->hasTarget = true;
    }
    // The system now runs it even if the handle is dropped. Add its items before the next update,
    // as an empty sequence has no length and completes at once.
    engine.tweens().add(core);
    return Sequence(core);
}

int kill(GameObject& target, bool complete) {
    return target.engine().tweens().killTweensOf(target, complete);
}

}  // namespace tween

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Prefix(const std::string& s, size_t codePoints) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Cuts just before the next code point begins, so no character is split; a string with
            // too few is returned whole.
            if (seen == codePoints) return s.substr(0, i);
            ++seen;
        }
    }
    return s;
}

}  // namespace mr

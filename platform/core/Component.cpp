/*
 * Passes a component's requests on to the engine and scheduler of the object that owns it, with
 * the component itself as the key for its routines and invokes. Calls that go through owner_ need
 * it set, so they cannot be made from a constructor.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/schedule/Scheduler.h"

namespace mr {

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}

// The flag is stored first because syncComponent reads it to decide between onEnable and
// onDisable.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    engine().syncComponent(*this);
}

// A refused routine gives id 0.
RoutineId Component::startRoutine(Routine routine) {
    if (!lifecycleEnabled_ || destroyed_) return 0;  // the usual engine refuses on inactive objects
    return engine().scheduler().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    engine().scheduler().stop(id);
}
void Component::stopAllRoutines() {
    engine().scheduler().stopAll(this);
}

void Component::invoke(const std::string& name, float delaySeconds, std::function<void()> fn, bool unscaled) {
    engine().scheduler().invoke(this, name, delaySeconds, 0.0, unscaled, std::move(fn));
}

void Component::invokeRepeating(const std::string& name, float delaySeconds, float rateSeconds,
                                std::function<void()> fn, bool unscaled) {
    // A rate of 0 is what invoke above passes for a single call, so zero or negative rates become
    // a tiny positive one.
    engine().scheduler().invoke(this, name, delaySeconds, rateSeconds > 0 ? rateSeconds : 0.0001, unscaled,
                                std::move(fn));
}

void Component::cancelInvoke(const std::string& name) {
    engine().scheduler().cancelInvoke(this, name);
}
void Component::cancelInvoke() {
    engine().scheduler().cancelInvoke(this, {});
}
bool Component::isInvoking(const std::string& name) const {
    return owner_->engine().scheduler().isInvoking(this, name);
}

void Component::destroy() {
    engine().destroy(*this);
}

}  // namespace mr

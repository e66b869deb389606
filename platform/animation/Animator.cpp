/*
 * Keeps named parameters and clips, picks one state per update and poses the object from it.
 * Setters only record values; update turns them into a state, with a set trigger first, then a
 * running one-shot, then a true bool, then rest. The pose is computed afresh from the scale and
 * rotation captured in awake, so motions never add up. Parameters and clips are tied by name
 * alone.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mr {

namespace {
constexpr float kLeanDegrees = -25.0f;
constexpr float kTiltDegrees = 20.0f;
constexpr float kPunchAmount = 0.25f;
}  // namespace

void Animator::addClip(std::string name, float lengthSeconds, ClipMotion motion) {
    // A negative length must not be stored, because clipLength uses -1 for a missing clip and
    // hasClip would deny that this one exists.
    if (lengthSeconds < 0.0f) {
        MR_LOG_WARN("ANIM: clip '%s' has a negative length; using 0", name.c_str());
        lengthSeconds = 0.0f;
    }
    clips_.push_back({std::move(name), lengthSeconds, motion});
}

// The pointer goes into clips_ and may dangle after the next addClip, so it is looked up anew
// wherever it is needed.
const AnimationClip* Animator::findClip(const std::string& name) const {
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

float Animator::clipLength(const std::string& name) const {
    const AnimationClip* c = findClip(name);
    return c ? c->length : -1.0f;
}

void Animator::setBool(const std::string& name, bool value) {
    bools_[name] = value;
}
bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void Animator::setFloat(const std::string& name, float value) {
    floats_[name] = value;
}
float Animator::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
void Animator::setInteger(const std::string& name, int value) {
    ints_[name] = value;
}
int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
void Animator::setTrigger(const std::string& name) {
    triggers_[name] = true;
    // The count only grows; neither resetting nor consuming the trigger lowers it.
    ++triggerCounts_[name];
}
void Animator::resetTrigger(const std::string& name) {
    triggers_[name] = false;
}
bool Animator::isTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}
int Animator::triggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

void Animator::awake() {
    restScale_ = transform().localScale();
    restRotation_ = transform().localRotation();
    restCaptured_ = true;
}

void Animator::onEnable() {
    // A shape that shrank on leaving comes back whole.
    if (restCaptured_) {
        transform().setLocalScale(restScale_);
        transform().setLocalRotation(restRotation_);
    }
    // Triggers left over from before the object was disabled are dropped, while bools keep their
    // values and can take hold again at the next update.
    for (auto& [name, set] : triggers_) set = false;
    enterState(kRestState);
}

// Clears the one-shot mark, so update sets it after this call for triggers.
void Animator::enterState(const std::string& name) {
    state_ = name;
    stateTime_ = 0.0f;
    stateIsOneShot_ = false;
}

void Animator::update() {
    stateTime_ += engine().time().deltaTime() * speed;

    // Triggers win over held bools, then a finished one-shot falls back to what the bools say.
    for (auto& [name, set] : triggers_) {
        // A trigger without a clip of its name is passed over and stays set.
        if (!set || !findClip(name)) continue;
        set = false;
        enterState(name);
        stateIsOneShot_ = true;
        // One trigger is consumed per update; others wait for the next one, where they cut short
        // the one-shot now playing. Their order is that of an unordered map, so it is not defined.
        break;
    }
    if (stateIsOneShot_) {
        const AnimationClip* c = findClip(state_);
        // A one-shot of length 0 fails this test at once and gives way to the held state in the
        // same update.
        if (!c || stateTime_ < c->length) {
            applyMotion();
            return;
        }
    }
    std::string held = kRestState;
    // With several bools true, the last one visited wins, again in no defined order.
    for (auto& [name, on] : bools_)
        if (on && findClip(name)) held = name;
    // The second condition restarts the clock when a bool holds the same clip that has just played
    // as a one-shot.
    if (held != state_ || stateIsOneShot_) enterState(held);
    applyMotion();
}

void Animator::applyMotion() {
    if (!restCaptured_) return;
    const AnimationClip* c = findClip(state_);
    // A missing or zero-length clip counts as finished, so a Shrink of length 0 goes straight to
    // scale 0. A held clip stays at its end pose, as t stops at 1.
    float t = (c && c->length > 0.0f) ? std::clamp(stateTime_ / c->length, 0.0f, 1.0f) : 1.0f;
    glm::vec3 scale = restScale_;
    glm::quat rot = restRotation_;
    switch (c ? c->motion : ClipMotion::None) {
        case ClipMotion::Shrink:
            scale = restScale_ * (1.0f - t);
            break;
        case ClipMotion::Lean:
            // The lean is complete after a quarter of the clip and then held: in a 2 second clip,
            // -25 degrees is reached at 0.5 seconds.
            rot = restRotation_ *
                  glm::angleAxis(glm::radians(kLeanDegrees * std::min(1.0f, t * 4.0f)), glm::vec3(1, 0, 0));
            break;
        case ClipMotion::Punch:
            // Half a sine wave: 1.25 times the rest scale midway and back to rest at the end, so
            // the return to another state does not jump. TiltBack follows the same curve.
            scale = restScale_ * (1.0f + kPunchAmount * std::sin(t * 3.14159265f));
            break;
        case ClipMotion::TiltBack:
            rot = restRotation_ *
                  glm::angleAxis(glm::radians(kTiltDegrees * std::sin(t * 3.14159265f)), glm::vec3(1, 0, 0));
            break;
        case ClipMotion::None:
            break;
    }
    transform().setLocalScale(scale);
    transform().setLocalRotation(rot);
}

}  // namespace mr

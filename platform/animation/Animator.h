#pragma once
// A small animation controller: named bool/float/int/trigger parameters, named clips with lengths,
// a playback speed, the current state, and a simple procedural motion of the object it sits on.
//
// States follow the parameters: a trigger plays the clip of the same name once and then returns to
// the rest state; a bool that is true holds the clip of its name for as long as it stays true.
// Each clip may carry a motion (shrink, lean, punch, tilt) applied to the local transform.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace mr {

enum class ClipMotion { None, Shrink, Lean, Punch, TiltBack };

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds at speed 1
    ClipMotion motion = ClipMotion::None;
};

class Animator : public Component {
public:
    inline static const std::string kRestState = "Idle";

    // Clips with the same name may repeat; lookups take the last one, as a clip list would.
    void addClip(std::string name, float lengthSeconds, ClipMotion motion = ClipMotion::None);
    const std::vector<AnimationClip>& clips() const { return clips_; }
    // Length of the last clip of that name, or -1 when there is none.
    float clipLength(const std::string& name) const;
    bool hasClip(const std::string& name) const { return clipLength(name) >= 0.0f; }

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    // A trigger stays set until a state consumes it (the next update) or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    // How often a trigger has been fired since creation; lets callers observe one-frame triggers.
    int triggerCount(const std::string& name) const;

    float speed = 1.0f;
    const std::string& currentState() const { return state_; }
    // Seconds (scaled by speed) spent in the current state.
    float stateTime() const { return stateTime_; }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    const AnimationClip* findClip(const std::string& name) const;
    void enterState(const std::string& name);
    void applyMotion();

    std::vector<AnimationClip> clips_;
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, int> ints_;
    std::unordered_map<std::string, bool> triggers_;
    std::unordered_map<std::string, int> triggerCounts_;
    std::string state_ = kRestState;
    bool stateIsOneShot_ = false;
    float stateTime_ = 0.0f;
    glm::vec3 restScale_{1.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool restCaptured_ = false;
};

}  // namespace mr

#pragma once
// The safety net under a racer (the player's or a computer's): it remembers the last point where
// the racer's active shape stood on something, as the shape's own ground probe saw it, and a shape
// that falls far below it (through a floor, off the world) is put back there on its own lane,
// upright and still. Nothing in the track lies lower than kFallLimit below a point a racer can
// stand on, so only a real fall trips it.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mr {

class AIController;
class GameObject;
class PlayerController;
class RacerShape;

class FallGuard : public Component {
public:
    static constexpr float kFallLimit = 25.0f;  // metres below the last safe point

    glm::vec3 lastSafe() const { return safe_; }
    int putBacks() const { return putBacks_; }

    void fixedUpdate() override;

private:
    // Ground this far above or below the shape's origin, and this far across, is what it stands on.
    static constexpr float kAbove = 0.5f;
    static constexpr float kBelow = 1.0f;
    static constexpr float kAcross = 1.5f;

    GameObject* activeShape() const;
    bool standing(GameObject& shape, glm::vec3 p) const;
    void putBack(GameObject& shape);

    // Looked up once and kept while they live on their object: the guard asks every step.
    mutable Ref<PlayerController> player_;
    mutable Ref<AIController> ai_;
    mutable Ref<RacerShape> racerShape_;

    glm::vec3 safe_{0.0f};
    bool hasSafe_ = false;
    int putBacks_ = 0;
};

}  // namespace mr

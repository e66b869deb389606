#pragma once
// Keeps a UI element over a point of the world (a pad's price display), hidden while the point is
// off screen or behind the camera, clear of the screen's controls, and see-through while the walker
// is behind it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class WorldAnchor : public Component {
public:
    glm::vec3 worldPoint{0.0f};
    Ref<GameObject> content;  // scaled to nothing while off screen
    Ref<GameObject> avoid;    // the walker: the display fades while it covers them
    Ref<GameObject> owner;    // optional: the display is hidden while this object is
    // The screen's standing controls: the display moves down out from under one, and hides while
    // its point is behind it.
    std::vector<Ref<GameObject>> keepClearOf;

    void lateUpdate() override;
};

}  // namespace mr

#pragma once
// Tilts an object onto the ground below it: a short ray down every RayCastUpdateSeconds finds the
// surface normal, and the object turns toward it at a limited rate.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"

namespace mr {

class GroundSet : public Component {
public:
    glm::vec3 SurfaceNormal{0.0f, 1.0f, 0.0f};
    float MaxNormalAngle = 0.5f;  // limit of the normal's x and z components
    float RayCastUpdateSeconds = 0.1f;
    float RayCastUpdateTimer = 0.0f;
    LayerMask AlignmentLayerMask = 1u << kDefaultLayer;
    int StationaryTurningSpeedCombat = 120;  // degrees per second

    void update() override;
};

}  // namespace mr

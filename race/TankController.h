#pragma once
// The tank: drives through obstacles and paint buckets and destroys them; at cliffs, stairs and
// bridges it only stops steering its velocity. Runs every frame.

#include <string>

#include "race/RacerShape.h"

namespace mr {

class TankController : public RacerShape {
public:
    bool stopMoving = false;
    Ref<GameObject> TntEffect;
    Ref<GameObject> PaintEffect;
    std::string bucketSound = "Bucket";
    std::string tntSound = "Tnt";
    bool isBike = false;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;
};

// On the parent of a paint bucket: the splash the bucket leaves when the tank breaks it.
class obstaclePaint : public Component {
public:
    Ref<GameObject> paint;
    void ENablePaint();
};

}  // namespace mr

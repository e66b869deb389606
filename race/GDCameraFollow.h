#pragma once
// The intro camera (GD::CameraFollow) the intro presenter points at the level: it stands at the
// environment's offset from its target (farther and higher for the big animal cards) and sways
// gently sideways and forward around it.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr::GD {

class CameraFollow : public Component {
public:
    struct Offset {
        std::string Name;
        glm::vec3 Value{0.0f};
        float Angle = 0.0f;  // yaw, degrees
    };

    std::vector<Offset> Offsets;  // one per environment id
    Ref<GameObject> target;
    float smoothSpeed = 0.125f;
    glm::vec3 offset{0.0f};
    float tempAngle = 0.0f;  // sway phase
    // The current level's map id and its card's animal: 1 elephant, 2 dinosaur, else 0. Read from
    // the profile when a target is set (kept as they are when there is no profile).
    int EnvironmentID = 0;
    int AnimalIndex = 0;

    void SetTarget(GameObject* temp);
    // Animal index of a card type: 5 (Elephant) gives 1, 8 (Dinosaur) 2, anything else 0.
    static int animalIndexForCard(int card);

    void lateUpdate() override;

private:
    void readProfile();
};

}  // namespace mr::GD

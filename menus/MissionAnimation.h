#pragma once
// Focus animations of a row of items: one item moves to the top slot, the others to the lower
// slots in order; back returns every item to where it started. MissionAnimation serves the level
// items, GameUIStoreAnim its twin the store items. Both step by the fixed physics step per frame.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace mr {

struct FocusItem {
    std::string name;
    bool animPlay = false;
    glm::vec3 startPos{0.0f}, endPos{0.0f}, firstPos{0.0f};
    glm::vec3 startScale{1.0f}, endScale{1.0f};
    Ref<GameObject> animObj;
    float animTime = 0.0f;
};

class MissionAnimation : public Component {
public:
    using Mission = FocusItem;
    std::vector<Mission> mission;
    float animationSpeed = 3.0f;
    Ref<GameObject> topPos;
    std::vector<Ref<GameObject>> DownPos;

    void MissionClickAnimation(int id);  // id counts from 1
    void MisionBackAnimation();

    void start() override;
    void update() override;
};

class GameUIStoreAnim : public Component {
public:
    using Gun = FocusItem;
    std::vector<Gun> guns;
    float animationSpeed = 2.0f;
    Ref<GameObject> topPos;
    std::vector<Ref<GameObject>> DownPos;

    void PlayAnimation(int id);  // id counts from 0
    void GunsBackAnimation();

    void start() override;
    void update() override;
};

}  // namespace mr

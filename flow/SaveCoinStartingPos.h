#pragma once
// Remembers where a cash icon sits each time it is shown, so the flight can put it back.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace mr {

class SaveCoinStartingPos : public Component {
public:
    glm::vec3 StaringPos{0.0f};  // local position at the last activation

    void onEnable() override;
};

}  // namespace mr

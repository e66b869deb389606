#pragma once
// Keeps its object at the world rotation (-90, 0, 0) whatever its parent does (ground markers
// under a turning character).

#include "platform/core/Component.h"

namespace mr {

class LookDownToEarth : public Component {
public:
    void update() override;
};

}  // namespace mr

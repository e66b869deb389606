#pragma once
// Sets the frame rate of the scene and, when given a scene number above 0, starts loading that
// scene of the build order in the background (nothing waits on it).

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace mr {

class Loader : public Component {
public:
    int _levelIndex = 0;    // position in buildOrder; 0 loads nothing
    int _refreshRate = 60;  // frames per second
    std::vector<std::string> buildOrder;

    void awake() override;
    void start() override;
};

}  // namespace mr

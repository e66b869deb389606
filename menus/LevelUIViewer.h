#pragma once
// A level-number marker: selected when it is the selected level, locked when it lies beyond it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class LevelUIViewer : public Component {
public:
    Ref<GameObject> Selected;
    Ref<GameObject> Locked;
    int levelNumber = 1;  // 1-based

    void start() override;
};

}  // namespace mr

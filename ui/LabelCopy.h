#pragma once
// Keeps the label on this object showing the text of another label (the same words in two places,
// written once).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class LabelCopy : public Component {
public:
    Ref<GameObject> source;
    void lateUpdate() override;
};

}  // namespace mr

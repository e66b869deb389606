#pragma once
// The menu's character preview: a group of models, one shown at a time by card type, which
// plays its attack 2 s after it appears.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class UICharacters : public Component {
public:
    struct Model {
        std::string Name;
        int Type = 0;  // the card type it previews
        Ref<GameObject> _Object;
        bool IsCreate = false;  // shown as a spawned copy of the object
    };

    static UICharacters* Instance;

    Ref<GameObject> group;
    std::vector<Model> models;

    void OnCurrent(bool active);
    void OnSelection(int index);
    GameObject* shownModel() const { return shown_.get(); }

    void awake() override;
    void onDestroy() override;

private:
    Ref<GameObject> shown_;
    std::vector<std::pair<int, Ref<GameObject>>> copies_;  // reused copies of IsCreate models
};

}  // namespace mr

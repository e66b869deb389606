#pragma once
// The printer: on activation it turns everything in Gold into paper bills that jump one by one
// into the container's slots, in layers of ten; the free-cash vault starts a second run of 600.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Text.h"

namespace mr {

class CashPlacer : public Component {
public:
    // What a new bill looks like (the printed template).
    struct Paper {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<Material> material;
        glm::vec3 scale{1.0f};
    };

    std::vector<Ref<GameObject>> placeHolder;  // the slots: this object's children, at least 10
    Paper paper;
    float yAxix = 0.0f;          // height added to the slots for the current layer
    Ref<GameObject> popUpPoint;  // parent of new bills: the container
    int cashToInstantiate = 0;   // the authored start is a gift added to Gold
    int oneCashValue = 100;      // value of one bill
    Ref<ui::Text> cashInContainer;
    Ref<GameObject> myParent;  // the printer's root
    bool IsPrinting = false;
    float cashTime = 1.0f;  // seconds between bills
    int CountPaper = 0;
    int PP_Index = 0;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int loopCounter = 0;
    int cashInstentiated = 0;  // value printed since the scene started

    // The free-cash reward: 600 more in Gold, printed beside what is there.
    void AddCashOnMoneyContainer();
    // Reloads the district as it is saved (for a button).
    void CoinsGiver();

    void onEnable() override;
    void start() override;

private:
    Routine printRun(float interval);
    void printOne();
    int containerCash_ = 0;  // the number the container label shows
};

}  // namespace mr

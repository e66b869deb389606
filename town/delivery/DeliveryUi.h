#pragma once
// The delivery district's screen: the way back to the islands, the Cash and carried-gold pills,
// the race button, the on-screen stick, the container's label and the loading screens.

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualJoystick.h"

namespace mr {

class Scene;

struct DeliveryUi {
    Ref<GameObject> canvas;
    Ref<ui::Text> GemText, CashText, tCash;
    Ref<GameObject> runButton;      // "MetaClosedEvent": leaves for a race
    Ref<GameObject> islandsButton;  // "GoToIslands"
    Ref<ui::VirtualJoystick> joystick;
    Ref<GameObject> containerLabel;  // over the tray
    Ref<ui::Text> cashInContainer;
    Ref<GameObject> loadingMenu, loadingIslands;
};

DeliveryUi buildDeliveryUi(Scene& scene);

}  // namespace mr

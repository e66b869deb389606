#pragma once
// What {"cmd":"town"} answers in the delivery district, and the joystick command's drag on the
// district's on-screen stick (docs/automation.md).

#include <nlohmann/json.hpp>

namespace mr {

class AutomationDriver;
class Engine;

// True when the delivery district is loaded.
bool deliveryLoaded();
nlohmann::json deliveryState(Engine& engine);
// A finger on the stick's centre drags by (x, y) times its radius, holds for seconds and lifts.
void holdDeliveryStick(Engine& engine, AutomationDriver& driver, float x, float y, float seconds);

}  // namespace mr

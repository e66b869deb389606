#pragma once
// The delivery district: the second layout of the scene "Meta", reached from the islands' gate.

namespace mr {

class Scene;

inline constexpr const char* kDeliveryLayout = "delivery";

void buildDelivery(Scene& scene);

}  // namespace mr

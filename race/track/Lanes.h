#pragma once
// Where the four lanes lie: lane i runs along x = i * kLaneSpacing (the player's is lane 0). Their
// 3 m roads stay 1.2 m apart, close enough that the follow camera shows the next lane's racer
// beside the player on a portrait screen.

namespace mr {

inline constexpr float kLaneSpacing = 4.2f;

}  // namespace mr

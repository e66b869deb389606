#pragma once
// Builds a lane of track from terrain pieces, front to back along +Z, each carrying its tag:
// ground, stairs, cliff, water with pushers and stoppers, ice, sand, bridge over a gap, obstacle,
// paint bucket, balls, wall, ramp, cash and the finish. Used by tests and by the level content.

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace mr {

class Engine;
class GameObject;

// A stretch of water; pushers and the stopper are placed along it, in metres from its start.
struct WaterDef {
    float length = 10.0f;
    struct Span {
        float from = 0.0f;
        float length = 0.0f;
    };
    std::vector<Span> pushers;
    float stopperAt = -1.0f;  // < 0: no stopper
};

struct PieceSpan {
    GameObject* root = nullptr;
    float startZ = 0.0f;
    float endZ = 0.0f;
};

class TrackPieces {
public:
    // A lane whose first piece starts at start (its ground height is start.y).
    TrackPieces(Engine& engine, GameObject& parent, glm::vec3 start, float width = 3.0f);

    float z() const { return z_; }
    float y() const { return y_; }
    float x() const { return x_; }
    float width() const { return width_; }

    PieceSpan ground(float length, const std::string& tag = "Untagged");
    PieceSpan ice(float length) { return ground(length, "Ice"); }
    PieceSpan sand(float length) { return ground(length, "Sand"); }
    // A 45-degree flight rising as much as it runs.
    PieceSpan stairs(float length);
    // A vertical face of the given height with a flat top of topLength; topTag is what the
    // runner's down probe finds as it tops out ("StairSlope" when stairs follow at once).
    PieceSpan cliff(float height, float topLength = 3.0f, const std::string& topTag = "Cliff");
    PieceSpan water(const WaterDef& def);
    // A narrow plank over a gap of the same length.
    PieceSpan bridge(float length);
    PieceSpan obstacle(float length = 4.0f);
    PieceSpan bucket(float length = 4.0f);
    PieceSpan balls(int count = 2, float length = 6.0f);
    // A tall wall ("TrainBlocker") across the lane on a stretch of ground.
    PieceSpan wall(float height = 5.0f, float length = 3.0f, const std::string& tag = "TrainBlocker");
    // A ramp up, then a drop of the same height back to the ground line over the gap.
    PieceSpan ramp(float length = 4.0f, float rise = 2.0f, float gap = 4.0f);
    PieceSpan cash(float length = 2.0f);
    PieceSpan finish(float length = 6.0f);

    // A box with a collider; also used by tests to place a single piece.
    GameObject& box(GameObject& parent, const std::string& name, glm::vec3 center, glm::vec3 size,
                    const std::string& tag, bool trigger = false, glm::vec4 color = {0.5f, 0.5f, 0.5f, 1.0f});

private:
    GameObject& piece(const std::string& name);
    GameObject& slope(GameObject& parent, const std::string& name, float length, float rise,
                      const std::string& tag, glm::vec4 color);
    Engine& engine_;
    GameObject& parent_;
    float x_, y_, z_;
    float width_;
    int count_ = 0;
};

}  // namespace mr

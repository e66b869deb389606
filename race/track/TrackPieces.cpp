/*
 * Lays track pieces end to end by means of a cursor (x_, y_, z_) that marks where the next piece
 * begins. A builder makes a root object at the cursor, hangs boxes under it in the same
 * coordinates, then moves the cursor to the far end, so the order of calls is the order of the
 * track. Only stairs and cliff raise y_; the other pieces leave the lane at its height. Pieces
 * that stand something on a floor call ground first and then measure from span.startZ, because z_
 * has already moved on by that time.
 */
#include "race/track/TrackPieces.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "race/RaceLayers.h"
#include "race/Shapes.h"
#include "race/TankController.h"

namespace mr {

namespace {
constexpr float kGroundThickness = 1.0f;
// Centred at y_ + 2, the gate reaches from 58 m below the lane to 62 m above it.
constexpr float kFinishGateHeight = 120.0f;  // metres, centred 2 m above the lane
const glm::vec4 kGrass{0.45f, 0.7f, 0.35f, 1.0f};
const glm::vec4 kStone{0.6f, 0.58f, 0.55f, 1.0f};
const glm::vec4 kIce{0.8f, 0.93f, 1.0f, 1.0f};
const glm::vec4 kSand{0.92f, 0.8f, 0.52f, 1.0f};
const glm::vec4 kWater{0.25f, 0.5f, 0.9f, 0.85f};
const glm::vec4 kWood{0.6f, 0.42f, 0.25f, 1.0f};
const glm::vec4 kBarrierRed{0.85f, 0.2f, 0.2f, 1.0f};
const glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};

// Adds only a renderer. Collision comes from whatever collider the caller attaches, so the two may
// differ in size, as they do for the stopper.
void addVisual(GameObject& o, std::shared_ptr<const Mesh> mesh, glm::vec4 color) {
    o.addComponent<MeshRenderer>(std::move(mesh), makeMaterial(color));
}

// Any tag other than Ice or Sand falls back to grass, so a stretch of ground with a new tag looks
// like plain ground until it gets a case here.
glm::vec4 colorFor(const std::string& tag) {
    if (tag == tags::Ice) return kIce;
    if (tag == tags::Sand) return kSand;
    return kGrass;
}
}  // namespace

TrackPieces::TrackPieces(Engine& engine, GameObject& parent, glm::vec3 start, float width)
    : engine_(engine), parent_(parent), x_(start.x), y_(start.y), z_(start.z), width_(width) {
    // The layers are registered before any piece can be built, since cliff, obstacle and finish
    // assign them to their objects.
    registerRaceLayers();
}

// One counter serves all kinds of piece, so the numbers follow the order along the track:
// Ground_0, Stairs_1, Ground_2. It does not move the cursor; the builder does that once its parts
// are placed.
GameObject& TrackPieces::piece(const std::string& name) {
    GameObject& o = engine_.createObject(name + "_" + std::to_string(count_++), &parent_);
    o.transform().setPosition({x_, y_, z_});
    return o;
}

GameObject& TrackPieces::box(GameObject& parent, const std::string& name, glm::vec3 center, glm::vec3 size,
                             const std::string& tag, bool trigger, glm::vec4 color) {
    GameObject& o = engine_.createObject(name, &parent);
    o.setTag(tag);
    o.transform().setPosition(center);
    o.addComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = trigger});
    // Solid boxes are always drawn, while triggers stay invisible unless tagged Cash or Water.
    // That is why the climb guides and the finish gate have no mesh, and why the stopper has to
    // add its own.
    if (!trigger || tag == tags::Cash || tag == tags::Water) addVisual(o, MeshFactory::box(size), color);
    return o;
}

PieceSpan TrackPieces::ground(float length, const std::string& tag) {
    GameObject& root = piece(tag == tags::Untagged ? "Ground" : tag);
    float start = z_;
    // The centre lies half a thickness below y_, which puts the top face exactly at the lane's
    // height.
    box(root, "Surface", {x_, y_ - kGroundThickness / 2, z_ + length / 2}, {width_, kGroundThickness, length},
        tag, false, colorFor(tag));
    z_ += length;
    return {&root, start, z_};
}

// Builds one tilted box whose top face follows the incline. It reads the cursor but does not
// advance it, because stairs and ramp move it by different amounts.
GameObject& TrackPieces::slope(GameObject& parent, const std::string& name, float length, float rise,
                               const std::string& tag, glm::vec4 color) {
    const float thickness = 0.5f;
    // The box must be as long as the incline itself, not its horizontal length: a length of 4 and
    // a rise of 2 give a run of about 4.47 at about 26.6 degrees.
    const float run = std::sqrt(length * length + rise * rise);
    const float angle = std::atan2(rise, length);
    // The top face runs from (z, y) to (z + length, y + rise).
    glm::vec3 topMid{x_, y_ + rise / 2, z_ + length / 2};
    // The normal points up and back towards the start of the piece. Moving the centre half a
    // thickness against it leaves the top face, rather than the middle of the box, on the line
    // from start to end.
    glm::vec3 normal{0.0f, std::cos(angle), -std::sin(angle)};
    GameObject& o = engine_.createObject(name, &parent);
    o.setTag(tag);
    o.transform().setPosition(topMid - normal * (thickness / 2));
    // A positive turn about +X would dip the far end, so the angle is negated to raise it.
    o.transform().setRotation(glm::angleAxis(-angle, glm::vec3(1, 0, 0)));
    glm::vec3 size{width_, thickness, run};
    o.addComponent<BoxCollider>(BoxColliderDef{.size = size});
    addVisual(o, MeshFactory::box(size), color);
    return o;
}

PieceSpan TrackPieces::stairs(float length) {
    GameObject& root = piece("Stairs");
    float start = z_;
    // Equal length and rise give the 45 degrees. The fill that follows covers the far half only:
    // for a length of 4 it spans z from 2 to 4 and heights from -0.25 to 1.75, so its top stays
    // under the slope's surface.
    slope(root, "Slope", length, length, tags::StairSlope, kStone);
    // Fill below the flight so nothing falls through its underside.
    box(root, "Fill", {x_, y_ + length / 4 - 0.25f, z_ + length * 0.75f}, {width_, length / 2, length / 2},
        tags::StairSlope, false, kStone);
    z_ += length;
    y_ += length;
    return {&root, start, z_};
}

PieceSpan TrackPieces::cliff(float height, float topLength, const std::string& topTag) {
    GameObject& root = piece("Cliff");
    float start = z_;
    // The block spans from y_ - kGroundThickness to y_ + height, so its foot reaches as deep as
    // the ground slab before it.
    box(root, "Face", {x_, y_ + height / 2 - kGroundThickness / 2, z_ + topLength / 2},
        {width_, height + kGroundThickness, topLength}, tags::Cliff, false, kStone);
    // The runner finds the face by a short trigger skin in front of it, topped by a thin cap that
    // tells it what it tops out onto.
    const float skinDepth = 0.35f, capHeight = 0.1f;
    // Skin and cap share the height without overlapping: on a 5 m cliff the skin covers 0 to 4.9
    // and the cap 4.9 to 5. Both reach 0.35 back over the end of the preceding piece.
    GameObject& skin = box(root, "ClimbGuide", {x_, y_ + (height - capHeight) / 2, z_ - skinDepth / 2},
                           {width_, height - capHeight, skinDepth}, tags::Cliff, true);
    skin.setLayer(kClimbGuideLayer);
    GameObject& cap = box(root, "ClimbTop", {x_, y_ + height - capHeight / 2, z_ - skinDepth / 2},
                          {width_, capHeight, skinDepth}, topTag, true);
    cap.setLayer(kClimbGuideLayer);
    z_ += topLength;
    y_ += height;
    return {&root, start, z_};
}

PieceSpan TrackPieces::water(const WaterDef& def) {
    GameObject& root = piece("Water");
    float start = z_;
    // The surface is flush with the ground; the object's origin sits 0.55 below it, where the boat
    // takes its floating height from.
    const float depth = 1.1f;
    // Each cut holds an offset from the start and whether the stretch after it is a pusher. With a
    // length of 10 and a pusher at 3 of length 2, the cuts 0, 3, 5 and 10 give a pool, a pusher
    // and a pool.
    std::vector<std::pair<float, bool>> cuts{{0.0f, false}};
    // The cuts are not sorted, so pushers must be listed front to back, must not overlap and must
    // end within the water's length.
    for (auto& p : def.pushers) {
        cuts.push_back({p.from, true});
        cuts.push_back({p.from + p.length, false});
    }
    cuts.push_back({def.length, false});
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        float a = cuts[i].first, b = cuts[i + 1].first;
        // A pusher that starts at 0, touches the one before or ends with the water leaves an empty
        // stretch, which gets no box.
        if (b <= a) continue;
        bool pusher = cuts[i].second;
        // Pools and pushers are both solid colliders, not triggers, and together they cover the
        // length without overlapping.
        box(root, pusher ? "Pusher" : "Pool", {x_, y_ - depth / 2, z_ + (a + b) / 2}, {width_, depth, b - a},
            pusher ? tags::BoatPusher : tags::Water, false,
            pusher ? glm::vec4(0.2f, 0.7f, 0.9f, 0.85f) : kWater);
    }
    // Zero is a valid place for a stopper, right at the start of the water; only a negative value
    // means none.
    if (def.stopperAt >= 0.0f) {
        GameObject& s = box(root, "Stopper", {x_, y_ + 0.75f, z_ + def.stopperAt}, {width_, 1.5f, 0.3f},
                            tags::BoatStopper, true);
        // The trigger is 1.5 high but has no mesh from box, so a thin bar is drawn at its centre,
        // 0.75 above the surface.
        addVisual(s, MeshFactory::box({width_, 0.3f, 0.3f}), kBarrierRed);
    }
    z_ += def.length;
    return {&root, start, z_};
}

PieceSpan TrackPieces::bridge(float length) {
    GameObject& root = piece("Bridge");
    float start = z_;
    box(root, "Plank", {x_, y_ - 0.15f, z_ + length / 2}, {1.2f, 0.3f, length}, tags::Bridge, false, kWood);
    // Its top lies 11.5 below the lane, so leaving the plank means a long fall before landing.
    box(root, "GapFloor", {x_, y_ - 12.0f, z_ + length / 2}, {width_, 1.0f, length}, tags::Untagged, false,
        kStone);
    z_ += length;
    return {&root, start, z_};
}

PieceSpan TrackPieces::obstacle(float length) {
    PieceSpan span = ground(length);
    GameObject& o = box(*span.root, "Obstacle", {x_, y_ + 0.75f, span.startZ + length / 2},
                        {width_, 1.5f, 0.6f}, tags::Obstacle, false, kBarrierRed);
    o.setLayer(kObstacleLayer);
    return span;
}

PieceSpan TrackPieces::bucket(float length) {
    PieceSpan span = ground(length);
    // The spot groups the bucket and its paint under one object, which also carries the component
    // that refers to the paint.
    GameObject& spot = engine_.createObject("BucketSpot", span.root);
    spot.transform().setPosition({x_, y_, span.startZ + length / 2});
    auto& paint = spot.addComponent<obstaclePaint>();
    box(spot, "Bucket", {x_, y_ + 0.6f, span.startZ + length / 2}, {width_, 1.2f, 0.8f}, tags::Bucket, false,
        {0.3f, 0.3f, 0.9f, 1.0f});
    GameObject& splash = engine_.createObject("Paint", &spot);
    // Raised by half its 0.02 thickness, the sheet rests on the ground instead of sharing a plane
    // with it. It has no collider and reaches 1.8 past the bucket's centre.
    splash.transform().setPosition({x_, y_ + 0.01f, span.startZ + length / 2 + 0.8f});
    addVisual(splash, MeshFactory::box({width_, 0.02f, 2.0f}), {0.3f, 0.3f, 0.9f, 1.0f});
    // The paint starts hidden, and the component keeps the reference through which it can be found
    // and shown.
    splash.setActive(false);
    paint.paint = splash.ref();
    return span;
}

PieceSpan TrackPieces::balls(int count, float length) {
    PieceSpan span = ground(length);
    for (int i = 0; i < count; ++i) {
        GameObject& b = engine_.createObject("Ball", span.root);
        b.setTag(tags::Ball);
        // Splits the stretch into count + 1 equal gaps, so no ball sits on either end: two balls
        // on 6 m stand at 2 and 4. A count of 0 leaves bare ground.
        float z = span.startZ + length * (i + 1) / (count + 1);
        b.transform().setPosition({x_, y_ + 0.45f, z});
        b.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.45f});
        b.addComponent<Rigidbody>(RigidbodyDef{.mass = 1.0f, .drag = 0.5f});
        addVisual(b, MeshFactory::sphere(0.45f), {0.9f, 0.5f, 0.1f, 1.0f});
    }
    return span;
}

PieceSpan TrackPieces::wall(float height, float length, const std::string& tag) {
    PieceSpan span = ground(length);
    box(*span.root, "Wall", {x_, y_ + height / 2, span.startZ + 1.0f}, {width_, height, 1.0f}, tag, false,
        {0.7f, 0.3f, 0.3f, 1.0f});
    return span;
}

PieceSpan TrackPieces::ramp(float length, float rise, float gap) {
    GameObject& root = piece("Ramp");
    float start = z_;
    // The ground line runs on under the ramp and past its lip, so the drop lands on it.
    box(root, "Floor", {x_, y_ - kGroundThickness / 2, z_ + (length + gap) / 2},
        {width_, kGroundThickness, length + gap}, tags::Untagged, false, kGrass);
    slope(root, "Slope", length, rise, tags::Ramp, {0.95f, 0.6f, 0.2f, 1.0f});
    // The cursor passes the landing stretch too but keeps its height, since the rise is lost again
    // in the drop: the defaults advance it by 8 and leave y_ alone.
    z_ += length + gap;
    return {&root, start, z_};
}

PieceSpan TrackPieces::cash(float length) {
    PieceSpan span = ground(length);
    box(*span.root, "Cash", {x_, y_ + 0.6f, span.startZ + length / 2}, {0.8f, 0.8f, 0.4f}, tags::Cash, true,
        kGold);
    return span;
}

PieceSpan TrackPieces::finish(float length) {
    PieceSpan span = ground(length);
    // A gate far taller than the lane: a balloon cruises at whatever height it last climbed to and
    // must not sail over the line. The centre stays low because progress is measured to it.
    GameObject& gate = box(*span.root, "FinishLine", {x_, y_ + 2.0f, span.startZ + 1.0f},
                           {width_, kFinishGateHeight, 0.5f}, tags::FinishA, true);
    // Only crossing it counts: no shape's probe may read the gate as a wall to climb or a floor.
    gate.setLayer(kIgnoreRaycastLayer);
    return span;
}

}  // namespace mr

/*
 * Gives each laid piece of track its look without laying any track itself. dress() first runs
 * lane(), which recolours the surface and adds an earth bank, then the function that kDressers
 * lists for the segment's kind. Those functions either hang a visual-only child on the piece or
 * find its existing children by name or tag and swap or hide what they draw, so the names and tags
 * given when the piece was laid must match the ones looked up here. Child meshes are modelled with
 * z = 0 at the place they are put, and swapped ones around the object's own centre. Meshes that
 * repeat are reused, through a store in each dresser, a process-wide one, or both.
 */
#include "race/track/TrackDresser.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/FloatBits.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "race/RaceLayers.h"
#include "race/track/TrackBuilder.h"
#include "race/track/TrackPalette.h"

namespace mr {

using namespace trackcolor;

namespace {

// Spins the cash pickups so they catch the eye.
class CashSpin : public Component {
public:
    // One full turn takes about 2.6 seconds.
    float degreesPerSecond = 140.0f;
    void update() override {
        // Scaled by the frame time, so the spin speed does not depend on the frame rate.
        angle_ += degreesPerSecond * engine().time().deltaTime();
        gameObject().transform().setEulerAngles({0.0f, angle_, 0.0f});
    }

private:
    float angle_ = 0.0f;
};

std::shared_ptr<Mesh> unitBox() {
    return MeshFactory::box();
}

// A box part from its centre and size, in the composite's space.
MeshPart at(glm::vec3 centre, glm::vec3 size, glm::vec4 color, glm::vec3 rotation = {}) {
    return MeshPart{.position = centre, .rotation = rotation, .scale = size, .color = color};
}

// Accepts null and passes it on, so the result of childNamed can be handed straight in and one
// check on the renderer covers a missing child too.
MeshRenderer* rendererOf(GameObject* o) {
    return o ? o->getComponent<MeshRenderer>() : nullptr;
}

// Switches off drawing alone; the object and its other components stay, so a hidden slope or
// stopper still does its work in the race. Does nothing for null or for an object without a
// renderer.
void hide(GameObject* o) {
    if (MeshRenderer* r = rendererOf(o)) r->setEnabled(false);
}

// A visual-only object under parent at a world position, drawing mesh in vertex colours.
GameObject& dressing(Engine& engine, GameObject& parent, const std::string& name, glm::vec3 position,
                     std::shared_ptr<const Mesh> mesh, float alpha = 1.0f) {
    GameObject& o = engine.createObject(name, &parent);
    o.transform().setPosition(position);
    o.addComponent<MeshRenderer>(std::move(mesh), makeMaterial({1.0f, 1.0f, 1.0f, alpha}));
    return o;
}

// Looks at direct children only and returns the first match, or null. Deeper objects need one call
// per level, as buckets() does.
GameObject* childNamed(GameObject& root, std::string_view name) {
    for (const auto& c : root.children())
        if (c->name() == name) return c.get();
    return nullptr;
}

// Rounds each dimension to hundredths, so a length of 5 and a width of 3 give edge_500_300, and
// lengths 5.001 and 5.004 share a key. Whichever is built first then serves both, which is close
// enough within one dresser.
std::string key(const char* kind, std::initializer_list<float> dims) {
    std::string k = kind;
    for (float d : dims) k += "_" + std::to_string(static_cast<int>(std::lround(d * 100.0f)));
    return k;
}

// The exact inputs of a dressing mesh, bit for bit: a key names one mesh and only ever that one.
std::string exactKey(const char* kind, std::initializer_list<float> dims) {
    // Sizes that key() would round together stay apart here, since the bits of 5.001 and 5.004
    // differ. Anything that shapes the mesh has to be among dims, or two different meshes would
    // claim one key.
    std::string k = kind;
    for (float d : dims) k += ':' + std::to_string(floatBits(d));
    return k;
}

// Levels repeat the same pieces (a sand stretch of one length, a lane of one width), so their
// dressing is built once per process. Nothing edits a mesh once built. Past the cap the store starts
// again, so odd levels cannot grow it without end; meshes still shown stay alive with their renderers.
template <class Make>
std::shared_ptr<const Mesh> builtOnce(const std::string& exact, Make&& make) {
    constexpr size_t kMaxShared = 512;
    // Each lambda passed in has its own type and so its own instantiation, with its own mutex, map
    // and cap of 512. The lock is held while make() runs, so two threads asking for the same mesh
    // build it once; make must not come back into the same instantiation, because std::mutex
    // cannot be locked twice by one thread.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const Mesh>> built;
    std::lock_guard lock(mutex);
    if (auto it = built.find(exact); it != built.end()) return it->second;
    if (built.size() >= kMaxShared) built.clear();
    return built.emplace(exact, make()).first->second;
}

}  // namespace

// Plain ground has no dressing beyond the lane's own.
const TrackDresser::KindDresser TrackDresser::kDressers[] = {
    {SegmentKind::Stairs, &TrackDresser::stairs},     {SegmentKind::Cliff, &TrackDresser::rockFace},
    {SegmentKind::Gap, &TrackDresser::rockFace},      {SegmentKind::Drop, &TrackDresser::drop},
    {SegmentKind::Water, &TrackDresser::water},       {SegmentKind::Ice, &TrackDresser::ice},
    {SegmentKind::Sand, &TrackDresser::sand},         {SegmentKind::Bridge, &TrackDresser::bridge},
    {SegmentKind::Obstacle, &TrackDresser::crates},   {SegmentKind::Bucket, &TrackDresser::buckets},
    {SegmentKind::Balls, &TrackDresser::balls},       {SegmentKind::Wall, &TrackDresser::train},
    {SegmentKind::Ramp, &TrackDresser::ramp},         {SegmentKind::Cash, &TrackDresser::cash},
    {SegmentKind::Finish, &TrackDresser::finishArch},
};

// Null means not built yet: the caller then builds the mesh and hands it to keep() under the same
// key.
std::shared_ptr<const Mesh> TrackDresser::cached(const std::string& k) {
    auto it = meshes_.find(k);
    return it == meshes_.end() ? nullptr : it->second;
}

// Entries last as long as the dresser and have no cap, unlike those in builtOnce. A second mesh
// under the same key replaces the first.
void TrackDresser::keep(const std::string& k, std::shared_ptr<const Mesh> mesh) {
    meshes_[k] = std::move(mesh);
}

// Meant to run once per piece: another run would add the child meshes again and give cash pickups
// a second spinner. A kind with no entry in kDressers, such as Ground, gets the lane's dressing
// alone.
void TrackDresser::dress(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x,
                         float width) {
    lane(root, s, span, x, width);
    for (const KindDresser& d : kDressers)
        if (d.kind == s.kind) (this->*d.dress)(root, s, span, x, width);
}

void TrackDresser::lane(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x,
                        float width) {
    // Plain ground is a dirt path that stands apart from every map's fields, ice and sand.
    // Ice keeps its pale blue under any light, so it is told from the path at a glance.
    for (const auto& c : root.children()) {
        // Surfaces tagged neither Untagged nor Ice keep the material they were laid with.
        if (c->name() != "Surface") continue;
        MeshRenderer* r = rendererOf(c.get());
        if (!r) continue;
        if (c->compareTag(tags::Untagged)) r->setMaterial(makeMaterial(kPath));
        if (c->compareTag(tags::Ice)) {
            auto ice = makeMaterial(kIcePale);
            ice->unlit = true;
            r->setMaterial(ice);
        }
    }
    const float length = span.endZ - span.startZ;
    // These kinds get no bank. Under a gap it would reach up to 1 m below the landing, and so
    // stand above the pit floor wherever the far cliff is taller than that.
    if (length <= 0.01f || s.kind == SegmentKind::Gap || s.kind == SegmentKind::Bridge ||
        s.kind == SegmentKind::Water)
        return;
    // Measured from the lower end, so the bank stays under the whole piece. Its box spans 6 m to 1
    // m below this height: a drop from 0 to -3 gets a bank from -9 to -4.
    const float bottom = std::min(span.startY, span.endY);
    // The edge lines lie at one height, so the kinds that climb or fall get the bank without them.
    // The choice is part of both keys, since it changes the mesh.
    const bool flat = s.kind != SegmentKind::Stairs && s.kind != SegmentKind::Cliff &&
                      s.kind != SegmentKind::Drop && s.kind != SegmentKind::Ramp;
    std::string k = key(flat ? "edge" : "skirt", {length, width});
    auto mesh = cached(k);
    if (!mesh) {
        // Two stores in turn: the dresser's own, keyed to the centimetre, then the process-wide
        // one, keyed by exact bits so that one level's rounding does not reach another's mesh.
        mesh = builtOnce(exactKey(flat ? "edge" : "skirt", {length, width}), [&] {
            MeshBuilder b;
            auto cube = unitBox();
            // An earth bank under the lane, so the open ground between lanes shows no sky.
            b.add(*cube, at({0, -3.5f, length / 2}, {width + 0.02f, 5.0f, length}, kRockDark));
            // Dashes start every metre and change colour by whole metre, kStopper first. They are
            // 0.16 wide and set in by half that, so their outer sides line up with the lane's
            // edge. The 0.01 keeps float error from adding a sliver of a dash at the end.
            if (flat)
                for (float z = 0.0f; z < length - 0.01f; z += 1.0f)
                    for (float side : {-width / 2 + 0.08f, width / 2 - 0.08f})
                        b.add(*cube, at({side, 0.02f, z + 0.5f}, {0.16f, 0.05f, std::min(1.0f, length - z)},
                                        static_cast<int>(z) % 2 ? kWhite : kStopper));
            return b.build(flat ? "LaneEdge" : "LaneBank");
        });
        keep(k, mesh);
    }
    dressing(engine_, root, flat ? "LaneEdge" : "LaneBank", {x, bottom, span.startZ}, mesh);
}

void TrackDresser::stairs(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x,
                          float w) {
    // Visible treads and risers over the smooth flight the racers ride on.
    const float rise = s.rise;
    std::string k = key("steps", {rise, w});
    auto mesh = cached(k);
    if (!mesh) {
        MeshBuilder b;
        auto cube = unitBox();
        // Aims for steps of about 0.35 m, with at least two. A rise of 2 gives 5.7, rounded to 6
        // steps of 0.33. The flight is as long as it is high, so step serves as both tread depth
        // and riser height.
        const int n = std::max(2, static_cast<int>(std::lround(rise / 0.35f)));
        const float step = rise / n;
        for (int i = 0; i < n; ++i) {
            float top = step * (i + 1);
            b.add(*cube,
                  at({0, top / 2 - 0.02f, step * (i + 0.5f)}, {w, top, step}, i % 2 ? kStep : kStepEdge));
            // The tread's upper side lands exactly on top, while the block beneath stops 0.02
            // short, so the two faces do not flicker through each other.
            b.add(*cube, at({0, top - 0.03f, step * (i + 0.5f)}, {w + 0.06f, 0.06f, step * 0.98f}, kWhite));
        }
        mesh = b.build("Steps");
        keep(k, mesh);
    }
    // The builder leaves two layouts: without a landing the root is the flight and holds Slope
    // itself; with one, the flight is a child whose name starts with Stairs. If neither is found
    // the smooth slope stays visible and no steps are added.
    GameObject* flight = childNamed(root, "Slope") ? &root : nullptr;
    for (const auto& c : root.children())
        if (c->name().rfind("Stairs", 0) == 0) flight = c.get();
    if (!flight) return;
    hide(childNamed(*flight, "Slope"));
    hide(childNamed(*flight, "Fill"));
    // Measured back from the end, which skips the landing if there is one. A segment from z = 10
    // to 15 with a rise of 2 has its steps begin at 13.
    dressing(engine_, root, "Steps", {x, span.endY - rise, span.endZ - rise}, mesh);
}

void TrackDresser::rockFace(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x,
                            float w) {
    // Rock strata across the face so the wall reads as a climbable cliff.
    const float h = s.kind == SegmentKind::Cliff ? s.height : s.height - 0.4f * s.length;
    // A cliff stands at the start of its segment; a gap's climbable face stands 2 m before the
    // end, because buildLane lays it with a length of 2.0. The 0.4 in the height above likewise
    // mirrors the builder's landingDrop.
    const float faceZ = s.kind == SegmentKind::Cliff ? span.startZ : span.endZ - 2.0f;
    std::string k = key("rock", {h, w});
    auto mesh = cached(k);
    if (!mesh) {
        MeshBuilder b;
        auto cube = unitBox();
        // One band for each full 0.8 m, but at least two: a face 3 high gets 3 bands, 1 m apart
        // and 0.7 tall. Their depths cycle through 0.12, 0.22 and 0.32, and each is shifted by
        // half its depth so that its back rests on the face and it juts towards the oncoming
        // racers.
        const int bands = std::max(2, static_cast<int>(h / 0.8f));
        for (int i = 0; i < bands; ++i) {
            float y = (i + 0.5f) * h / bands;
            float jut = 0.12f + 0.1f * static_cast<float>(i % 3);
            b.add(*cube, at({(i % 2 ? 0.2f : -0.25f), y, -jut / 2}, {w * 0.9f, h / bands * 0.7f, jut},
                            i % 2 ? kRockDark : kRock, {0, 0, i % 2 ? 3.0f : -4.0f}));
        }
        // A thin cap over the first 2 m of ground behind the top edge, the full depth of a gap's
        // landing.
        b.add(*cube, at({0, h + 0.04f, 1.0f}, {w, 0.08f, 2.0f}, {0.5f, 0.72f, 0.35f, 1.0f}));
        mesh = b.build("RockFace");
        keep(k, mesh);
    }
    // The foot of the face: the start height for a cliff, the pit floor for a gap. With a gap of
    // height 4 and length 5 starting at 0, the end is at -2 and h is 2, so the foot is at -4.
    float baseY = s.kind == SegmentKind::Cliff ? span.startY : span.endY - h;
    dressing(engine_, root, "RockFace", {x, baseY, faceZ}, mesh);
}

void TrackDresser::drop(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w) {
    // Rock showing under the slope's edges.
    std::string k = key("drop", {s.height, w});
    auto mesh = cached(k);
    if (!mesh) {
        MeshBuilder b;
        // The same function that sizes the slope in buildLane, so the rock runs parallel to it.
        // The run follows from the height, which is why the key needs only height and width.
        const float run = dropRun(s.height);
        for (int i = 0; i < 3; ++i) {
            // Slab centres at 1/6, 1/2 and 5/6 of the way down. Each is 0.1 wider than the lane,
            // so 0.05 shows on either side.
            float f = (i + 0.5f) / 3;
            b.add(*unitBox(), at({0, -s.height * f - 0.45f, run * f}, {w + 0.1f, 0.5f, run / 3.2f},
                                 i % 2 ? kRock : kRockDark, {glm::degrees(std::atan2(s.height, run)), 0, 0}));
        }
        mesh = b.build("DropRock");
        keep(k, mesh);
    }
    dressing(engine_, root, "DropRock", {x, span.startY, span.startZ}, mesh);
}

void TrackDresser::water(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w) {
    // White chevrons on pushers show the current; the stopper gets posts and floats.
    GameObject* water = &root;
    // Built afresh for each piece, since the pushers and the stopper shape the mesh and no key
    // covers them.
    MeshBuilder b;
    auto cube = unitBox();
    for (const WaterSpan& p : s.pushers) {
        // Chevrons keep clear of the pusher's ends. One from 2 with length 4 gets them at 2.6, 3.8
        // and 5.0, measured from the segment's start. Two bars turned opposite ways make each
        // chevron.
        for (float z = p.from + 0.6f; z < p.from + p.length - 0.3f; z += 1.2f) {
            b.add(*cube, at({-0.45f, 0.02f, z}, {0.9f, 0.04f, 0.18f}, kCurrent, {0, 35, 0}));
            b.add(*cube, at({0.45f, 0.02f, z}, {0.9f, 0.04f, 0.18f}, kCurrent, {0, -35, 0}));
        }
    }
    for (float z = 1.0f; z < s.length - 0.5f; z += 2.5f)
        b.add(*cube, at({(static_cast<int>(z) % 2 ? 0.7f : -0.6f), 0.01f, z}, {0.6f, 0.02f, 0.08f},
                        {0.6f, 0.8f, 1.0f, 1.0f}));
    // A negative stopperAt means there is no stopper.
    if (s.stopperAt >= 0.0f) {
        // The plain box stops being drawn but stays in place; the posts, floats and bar below
        // stand in for its look.
        hide(childNamed(*water, "Stopper"));
        for (float px : {-w / 2, w / 2})
            b.add(*cube, at({px, 0.7f, s.stopperAt}, {0.2f, 1.6f, 0.2f}, kWoodDark));
        for (int i = 0; i < 5; ++i)
            b.add(*MeshFactory::sphere(0.5f, 8, 6), at({-w / 2 + w * (i + 0.5f) / 5, 0.25f, s.stopperAt},
                                                       glm::vec3(0.45f), i % 2 ? kWhite : kStopper));
        b.add(*cube, at({0, 0.9f, s.stopperAt}, {w, 0.12f, 0.12f}, kStopper));
    }
    // A short stretch with no pushers and no stopper yields no parts, and then no object is made.
    if (!b.empty()) dressing(engine_, root, "Currents", {x, span.startY, span.startZ}, b.build("Currents"));
}

void TrackDresser::ice(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float) {
    // Goes straight to the process-wide store. The streaks do not depend on the lane's width, so
    // the length alone identifies the mesh.
    auto mesh = builtOnce(exactKey("shine", {s.length}), [&] {
        MeshBuilder b;
        auto cube = unitBox();
        // The x offset steps through -0.7, 0 and 0.7 according to z: the streaks at 0.8, 2.5 and
        // 4.2 fall at 0.7, 0 and -0.7.
        for (float z = 0.8f; z < s.length; z += 1.7f)
            b.add(*cube, at({(static_cast<int>(z * 3) % 3 - 1) * 0.7f, 0.01f, z}, {0.9f, 0.02f, 0.5f}, kWhite,
                            {0, 25, 0}));
        return b.build("IceShine");
    });
    GameObject& shine = dressing(engine_, root, "IceShine", {x, span.startY, span.startZ}, mesh);
    // Set on this object's material, not on the shared mesh, so the streaks stay bright whatever
    // the light.
    rendererOf(&shine)->material()->unlit = true;
}

void TrackDresser::sand(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float) {
    auto mesh = builtOnce(exactKey("ripples", {s.length}), [&] {
        MeshBuilder b;
        auto bump = MeshFactory::sphere(0.5f, 8, 4);
        // The bumps are centred on the ground, so the upper half of their 0.18 height shows, 0.09
        // at the crest. Their x is one of -0.8, 0 and 0.8, picked from z.
        for (float z = 0.7f; z < s.length; z += 1.4f)
            b.add(*bump, at({(static_cast<int>(z * 2) % 3 - 1) * 0.8f, 0.0f, z}, {1.2f, 0.18f, 0.7f},
                            {0.98f, 0.88f, 0.64f, 1.0f}));
        return b.build("Ripples");
    });
    dressing(engine_, root, "Ripples", {x, span.startY, span.startZ}, mesh);
}

void TrackDresser::bridge(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x,
                          float w) {
    std::string k = key("bridge", {s.length, w});
    auto mesh = cached(k);
    if (!mesh) {
        MeshBuilder b;
        auto cube = unitBox();
        // Planks 0.4 long every 0.5 m leave gaps of 0.1 between them.
        for (float z = 0.25f; z < s.length; z += 0.5f)
            b.add(*cube, at({0, -0.02f, z}, {1.35f, 0.08f, 0.4f},
                            static_cast<int>(z * 2) % 2 ? kWoodLight : kWoodDark));
        for (float side : {-0.8f, 0.8f}) {
            // Posts at 0, 1/3, 2/3 and the full length on each side; the 0.01 keeps float error
            // from losing the last. The step is a share of the length, so the loop relies on a
            // length above zero.
            for (float z = 0.0f; z <= s.length + 0.01f; z += s.length / 3)
                b.add(*cube, at({side, 0.5f, z}, {0.12f, 1.0f, 0.12f}, kWoodDark));
            b.add(*cube,
                  at({side, 0.95f, s.length / 2}, {0.05f, 0.05f, s.length}, {0.85f, 0.8f, 0.6f, 1.0f}));
        }
        mesh = b.build("Bridge");
        keep(k, mesh);
    }
    dressing(engine_, root, "Planks", {x, span.startY, span.startZ}, mesh);
}

void TrackDresser::crates(GameObject& root, const LevelSegment&, const SegmentSpan&, float, float w) {
    // A stack of wooden crates across the lane, no deeper than the obstacle a runner stands against.
    GameObject* obstacle = childNamed(root, "Obstacle");
    std::string k = key("crates", {w});
    auto mesh = cached(k);
    if (!mesh) {
        MeshBuilder b;
        auto cube = unitBox();
        const int n = 3;
        const float c = w / n;
        for (int i = 0; i < n; ++i) {
            // For a lane 3 wide the crates are centred at -1, 0 and 1. The middle one is 1.5 tall,
            // the others 1.0, and subtracting 0.75 stands them all on the same base, 0.75 below
            // the obstacle's centre.
            float cx = -w / 2 + c * (i + 0.5f);
            float ch = i == 1 ? 1.5f : 1.0f;
            b.add(*cube, at({cx, ch / 2 - 0.75f, 0}, {c * 0.96f, ch, 0.52f}, kWoodLight));
            b.add(*cube, at({cx, ch / 2 - 0.75f, -0.28f}, {c * 0.96f, 0.12f, 0.04f}, kWoodDark, {0, 0, 40}));
            b.add(*cube, at({cx, ch / 2 - 0.75f, -0.28f}, {c * 0.96f, 0.12f, 0.04f}, kWoodDark, {0, 0, -40}));
            b.add(*cube, at({cx, ch - 0.75f, 0}, {c, 0.1f, 0.6f}, kWoodDark));
        }
        mesh = b.build("Crates");
        keep(k, mesh);
    }
    // Replaces the obstacle's own mesh instead of adding a child, so the look moves with the
    // object. If the obstacle or its renderer is absent, nothing changes.
    if (MeshRenderer* r = rendererOf(obstacle)) {
        r->setMesh(mesh);
        r->setMaterial(makeMaterial(kWhite));
    }
}

void TrackDresser::buckets(GameObject& root, const LevelSegment&, const SegmentSpan&, float, float w) {
    // The bucket and its paint sit one level down, under BucketSpot, so a missing spot makes both
    // lookups null and leaves the piece as laid.
    GameObject* spot = childNamed(root, "BucketSpot");
    GameObject* bucket = spot ? childNamed(*spot, "Bucket") : nullptr;
    std::string k = key("buckets", {w});
    auto mesh = cached(k);
    if (!mesh) {
        MeshBuilder b;
        auto can = MeshFactory::cylinder(0.5f, 2.0f, 12);
        const glm::vec4 paint[] = {{0.95f, 0.35f, 0.75f, 1}, {0.3f, 0.45f, 0.95f, 1}, {0.98f, 0.8f, 0.2f, 1}};
        for (int i = 0; i < 3; ++i) {
            float cx = -w / 2 + w * (i + 0.5f) / 3;
            // Within the bucket's 0.8 m depth, so a runner stopped at it stands clear of the paint.
            b.add(*can, at({cx, -0.05f, 0}, {0.78f, 0.55f, 0.78f}, {0.85f, 0.85f, 0.88f, 1}));
            // The cylinder is 2 tall before scaling, so the can is 1.1 high and, centred at -0.05,
            // ends at 0.5, where this disc of paint covers its top.
            b.add(*can, at({cx, 0.5f, 0}, {0.76f, 0.03f, 0.76f}, paint[i]));
            b.add(*can, at({cx, 0.1f, -0.35f}, {0.3f, 0.2f, 0.1f}, paint[i]));
        }
        mesh = b.build("PaintBuckets");
        keep(k, mesh);
    }
    if (MeshRenderer* r = rendererOf(bucket)) {
        r->setMesh(mesh);
        r->setMaterial(makeMaterial(kWhite));
    }
    // The splash takes the colour of the first can, paint[0]; change the two together.
    if (GameObject* splash = spot ? childNamed(*spot, "Paint") : nullptr)
        if (MeshRenderer* r = rendererOf(splash)) r->setMaterial(makeMaterial({0.95f, 0.35f, 0.75f, 1.0f}));
}

void TrackDresser::balls(GameObject& root, const LevelSegment&, const SegmentSpan&, float, float) {
    // A fixed key, as nothing about the segment or lane shapes the ball; each ball in the piece
    // draws the one mesh.
    auto mesh = cached("ball");
    if (!mesh) {
        MeshBuilder b;
        auto sphere = MeshFactory::sphere(0.45f, 12, 8);
        b.add(*sphere, at({0, 0, 0}, glm::vec3(1.0f), {0.95f, 0.45f, 0.1f, 1}));
        b.add(*MeshFactory::torus(0.45f, 0.06f, 16, 6), at({0, 0, 0}, glm::vec3(1.01f), kWhite, {90, 0, 0}));
        mesh = b.build("Ball");
        keep("ball", mesh);
    }
    for (const auto& c : root.children())
        if (c->compareTag(tags::Ball))
            if (MeshRenderer* r = rendererOf(c.get())) {
                r->setMesh(mesh);
                r->setMaterial(makeMaterial(kWhite));
            }
}

void TrackDresser::train(GameObject& root, const LevelSegment& s, const SegmentSpan&, float, float w) {
    // A train carriage across the lane: body, windows, roof and wheels.
    GameObject* wall = childNamed(root, "Wall");
    const float h = s.height;
    std::string k = key("train", {h, w});
    auto mesh = cached(k);
    if (!mesh) {
        MeshBuilder b;
        auto cube = unitBox();
        auto wheel = MeshFactory::cylinder(0.5f, 2.0f, 10);
        // The carriage overhangs the lane by 1.2 on each side: a lane 3 wide gets one 5.4 long.
        const float len = w + 2.4f;
        // The carriage keeps within the wall's metre of depth: the roof, stripe and windows stand
        // out from a slimmer body.
        b.add(*cube, at({0, 0.1f, 0}, {len, h - 0.6f, 0.9f}, {0.85f, 0.2f, 0.18f, 1}));
        b.add(*cube, at({0, h / 2 - 0.1f, 0}, {len + 0.1f, 0.25f, 1.0f}, {0.3f, 0.3f, 0.35f, 1}));
        b.add(*cube, at({0, -h / 2 + 0.55f, 0}, {len, 0.2f, 0.96f}, {0.95f, 0.85f, 0.2f, 1}));
        // Windows go on the -z side alone, the one racers come from. For a length of 5.4 they are
        // centred at -1.8, 0 and 1.8.
        for (int i = 0; i < 3; ++i)
            b.add(*cube, at({-len / 3 + i * len / 3, h * 0.18f, -0.47f}, {len / 4, h * 0.28f, 0.04f},
                            {0.7f, 0.9f, 1.0f, 1}));
        // The wheels have a radius of 0.35 and sit 0.35 above the wall's foot, so they just touch
        // the ground. The body ends 0.4 above the foot to leave them showing.
        for (float wx : {-len / 3, len / 3})
            b.add(*wheel,
                  at({wx, -h / 2 + 0.35f, -0.1f}, {0.7f, 0.6f, 0.7f}, {0.15f, 0.15f, 0.15f, 1}, {0, 0, 90}));
        mesh = b.build("Train");
        keep(k, mesh);
    }
    if (MeshRenderer* r = rendererOf(wall)) {
        r->setMesh(mesh);
        r->setMaterial(makeMaterial(kWhite));
    }
}

void TrackDresser::ramp(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w) {
    MeshBuilder b;
    auto cube = unitBox();
    const float angle = std::atan2(s.height, s.length);
    // The length along the slope, not along the ground: length 4 and height 3 give 5, and so
    // stripes 0.5 long.
    const float run = std::sqrt(s.length * s.length + s.height * s.height);
    for (int i = 0; i < 4; ++i) {
        // Stripe centres at 1/8, 3/8, 5/8 and 7/8 of the slope, raised 0.02 to stay visible above
        // it. The pitch is negative because a ramp rises along +z, the reverse of a drop. The gap
        // after the ramp gets no stripes.
        float f = (i + 0.5f) / 4;
        b.add(*cube, at({0, s.height * f + 0.02f, s.length * f}, {w * 0.9f, 0.03f, run / 10},
                        i % 2 ? kWhite : glm::vec4(0.2f, 0.2f, 0.2f, 1), {-glm::degrees(angle), 0, 0}));
    }
    dressing(engine_, root, "Stripes", {x, span.startY, span.startZ}, b.build("RampStripes"));
}

void TrackDresser::cash(GameObject& root, const LevelSegment&, const SegmentSpan&, float, float) {
    auto mesh = cached("cash");
    if (!mesh) {
        MeshBuilder b;
        auto cube = unitBox();
        b.add(*cube, at({0, 0, 0}, {0.9f, 0.5f, 0.08f}, kCashGreen));
        // One coin on each face of the note, so it reads the same from either side as it spins.
        b.add(*MeshFactory::cylinder(0.5f, 2.0f, 12),
              at({0, 0, -0.05f}, {0.32f, 0.02f, 0.32f}, kGold, {90, 0, 0}));
        b.add(*MeshFactory::cylinder(0.5f, 2.0f, 12),
              at({0, 0, 0.05f}, {0.32f, 0.02f, 0.32f}, kGold, {90, 0, 0}));
        mesh = b.build("Cash");
        keep("cash", mesh);
    }
    for (const auto& c : root.children())
        if (c->compareTag(tags::Cash)) {
            if (MeshRenderer* r = rendererOf(c.get())) {
                r->setMesh(mesh);
                r->setMaterial(makeMaterial(kWhite));
            }
            // Added to the pickup itself, so the whole object turns, and it is added even where
            // there was no renderer to restyle.
            c->addComponent<CashSpin>();
        }
}

void TrackDresser::finishArch(GameObject& root, const LevelSegment&, const SegmentSpan& span, float x,
                              float w) {
    // An arch over the line with a chequered banner.
    std::string k = key("arch", {w});
    auto mesh = cached(k);
    if (!mesh) {
        MeshBuilder b;
        auto cube = unitBox();
        for (float side : {-w / 2 - 0.2f, w / 2 + 0.2f})
            b.add(*cube, at({side, 1.8f, 0}, {0.3f, 3.6f, 0.3f}, kWhite));
        // Two rows of eight checks spanning the posts; the parity of i + r swaps the colours from
        // one row to the next. A lane 3 wide gives checks 0.425 wide.
        for (int i = 0; i < 8; ++i)
            for (int r = 0; r < 2; ++r)
                b.add(*cube, at({-w / 2 - 0.2f + (w + 0.4f) * (i + 0.5f) / 8, 3.4f + r * 0.35f, 0},
                                {(w + 0.4f) / 8, 0.35f, 0.12f},
                                (i + r) % 2 ? glm::vec4(0.1f, 0.1f, 0.1f, 1) : kWhite));
        // The chequered strip on the ground starts at the line and runs 0.8 m beyond it.
        for (int i = 0; i < 8; ++i)
            b.add(*cube, at({-w / 2 + w * (i + 0.5f) / 8, 0.015f, 0.4f}, {w / 8, 0.03f, 0.8f},
                            i % 2 ? glm::vec4(0.1f, 0.1f, 0.1f, 1) : kWhite));
        mesh = b.build("FinishArch");
        keep(k, mesh);
    }
    // The 1.0 has to equal the offset buildLane adds for finishZ, or the arch would stand away
    // from the line the plan reports.
    dressing(engine_, root, "FinishArch", {x, span.startY, span.startZ + 1.0f}, mesh);
}

}  // namespace mr

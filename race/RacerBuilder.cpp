/*
 * Assembles a racer as a root object with one child per shape, each carrying its own body,
 * collider, model, animator and mover, so a shape change can switch between ready-made children.
 * buildRacer makes the root, calls buildShape for the children, leaves the first active and hands
 * Refs to them to a PlayerController or AIController on the root. buildShape takes sizes and tints
 * from lookOf and speeds from RacerDef. Both work inside a BuildScope, so speeds, masks and Refs
 * are set before the components wake.
 */
#include "race/RacerBuilder.h"

#include "race/FallGuard.h"

#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "race/AIController.h"
#include "race/BoatController.h"
#include "race/CarController.h"
#include "race/GliderController.h"
#include "race/HotBallonController.h"
#include "race/HoverBoardController.h"
#include "race/PlayerController.h"
#include "race/RaceLayers.h"
#include "race/ShapeController.h"
#include "race/SwimLook.h"
#include "race/TankController.h"
#include "race/ZombieTruckController.h"

namespace mr {

namespace {

struct ShapeLook {
    const char* name;
    glm::vec3 size;  // collider box (capsule and sphere shapes read radius from x)
    glm::vec4 tint;
};

// The name becomes the shape object's name and does not always match the enum: Car gives "Jeep"
// and AirPlane gives "HotBalloon". A lookup by object name has to use these strings.
ShapeLook lookOf(Shapes s) {
    switch (s) {
        case Shapes::Human:
            return {"Human", {0.25f, 1.2f, 0.25f}, {1, 1, 1, 1}};
        case Shapes::Car:
            return {"Jeep", {1.0f, 0.8f, 1.8f}, {0.9f, 0.3f, 0.2f, 1}};
        case Shapes::Parachute:
            return {"JumpSuite", {0.6f, 1.2f, 0.6f}, {0.9f, 0.9f, 0.3f, 1}};
        case Shapes::Boat:
            return {"Boat", {1.0f, 0.6f, 2.0f}, {0.9f, 0.9f, 0.95f, 1}};
        case Shapes::ZombieTruck:
            return {"ZombieTruck", {1.1f, 1.0f, 1.8f}, {0.3f, 0.6f, 0.3f, 1}};
        case Shapes::Scooter:
            return {"Scooter", {0.5f, 0.9f, 1.4f}, {0.9f, 0.5f, 0.8f, 1}};
        case Shapes::Tank:
            return {"ArmyTank", {1.2f, 0.8f, 1.8f}, {0.35f, 0.45f, 0.25f, 1}};
        case Shapes::SnowBus:
            return {"SnowBus", {1.0f, 1.0f, 1.8f}, {0.7f, 0.85f, 1.0f, 1}};
        case Shapes::QuadBike:
            return {"QuadBike", {0.9f, 0.8f, 1.4f}, {0.8f, 0.6f, 0.3f, 1}};
        case Shapes::HeavyBike:
            return {"HeavyBike", {0.6f, 0.9f, 1.6f}, {0.2f, 0.2f, 0.2f, 1}};
        case Shapes::AirPlane:
            return {"HotBalloon", {0.8f, 0.8f, 0.8f}, {1.0f, 0.4f, 0.3f, 1}};
        case Shapes::HoverBoard:
            return {"HoverBoard", {0.8f, 0.2f, 1.6f}, {0.3f, 1.0f, 0.9f, 1}};
        case Shapes::None:
            break;
    }
    // None and values without a case end here with a plain white unit box, so buildShape still
    // gets usable sizes.
    return {"None", {1, 1, 1}, {1, 1, 1, 1}};
}

// Averages the two colours and forces full opacity. A car tint of {0.9, 0.3, 0.2} with a racer
// colour of {0.2, 0.3, 1.0} gives {0.55, 0.3, 0.6}, so both the shape and the racer stay
// recognisable.
glm::vec4 blend(glm::vec4 a, glm::vec4 b) {
    return glm::vec4(glm::vec3(a) * 0.5f + glm::vec3(b) * 0.5f, 1.0f);
}

// Works for any component with speed and IgnoreMe fields, and returns the concrete type so the
// caller can go on to set fields that only that mover has.
template <class T>
T& addMover(GameObject& o, float speed, LayerMask ignore) {
    T& c = o.addComponent<T>();
    c.speed = speed;
    c.IgnoreMe = ignore;
    return c;
}

}  // namespace

GameObject& buildShape(Engine& engine, GameObject& parent, Shapes shape, const RacerDef& def) {
    registerRaceLayers();
    Engine::BuildScope scope(engine);  // fields are set before the components wake
    ShapeLook look = lookOf(shape);
    GameObject& o = engine.createObject(look.name, &parent);
    o.setLayer(kRacerLayer);
    // A world position, unlike the local ones used for the model below. buildRacer has already
    // moved the root to def.start, so setting this as a local offset would add the start twice.
    o.transform().setPosition(def.start);

    RigidbodyDef body{.mass = 1.0f, .drag = 0.0f, .useGravity = true, .constraints = FreezeRotation};
    if (shape == Shapes::HoverBoard) body.useGravity = false;
    // Wheeled and floating shapes may pitch onto slopes; runners and air shapes stay upright.
    const bool pitches = shape != Shapes::Human && shape != Shapes::Parachute && shape != Shapes::AirPlane &&
                         shape != Shapes::HoverBoard;
    // Leaves rotation about x free, which is the pitch, and still locks turning and rolling.
    if (pitches) body.constraints = FreezeRotationY | FreezeRotationZ;
    o.addComponent<Rigidbody>(body);

    // The shape's origin is at its feet; colliders sit above it. Racers slide along faces.
    std::shared_ptr<const Mesh> mesh;
    // Each branch builds the collider and the mesh from the same look.size, so the drawn shape and
    // the solid one keep the same dimensions.
    if (shape == Shapes::Human) {
        o.addComponent<CapsuleCollider>(CapsuleColliderDef{.radius = look.size.x,
                                                           .height = look.size.y,
                                                           .center = {0, look.size.y / 2, 0},
                                                           .friction = 0.0f});
        mesh = MeshFactory::capsule(look.size.x, look.size.y);
    } else if (shape == Shapes::AirPlane) {
        // The ball hangs above the origin: with radius 0.8 around y = 1.2 its lowest point is at
        // 0.4.
        o.addComponent<SphereCollider>(
            SphereColliderDef{.radius = look.size.x, .center = {0, 1.2f, 0}, .friction = 0.0f});
        mesh = MeshFactory::sphere(look.size.x);
    } else {
        // The extra 0.05 lifts the box off the ground line. A car 0.8 high is centred at 0.45, so
        // its underside sits at 0.05.
        o.addComponent<BoxCollider>(
            BoxColliderDef{.size = look.size, .center = {0, look.size.y / 2 + 0.05f, 0}, .friction = 0.0f});
        mesh = MeshFactory::box(look.size);
    }

    // Mesh and Animator go on this child, while the body and collider stay on the shape object, so
    // the clips are kept apart from the physics.
    GameObject& model = engine.createObject("Model", &o);
    model.setLayer(kRacerLayer);
    float modelY = shape == Shapes::AirPlane ? 1.2f : look.size.y / 2 + 0.05f;
    model.transform().setLocalPosition({0, modelY, 0});
    model.addComponent<MeshRenderer>(mesh, makeMaterial(blend(look.tint, def.color)));
    if (shape == Shapes::HoverBoard) {
        // The rider stands on the board; it has no collider of its own.
        GameObject& rider = engine.createObject("Rider", &o);
        rider.setLayer(kRacerLayer);
        // 0.6 is half the rider's height of 1.2, which puts its feet at y = 0.2, inside the
        // board's span of 0.05 to 0.25.
        rider.transform().setLocalPosition({0, 0.2f + 0.6f, 0});
        rider.addComponent<MeshRenderer>(MeshFactory::capsule(0.25f, 1.2f), makeMaterial(def.color));
    }
    auto& anim = model.addComponent<Animator>();
    // The leave clip takes its length from the definition, so it can differ per racer, while the
    // other clips have fixed lengths. Controllers refer to clips by name, so these strings must
    // match theirs.
    anim.addClip("ReverseTransition", def.leaveClipSeconds, ClipMotion::Shrink);
    anim.addClip("IsClimb", 0.5f, ClipMotion::Lean);
    anim.addClip("HitBack", 0.6f, ClipMotion::TiltBack);
    anim.addClip("Attack", 0.5f, ClipMotion::Punch);

    const LayerMask vehicle = ignoreMaskForVehicle();
    // Picks the one movement component of the shape. A new shape needs a case here as well as in
    // lookOf, or it gets a body that nothing drives.
    switch (shape) {
        case Shapes::Human: {
            auto& steps = o.addComponent<AudioSource>();
            steps.clip = Audio::of(engine).clip("footsteps");
            steps.loop = true;
            steps.playOnAwake = true;
            steps.setEnabled(false);  // the runner turns its steps on while it runs on ground
            auto& runner = addMover<ShapeController>(o, def.humanSpeed, ignoreMaskForRunner());
            auto& swim = o.addComponent<SwimLook>();
            swim.runner = runner.ref<ShapeController>();
            swim.model = model.ref();
            addSwimSplash(swim);
            break;
        }
        case Shapes::Car:
        case Shapes::Scooter:
        case Shapes::SnowBus:
        case Shapes::QuadBike:
        case Shapes::HeavyBike: {
            // Five shapes share CarController and differ by flags, with HeavyBike told apart by
            // the shape field and its speed: a carSpeed of 10 gives it 11.5.
            float speed = shape == Shapes::HeavyBike ? def.carSpeed * 1.15f : def.carSpeed;
            auto& car = addMover<CarController>(o, speed, vehicle);
            car.shape = shape;
            car.Player = !def.ai;
            car.isBike = shape == Shapes::Scooter;
            car.isSki = shape == Shapes::SnowBus;
            car.isOffroad = shape == Shapes::QuadBike;
            break;
        }
        case Shapes::Parachute:
            addMover<GliderController>(o, def.gliderSpeed, vehicle);
            break;
        case Shapes::Boat:
            addMover<BoatController>(o, def.boatSpeed, vehicle);
            break;
        case Shapes::ZombieTruck: {
            auto& truck = addMover<ZombieTruckController>(o, def.truckSpeed, vehicle);
            truck.Player = !def.ai;
            break;
        }
        case Shapes::Tank:
            // Tanks take the widest mask, which adds the obstacle layer to what the other vehicles
            // ignore.
            addMover<TankController>(o, def.tankSpeed, ignoreMaskForTank());
            break;
        case Shapes::AirPlane:
            addMover<HotBallonController>(o, def.balloonSpeed, vehicle);
            break;
        case Shapes::HoverBoard:
            addMover<HoverBoardController>(o, def.hoverBoardSpeed, vehicle);
            break;
        case Shapes::None:
            break;
    }
    return o;
}

// Exactly one of ai and player is set in the result, according to def.ai; the caller must check or
// know which before using it.
BuiltRacer buildRacer(Engine& engine, const RacerDef& def, GameObject* parent) {
    registerRaceLayers();
    Engine::BuildScope scope(engine);
    // Every shape of every racer is on this one layer, so turning off its collisions with itself
    // lets rivals pass through each other as well as keeping a racer's own shapes apart.
    Physics::of(engine).ignoreLayerCollision(kRacerLayer, kRacerLayer);
    BuiltRacer out;
    GameObject& root = engine.createObject(def.name, parent);
    root.transform().setPosition(def.start);
    out.root = &root;
    if (def.ai) root.setTag(tags::AI);

    // Dropping the last index relies on HoverBoard being the final shape counted by kShapeCount;
    // reordering the enum would drop a different one.
    const int count = def.ai ? kShapeCount - 1 : kShapeCount;  // computer racers have no hover board
    for (int i = 0; i < count; ++i) {
        GameObject& s = buildShape(engine, root, static_cast<Shapes>(i), def);
        out.shapes[i] = &s;
        // Shape index 0 starts active and the rest are built but switched off.
        s.setActive(i == 0);
    }
    // Yields an empty Ref for a shape that was not built, so wiring never dereferences a null
    // pointer.
    auto refAt = [&](Shapes s) { return out.shape(s) ? out.shape(s)->ref() : Ref<GameObject>(); };
    // A generic lambda, because the two controllers are separate types that share these field
    // names. A shape field added to one must exist in the other before it can be wired here.
    auto wire = [&](auto& r) {
        r.humanShape = refAt(Shapes::Human);
        r.jeepShape = refAt(Shapes::Car);
        r.jumpSuiteShape = refAt(Shapes::Parachute);
        r.boatShape = refAt(Shapes::Boat);
        r.zombieTruckShape = refAt(Shapes::ZombieTruck);
        r.scooterShape = refAt(Shapes::Scooter);
        r.ArmyTankShape = refAt(Shapes::Tank);
        r.SnowBusShape = refAt(Shapes::SnowBus);
        r.QuadBikeShape = refAt(Shapes::QuadBike);
        r.HeavyBikeShape = refAt(Shapes::HeavyBike);
        r.hotBalloonShape = refAt(Shapes::AirPlane);
        r.IgnoreMe = ignoreMaskForVehicle();
    };
    root.addComponent<FallGuard>();
    if (def.ai) {
        auto& ai = root.addComponent<AIController>();
        wire(ai);
        out.ai = &ai;
    } else {
        auto& player = root.addComponent<PlayerController>();
        wire(player);
        // Set outside wire because the player is the only racer that has a hover board.
        player.hoverBoard = refAt(Shapes::HoverBoard);
        out.player = &player;
    }
    return out;
}

}  // namespace mr

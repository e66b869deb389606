/*
 * Builds the whole island town in code when its scene loads, or passes the work to the delivery
 * builder when that layout was asked for. The islands come first, each with its shore walls and
 * walking graph, then the player and the level manager, then the interface, and last the pads,
 * which need all of these. Every pad carries its finished building as an inactive child, with the
 * customers already inside it. Button handlers are bound by control name and hold checked
 * references. The layout tables supply places, prices and customer numbers, so most changes to the
 * town start there.
 */
#include "town/TownScene.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "ads/InterstitialCallAfterTime.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "sound/SoundController.h"
#include "town/BuildingMaker.h"
#include "town/BuildingWorker.h"
#include "town/Customer.h"
#include "town/DoorSwing.h"
#include "town/FreeCashVideoBtn.h"
#include "town/LevelManager.h"
#include "town/Loader.h"
#include "town/LookDownToEarth.h"
#include "town/Player.h"
#include "town/TownArt.h"
#include "town/TownCamera.h"
#include "town/TownLayout.h"
#include "town/TownUi.h"
#include "town/WalkCycle.h"
#include "town/WayPoints.h"
#include "town/WorldAnchor.h"
#include "town/delivery/DeliveryScene.h"

namespace mr {

namespace {

using namespace townlayout;

// Turns a place relative to an island into world space; the vector's y becomes world z. On island
// 1, {-7.5, 5.5} gives (82.5, 0, 5.5). The island number indexes the centres unchecked, so it must
// be 0 to 2.
glm::vec3 onIsland(int island, glm::vec2 at) {
    return kIslandCentre[static_cast<size_t>(island)] + glm::vec3(at.x, 0.0f, at.y);
}

// Position and yaw are set in world space after parenting, so callers pass world coordinates
// however deep the parent sits.
GameObject& point(GameObject& parent, const std::string& name, glm::vec3 world, float yawDegrees = 0.0f) {
    GameObject& p = parent.createChild(name);
    p.transform().setPosition(world);
    p.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
    return p;
}

// Rings the island with solid boxes that keep the player ashore. At radius 17 the centres lie on a
// circle of 17.4, about 3.9 apart, and each box is 4.4 long, so neighbours overlap and leave no
// gap. Raising the radius or lowering the count needs longer boxes.
void edgeWalls(GameObject& island, float radius) {
    GameObject& walls = island.createChild("Shore");
    const int count = 28;
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 6.2832f / count;
        GameObject& w = walls.createChild("Wall" + std::to_string(i));
        w.transform().setLocalPosition({std::cos(a) * (radius + 0.4f), 1.0f, std::sin(a) * (radius + 0.4f)});
        // The yaw turns each box's long side along the shore: at angle 0 the box sits due +X and
        // is turned 90 degrees, so its length runs along Z.
        w.transform().setLocalEulerAngles({0.0f, -a * 57.2958f + 90.0f, 0.0f});
        w.addComponent<BoxCollider>(BoxColliderDef{.size = {4.4f, 2.0f, 0.8f}});
    }
}

// Makes one of two effects: a looping one emits 30 particles a second, a single one throws 40 at
// once. Neither plays by itself unless the caller sets playOnAwake. The end colour has zero alpha,
// so the particles fade out instead of vanishing.
ParticleSystem& coinBurst(GameObject& parent, const std::string& name, bool looping) {
    GameObject& o = parent.createChild(name);
    auto& fx = o.addComponent<ParticleSystem>();
    fx.playOnAwake = false;
    fx.looping = looping;
    fx.duration = 1.0f;
    fx.emissionRate = looping ? 30.0f : 0.0f;
    fx.burstCount = looping ? 0 : 40;
    fx.startLifetime = 0.9f;
    fx.startSpeed = 5.0f;
    fx.startSize = 0.5f;
    fx.endSizeFactor = 0.6f;
    fx.startColor = colorFromHex(0xFFC93C);
    fx.endColor =
        glm::vec4(colorFromHex(0xFFE38A).r, colorFromHex(0xFFE38A).g, colorFromHex(0xFFE38A).b, 0.0f);
    fx.gravityModifier = 0.6f;
    fx.spreadAngle = 35.0f;
    return fx;
}

// Creates the ring and the centre first and links them in a second pass, because a point's links
// include neighbours that come later. Only the ring is returned: customers start on it and can
// reach the centre only through links.
std::vector<Ref<WayPoints>> buildWaypoints(GameObject& island, int index) {
    GameObject& graph = island.createChild("WayPoints");
    std::vector<WayPoints*> ring;
    for (int i = 0; i < kRingPoints; ++i) {
        const float a = static_cast<float>(i) * 6.2832f / kRingPoints;
        GameObject& p = point(graph, "WayPoint" + std::to_string(i),
                              onIsland(index, {std::cos(a) * kRingRadius, std::sin(a) * kRingRadius}));
        ring.push_back(&p.addComponent<WayPoints>());
    }
    WayPoints& centre =
        point(graph, "WayPointCentre", onIsland(index, {0.0f, 1.0f})).addComponent<WayPoints>();
    for (int i = 0; i < kRingPoints; ++i) {
        WayPoints& w = *ring[static_cast<size_t>(i)];
        // Adding kRingPoints - 1 steps back without going negative, so point 0 links to 1 and 9,
        // and point 9 to 0 and 8.
        w.Links = {refOf(ring[static_cast<size_t>((i + 1) % kRingPoints)]),
                   refOf(ring[static_cast<size_t>((i + kRingPoints - 1) % kRingPoints)])};
        // Only even points, five of the ten, join the centre, and the link is stored on both sides
        // so that it can be walked either way.
        if (i % 2 == 0) {
            w.Links.push_back(refOf(&centre));
            centre.Links.push_back(refOf(&w));
        }
    }
    std::vector<Ref<WayPoints>> out;
    for (WayPoints* w : ring) out.push_back(refOf(w));
    return out;
}

// State shared by the customers of one island: the points they may start from and a counter that
// moves on with each customer built.
struct Customers {
    std::vector<Ref<WayPoints>> ring;
    int seed = 0;
};

// Picks colours by remainder, so the same n gives the same look on every load. For n = 7 the
// indices are shirt 7, trousers 3, skin 1 and hair 3. n must not be negative.
townart::CharacterLook customerLook(int n) {
    static const uint32_t shirts[] = {0xE8443A, 0x43C465, 0xF5A623, 0x8E44AD,
                                      0x2EC4B6, 0xF27BAA, 0x5A6B7D, 0xFFD34D};
    static const uint32_t trousers[] = {0x2B3A55, 0x5B4636, 0x3F4A3C, 0x1F2C3D};
    static const uint32_t skins[] = {0xF2C9A0, 0xC68B59, 0x8D5524, 0xFFDBAC};
    static const uint32_t hairs[] = {0x4A2F1B, 0x111111, 0xD9A441, 0x7A3B1B};
    return {.shirt = shirts[n % 8],
            .trousers = trousers[(n / 2) % 4],
            .skin = skins[(n * 3) % 4],
            .hair = hairs[(n * 5) % 4]};
}

// Builds one customer under its building, standing on a ring point. The root is what moves; the
// visible walker is a child called "Model", with the bubble and the carried bag beside it, so
// hiding the model leaves those two alone. The list of points is taken by value, giving each
// customer its own copy.
Customer& buildCustomer(GameObject& building, BuildingWorker& worker, BuildingKind kind, int n,
                        Customers& pool, std::vector<Ref<GameObject>> points) {
    GameObject& root = building.createChild("Customer" + std::to_string(n));
    // The counter wraps around the ring: an island builds 13 customers for ten points, so the last
    // three share starting points with earlier ones. The ring must not be empty, or the remainder
    // would divide by zero.
    WayPoints* start = pool.ring[static_cast<size_t>(pool.seed++ % static_cast<int>(pool.ring.size()))].get();
    root.transform().setPosition(start->transform().position());
    GameObject& model = root.createChild("Model");
    GameObject& body = townart::buildCharacter(model, customerLook(pool.seed * 7 + n));
    auto& anim = model.addComponent<Animator>();
    anim.addClip("Looking", 1.0f);
    anim.addClip("HandPick", 1.0f);
    auto& walk = model.addComponent<WalkCycle>();
    // The walk cycle watches the root, since the model itself stays still relative to it.
    walk.body = root.ref();
    walk.animator = refOf(&anim);
    walk.legL = body.find("LegL")->ref();
    walk.legR = body.find("LegR")->ref();
    walk.armL = body.find("ArmL")->ref();
    walk.armR = body.find("ArmR")->ref();
    GameObject& bubble = root.createChild("ExpressionImage");
    bubble.transform().setLocalPosition({0.0f, 2.55f, 0.0f});
    bubble.transform().setLocalScale(glm::vec3(1.05f));
    bubble.addComponent<MeshRenderer>(townart::quadMesh(), townart::bubbleMaterial());
    bubble.addComponent<Billboard>();
    GameObject& icon = bubble.createChild("ExpressionImageIcon");
    // The small negative z puts the icon just in front of the bubble, so the two quads do not
    // flicker through each other.
    icon.transform().setLocalPosition({0.0f, 0.07f, -0.01f});
    icon.transform().setLocalScale(glm::vec3(0.62f));
    icon.addComponent<MeshRenderer>(townart::quadMesh(), townart::needIcon(kind));
    bubble.setActive(false);
    GameObject& carrying = root.createChild("CarryingObj");
    carrying.transform().setLocalPosition({0.3f, 1.0f, 0.35f});
    townart::meshChild(carrying, "Bag", townart::cashPieceMesh()).transform().setLocalScale(glm::vec3(0.35f));
    carrying.setActive(false);

    auto& c = root.addComponent<Customer>();
    // Three paces repeat within a building, 2.6, 2.85 and 3.1, so its customers do not walk in
    // step.
    c.speed = 2.6f + 0.25f * static_cast<float>(n % 3);
    c.CurrentWaypoint = refOf(start);
    c.BuildingBuyPoint = std::move(points);
    c.anim = refOf(&anim);
    c.ExpressionImage = bubble.ref();
    c.StuffNeededSprite = townart::needIcon(kind);
    c.HappySprite = townart::happyIcon();
    c.Building = refOf(&worker);
    c.CarryingObj = carrying.ref();
    c.ObjectsTOHide = {model.ref()};
    return c;
}

// Bundles what the pad builders need. It holds only references, some to locals of the scene
// builder, so it must not be kept after that function returns.
struct Scope {
    Scene& scene;
    Engine& engine;
    GameObject& world;
    TownUi& ui;
    LevelManager& levelManager;
    Player& player;
};

// Builds a pad, its price display and its finished building, and ties them together through the
// BuildingMaker. The island's root must already exist under its "Island" name, because the lookup
// is dereferenced without a check. The building is completed while active and switched off at the
// very end.
void buildPadAndBuilding(Scope& s, const PadDef& def, Customers& pool) {
    const glm::vec3 at = onIsland(def.island, def.at);
    GameObject& islandRoot = *s.world.find("Island" + std::to_string(def.island));
    GameObject& pad = point(islandRoot, "BuildingMaker" + std::to_string(def.index), at);
    townart::buildPad(pad, 5.0f);
    // A trigger reports the player without blocking the way onto the pad. With its centre at
    // height 1 and a height of 2, it stands exactly on the ground.
    pad.addComponent<BoxCollider>(
        BoxColliderDef{.size = {4.6f, 2.0f, 4.6f}, .center = {0, 1, 0}, .isTrigger = true});
    auto& maker = pad.addComponent<BuildingMaker>();
    maker.IslandIndex = def.island;
    maker.index = def.index;
    maker.Price = def.price;
    maker._levelManager = refOf(&s.levelManager);
    maker.player = refOf(&s.player);
    maker.particleEffectCoins = refOf(&coinBurst(pad, "particleEffectCoins", true));
    ParticleSystem& confetti = coinBurst(pad, "Confetti", false);
    confetti.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
    // The effect is set to play on waking but its object is switched off below, so activating the
    // object is what sets the burst off.
    confetti.playOnAwake = true;
    confetti.startColor = colorFromHex(0xFF5DA2);
    confetti.endColor =
        glm::vec4(colorFromHex(0x5AA9E6).r, colorFromHex(0x5AA9E6).g, colorFromHex(0x5AA9E6).b, 0.0f);
    confetti.gameObject().setActive(false);
    maker.Confetti = confetti.gameObject().ref();

    const PriceDisplay display =
        buildPriceDisplay(*s.ui.canvas, def.index, townart::kindName(def.kind),
                          at + glm::vec3(0.0f, 3.4f, 0.0f), s.player.gameObject().ref());
    maker.Canvas = display.root;
    // The display may come back without a root or an anchor; only an anchored one is told which
    // interface areas to stay clear of.
    if (auto* anchor = display.root ? display.root->getComponent<WorldAnchor>() : nullptr)
        anchor->keepClearOf = s.ui.hud;
    maker.fillImage = display.fill;
    maker.FilledPercentage = display.percent;
    maker.AmountFilled = display.amount;

    GameObject& building = point(pad, "Building", at);
    maker.Building = building.ref();
    townart::buildBuildingModel(building, def.kind);
    auto& worker = building.addComponent<BuildingWorker>();
    worker.index = def.index;
    worker.BuildingLimit = def.buildingLimit;
    worker.IsGym = def.kind == BuildingKind::Gym;
    worker.IsToilet = def.kind == BuildingKind::Toilet;
    worker.DoesHideCharcter = !worker.IsGym;
    worker.cashPrefab = {townart::cashPieceMesh(), townart::cashMaterial()};
    // The cash goes on the side facing the middle of the island and the exit on the outer side.
    // Pad 0 lies at x = -7.5, so its cash block is at -7.5 + 2.7 = -4.8 and its exit at -9.9. Gyms
    // are wider, so their cash sits further out.
    const bool leftSide = def.at.x < 0.0f;
    const float stackX = leftSide ? (worker.IsGym ? 3.3f : 2.7f) : (worker.IsGym ? -3.3f : -2.7f);
    GameObject& holding = point(building, "CashHoldingPlace", at + glm::vec3(stackX - 0.75f, 0.12f, -3.2f));
    // The scale applies to whatever is placed under this object, so it sets the size of the
    // stacked pieces.
    holding.transform().setLocalScale({0.5f, 0.25f, 0.5f});
    worker.CashHoldingPlace = holding.ref();
    GameObject& block = point(building, "CashBlock", at + glm::vec3(stackX, 1.0f, -2.45f));
    // The block carries its name as a tag as well: the automation report finds it by name, so keep
    // that when changing the tag.
    block.setTag("CashBlock");
    block.addComponent<BoxCollider>(BoxColliderDef{.size = {2.6f, 2.0f, 2.6f}, .isTrigger = true});

    std::vector<Ref<GameObject>> points;
    int customers = def.customers;
    if (worker.IsGym) {
        // The solid box covers z from -0.3 to 2.3 only, leaving the stations at -2.2 free to walk
        // up to.
        building.addComponent<BoxCollider>(
            BoxColliderDef{.size = {4.6f, 3.0f, 2.6f}, .center = {0, 1.5f, 1.0f}});
        // Three stations stand at x = -1.7, 0 and 1.7. The table gives gyms four customers and a
        // limit of three, one for each station.
        for (int i = 0; i < 3; ++i) {
            GameObject& station =
                point(building, "StayPoint" + std::to_string(i),
                      at + glm::vec3(-1.7f + 1.7f * static_cast<float>(i), 0.06f, -2.2f), 180.0f);
            townart::buildGymStation(station, i);
            points.push_back(station.ref());
        }
    } else {
        const bool toilet = worker.IsToilet;
        // A toilet's box reaches from z = -0.7 to 1.3 and its service point lies at 0.2, inside
        // the booth. A shop's box begins at -1.0, so its service point at -1.6 is in front of the
        // counter side.
        building.addComponent<BoxCollider>(
            toilet ? BoxColliderDef{.size = {2.2f, 2.6f, 2.0f}, .center = {0, 1.3f, 0.3f}}
                   : BoxColliderDef{.size = {3.6f, 2.5f, 2.8f}, .center = {0, 1.25f, 0.4f}});
        const float exitX = leftSide ? -2.4f : 2.4f;
        // The points are listed in the order of a visit: entrance, service, exit. Gyms list their
        // stations instead, so the meaning of an index depends on the kind of building.
        points.push_back(
            point(building, "Entrance", at + glm::vec3(0.0f, 0.0f, toilet ? -2.4f : -3.0f), 0.0f).ref());
        points.push_back(
            point(building, "ServicePoint", at + glm::vec3(0.0f, 0.0f, toilet ? 0.2f : -1.6f), 0.0f).ref());
        points.push_back(point(building, "Exit", at + glm::vec3(exitX, 0.0f, -3.4f), 180.0f).ref());
        if (toilet) {
            auto& anim = building.addComponent<Animator>();
            anim.addClip("DoorClose", 0.3f);
            anim.addClip("DoorOpen", 0.3f);
            // The booth starts with its door open. One animator is shared by the worker and the
            // door, which is how the worker's changes reach the hinge.
            anim.setBool("DoorOpen", true);
            worker.buildinigAnimator = refOf(&anim);
            // The door hangs on the building's "Model" child, so the building model has to be
            // built before this line.
            GameObject& door = townart::buildToiletDoor(*building.find("Model"));
            door.addComponent<DoorSwing>().animator = refOf(&anim);
        }
    }
    for (int n = 0; n < customers; ++n)
        worker.People.push_back(refOf(&buildCustomer(building, worker, def.kind, n, pool, points)));
    // The customers are children of the building, so this hides them too and they appear together
    // with it.
    building.setActive(false);
}

// The reward's number indexes the colours, the names and the interface panels alike, so the enum
// must keep the values 0 to 2 in the same order as all three. The island number at the end of the
// name keeps the pads apart, as in "FreeCashVideoBtn1".
void buildRewardPad(Scope& s, int island, const RewardDef& def) {
    static const uint32_t colors[] = {0x43C465, 0xFF7A1A, 0x8E44AD};
    static const char* names[] = {"FreeCashVideoBtn", "RollingShoesVideoBtn", "SkateBoardVideoBtn"};
    const int kind = static_cast<int>(def.reward);
    GameObject& islandRoot = *s.world.find("Island" + std::to_string(island));
    GameObject& pad =
        point(islandRoot, std::string(names[kind]) + std::to_string(island), onIsland(island, def.at));
    townart::buildRewardPad(pad, colors[kind], kind);
    pad.addComponent<BoxCollider>(
        BoxColliderDef{.size = {2.6f, 2.0f, 2.6f}, .center = {0, 1, 0}, .isTrigger = true});
    auto& button = pad.addComponent<FreeCashVideoBtn>();
    button._levelManager = refOf(&s.levelManager);
    button.RewardPanel = s.ui.rewardPanels[static_cast<size_t>(kind)];
}

// Builds the player with its body, boost looks and sounds, and returns it with its references
// filled in. The interface references are set later by the scene builder, since the interface does
// not exist yet.
Player& buildPlayer(GameObject& world, GameObject& particles) {
    GameObject& root = world.createChild("Player");
    root.setTag("Player");
    root.transform().setPosition(onIsland(0, {0.0f, -2.0f}));
    // Movement stays flat and upright: gravity is off, height and rotation are frozen, and the
    // high drag brings the body to rest soon after it stops being driven.
    auto& rb = root.addComponent<Rigidbody>(RigidbodyDef{
        .mass = 1.0f, .drag = 9.0f, .useGravity = false, .constraints = FreezeRotation | FreezePositionY});
    // Half the height as centre puts the capsule's bottom at the root, which is therefore the
    // point between the feet.
    root.addComponent<CapsuleCollider>(
        CapsuleColliderDef{.radius = 0.45f, .height = 1.8f, .center = {0, 0.9f, 0}});
    GameObject& model = root.createChild("Model");
    GameObject& body = townart::buildCharacter(model, {.shirt = 0x3D7BE0, .trousers = 0x2B3A55, .cap = true});
    auto& anim = model.addComponent<Animator>();
    for (const char* clip : {"isWalking", "isRunning"}) anim.addClip(clip, 1.0f);
    anim.setBool("IsAttacking", false);
    auto& walk = model.addComponent<WalkCycle>();
    walk.body = root.ref();
    walk.legL = body.find("LegL")->ref();
    walk.legR = body.find("LegR")->ref();
    walk.armL = body.find("ArmL")->ref();
    walk.armR = body.find("ArmR")->ref();

    GameObject& marker = root.createChild("GroundRing");
    // Lifted slightly off the ground so that the two surfaces do not flicker.
    marker.transform().setLocalPosition({0.0f, 0.03f, 0.0f});
    MeshBuilder ring;
    ring.add(*MeshFactory::torus(0.75f, 0.06f, 24, 4),
             {.rotation = {90, 0, 0}, .color = colorFromHex(0xFFFFFF)});
    marker.addComponent<MeshRenderer>(ring.build("GroundRing"), townart::painted());
    marker.addComponent<LookDownToEarth>();

    auto& player = root.addComponent<Player>();
    player._ridigbody = refOf(&rb);
    player._animator = refOf(&anim);
    player._model = model.ref();
    // Boost looks: wheeled shoes under both feet, or a board under the walker.
    for (int i = 0; i < 2; ++i) {
        GameObject& leg = *body.find(i == 0 ? "LegL" : "LegR");
        // Each shoe hangs on its leg, so it swings with the step without any code of its own.
        GameObject& shoe = leg.createChild("Shoe");
        MeshBuilder b;
        b.add(
            *MeshFactory::box(),
            {.position = {0, -0.68f, 0.06f}, .scale = {0.26f, 0.16f, 0.4f}, .color = colorFromHex(0xFF7A1A)});
        for (float z : {-0.1f, 0.2f})
            b.add(*MeshFactory::cylinder(0.5f, 2.0f, 8), {.position = {0, -0.8f, z},
                                                          .rotation = {0, 0, 90},
                                                          .scale = {0.1f, 0.12f, 0.1f},
                                                          .color = colorFromHex(0x222222)});
        shoe.addComponent<MeshRenderer>(b.build("Shoe"), townart::painted());
        shoe.setActive(false);
        player.shoes[static_cast<size_t>(i)] = shoe.ref();
    }
    // The board hangs on the model, not on a leg, so it turns with the walker but keeps level
    // while the legs move.
    GameObject& board = model.createChild("SkateBoard");
    MeshBuilder b;
    b.add(*MeshFactory::box(),
          {.position = {0, 0.06f, 0}, .scale = {0.6f, 0.08f, 1.6f}, .color = colorFromHex(0x8E44AD)});
    for (float z : {-0.55f, 0.55f})
        b.add(*MeshFactory::cylinder(0.5f, 2.0f, 8), {.position = {0, -0.02f, z},
                                                      .rotation = {0, 0, 90},
                                                      .scale = {0.14f, 0.35f, 0.14f},
                                                      .color = colorFromHex(0xF5C518)});
    board.addComponent<MeshRenderer>(b.build("SkateBoard"), townart::painted());
    board.setActive(false);
    player.SkateBoard = board.ref();

    auto& descend = root.addComponent<AudioSource>();
    descend.clip = Audio::of(root.engine()).clip("cashDrop");
    descend.loop = true;
    descend.volume = 0.55f;
    auto& ascend = root.addComponent<AudioSource>();
    ascend.clip = Audio::of(root.engine()).clip("coin");
    ascend.loop = true;
    ascend.volume = 0.7f;
    // Both loops follow the sound setting as it is at this moment. Without a Controller they keep
    // their default.
    if (Controller::Instance) descend.mute = ascend.mute = !Controller::Instance->SoundEffect();
    player._audioSourceDescend = refOf(&descend);
    player._audioSourceAscend = refOf(&ascend);
    player._cashCollectionParticle = refOf(&coinBurst(particles, "_cashCollectionParticle", true));
    return player;
}

}  // namespace

void buildTown(Scene& scene) {
    // The delivery street shares this scene's name and differs only in layout, so the choice must
    // be made before any town object is created.
    if (scene.layout() == kDeliveryLayout) {
        buildDelivery(scene);
        return;
    }
    Engine& engine = scene.engine();
    Engine::BuildScope build(engine);
    RenderSettings& look = RenderSettings::of(engine);
    look.ambientColor = {0.55f, 0.57f, 0.62f, 1.0f};
    look.fog = true;
    // The fog has the camera's clear colour, so distant islands fade into the sky. It starts at
    // 45, beyond the follow camera's distance of about 29 from the player.
    look.fogColor = colorFromHex(0xA6DEF7);
    look.fogStart = 45.0f;
    look.fogEnd = 120.0f;

    GameObject& cam = scene.createObject("Main Camera");
    cam.setTag(kMainCameraTag);
    auto& camera = cam.addComponent<Camera>();
    camera.fieldOfView = 55.0f;
    camera.farClipPlane = 400.0f;
    camera.clearColor = colorFromHex(0xA6DEF7);
    GameObject& sun = scene.createObject("Directional Light");
    sun.transform().setEulerAngles({55.0f, -35.0f, 0.0f});
    sun.addComponent<Light>().intensity = 0.85f;

    GameObject& world = scene.createObject("Town");
    townart::buildWater(world);
    const IslandKind kinds[3] = {IslandKind::Green, IslandKind::Desert, IslandKind::Snow};
    const char* spawnNames[3] = {"IslandGreenPos", "IslandDesertPos", "IslandSnowPos"};
    std::array<GameObject*, 3> spawns{};
    // These must live until the pads are built, because every customer takes its start from its
    // island's pool.
    std::array<Customers, 3> pools;
    for (int i = 0; i < 3; ++i) {
        GameObject& island = world.createChild("Island" + std::to_string(i));
        island.transform().setPosition(kIslandCentre[static_cast<size_t>(i)]);
        townart::buildIsland(island, kinds[i], kIslandRadius);
        edgeWalls(island, kIslandRadius);
        spawns[static_cast<size_t>(i)] = &point(island, spawnNames[i], onIsland(i, {kSpawn.x, kSpawn.z}));
        pools[static_cast<size_t>(i)].ring = buildWaypoints(island, i);
        // The islands begin at ring points 0, 3 and 6, so their first customers do not all start
        // at the same place.
        pools[static_cast<size_t>(i)].seed = i * 3;
    }
    GameObject& effects = world.createChild("Effects");

    GameObject& managerObject = scene.createObject("LevelManager");
    // The timer has an object of its own: the first-visit welcome switches the level manager's off.
    auto& timer = scene.createObject("InterstitialCallAfterTime").addComponent<InterstitialCallAfterTime>();
    auto& levelManager = managerObject.addComponent<LevelManager>();
    levelManager.interstitialCallAfterTime = refOf(&timer);
    auto& loader = managerObject.addComponent<Loader>();
    loader._refreshRate = 60;

    Player& player = buildPlayer(world, effects);
    cam.addComponent<TownCamera>().target = player.gameObject().ref();

    // The handlers hold these references and test them on use, so a press after an object is gone
    // does nothing.
    Ref<Player> who = refOf(&player);
    Ref<LevelManager> lm = refOf(&levelManager);
    Ref<InterstitialCallAfterTime> ads = refOf(&timer);
    TownUiActions actions;
    TownUi ui = buildTownUi(scene, actions);
    // The controls are bound once the objects they reach exist.
    auto bind = [](const Ref<GameObject>& root, const char* control, std::function<void()> fn) {
        if (!root) return;
        GameObject* o = nullptr;
        for (ui::Button* b : root->getComponentsInChildren<ui::Button>(true))
            if (b->gameObject().name() == control) o = &b->gameObject();
        if (!o) return;
        if (auto* b = o->getComponent<ui::Button>()) b->onClick.addListener(std::move(fn));
    };
    // The loading panel is copied into the handler because the interface bundle is a local that
    // ends with this function.
    bind(ui.exitButton, "ExitButton", [ads, loading = ui.loading] {
        if (SoundController::Instance) SoundController::Instance->Click(2);
        if (ads) ads->AdOnBackButton();
        // The town's banner would otherwise stay over the menu's bottom row.
        if (GlobalConstant::isMediationBanner && AdsManager::Instance) AdsManager::Instance->HideBanner();
        if (loading) loading->setActive(true);
    });
    for (int i = 0; i < 3; ++i) {
        static const char* names[3] = {"IslandGreenBtn", "IslandDesertBtn", "IslandSnowBtn"};
        // The index is captured by value, so each button keeps its own island after the loop has
        // moved on.
        bind(ui.islandButtons[static_cast<size_t>(i)], names[i], [who, i] {
            if (who) who->MoveToIsland(i);
        });
    }
    bind(ui.rewardPanels[0], "cashReward", [lm] {
        if (lm) lm->cashReward();
    });
    bind(ui.rewardPanels[1], "OnClickRollingShoesBtn", [who] {
        if (who) who->OnClickRollingShoesBtn();
    });
    bind(ui.rewardPanels[2], "OnClickSkateBoardBtn", [who] {
        if (who) who->OnClickSkateBoardBtn();
    });
    bind(ui.canvas, "GoToDelivery", [e = &engine, loading = ui.loadingDelivery] {
        if (SoundController::Instance) SoundController::Instance->Click(1);
        // Asks for the same scene with the other layout, which brings control back to the branch
        // at the top of this builder.
        e->scenes().requestLayout(kTownScene, kDeliveryLayout);
        if (loading) loading->setActive(true);
    });
    bind(ui.startDialogue, "OnClickStartDialougeBtn", [who] {
        if (who) who->OnClickStartDialougeBtn();
    });

    levelManager._coinsText = ui.coinsText;
    levelManager.AdIcons = ui.adIcons;
    player.IslandGreenBtn = ui.islandButtons[0];
    player.IslandDesertBtn = ui.islandButtons[1];
    player.IslandSnowBtn = ui.islandButtons[2];
    player.StartDialougePanel = ui.startDialogue;
    player.ExitButton = ui.exitButton;
    player.IslandGreenPos = spawns[0]->ref();
    player.IslandDesertPos = spawns[1]->ref();
    player.IslandSnowPos = spawns[2]->ref();
    player.Timer = ui.timer;
    player.Timertxt = ui.timerText;
    // Collected cash flies towards the coin counter; with no counter the target stays an empty
    // reference.
    player._cashParticleTarget = ui.coinsText ? ui.coinsText->gameObject().ref() : Ref<GameObject>{};

    Scope s{scene, engine, world, ui, levelManager, player};
    // Pads draw on the pools in table order, so moving an entry in kPads also changes where the
    // island's customers start and how they look.
    for (const PadDef& def : kPads) buildPadAndBuilding(s, def, pools[static_cast<size_t>(def.island)]);
    for (int i = 0; i < 3; ++i)
        for (const RewardDef& reward : kRewards) buildRewardPad(s, i, reward);

    if (SoundController::Instance) SoundController::Instance->PlayMusic(2);
}

// The town scene is registered first, then the delivery layout under the same scene name; both
// lead to the one builder.
void registerTownScenes(Engine& engine) {
    engine.scenes().registerScene(kTownScene, buildTown);
    engine.scenes().registerLayout(kTownScene, kDeliveryLayout);
}

}  // namespace mr

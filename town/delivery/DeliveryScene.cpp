/*
 * Assembles the whole delivery district in code and wires its components together. buildDelivery
 * creates the hub, cameras, scenery, UI, printer, character and helpers, then turns each kChain
 * entry into a site and links the sites in order. Objects that are revealed later are built in
 * full and then deactivated, so their references can be handed out at once. The hub receives its
 * references near the end, when all the components exist, and is how the parts find each other at
 * run time. The small helpers above it keep placement, cameras and walls consistent.
 */
#include "town/delivery/DeliveryScene.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "profile/Controller.h"
#include "sound/SoundController.h"
#include "sound/VibrationController.h"
#include "town/TownArt.h"
#include "town/TownCamera.h"
#include "town/TownUi.h"
#include "town/WalkCycle.h"
#include "town/WorldAnchor.h"
#include "town/delivery/ArrowController.h"
#include "town/delivery/BuildingManager.h"
#include "town/delivery/BuildingScript.h"
#include "town/delivery/CameraPositionLerping.h"
#include "town/delivery/CashCollector.h"
#include "town/delivery/CashPlacer.h"
#include "town/delivery/DeliveryArt.h"
#include "town/delivery/DeliveryLayout.h"
#include "town/delivery/DeliveryUi.h"
#include "town/delivery/FreeCashVault.h"
#include "town/delivery/ListMovement.h"
#include "town/delivery/MetaCameraFollow.h"
#include "town/delivery/Meta_PatchShifter.h"
#include "town/delivery/Meta_SoundManager.h"
#include "town/delivery/PositionLerper.h"
#include "town/delivery/PrefHandler.h"
#include "town/delivery/ReferenceManager.h"
#include "town/delivery/ThirdPersonController_New.h"
#include "town/delivery/UserControlEventListner.h"

namespace mr {

namespace {

using namespace deliverylayout;

// Layout points are (x, z) pairs, so the vector's y becomes the world's z.
glm::vec3 ground(glm::vec2 at) {
    return {at.x, 0.0f, at.y};
}

// The position is set in world space after parenting, so callers give district coordinates
// whatever the parent's own place is.
GameObject& point(GameObject& parent, const std::string& name, glm::vec3 world) {
    GameObject& p = parent.createChild(name);
    p.transform().setPosition(world);
    return p;
}

// Where the follow camera sits for a character standing at a point, looking at it.
GameObject& cameraPoint(GameObject& parent, const std::string& name, glm::vec3 stand) {
    // Placed before it is aimed, since the aim depends on where it stands. For a character at (0,
    // 0, -3.5) the point is (0, 27, -19.5), looking at (0, 0, 0).
    GameObject& p = point(parent, name, stand + kCameraOffset);
    p.transform().lookAt(stand + kCameraLooksAt);
    return p;
}

// The follow camera and the rig share tag and lens, so a switch between them does not change the
// field of view. As both carry the main camera tag, one of them is kept inactive.
Camera& addCamera(GameObject& o) {
    o.setTag(kMainCameraTag);
    auto& camera = o.addComponent<Camera>();
    camera.fieldOfView = 55.0f;
    camera.farClipPlane = 400.0f;
    camera.clearColor = colorFromHex(0xA6DEF7);
    return camera;
}

// A single burst: the rate is 0 and looping is off, so the 50 particles are all there is. The end
// colour has alpha 0, which fades them out. The object stays inactive until it is wanted, and
// buildDelivery looks it up by this name.
void confetti(GameObject& parent) {
    GameObject& o = parent.createChild("confettiI");
    o.transform().setLocalPosition({0.0f, 2.5f, 0.0f});
    auto& fx = o.addComponent<ParticleSystem>();
    fx.looping = false;
    fx.duration = 1.0f;
    fx.emissionRate = 0.0f;
    fx.burstCount = 50;
    fx.startLifetime = 1.2f;
    fx.startSpeed = 6.0f;
    fx.startSize = 0.4f;
    fx.gravityModifier = 0.6f;
    fx.spreadAngle = 40.0f;
    fx.startColor = colorFromHex(0xFF5DA2);
    fx.endColor = glm::vec4(glm::vec3(colorFromHex(0xFFD34D)), 0.0f);
    o.setActive(false);
}

// Each wall is 1 thick and centred half a unit outside the ground, so its inner face lies on the
// limit: the east wall sits at x 28.5 and its face at 28. The 2 extra units of length close the
// corners.
void walls(GameObject& district) {
    GameObject& w = district.createChild("Walls");
    const glm::vec2 mid = (kGroundMin + kGroundMax) * 0.5f, size = kGroundMax - kGroundMin;
    const struct {
        glm::vec3 at, size;
    } sides[] = {{{mid.x, 1, kGroundMin.y - 0.5f}, {size.x + 2, 2, 1}},
                 {{mid.x, 1, kGroundMax.y + 0.5f}, {size.x + 2, 2, 1}},
                 {{kGroundMin.x - 0.5f, 1, mid.y}, {1, 2, size.y + 2}},
                 {{kGroundMax.x + 0.5f, 1, mid.y}, {1, 2, size.y + 2}}};
    int n = 0;
    for (const auto& side : sides)
        point(w, "Wall" + std::to_string(n++), side.at)
            .addComponent<BoxCollider>(BoxColliderDef{.size = side.size});
}

// Plain pointers for use while the scene is being built; the scene owns the objects, and lasting
// links are taken as Ref.
struct Walker {
    GameObject* root;
    Animator* animator;
};

// Physics and movement sit on the root, looks and animation on the Model child, so the animated
// body can move without disturbing the collider. Gravity is off and y is frozen, so the character
// keeps its height without a floor collider. The capsule is centred at 0.9, half its height, which
// puts its foot at the root's origin.
Walker buildWalker(Scene& scene, GameObject& view) {
    GameObject& root = scene.createObject("playerReference");
    root.setTag("Player");
    root.addComponent<Rigidbody>(RigidbodyDef{
        .mass = 1.0f, .drag = 9.0f, .useGravity = false, .constraints = FreezeRotation | FreezePositionY});
    root.addComponent<CapsuleCollider>(
        CapsuleColliderDef{.radius = 0.45f, .height = 1.8f, .center = {0, 0.9f, 0}});
    root.addComponent<CharacterController>();
    GameObject& model = root.createChild("Model");
    GameObject& body = townart::buildCharacter(model, {.shirt = 0x3D7BE0, .trousers = 0x2B3A55, .cap = true});
    auto& anim = model.addComponent<Animator>();
    anim.addClip("isRun", 1.0f);
    auto& walk = model.addComponent<WalkCycle>();
    walk.body = root.ref();
    walk.animator = refOf(&anim);
    walk.armsUp = "isCarried";  // the arms hold the stack up
    // The four limb names have to match the children that buildCharacter makes, because each
    // result is used directly.
    walk.legL = body.find("LegL")->ref();
    walk.legR = body.find("LegR")->ref();
    walk.armL = body.find("ArmL")->ref();
    walk.armR = body.find("ArmR")->ref();
    auto& mover = root.addComponent<ThirdPersonController_New>();
    mover.moveSpeed = 6.5f;
    mover.cameraTransform = view.ref();
    mover.animator = refOf(&anim);
    return {&root, &anim};
}

// Each entry gives a route, its timing and a look: 0 is a boat, 1 a cart and anything else a bird,
// which ignores the colour. The height is added to the start and to all route points alike, so a
// mover stays level: -0.55 lowers the boats toward the water and 7 keeps a bird in the air.
void ambient(GameObject& district) {
    GameObject& traffic = district.createChild("Traffic");
    struct Mover {
        const char* name;
        std::vector<glm::vec3> points;
        float speed, wait, height;
        int look;
        uint32_t colour;
    };
    const Mover movers[] = {
        {"Boat0", {{-18, 0, -19}, {4, 0, -21}, {30, 0, -18}, {8, 0, -25}}, 2.2f, 0.0f, -0.55f, 0, 0xE8443A},
        {"Boat1", {{34, 0, 2}, {34, 0, 24}, {31, 0, 36}, {35, 0, -8}}, 1.6f, 2.0f, -0.55f, 0, 0x2F5FB3},
        {"Cart0", {{-9, 0, -11}, {9, 0, -11}, {9, 0, 13.5f}, {-9, 0, 13.5f}}, 2.0f, 1.0f, 0.0f, 1, 0x8E44AD},
        {"Bird0", {{-10, 0, 0}, {6, 0, 16}, {24, 0, 6}, {4, 0, -6}}, 4.0f, 0.5f, 7.0f, 2, 0},
        {"Bird1", {{20, 0, 26}, {-6, 0, 28}, {2, 0, 10}}, 3.5f, 3.0f, 8.5f, 2, 0},
    };
    for (const Mover& m : movers) {
        GameObject& root = point(traffic, m.name, m.points.front() + glm::vec3(0, m.height, 0));
        GameObject& body = root.createChild("myBody");
        if (m.look == 0)
            deliveryart::buildBoat(body, m.colour);
        else if (m.look == 1)
            deliveryart::buildCart(body, m.colour);
        else
            deliveryart::buildBird(body);
        body.setActive(false);
        auto& list = root.addComponent<ListMovement>();
        // Route points hang under Traffic and not under the mover; as its children they would
        // travel along with it and never be reached.
        for (size_t i = 0; i < m.points.size(); ++i)
            list.movePoints.push_back(point(traffic, std::string(m.name) + "Point" + std::to_string(i),
                                            m.points[i] + glm::vec3(0, m.height, 0))
                                          .ref());
        list.moveSpeed = m.speed;
        list.waitToOn = m.wait;
        list.minWaitTime = 0.5f;
        list.maxWaitTime = 2.0f;
        list.myBody = body.ref();
    }
}

// Does nothing when the control is missing or has no Button, so callers can pass optional UI parts
// straight in.
void bindClick(const Ref<GameObject>& control, std::function<void()> fn) {
    if (control)
        if (auto* b = control->getComponent<ui::Button>()) b->onClick.addListener(std::move(fn));
}

}  // namespace

void buildDelivery(Scene& scene) {
    Engine& engine = scene.engine();
    Engine::BuildScope build(engine);
    // The hub wakes first: it numbers and prices the chain before any building activates.
    auto& hub = scene.createObject("ReferenceManager").addComponent<ReferenceManager>();

    RenderSettings& look = RenderSettings::of(engine);
    look.ambientColor = {0.55f, 0.57f, 0.62f, 1.0f};
    look.fog = true;
    // The same colour as the cameras' background, so distant geometry fades into the sky. Fog is
    // complete at 130, well inside the far plane of 400, which hides the clipping.
    look.fogColor = colorFromHex(0xA6DEF7);
    look.fogStart = 50.0f;
    look.fogEnd = 130.0f;

    GameObject& view = scene.createObject("playerCamera");
    addCamera(view);
    auto& follow = view.addComponent<MetaCameraFollow>();
    follow.offset = kCameraOffset;
    GameObject& rigObject = scene.createObject("actionCamLerp");
    addCamera(rigObject);
    auto& rig = rigObject.addComponent<CameraPositionLerping>();
    rig.smoothTime = 1.6f;
    // Leaves the follow camera as the one active camera at the start.
    rigObject.setActive(false);
    GameObject& sun = scene.createObject("Directional Light");
    sun.transform().setEulerAngles({55.0f, -35.0f, 0.0f});
    sun.addComponent<Light>().intensity = 0.85f;

    // Every building's printer anchor lies under this root, so the printer stands on the plaza.
    GameObject& district = scene.createObject("District");
    deliveryart::buildGround(district);
    walls(district);
    deliveryart::buildDecor(district.createChild("MarketDecor"), 0);
    GameObject& pierDecor = district.createChild("PierDecor");
    deliveryart::buildDecor(pierDecor, 1);
    // The pier's and hill's decorations begin hidden; they are handed to Meta_PatchShifter below
    // as the patches to turn on.
    pierDecor.setActive(false);
    GameObject& hillDecor = district.createChild("HillDecor");
    deliveryart::buildDecor(hillDecor, 2);
    hillDecor.setActive(false);
    ambient(district);

    // Built before the printer, character and HUD, which take references to its labels and
    // buttons.
    DeliveryUi ui = buildDeliveryUi(scene);

    GameObject& printerRoot = scene.createObject("Printer");
    deliveryart::buildPrinter(printerRoot);
    GameObject& printer = printerRoot.createChild("cashPlacer");
    // Two rows of five: slot 7 is column 2 of the second row, at x 0 and z 0.38. Columns 0.66
    // apart leave 0.1 between bills 0.56 wide, and at y 0.17 a bill's underside clears the tray by
    // 0.01. CashPlacer::onEnable takes each child of this object as a slot in child order, so
    // nothing else should be parented here.
    for (int i = 0; i < 10; ++i)
        point(printer, "Slot" + std::to_string(i),
              {-1.32f + 0.66f * static_cast<float>(i % 5), 0.17f, i < 5 ? -0.38f : 0.38f});
    // A sibling of the slots' parent, not a child of it, or it would be counted as a slot. New
    // bills are parented here, and the trigger reaches past the tray's front so that the character
    // can touch it from outside.
    GameObject& container = printerRoot.createChild("popUpPoint");
    container.setTag("CashCollectingPlace");
    container.addComponent<BoxCollider>(
        BoxColliderDef{.size = {4.2f, 2.0f, 3.2f}, .center = {0, 1, -0.5f}, .isTrigger = true});
    auto& placer = printer.addComponent<CashPlacer>();
    placer.paper = {deliveryart::paperMesh(), townart::painted(), glm::vec3(1.0f)};
    placer.popUpPoint = container.ref();
    placer.oneCashValue = kBillValue;
    placer.cashTime = kPrintEvery;
    placer.cashInContainer = ui.cashInContainer;
    placer.myParent = printerRoot.ref();
    // Printing begins in onEnable, so the printer stays inactive here, after its fields are
    // filled, until something activates it.
    printerRoot.setActive(false);

    GameObject& vault = point(district, "FreeCashVault", {-9.0f, 0.0f, -5.5f});
    deliveryart::buildVault(vault);
    vault.addComponent<BoxCollider>(
        BoxColliderDef{.size = {2.6f, 2.0f, 2.6f}, .center = {0, 1, 0}, .isTrigger = true});
    vault.addComponent<FreeCashVault>();

    Walker walker = buildWalker(scene, view);
    GameObject& player = *walker.root;
    // Anchor of the carried stack, behind the character's back at 1.2 high. Something parented
    // here with a local scale of 1 appears at 0.15 of its size.
    GameObject& paperPlace = player.createChild("paperPlace");
    paperPlace.transform().setLocalPosition({0.0f, 1.2f, -0.42f});
    paperPlace.transform().setLocalScale(glm::vec3(0.15f));
    auto& carrier = player.addComponent<CashCollector>();
    carrier.paperPlace = paperPlace.ref();
    carrier.thirdPersonAnim = refOf(walker.animator);
    carrier.tCash = ui.tCash;
    auto& pickUp = player.addComponent<AudioSource>();
    pickUp.clip = Audio::of(engine).clip("coin");
    pickUp.volume = 0.7f;
    // The sound setting is read once, during the build, for this source and the ones below;
    // without a Controller they keep their default.
    if (Controller::Instance) pickUp.mute = !Controller::Instance->SoundEffect();
    carrier.pickUpSound = refOf(&pickUp);
    player.setActive(false);
    // The reference is to the object itself, so it can be taken while the character is still
    // inactive.
    follow.target = player.ref();

    auto& glide = scene.createObject("positionLerper").addComponent<PositionLerper>();
    glide.myTransform = player.ref();

    GameObject& arrowObject = scene.createObject("arrowController");
    // The scale goes on the model child, leaving the arrow's own transform at scale 1 for
    // ArrowController.
    townart::meshChild(arrowObject, "ArrowModel", deliveryart::arrowMesh())
        .transform()
        .setLocalScale(glm::vec3(1.3f));
    auto& arrow = arrowObject.addComponent<ArrowController>();
    arrow.player = player.ref();
    // Ahead of the character, where the camera behind it sees the arrow.
    arrow.forwrd = 1.7f;
    arrow.left = 0.0f;
    arrow.up = 0.25f;

    GameObject& soundObject = scene.createObject("Meta_SoundManager");
    auto& sounds = soundObject.addComponent<Meta_SoundManager>();
    auto& dropSource = soundObject.addComponent<AudioSource>();
    if (Controller::Instance) dropSource.mute = !Controller::Instance->SoundEffect();
    // The three drop sounds share this one source; the clips are kept apart so the last two drops
    // can sound different.
    sounds.dropSource = refOf(&dropSource);
    sounds.dropSound = Audio::of(engine).clip("popupClose");
    sounds.dropSoundSecondLast = Audio::of(engine).clip("click3");
    sounds.dropSoundLast = Audio::of(engine).clip("click5");

    auto& hud = scene.createObject("UserControlEventListner").addComponent<UserControlEventListner>();
    hud.countdownTime = kCountdown;
    hud.GemText = ui.GemText;
    hud.CashText = ui.CashText;
    hud.runButton = ui.runButton;
    auto& vibration = scene.createObject("VibrationController").addComponent<VibrationController>();

    auto& manager = scene.createObject("BuildingManager").addComponent<BuildingManager>();
    // Plain pointers kept for the linking pass after the loop.
    std::vector<BuildingScript*> chain;
    for (size_t i = 0; i < kChain.size(); ++i) {
        const ChainDef& def = kChain[i];
        const glm::vec3 at = ground(def.at);
        GameObject& site = point(district, def.name, at);
        site.setTag("Targeted_Building");
        // Covers local z from -4.9 to 2.5, so it takes in the payment marker at z -3.6 as well as
        // the pad.
        auto& trigger = site.addComponent<BoxCollider>(
            BoxColliderDef{.size = {5.4f, 2.0f, 7.4f}, .center = {0, 1, -1.2f}, .isTrigger = true});
        townart::buildPad(site.createChild("Site"), 5.0f);
        GameObject& marker = point(site, "PointToPlaceCash", at + glm::vec3(0.0f, 0.0f, -3.6f));
        deliveryart::buildDeliveryMarker(marker);
        GameObject& finished = site.createChild("myBuildingPrefab");
        townart::buildBuildingModel(finished, def.kind);
        // The solid collider belongs to the finished model and is inactive with it, so an unbuilt
        // site can be walked across. Its box is chosen by building kind: wide for the gym, narrow
        // for the toilet.
        const bool gym = def.kind == BuildingKind::Gym, toilet = def.kind == BuildingKind::Toilet;
        finished.addComponent<BoxCollider>(
            gym      ? BoxColliderDef{.size = {4.6f, 3.0f, 2.6f}, .center = {0, 1.5f, 1.0f}}
            : toilet ? BoxColliderDef{.size = {2.2f, 2.6f, 2.0f}, .center = {0, 1.3f, 0.3f}}
                     : BoxColliderDef{.size = {3.6f, 2.5f, 2.8f}, .center = {0, 1.25f, 0.4f}});
        finished.setActive(false);
        confetti(site);
        // Floats at 4.4 above the site, and Billboard keeps the coin turned to the camera.
        GameObject& coinMark = point(site, "myCheakerPoint", at + glm::vec3(0.0f, 4.4f, 0.6f));
        deliveryart::buildCoinMarker(coinMark);
        coinMark.addComponent<Billboard>();
        // Parented to the site but placed in district coordinates. The sites of a patch share one
        // standing place in the layout.
        GameObject& stand = point(site, "playerPosition", ground(def.standAt));
        // Each anchor lies at the origin and hangs under the district, not under its site, so it
        // does not take on the site's position or active state.
        GameObject& anchor = point(district, std::string("cashPlacer") + def.name, glm::vec3(0.0f));
        auto& sound = site.addComponent<AudioSource>();
        sound.clip = Audio::of(engine).clip("popupOpen");
        if (Controller::Instance) sound.mute = !Controller::Instance->SoundEffect();

        auto& b = site.addComponent<BuildingScript>();
        b.myBuildingPrefab = finished.ref();
        b.confettiI = site.find("confettiI")->ref();
        b.PointToPlaceCash = marker.ref();
        // The cast makes the reference one to the Collider base, which is the type myColl needs.
        b.myColl = refOf(static_cast<Collider*>(&trigger));
        b.playerPosition = stand.ref();
        b.cashPlacer = anchor.ref();
        b.myCheakerPoint = coinMark.ref();
        b.buildingSound = refOf(&sound);
        // True when the next site belongs to another patch, so for indices 2 and 5. The very last
        // site has no successor and stays false.
        b.isFinalBuilding = i + 1 < kChain.size() && kChain[i + 1].patch != def.patch;
        b.deleyToSpendCoins = kDeliverEvery;
        // The display is anchored in the world but lives on the canvas, so it gets the site as its
        // owner on the next line.
        const PriceDisplay display = buildPriceDisplay(*ui.canvas, static_cast<int>(i), def.title,
                                                       at + glm::vec3(0.0f, 2.8f, -0.3f), player.ref());
        display.root->getComponent<WorldAnchor>()->owner = site.ref();
        if (display.percent) display.percent->gameObject().setActive(false);
        b.panel = display.root;
        b.filler = display.fill;
        b.cashText = display.amount;
        // The glide ends at the next site's payment marker: from MarketBurgers the target is (6.5,
        // 0, 1.4), which is MarketJuice at z 5 less 3.6.
        if (def.glideToNext && i + 1 < kChain.size())
            b.positionToLerp = point(district, std::string("positionToLerp") + def.name,
                                     ground(kChain[i + 1].at) + glm::vec3(0, 0, -3.6f))
                                   .ref();
        // Only the first site starts active; the others wait to be turned on.
        if (i > 0) site.setActive(false);
        chain.push_back(&b);
        // These three lists run in parallel with kChain: entry i of each belongs to site i, so
        // they have to grow together, once per pass.
        manager.buildingManagers.push_back(refOf(&b));
        manager.buildingPrices.push_back(def.price);
        hub.gemsToGive.push_back(def.bonus);
    }
    // Done after the loop because a site's successor does not exist while the site is being built.
    // The last one keeps an empty nextBuilding.
    for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->nextBuilding = refOf(chain[i + 1]);

    auto& shifter = scene.createObject("Meta_PatchShifter").addComponent<Meta_PatchShifter>();
    GameObject& rigPoints = scene.createObject("CameraPoints");
    // Adds a camera move for each patch border, from the old patch's standing place to the new
    // one's. With the present chain that is i = 2 and i = 5, named 0 and 1.
    for (size_t i = 0; i + 1 < kChain.size(); ++i) {
        if (kChain[i + 1].patch == kChain[i].patch) continue;
        const int k = kChain[i].patch;
        shifter.cameraStartPos.push_back(
            cameraPoint(rigPoints, "cameraStartPos" + std::to_string(k), ground(kChain[i].standAt)).ref());
        shifter.cameraEndPos.push_back(
            cameraPoint(rigPoints, "cameraEndPos" + std::to_string(k), ground(kChain[i + 1].standAt)).ref());
    }
    shifter.deley = 0.6f;
    // In the same order as the camera moves: entry 0 reveals the pier and entry 1 the hill. A new
    // patch needs an entry here too.
    shifter.patchToOn = {pierDecor.ref(), hillDecor.ref()};

    // The follow camera starts where it will follow from: behind the current building's spot.
    const int current =
        std::clamp(PrefHandler::BuildingIndex(engine), 0, static_cast<int>(kChain.size()) - 1);
    const glm::vec3 start = ground(kChain[static_cast<size_t>(current)].standAt);
    view.transform().setPosition(start + kCameraOffset);
    view.transform().lookAt(start + kCameraLooksAt);
    // Uses the same 1.7 ahead and 0.25 up that the arrow was given above, so it starts in its
    // resting place.
    arrowObject.transform().setPosition(start + glm::vec3(0.0f, 0.25f, 1.7f));

    // CashPlacer::start and deliveryState, among others, reach their partners through these
    // references, so a new shared component has to be added here as well.
    hub.cashPlacer = refOf(&placer);
    hub.cashCollector = refOf(&carrier);
    hub.positionLerper = refOf(&glide);
    hub.playerReference = player.ref();
    hub.buildingManager = refOf(&manager);
    hub.playerCamera = refOf(&follow);
    hub.userScreen = refOf(&hud);
    hub.vibration = refOf(&vibration);
    hub.arrowController = refOf(&arrow);
    hub.meta_SoundManager = refOf(&sounds);
    hub.meta_PatchShifter = refOf(&shifter);
    hub.actionCamLerp = refOf(&rig);

    // The handlers hold references and test them at the click, since the HUD or the loading panel
    // may be gone by then.
    Ref<UserControlEventListner> hudRef = refOf(&hud);
    bindClick(ui.runButton, [hudRef, loading = ui.loadingMenu] {
        if (SoundController::Instance) SoundController::Instance->Click(1);
        if (hudRef) hudRef->MetaClosedEvent();
        if (loading) loading->setActive(true);
    });
    // Asks for the layout and raises the loading panel; no load is started in the handler itself.
    // The engine is held by plain pointer and has to outlive the button.
    bindClick(ui.islandsButton, [e = &engine, loading = ui.loadingIslands] {
        if (SoundController::Instance) SoundController::Instance->Click(2);
        e->scenes().requestLayout("Meta", "");
        if (loading) loading->setActive(true);
    });

    if (SoundController::Instance) SoundController::Instance->PlayMusic(2);
}

}  // namespace mr

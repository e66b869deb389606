/*
 * Sets up the 3D scene behind the menu: camera, light, podium, one hidden animal per card type and
 * one hidden weapon per weapon type. The models are made once up front and handed to UICharacters
 * and InventoryModel as references, so choosing one needs no new mesh. The MenuStage component
 * acts later, in start, when it loads the selected map and picks the animal for the selected
 * level.
 */
#include "menus/InventoryModel.h"
#include "menus/MenuModels.h"
#include "menus/MenuScreens.h"
#include "menus/UICharacters.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "profile/Controller.h"
#include "profile/SceneRoad.h"
#include "ui/Palette.h"

namespace mr {

namespace {

// Once the menu is up: brings in the selected level's map behind the stage (after the menu's own
// load has settled, so the scene handler keeps track of it) and shows the level's featured animal.
class MenuStage : public Component {
public:
    void start() override {
        Controller* p = Controller::Instance;
        // Without a profile or any modes there is no selected level to look up, so no map is
        // requested and the animals stay hidden as built.
        if (!p || p->data.Modes.empty()) return;
        SceneRoad::of(engine()).loadMap(p->selectedEnvironment());
        // Checked after the map request, so the map is loaded even when there is no preview.
        if (!UICharacters::Instance) return;
        UICharacters::Instance->OnSelection(p->getCurrentLevel(p->SelectedMode, p->SelectedLevel()).Card);
    }
};

}  // namespace

InventoryModel& buildMenuStage(Scene& scene) {
    GameObject& cam = scene.createObject("Main Camera");
    cam.setTag(kMainCameraTag);
    cam.transform().setPosition({0.0f, 1.5f, -6.0f});
    cam.transform().lookAt({0.0f, 1.2f, 0.0f});
    cam.addComponent<Camera>().clearColor = palette::kSky;
    GameObject& sun = scene.createObject("Directional Light");
    sun.transform().setEulerAngles({50.0f, 30.0f, 0.0f});
    sun.addComponent<Light>();

    GameObject& podium = scene.createObject("Podium");
    podium.transform().setPosition({0.0f, -0.55f, 0.0f});
    podium.addComponent<MeshRenderer>(MeshFactory::cylinder(1.5f, 0.4f, 24),
                                      makeMaterial(colorFromHex(0xFFFFFF)));
    GameObject& rim = podium.createChild("Rim");
    rim.transform().setLocalPosition({0.0f, -0.15f, 0.0f});
    rim.addComponent<MeshRenderer>(MeshFactory::cylinder(1.7f, 0.3f, 24),
                                   makeMaterial(colorFromHex(0xFF8A3D)));

    GameObject& preview = scene.createObject("UICharacters");
    GameObject& group = preview.createChild("CharacterPreview");
    // Matches the podium's top: centre -0.55 plus half of its 0.4 height is -0.35, so the animals'
    // feet rest on it. Move one and the other must follow.
    group.transform().setLocalPosition({0.0f, -0.35f, 0.0f});
    group.transform().setLocalEulerAngles({0.0f, 35.0f, 0.0f});
    auto& chars = preview.addComponent<UICharacters>();
    chars.group = group.ref();
    // The cast relies on the card types being numbered from 0 without gaps; the same number is
    // stored as the entry's Type.
    for (int t = 0; t < kCardTypeCount; ++t) {
        GameObject& m = buildAnimalModel(group, static_cast<CardType>(t));
        m.setActive(false);
        chars.models.push_back({.Name = m.name(), .Type = t, ._Object = m.ref()});
    }
    preview.addComponent<MenuStage>();

    GameObject& stage = scene.createObject("WeaponStage");
    stage.transform().setPosition({0.0f, 0.75f, -2.6f});
    GameObject& pivot = stage.createChild("WeaponPivot");
    auto& viewer = stage.addComponent<InventoryModel>();
    viewer.pivot = pivot.ref();
    for (int t = 0; t < kWeaponTypeCount; ++t) {
        GameObject& w = buildWeaponModel(pivot, static_cast<WeaponType>(t));
        w.setActive(false);
        viewer.weapons.push_back({.name = w.name(), .type = static_cast<WeaponType>(t), .model = w.ref()});
    }
    viewer.Idle = {
        .Positon = {0.0f, 1.0f, 0.0f}, .Rotation = {0.0f, -25.0f, 8.0f}, .Scale = glm::vec3(0.55f)};
    viewer.Zoom = {
        .Positon = {0.0f, 0.95f, -0.7f}, .Rotation = {0.0f, -10.0f, 0.0f}, .Scale = glm::vec3(0.62f)};
    viewer.Upgrade = {
        .Positon = {0.0f, 1.05f, -0.6f}, .Rotation = {10.0f, 20.0f, 14.0f}, .Scale = glm::vec3(0.62f)};
    // Both the pivot and every weapon under it start inactive, so a weapon appears only once its
    // own object and the pivot are switched on.
    pivot.setActive(false);
    return viewer;
}

}  // namespace mr

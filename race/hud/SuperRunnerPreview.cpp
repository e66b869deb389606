/*
 * Shows a turning 3D runner over a UI card by means of a second camera. The stage with the figure
 * and that camera is built the first time the component is enabled and reused afterwards; each
 * enable puts on the level's material and restarts the turn. While enabled, lateUpdate turns the
 * figure and fits the camera's viewport to the card. The stage is an object of its own, not a
 * child of the panel, so enable and disable have to switch it by hand.
 */
#include "race/hud/SuperRunnerPreview.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "race/GameController.h"
#include "race/ShapeLooks.h"
#include "ui/Palette.h"

namespace mr {

namespace {
// Below and behind the start, out of every race camera's sight (which skips the UI layer anyway).
constexpr glm::vec3 kStagePlace{0.0f, -400.0f, -400.0f};
}  // namespace

// Gives nothing without a controller or when the type lies outside the list, such as -1, or 3 with
// three materials. onEnable then leaves the runner in the material it has, white at first.
std::shared_ptr<Material> SuperRunnerPreview::material() const {
    GameController* gc = GameController::instanceOrNull(engine());
    if (!gc) return nullptr;
    const int type = gc->superCharacterType;
    if (type < 0 || type >= static_cast<int>(gc->superCharactersMaterials.size())) return nullptr;
    return gc->superCharactersMaterials[type];
}

void SuperRunnerPreview::buildStage() {
    Engine::BuildScope build(engine());
    GameObject& root = engine().createObject("SuperRunnerStage");
    root.setLayer(kUILayer);
    root.transform().setPosition(kStagePlace);
    GameObject& figure = root.createChild("SuperRunner");
    figure.setLayer(kUILayer);
    // The runner's mesh stands with its feet at the stage's floor.
    auto& r = figure.addComponent<MeshRenderer>(makeShapeMesh(Shapes::Human, palette::kWhite),
                                                makeMaterial(palette::kWhite));
    runner = refOf(&r);
    GameObject& eye = root.createChild("SuperRunnerCamera");
    eye.setLayer(kUILayer);
    // The eye stands 3.9 in front on the -z side and 0.28 above the point it looks at, so it looks
    // down by about 4 degrees.
    eye.transform().setPosition(kStagePlace + glm::vec3(0.0f, 1.0f, -3.9f));
    eye.transform().lookAt(kStagePlace + glm::vec3(0.0f, 0.72f, 0.0f));
    auto& cam = eye.addComponent<Camera>();
    cam.fieldOfView = 32.0f;
    // Clearing depth alone keeps the colours already drawn, so the card stays visible around the
    // runner.
    cam.clearFlags = ClearFlags::DepthOnly;
    // The camera sees the UI layer only, which is why each object of the stage is put on it; a
    // part left on another layer would not be drawn.
    cam.cullingMask = layerBit(kUILayer);
    cam.overUi = true;
    cam.depth = 10.0f;
    camera = refOf(&cam);
    stage = root.ref();
}

void SuperRunnerPreview::onEnable() {
    if (!stage) buildStage();
    if (GameObject* s = stage.get()) s->setActive(true);
    if (MeshRenderer* r = runner.get())
        if (auto m = material()) r->setMaterial(std::move(m));
    angle_ = 0.0f;
}

void SuperRunnerPreview::onDisable() {
    if (GameObject* s = stage.get()) s->setActive(false);
}

void SuperRunnerPreview::lateUpdate() {
    // Unscaled time keeps the runner turning when the game is slowed or paused. At 90 degrees per
    // second a full turn takes 4 seconds.
    angle_ += degreesPerSecond * engine().time().unscaledDeltaTime();
    // The 180 turns the figure's +z side toward the camera, so each show starts from that view.
    if (MeshRenderer* r = runner.get()) r->transform().setLocalEulerAngles({0.0f, 180.0f + angle_, 0.0f});
    Camera* cam = camera.get();
    ui::RectTransform* rt = card.get();
    const Screen& screen = engine().screen();
    // A zero screen size would divide by zero below; the viewport then keeps its last value.
    if (!cam || !rt || screen.width <= 0 || screen.height <= 0) return;
    const ui::Rect r = rt->worldRect();
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    // The viewport is in fractions of the screen: on a width of 1080, a card from 270 to 810 gives
    // x 0.25 and width 0.5. It is worked out each frame, so it follows a card that moves or a
    // screen that changes size.
    cam->rect = {r.min.x / size.x, r.min.y / size.y, r.width() / size.x, r.height() / size.y};
}

}  // namespace mr

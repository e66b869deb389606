/*
 * Moves the hover board in two ways. HoverBoardController picks a velocity each physics step from
 * ray probes and pays for the cash it touches, but leaves the velocity alone on bonus levels.
 * hoverBoardSwipeController moves the board's transform and body directly from drag input. Both
 * skip their steps while the GameController reports a pause.
 */
#include "race/HoverBoardController.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/TweenSystem.h"
#include "profile/GlobalConstant.h"
#include "race/CameraFollow.h"
#include "race/GameController.h"
#include "race/RaceServices.h"
#include "race/Shapes.h"
#include "sound/SoundController.h"

namespace mr {

void HoverBoardController::onEnable() {
    body();
    RaceServices& s = RaceServices::of(engine());
    if (isBonusLevelIndex(s.SelectedLevel(), GlobalConstant::bonusAfterLevel)) isBonusLevel = true;
}

void HoverBoardController::onDisable() {
    if (!rb) return;
    storedVelocity = rb->velocity();
    storedAngularVelocity = rb->angularVelocity();
}

void HoverBoardController::fixedUpdate() {
    if (!controller) controller = refOf(&GameController::Instance(engine()));
    if (controller->isGamePaused || isBonusLevel) return;
    const glm::vec3 p = transform().position();
    const glm::vec3 up = transform().up();
    const glm::vec3 forward = transform().forward();
    const LayerMask mask = probeMask();

    // The board counts as over ground while either ray hits, 1 ahead or 1 behind along world z;
    // the second is cast only if the first misses.
    hitDown = rayProbe(engine(), p + glm::vec3(0.0f, 0.3f, 1.0f), -up, 1.0f, mask);
    if (!hitDown) hitDown = rayProbe(engine(), p + glm::vec3(0.0f, 0.3f, -1.0f), -up, 1.0f, mask);
    hitForward = rayProbe(engine(), p + glm::vec3(0.0f, 0.3f, 0.0f), forward, 1.0f, mask);
    if (!hitForward) hitForward = rayProbe(engine(), p + glm::vec3(0.0f, -0.1f, 0.0f), forward, 1.0f, mask);

    // These are climbed straight up, so they must be tested before the slope case, which would
    // also push forward into them. Speed 15 gives 10 up.
    for (const char* t :
         {tags::Cliff, tags::Ball, tags::Bucket, tags::Obstacle, tags::TrainBlocker, tags::Untagged}) {
        if (hitForward.is(t)) {
            setVelocity(up * (speed / 1.5f));
            return;
        }
    }
    // Other hits ahead are taken as a slope, except cash, which the board must reach to collect.
    // Speed 15 gives 10 forward and about 5.7 up.
    if (hitForward && !hitForward.is(tags::Cash) && hitDown) {
        setVelocity((up / 1.75f + forward) * (speed / 1.5f));
    } else if (!hitDown) {
        setVelocity((forward - up / 1.75f) * (speed / 1.5f));
    } else {
        setVelocity(forward * speed);
    }
}

void HoverBoardController::onTriggerEnter(Collider& other) {
    if (applyFinish(other)) return;
    // Cash already marked destroyed is skipped, so a further trigger does not pay for it again.
    if (other.gameObject().compareTag(tags::Cash) && !other.gameObject().isDestroyed())
        pickUpCash(other.gameObject());
}

void HoverBoardController::destroyCash(GameObject* obj) {
    if (obj) engine().destroy(*obj);
}

void HoverBoardController::pickUpCash(GameObject& cashObject) {
    // The gold is credited at once; only the counter's bump waits for the flying icon.
    RaceServices::of(engine()).AddGold(20);
    playSound(hitCashSound);
    GameController* gc = GameController::instanceOrNull(engine());
    GameObject* counter = (gc && gc->gameUI) ? gc->gameUI->cash.get() : nullptr;
    if (cashAnimationPrefab && counter) {
        // The icon starts left of the counter and flies into it while shrinking.
        GameObject& icon = engine().createObject("CashFly", counter);
        icon.transform().setLocalPosition({-200.0f, 0.0f, 0.0f});
        tween::localMove(icon, glm::vec3(0.0f), 1.0f);
        // The callback runs a second later, when the board or the icon may be gone, so it holds
        // Refs and tests them.
        Ref<HoverBoardController> self = ref<HoverBoardController>();
        Ref<GameObject> iconRef = icon.ref();
        tween::scale(icon, 0.5f, 1.0f).onComplete([self, iconRef] {
            if (!self) return;
            bumpCashCounter(self->engine());
            self->destroyCash(iconRef.get());
        });
    } else {
        bumpCashCounter(engine());
    }
    engine().destroy(cashObject);
}

void hoverBoardSwipeController::start() {
    if (!controller) controller = refOf(&GameController::Instance(engine()));
    RenderSettings::of(engine()).fog = false;
    if (mainCamera) {
        mainCamera->offset = cameraOffset;
        mainCamera->transform().setEulerAngles(cameraRotation);
    }
    if (HoverBoard) {
        rb = HoverBoard->getComponent<Rigidbody>();
        if (rb) rb->setConstraints(rb->constraints() | FreezeRotation);
    }
}

glm::vec3 hoverBoardSwipeController::steerStep(float a, float localX, float minX, float maxX, float dt) {
    // Normalising keeps the speed at 15 for any steering: a = 1 moves about 10.6 sideways and 10.6
    // ahead per second, a = 0 moves 15 ahead.
    glm::vec3 d = glm::normalize(glm::vec3(a, 0.0f, 1.0f)) * 15.0f;
    // Only steering further out is dropped; steering back in still works past a bound.
    if ((a > 0.0f && localX > maxX) || (a < 0.0f && localX < minX)) d = {0.0f, 0.0f, 15.0f};
    return d * dt;
}

void hoverBoardSwipeController::fixedUpdate() {
    if (!controller) controller = refOf(&GameController::Instance(engine()));
    if (controller->isGamePaused || !HoverBoard) return;
    if (!isHintGiven) {
        isHintGiven = true;
        if (character && charMat) character->setMaterial(charMat);
        if (Board && boardMat) {
            std::vector<std::shared_ptr<Material>> slots = Board->materials();
            // Slot 1 takes boardMat, so the list needs two entries; a lone material stays in slot
            // 0.
            if (slots.size() < 2) slots.resize(2, slots.empty() ? boardMat : slots.front());
            slots[1] = boardMat;
            Board->setMaterials(std::move(slots));
        }
        if (canvasHint) {
            canvasHint->setActive(true);
            Ref<GameObject> hint = canvasHint;
            tween::delayedCall(engine(), 3.0f, [hint] {
                if (hint) hint->setActive(false);
            });
        }
    }
    float a = injectedSteer;
    injectedSteer = 0.0f;
    const Input& in = engine().input();
    // An injected value wins over the drag. A 20 pixel drag at 0.05 gives a = 1, a 45 degree
    // course.
    if (a == 0.0f && in.getMouseButton(0)) a = in.pointerDelta().x * steerPerPixel;

    Transform& t = HoverBoard->transform();
    // The limits are checked on local x, while the step is turned by the board's rotation into
    // world space.
    glm::vec3 local =
        steerStep(a, t.localPosition().x, minimumXBound, maximumXBound, engine().time().deltaTime());
    glm::vec3 world = t.position() + t.rotation() * local;
    t.setPosition(world);
    if (rb) rb->setPosition(world);
}

}  // namespace mr

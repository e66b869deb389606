#include "race/AIController.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "profile/GlobalConstant.h"
#include "race/GameController.h"
#include "race/HintRules.h"
#include "race/PlayerController.h"
#include "race/ShapeSwap.h"
#include "ui/SliderGlide.h"

namespace mr {

GameObject* AIController::shapeObject(Shapes s) const {
    return racerShapeObject(*this, s);
}

GameController* AIController::gameController() {
    if (!_gameController) _gameController = refOf(&GameController::Instance(engine()));
    return _gameController.get();
}

void AIController::start() {
    startingPoint = transform().position();
    newShapeObject = humanShape;
    if (const float d = distanceToOwnFinish(engine(), startingPoint); d > 0.0f) ActualDistance = d;
    rb = shapeBody(humanShape.get());
}

void AIController::SwitchShape(int index) {
    Shapes target = shapeFromIndex(index);
    if (target == currentShape || !shapeObject(target)) return;
    if (!completionPending_) {
        currentShapeObject.reset();
        if (GameObject* leaving = shapeObject(currentShape)) currentShapeObject = leaving->ref();
    }
    newShapeObject = shapeObject(target)->ref();
    stillFor_ = 0.0f;  // every shape gets its own chance to move
    currentShape = target;
    if (completionPending_) return;  // the pending completion brings in the latest shape
    if (currentShapeObject)
        if (auto* anim = currentShapeObject->getComponentInChildren<Animator>(true))
            anim->setTrigger("ReverseTransition");
    completionPending_ = true;
    Ref<AIController> self = ref<AIController>();
    tween::delayedCall(
        engine(), 0.0f,
        [self] {
            if (self) self->completeSwitch();
        },
        true);
}

void AIController::completeSwitch() {
    completionPending_ = false;
    GameObject* from = currentShapeObject.get();
    GameObject* to = newShapeObject.get();
    if (!from || !to) return;
    rb = swapShapeObjects(
        {.from = from, .to = to, .toShape = currentShape, .IgnoreMe = IgnoreMe, .pitchOnStairs = true});
}

void AIController::SetIsGamePaused(bool val) {
    if (GameController* gc = gameController()) gc->isGamePaused = val;
}

void AIController::trackProgress(bool paused) {
    GameObject* active = newShapeObject.get();
    if (!active || paused || finished) {
        stillFor_ = 0.0f;
        if (active) progressMark_ = active->transform().position();
        return;
    }
    const glm::vec3 p = active->transform().position();
    // Going back down the track is no progress: a stopped tank slid off the steps it met and
    // on down the frictionless lane to the start.
    const bool backwards = p.z < progressMark_.z - kStillDistance / 2;
    if (!backwards && glm::distance(p, progressMark_) >= kStillDistance) {
        progressMark_ = p;
        stillFor_ = 0.0f;
    } else {
        stillFor_ += engine().time().deltaTime();
    }
}

void AIController::fixedUpdate() {
    GameController* gc = gameController();
    const bool paused = gc && gc->isGamePaused;
    trackProgress(paused);
    if (GlobalConstant::IsNewAI)
        decideByRules(paused);
    else
        decideAtRandom(paused);
}

void AIController::decideByRules(bool paused) {
    const float dt = engine().time().deltaTime();
    // A leading (or level) AI gets a random switch every one to three seconds, so the player can
    // catch up; this runs even while the race waits for the shape buttons.
    if (player && player->currDistance > currDistance) {
        currrentTimeToSwitchShape = actualTimeToSwitchShape;
    } else {
        currrentTimeToSwitchShape = engine().random().range(1.0f, 3.0f);
        delayTimeToSwitchShape += dt;
        if (delayTimeToSwitchShape > currrentTimeToSwitchShape && !indexesToSwitch.empty()) {
            TimeToSwitchShape = 0.0f;
            delayTimeToSwitchShape = 0.0f;
            switchToRandomOffered();
        }
    }
    if (paused) return;
    TimeToSwitchShape += dt;
    if (TimeToSwitchShape <= currrentTimeToSwitchShape || indexesToSwitch.empty()) return;
    TimeToSwitchShape = 0.0f;
    currrentTimeToSwitchShape = actualTimeToSwitchShape;
    if (std::optional<Shapes> pick = ruleShape()) SwitchShape(shapeIndex(*pick));
}

std::optional<Shapes> AIController::ruleShape() {
    GameObject* active = newShapeObject.get();
    if (!active) return std::nullopt;
    // The rules' own recovery for a vehicle that goes nowhere, taken on what the racer does rather
    // than on the velocity it asks for: the runner stands up straight and goes on.
    if (standingStill() && currentShape != Shapes::Human) return Shapes::Human;
    Transform& t = active->transform();
    const glm::vec3 p = t.position();
    hitDown = sphereProbe(engine(), p + glm::vec3(0.0f, 1.0f, 0.01f), 0.05f, -t.up(), 2.1f, ~IgnoreMe);
    hitForward = rayProbe(engine(), p + glm::vec3(-0.5f, 0.5f, -0.5f), t.forward(), 2.0f, ~IgnoreMe);
    if (auto s = TerrainRuleShape(hitDown, hitForward, currentShape, indexesToSwitch, engine().random()))
        return s;
    if (!anyGroundShapeOffered(hitDown, indexesToSwitch)) return std::nullopt;
    const bool stuck = rb && rb->speed() < 0.5f;
    if (stuck && (currentShape == Shapes::Car || currentShape == Shapes::Boat ||
                  currentShape == Shapes::ZombieTruck || currentShape == Shapes::Scooter))
        return Shapes::Human;
    if (isOffered(indexesToSwitch, Shapes::ZombieTruck)) return Shapes::ZombieTruck;
    if (isOffered(indexesToSwitch, Shapes::Car)) return Shapes::Car;
    return std::nullopt;
}

void AIController::decideAtRandom(bool paused) {
    TimeToSwitchShape += engine().time().deltaTime();
    if (paused) return;
    const bool due = TimeToSwitchShape > 5.0f && !indexesToSwitch.empty();
    if (due || (rb && rb->speed() < 0.5f)) {
        TimeToSwitchShape = 0.0f;
        switchToRandomOffered();
    }
}

void AIController::switchToRandomOffered() {
    if (indexesToSwitch.empty()) return;
    SwitchShape(indexesToSwitch[engine().random().range(0, static_cast<int>(indexesToSwitch.size()))]);
}

void AIController::lateUpdate() {
    if (newShapeObject) currDistance = glm::distance(startingPoint, newShapeObject->transform().position());
    if (PositionSlider && ActualDistance > 0.0f)
        glideSliderTo(*PositionSlider, currDistance / ActualDistance);
}

void AIController::OnLevelSelection(Collider* other) {
    (void)other;
    // Each shape guards only itself, so a racer switching inside the finish gate would otherwise
    // cost the player a second place.
    if (finished) return;
    finished = true;
    if (GameController* gc = gameController()) gc->position += 1;
    invoke("DeactivateObject", 1.0f, [this] { DeactivateObject(); });
}

void AIController::DeactivateObject() {
    gameObject().setActive(false);
}

bool AIController::checkIfShapeAvailabe(int checkShape) const {
    return isOffered(indexesToSwitch, shapeFromIndex(checkShape));
}

}  // namespace mr

#include "race/AIController.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "race/GameController.h"
#include "race/HintRules.h"
#include "race/RaceWidgets.h"
#include "race/ShapeSwap.h"

namespace mr {

GameObject* AIController::shapeObject(Shapes s) const { return racerShapeObject(*this, s); }

GameController* AIController::gameController() {
    if (!_gameController) _gameController = refOf(&GameController::Instance(engine()));
    return _gameController.get();
}

void AIController::start() {
    startingPoint = transform().position();
    newShapeObject = humanShape;
    if (GameObject* finish = engine().findWithTag(tags::FinishA))
        ActualDistance = glm::distance(startingPoint, finish->transform().position());
    rb = shapeBody(humanShape.get());
}

void AIController::SwitchShape(int index) {
    Shapes target = shapeFromIndex(index);
    if (target == currentShape || !shapeObject(target)) return;
    currentShapeObject.reset();
    if (GameObject* leaving = shapeObject(currentShape)) currentShapeObject = leaving->ref();
    newShapeObject = shapeObject(target)->ref();
    if (currentShapeObject)
        if (auto* anim = currentShapeObject->getComponentInChildren<Animator>(true)) anim->setTrigger("ReverseTransition");
    Ref<AIController> self = ref<AIController>();
    tween::delayedCall(
        engine(), 0.0f,
        [self] {
            if (self) self->completeSwitch();
        },
        true);
    currentShape = target;
}

void AIController::completeSwitch() {
    GameObject* from = currentShapeObject.get();
    GameObject* to = newShapeObject.get();
    if (!from || !to) return;
    rb = swapShapeObjects(
        {.from = from, .to = to, .toShape = currentShape, .IgnoreMe = IgnoreMe, .pitchOnStairs = true});
}

void AIController::SetIsGamePaused(bool val) {
    if (GameController* gc = gameController()) gc->isGamePaused = val;
}

void AIController::fixedUpdate() {
    GameController* gc = gameController();
    if (finished || (gc && gc->isGamePaused)) return;
    TimeToSwitchShape += engine().time().deltaTime();
    if (TimeToSwitchShape <= currrentTimeToSwitchShape || indexesToSwitch.empty()) return;
    TimeToSwitchShape = 0.0f;
    currrentTimeToSwitchShape = actualTimeToSwitchShape;
    GameObject* active = newShapeObject.get();
    if (!active) return;
    Transform& t = active->transform();
    glm::vec3 p = t.position();
    hitDown = sphereProbe(engine(), p + glm::vec3(0.0f, 1.0f, 0.01f), 0.05f, -t.up(), 2.1f, ~IgnoreMe);
    hitForward = rayProbe(engine(), p + glm::vec3(-0.5f, 0.5f, -0.5f), t.forward(), 2.0f, ~IgnoreMe);
    std::optional<Shapes> pick = TerrainRuleShape(hitDown, hitForward, currentShape, indexesToSwitch, engine().random());
    if (!pick && anyGroundShapeOffered(hitDown, indexesToSwitch)) {
        const bool stuck = rb && rb->speed() < 0.5f;
        if (stuck && (currentShape == Shapes::Car || currentShape == Shapes::Boat ||
                      currentShape == Shapes::ZombieTruck || currentShape == Shapes::Scooter))
            pick = Shapes::Human;
        else if (isOffered(indexesToSwitch, Shapes::ZombieTruck))
            pick = Shapes::ZombieTruck;
        else if (isOffered(indexesToSwitch, Shapes::Car))
            pick = Shapes::Car;
    }
    if (pick) SwitchShape(shapeIndex(*pick));
}

void AIController::lateUpdate() {
    if (newShapeObject) currDistance = glm::distance(startingPoint, newShapeObject->transform().position());
    if (PositionSlider && ActualDistance > 0.0f) PositionSlider->value = currDistance / ActualDistance;
}

void AIController::OnLevelSelection(Collider* other) {
    (void)other;
    finished = true;
    if (GameController* gc = gameController()) gc->position += 1;
    invoke("DeactivateObject", 1.0f, [this] { DeactivateObject(); });
}

void AIController::DeactivateObject() { gameObject().setActive(false); }

bool AIController::checkIfShapeAvailabe(int checkShape) const {
    return isOffered(indexesToSwitch, shapeFromIndex(checkShape));
}

}  // namespace mr

/*
 * Runs the player's racer around one active shape object. SwitchShape records the target and
 * triggers the leave animation; completeSwitch, scheduled for the end of that clip, swaps the
 * objects, takes the new body into rb and retargets the camera. Each lateUpdate measures progress
 * from newShapeObject and uses rb's speed to notice a stuck racer, whose surroundings go through
 * HintShapeFor to ShowHint. The finish path ends the race and deactivates the racer a second
 * later.
 */
#include "race/PlayerController.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "race/CameraFollow.h"
#include "race/GameController.h"
#include "race/HintRules.h"
#include "race/RaceServices.h"
#include "race/ShapeSwap.h"
#include "race/hud/ShapeShiftButtons.h"
#include "race/track/EnviornmentAddOn.h"
#include "ui/SliderGlide.h"

namespace mr {

GameObject* PlayerController::shapeObject(Shapes s) const {
    return racerShapeObject(*this, s);
}

GameController* PlayerController::gameController() {
    if (!_gameController) _gameController = refOf(&GameController::Instance(engine()));
    return _gameController.get();
}

float PlayerController::stepFor(Shapes shape) {
    // Human runs at 100 physics steps a second, the other shapes at 50.
    return shape == Shapes::Human ? 0.01f : 0.02f;
}

void PlayerController::awake() {
    newShapeObject = humanShape;
    // The runner needs the short step; the race must not inherit whatever the last scene left.
    engine().time().setFixedDeltaTime(stepFor(currentShape));
}

void PlayerController::start() {
    engine().time().setTargetFrameRate(60);
    startingPoint = transform().position();
    newShapeObject = humanShape;
    // Later progress is a share of this distance. Zero or less turns the slider updates off, which
    // also avoids dividing by zero.
    ActualDistance = distanceToOwnFinish(engine(), startingPoint);
    if (ActualDistance <= 0.0f)
        MR_LOG_WARN("RACE: no object tagged \"FinishA\" in the race; the progress slider stays at 0");
    rb = shapeBody(humanShape.get());
    gameController();
    RaceServices& services = RaceServices::of(engine());
    if (GlobalConstant::isMediationBanner && services.showBanner) services.showBanner();
    applyEnvironmentColours(engine(), MountainsMat.get());
}

bool PlayerController::SwitchShape(int index) {
    Shapes target = shapeFromIndex(index);
    // isSwitching stays set until completeSwitch runs, so requests during the leave animation are
    // refused, not queued.
    if (index == shapeIndex(currentShape) || isSwitching) return false;
    GameObject* next = shapeObject(target);
    if (!next) {
        MR_LOG_WARN("RACE: the player racer has no shape object for shape %d; assign it in the racer", index);
        return false;
    }
    isSwitching = true;
    if (Controller* profile = Controller::Instance) profile->UpdateStatistic(Statistic::Type::ShapeSwitch, 1);
    // Without an object for the old shape this stays null: there is no clip to wait for, and
    // completeSwitch uses the new object for both sides.
    currentShapeObject.reset();
    if (GameObject* leaving = shapeObject(currentShape)) currentShapeObject = leaving->ref();
    newShapeObject = next->ref();

    // The step length changes on the request, not when the objects swap.
    engine().time().setFixedDeltaTime(stepFor(target));

    float wait = 0.0f;
    if (currentShapeObject) {
        if (auto* anim = currentShapeObject->getComponentInChildren<Animator>(true)) {
            anim->setTrigger("ReverseTransition");
            float length = anim->clipLength("ReverseTransition");
            int i = shapeIndex(currentShape);
            // An index outside animSpeeds counts as speed 1. A 0.6 second clip at speed 1.5 gives
            // a wait of 0.4.
            float animSpeed = (i >= 0 && i < static_cast<int>(animSpeeds.size())) ? animSpeeds[i] : 1.0f;
            if (length > 0.0f) {
                if (animSpeed > 0.0f) {
                    wait = length / animSpeed;
                } else {
                    MR_LOG_WARN(
                        "RACE: animSpeeds[%d] is not positive; the switch waits for the clip at speed 1", i);
                    wait = length;
                }
            }
        }
    }
    lastSwitchWait_ = wait;
    invoke(
        "completeSwitch", wait, [this] { completeSwitch(); }, true);
    // From here on currentShape names the target, even while the old object is still playing its
    // clip.
    currentShape = target;
    return true;
}

void PlayerController::completeSwitch() {
    isSwitching = false;
    GameObject* from = currentShapeObject.get();
    GameObject* to = newShapeObject.get();
    if (!to) return;
    if (!from) from = to;
    // rb must be replaced along with the object, because updateHints reads its speed to tell
    // whether the racer is stuck.
    rb = swapShapeObjects({.from = from, .to = to, .toShape = currentShape, .IgnoreMe = IgnoreMe});
    updateDistanceTime = 0.0f;
    currDistance = glm::distance(startingPoint, to->transform().position());
    if (PositionSlider && ActualDistance > 0.0f)
        glideSliderTo(*PositionSlider, currDistance / ActualDistance);
    if (cam) cam->target = to->ref();
}

void PlayerController::SetIsGamePaused(bool val) {
    if (GameController* gc = gameController()) gc->isGamePaused = val;
}

void PlayerController::lateUpdate() {
    updateProgress();
    updateHints();
}

void PlayerController::updateProgress() {
    updateDistanceTime += engine().time().deltaTime();
    if (updateDistanceTime <= 1.0f) return;
    // Straight-line distance, refreshed at most about once a second: 50 units from the start with
    // an ActualDistance of 200 puts the slider at 0.25.
    if (newShapeObject) currDistance = glm::distance(startingPoint, newShapeObject->transform().position());
    if (PositionSlider && ActualDistance > 0.0f)
        glideSliderTo(*PositionSlider, currDistance / ActualDistance);
    updateDistanceTime = 0.0f;
}

void PlayerController::HideHints() {
    for (auto& h : handTutorialsObjs)
        if (h) h->setActive(false);
    IsHintHidden = true;
}

void PlayerController::updateHints() {
    const float dt = engine().time().deltaTime();
    // This timer also runs during a pause. It is zeroed when a hint is raised, so with the default
    // limits a hint goes after 4 seconds, before the 5 needed for the next one.
    timeToHideHint += dt;
    if (!IsHintHidden && timeToHideHint > maxTimeToHideHint) HideHints();

    GameController* gc = gameController();
    const bool paused = gc && gc->isGamePaused;
    if (!paused) {
        // A missing body counts as standing still. A speed of 0.5 or more restarts the wait, so
        // only an unbroken stop leads to a hint; a pause merely freezes the count.
        if (rb && rb->speed() >= 0.5f) {
            timeToHint = 0.0f;
        } else {
            timeToHint += dt;
            if (timeToHint > maxTimeToHint && !indexesToSwitch.empty()) {
                // Both timers restart even if no rule yields a shape, so the next try comes after
                // another full wait.
                timeToHint = 0.0f;
                timeToHideHint = 0.0f;
                if (GameObject* active = newShapeObject.get()) {
                    Transform& t = active->transform();
                    glm::vec3 p = t.position();
                    hitDown = sphereProbe(engine(), p + glm::vec3(0.0f, 1.0f, 0.01f), 0.05f, -t.up(), 2.1f,
                                          ~IgnoreMe);
                    hitForward =
                        rayProbe(engine(), p + glm::vec3(-0.5f, 0.5f, -0.5f), t.forward(), 2.0f, ~IgnoreMe);
                    if (auto hinted = HintShapeFor(hitDown, hitForward, currentShape, indexesToSwitch,
                                                   engine().random()))
                        ShowHint(shapeIndex(*hinted));
                }
            }
        }
    }
    if (GlobalConstant::IsImmersiveAds && adBalloon && cam)
        adBalloon->transform().setPosition(cam->transform().position() + ballonOffset);
}

void PlayerController::ShowHint(int s) {
    bool any = false;
    for (size_t i = 0; i < handTutorialsObjs.size(); ++i) {
        // Hand i belongs to entry i: with indexesToSwitch {0, 3, 5} and s = 3 only hand 1 shows. A
        // shape that is not offered turns all the hands off.
        bool match = i < indexesToSwitch.size() && indexesToSwitch[i] == s;
        if (handTutorialsObjs[i]) handTutorialsObjs[i]->setActive(match);
        any = any || match;
    }
    if (any) IsHintHidden = false;
}

bool PlayerController::checkIfShapeAvailabe(int checkShape) const {
    return isOffered(indexesToSwitch, shapeFromIndex(checkShape));
}

Routine PlayerController::BallonInAndOut() {
    co_await waitRealtime(16.0);
    // The waits add up: the moves start about 16, 34 and 44 seconds after the routine does.
    setBalloonOffset(1.5f);
    co_await waitRealtime(18.0);
    setBalloonOffset(-0.16f);
    co_await waitRealtime(10.0);
    setBalloonOffset(1.5f);
}

void PlayerController::setBalloonOffset(float targetBalloon) {
    if (!GlobalConstant::IsImmersiveAds) return;
    Ref<PlayerController> self = ref<PlayerController>();
    // The tween changes only the offset, starting from its present height; updateHints places the
    // balloon from it each frame.
    tween::value(
        engine(), ballonOffset.y, targetBalloon, 3.0f,
        [self](float v) {
            if (self) self->ballonOffset.y = v;
        },
        &gameObject());
}

void PlayerController::SwitchToSuperSpeed(GameObject* button) {
    Ref<PlayerController> self = ref<PlayerController>();
    Ref<GameObject> buttonRef = button ? button->ref() : Ref<GameObject>();
    // The reply may come after the player or the button is gone, so Refs are captured; an unearned
    // reward changes nothing.
    RaceServices::of(engine()).RewardedVideo(
        [self, buttonRef](bool earned) {
            if (!earned || !self) return;
            if (buttonRef) buttonRef->setActive(false);
            self->SwitchShape(shapeIndex(Shapes::HoverBoard));
            if (self->shapeShiftButtons) self->shapeShiftButtons->SetButtonsInteractable(false);
        },
        "SuperSpeedRewarded");
}

void PlayerController::OnLevelSelection(Collider* other) {
    (void)other;
    if (cam) cam->isFollowing = false;
    GameController* gc = gameController();
    if (gc && gc->EndParticles && newShapeObject) {
        gc->EndParticles->transform().setPosition(newShapeObject->transform().position());
        gc->EndParticles->setActive(true);
    }
    if (gc) gc->GameEnd(true);
    // GameEnd has already been called by now; the racer itself stays active for one more second.
    invoke("DeactivateObject", 1.0f, [this] { DeactivateObject(); });
}

void PlayerController::DeactivateObject() {
    gameObject().setActive(false);
}

}  // namespace mr

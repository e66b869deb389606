/*
 * Moves a customer through one of two modes, chosen each frame by IsCalledTowardsBuilding. While
 * it is clear the customer walks from waypoint to waypoint; once BuildingWorker sets it, gymVisit
 * or shopVisit takes over and clears it again when the visit ends, which the building reads as a
 * free place. Turning runs on its own timer beside both modes, so a customer can turn while
 * walking or being served.
 */
#include "town/Customer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "town/BuildingWorker.h"
#include "town/WayPoints.h"

namespace mr {

namespace {

// Yaw is measured from +z, so a target straight along +x gives 90 degrees. Height is ignored, and
// a target at practically the same spot has no direction, so the fallback rotation is kept.
glm::quat yawTowards(glm::vec3 from, glm::vec3 to, glm::quat fallback) {
    glm::vec3 d = to - from;
    d.y = 0.0f;
    if (glm::dot(d, d) < 1e-8f) return fallback;
    return glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void Customer::start() {
    if (Building && Building->DoesShowImages) lookUpIcon();
    faceWaypoint();
}

void Customer::lookUpIcon() {
    // The icon is looked up once and kept. It is expected on the bubble's first child.
    if (ExpressionImageIcon || !ExpressionImage) return;
    if (GameObject* first = ExpressionImage->child(0))
        ExpressionImageIcon = refOf(first->getComponent<MeshRenderer>());
}

void Customer::setIcon(const std::shared_ptr<Material>& icon) {
    lookUpIcon();
    // An empty icon leaves the current material in place.
    if (ExpressionImageIcon && icon) ExpressionImageIcon->setMaterial(icon);
}

void Customer::ShowBubble(const std::shared_ptr<Material>& icon) {
    if (ExpressionImage) ExpressionImage->setActive(true);
    setIcon(icon);
}

void Customer::FaceTowards(glm::vec3 point) {
    turnTarget_ = yawTowards(transform().position(), point, transform().rotation());
    turnLeft_ = kTurnSeconds;
}

void Customer::rotateTowards(glm::quat target) {
    // The visits call this every frame while waiting. Restarting the timer each time would keep
    // the turn from finishing on schedule, so a running turn to nearly the same rotation (within
    // about 1.6 degrees) goes on. fabs is needed because q and -q are the same rotation.
    if (turnLeft_ > 0.0f && std::fabs(glm::dot(turnTarget_, target)) > 0.9999f) return;
    turnTarget_ = target;
    turnLeft_ = kTurnSeconds;
}

void Customer::turnStep(float dt) {
    if (turnLeft_ <= 0.0f) return;
    // Dividing by the time left gives an even turning speed. With 0.5 s left and dt 0.1 the step
    // covers 1/5 of the turn, then 1/4 of the remaining 4/5, which is again 1/5. The last step
    // uses 1 and lands exactly on the target.
    const float t = turnLeft_ <= dt ? 1.0f : dt / turnLeft_;
    transform().setRotation(glm::slerp(transform().rotation(), turnTarget_, t));
    turnLeft_ -= dt;
}

void Customer::faceWaypoint() {
    if (CurrentWaypoint) FaceTowards(CurrentWaypoint->transform().position());
}

bool Customer::moveTowards(glm::vec3 target, float dt) {
    const glm::vec3 at = transform().position();
    glm::vec3 d = target - at;
    d.y = 0.0f;
    const float distance = glm::length(d);
    const float stepLength = speed * dt;
    // Snaps to the target when this step would reach or pass it, so there is no overshoot. Height
    // stays as it was.
    if (distance <= stepLength || distance < 1e-6f) {
        transform().setPosition({target.x, at.y, target.z});
        return true;
    }
    transform().setPosition(at + d * (stepLength / distance));
    return false;
}

void Customer::setBool(const char* name, bool value) {
    if (anim) anim->setBool(name, value);
}

void Customer::setParts(bool shown) {
    for (auto& part : ObjectsTOHide)
        if (part) part->setActive(shown);
}

void Customer::update() {
    const float dt = engine().time().deltaTime();
    turnStep(dt);
    if (!IsCalledTowardsBuilding) {
        wander(dt);
        return;
    }
    BuildingWorker* building = Building.get();
    // A called customer without a building or points stands still. The empty check also protects
    // the modulo in gymVisit.
    if (!building || BuildingBuyPoint.empty()) return;
    if (building->IsGym)
        gymVisit(dt);
    else
        shopVisit(dt);
}

void Customer::wander(float dt) {
    WayPoints* point = CurrentWaypoint.get();
    if (!point) return;
    const glm::vec3 target = point->transform().position();
    moveTowards(target, dt);
    glm::vec3 d = target - transform().position();
    d.y = 0.0f;
    // Measured after the move, so the next waypoint is picked in the same frame the customer comes
    // within 0.2 units.
    if (glm::length(d) < 0.2f) {
        CurrentWaypoint = refOf(point->GetNextPoint());
        faceWaypoint();
    }
}

void Customer::gymVisit(float dt) {
    const size_t n = BuildingBuyPoint.size();
    // The index is the customer's place in the building's list, set by CallCustomer. The modulo
    // shares out the points: customer 5 with 3 points uses point 2.
    GameObject* p = BuildingBuyPoint[static_cast<size_t>(GymStayPointIndex) % n].get();
    if (!p) return;
    glm::vec3 d = p->transform().position() - transform().position();
    d.y = 0.0f;
    if (glm::length(d) >= 0.5f) {
        moveTowards(p->transform().position(), dt);
        return;
    }
    if (BuildingBuyPointWait < BuildingBuyPointWaitLimit) {
        BuildingBuyPointWait += dt;
        rotateTowards(p->transform().rotation());
        setBool("Looking", false);
        setBool("HandPick", true);
        if (CarryingObj) CarryingObj->setActive(true);
        return;
    }
    // Cleared so that the next visit gets its full service time.
    BuildingBuyPointWait = 0.0f;
    IsCalledTowardsBuilding = false;
    setBool("HandPick", false);
    Building->AddBuildingCash(1);
    if (CarryingObj) CarryingObj->setActive(false);
    if (Building->DoesShowImages && ExpressionImage) ExpressionImage->setActive(false);
    faceWaypoint();
}

void Customer::shopVisit(float dt) {
    BuildingWorker& building = *Building;
    if (BuildingBuyPoint.size() < 3) return;
    // BuildingBuyPointIndex is the stage of the visit: 0 entrance, 1 service, 2 exit. It stays
    // within 0 to 2 between frames.
    GameObject* q = BuildingBuyPoint[static_cast<size_t>(BuildingBuyPointIndex)].get();
    if (!q) return;
    const float arrive = building.DoesHideCharcter ? 0.3f : 0.5f;
    glm::vec3 d = q->transform().position() - transform().position();
    d.y = 0.0f;
    if (glm::length(d) >= arrive) {
        moveTowards(q->transform().position(), dt);
        return;
    }
    if (building.IsToilet) setBool("Looking", BuildingBuyPointIndex == 0);
    if (BuildingBuyPointIndex == 1) {
        if (building.IsToilet) {
            if (building.buildinigAnimator) {
                building.buildinigAnimator->setBool("DoorOpen", false);
                building.buildinigAnimator->setBool("DoorClose", true);
            }
            // A toilet's customer reappears as soon as service ends, while a shop's customer stays
            // hidden until the exit is reached.
            if (building.DoesHideCharcter) setParts(false);
            if (BuildingBuyPointWait < BuildingBuyPointWaitLimit) {
                BuildingBuyPointWait += dt;
                rotateTowards(q->transform().rotation());
                return;
            }
            if (building.buildinigAnimator) {
                building.buildinigAnimator->setBool("DoorClose", false);
                building.buildinigAnimator->setBool("DoorOpen", true);
            }
            if (CarryingObj) CarryingObj->setActive(true);
            if (building.DoesHideCharcter) setParts(true);
            serviceEnd();
            return;
        }
        if (building.DoesHideCharcter) setParts(false);
        if (BuildingBuyPointWait < BuildingBuyPointWaitLimit) {
            BuildingBuyPointWait += dt;
            setBool("Looking", true);
            rotateTowards(q->transform().rotation());
            return;
        }
        setBool("Looking", false);
        setBool("HandPick", true);
        if (CarryingObj) CarryingObj->setActive(true);
        serviceEnd();
        return;
    }
    // Reached on arrival at the entrance or the exit, since each path through the service stage
    // returns above. From the exit the index becomes 3, which ends the visit.
    ++BuildingBuyPointIndex;
    if (BuildingBuyPointIndex < 3) {
        if (GameObject* next = BuildingBuyPoint[static_cast<size_t>(BuildingBuyPointIndex)].get())
            FaceTowards(next->transform().position());
        return;
    }
    if (building.DoesShowImages && ExpressionImage) ExpressionImage->setActive(false);
    // The building may now call another customer. The cash was already paid at the end of service,
    // before the walk to the exit.
    IsCalledTowardsBuilding = false;
    if (CarryingObj) CarryingObj->setActive(false);
    if (!building.IsToilet) {
        setBool("HandPick", false);
        if (building.DoesHideCharcter) setParts(true);
    }
    BuildingBuyPointIndex = 0;
    faceWaypoint();
}

void Customer::serviceEnd() {
    if (Building->DoesShowImages) setIcon(HappySprite);
    Building->AddBuildingCash(1);
    // Jumps straight to the exit stage. Point 2 exists because shopVisit has checked for at least
    // three points.
    BuildingBuyPointIndex = 2;
    BuildingBuyPointWait = 0.0f;
    if (GameObject* exit = BuildingBuyPoint[2].get()) FaceTowards(exit->transform().position());
}

}  // namespace mr

/*
 * Gives the shape components their shared helpers: a body looked up on first use, terrain probes,
 * and the rules for the finish line and cash. A shape calls the probes from its physics step and
 * the two apply functions from its trigger callback, where a true result means the touch has been
 * dealt with. Whether a shape belongs to the player or a computer racer is read from the tag on
 * its parent, so the answers depend on the shape hanging directly under its racer root.
 */
#include "race/RacerShape.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "profile/Controller.h"
#include "race/AIController.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/RaceServices.h"
#include "race/Shapes.h"
#include "sound/SoundController.h"
#include "ui/Label.h"

namespace mr {

// A shape without a parent counts as the player's.
bool RacerShape::isPlayerShape() const {
    GameObject* parent = gameObject().parent();
    return !(parent && parent->compareTag(tags::AI));
}

// Caches the lookup in rb. velocity() is const and reads rb directly, so it reports zero until
// something has called body() or set rb.
Rigidbody* RacerShape::body() {
    if (!rb) rb = getComponent<Rigidbody>();
    return rb;
}

ProbeHit RacerShape::probeDown(glm::vec3 offset, float radius, float maxDistance) {
    // The offset is added in world axes, so it doesn't turn with the shape, while the probe
    // direction does. Each probe overwrites position with its own start point.
    position = transform().position() + offset;
    return sphereProbe(engine(), position, radius, -transform().up(), maxDistance, probeMask());
}

ProbeHit RacerShape::probeForward(glm::vec3 offset, float maxDistance) {
    position = transform().position() + offset;
    return rayProbe(engine(), position, transform().forward(), maxDistance, probeMask());
}

ProbeHit RacerShape::probeForwardSphere(glm::vec3 offset, float radius, float maxDistance) {
    position = transform().position() + offset;
    return sphereProbe(engine(), position, radius, transform().forward(), maxDistance, probeMask());
}

void RacerShape::setVelocity(glm::vec3 v) {
    if (Rigidbody* b = body()) b->setVelocity(v);
}

glm::vec3 RacerShape::velocity() const {
    return rb ? rb->velocity() : glm::vec3(0.0f);
}

void RacerShape::teleport(glm::vec3 worldPosition) {
    transform().setPosition(worldPosition);
    if (Rigidbody* b = body()) b->setPosition(worldPosition);
}

bool RacerShape::applyFinish(Collider& other) {
    if (!other.gameObject().compareTag(tags::FinishA)) return false;
    // Later touches still return true, so the caller stops there, but the controller is told about
    // the finish once.
    if (isCounted) return true;
    isCounted = true;
    GameObject* parent = gameObject().parent();
    if (parent && parent->compareTag(tags::AI)) {
        if (auto* ai = parent->getComponent<AIController>()) ai->OnLevelSelection(&other);
    } else if (auto* player = engine().findObjectOfType<PlayerController>(true)) {
        player->OnLevelSelection(&other);
    }
    return true;
}

void bumpCashCounter(Engine& engine) {
    GameController* gc = GameController::instanceOrNull(engine);
    GameplayUI* ui = gc ? gc->gameUI.get() : nullptr;
    if (!ui || !ui->cash) return;
    GameObject& cash = *ui->cash;
    // Read at call time, so the gold must be added before this function runs, as applyCashPickup
    // does.
    int gold = RaceServices::of(engine).Gold();
    Ref<GameObject> cashTxt = ui->cashTxt;
    tween::scale(cash, 1.2f, 0.1f).onComplete([&cash, gold, cashTxt] {
        tween::scale(cash, 1.0f, 0.4f);
        if (cashTxt)
            tween::text(*cashTxt, std::to_string(gold), 0.4f,
                        [cashTxt](const std::string& s) { setLabel(cashTxt.get(), s); });
    });
}

bool RacerShape::applyCashPickup(Collider& other, GameObject* cashParticleEffect,
                                 const std::string& hitCashSound) {
    GameObject& cashObject = other.gameObject();
    // A coin already marked destroyed is refused, so a second touch can't pay for it again.
    if (!cashObject.compareTag(tags::Cash) || cashObject.isDestroyed()) return false;
    // Switched off first so that switching it on below is a real change even if the last coin left
    // it active.
    if (cashParticleEffect) cashParticleEffect->setActive(false);
    RaceServices::of(engine()).AddGold(20);
    if (Controller* profile = Controller::Instance; profile && isPlayerShape())
        profile->UpdateStatistic(Statistic::Type::CashPickup, 1);
    if (cashParticleEffect) {
        cashParticleEffect->transform().setPosition(cashObject.transform().position());
        playSound(hitCashSound);
        cashParticleEffect->setActive(true);
    } else {
        playSound(hitCashSound);
    }
    bumpCashCounter(engine());
    engine().destroy(cashObject);
    return true;
}

}  // namespace mr

/*
 * Turns joystick input, button clicks and trigger contacts into the character's motion, boosts and
 * cash collection. Move() only records a direction and sets _isMoving; fixedUpdate() spends that
 * flag, drives the body and, when no new Move() has come, returns the animation to idle. Island
 * changes pass through the stored preference, then placeOnIsland() and refreshButtons(), in that
 * order. A cash trigger sets _collectCash and starts a collect() routine, which runs until the
 * flag is cleared, the building is empty or its worker is gone.
 */
#include "town/Player.h"

#include <cfloat>
#include <cmath>

#include "ads/InterstitialCallAfterTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "profile/Controller.h"
#include "sound/SoundController.h"
#include "town/BuildingWorker.h"
#include "town/FreeCashVideoBtn.h"
#include "town/LevelManager.h"
#include "town/TownPrefs.h"

namespace mr {

// The tolerance is relative, so near zero it shrinks almost to nothing: against 0 only magnitudes
// below about 9.4e-38 pass, while 1 accepts a difference of about 0.000001.
bool approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(0.000001f * std::fmax(std::fabs(a), std::fabs(b)), FLT_MIN * 8.0f);
}

namespace {

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void scaleOf(const Ref<GameObject>& o, float s) {
    if (o) o->transform().setLocalScale(glm::vec3(s));
}

void soundOn(const Ref<AudioSource>& source, bool on) {
    AudioSource* s = source.get();
    if (!s) return;
    if (on && !s->isPlaying() && s->isActiveAndEnabled())
        s->play();
    else if (!on)
        s->stop();
}

}  // namespace

void Player::awake() {
    Instance = this;
    if (!_ridigbody) _ridigbody = refOf(getComponent<Rigidbody>());
    if (!_animator) _animator = refOf(gameObject().getComponentInChildren<Animator>(true));
    if (!_model && _animator) _model = _animator->gameObject().ref();
    _state = PlayerState::Idle;
    _collectCash = false;
    CurrentIsland = townprefs::get(engine(), townkeys::lastIsland, 0);
    show(IslandSnowBtn, townprefs::get(engine(), townkeys::Island2Unlocked) == 1);
    // refreshButtons() must come second: placeOnIsland() shows the green button unconditionally,
    // and refreshButtons() then sets it from the unlock flag.
    placeOnIsland(true);
    refreshButtons();
}

void Player::onDestroy() {
    // A newer player may already have taken Instance, and that one must stay registered.
    if (Instance == this) Instance = nullptr;
}

void Player::start() {
    if (townprefs::get(engine(), townkeys::IsGameOpenFirstTime) != 0) return;
    show(StartDialougePanel, true);
    show(ExitButton, false);
    if (_levelManager) _levelManager->gameObject().setActive(false);
    townprefs::set(engine(), townkeys::IsGameOpenFirstTime, 1);
}

void Player::OnClickStartDialougeBtn() {
    show(StartDialougePanel, false);
    show(ExitButton, true);
    if (_levelManager) _levelManager->gameObject().setActive(true);
    if (SoundController::Instance) SoundController::Instance->Click(1);
}

// Marks the current island's button by scaling it to 1.2 after resetting all three; with move
// false the character stays put. An unknown island leaves every button at 1.0.
void Player::placeOnIsland(bool move) {
    scaleOf(IslandGreenBtn, 1.0f);
    scaleOf(IslandDesertBtn, 1.0f);
    scaleOf(IslandSnowBtn, 1.0f);
    show(IslandGreenBtn, true);
    const Ref<GameObject>* spawn = nullptr;
    const Ref<GameObject>* button = nullptr;
    switch (CurrentIsland) {
        case 0:
            spawn = &IslandGreenPos, button = &IslandGreenBtn;
            break;
        case 1:
            spawn = &IslandDesertPos, button = &IslandDesertBtn;
            break;
        case 2:
            spawn = &IslandSnowPos, button = &IslandSnowBtn;
            break;
        default:
            return;  // an island the town does not have: the character stays where it stands
    }
    if (move && *spawn) {
        const glm::vec3 at = (*spawn)->transform().position();
        transform().setPosition(at);
        // The body is moved along with the transform and its velocity cleared, so motion from the
        // old island does not carry over.
        if (Rigidbody* rb = _ridigbody.get()) {
            rb->setPosition(at);
            rb->setVelocity(glm::vec3(0.0f));
        }
    }
    scaleOf(*button, 1.2f);
}

void Player::refreshButtons() {
    const bool island1 = townprefs::get(engine(), townkeys::Island1Unlocked) == 1;
    show(IslandGreenBtn, island1);
    if (island1) show(IslandDesertBtn, true);
    show(IslandSnowBtn, townprefs::get(engine(), townkeys::Island2Unlocked) == 1);
}

void Player::MoveToIsland(int targetIsland) {
    townprefs::set(engine(), townkeys::lastIsland, targetIsland);
    CurrentIsland = townprefs::get(engine(), townkeys::lastIsland, 0);
    if (SoundController::Instance) SoundController::Instance->Click(1);
    placeOnIsland(true);
    refreshButtons();
}

void Player::updateIsland() {
    placeOnIsland(false);
    refreshButtons();
}

// Joystick y becomes world z, and newPosition.z is ignored. The squared length picks the gait:
// (0.6, 0.8) gives 1.0 and runs, (0.5, 0) gives 0.25 and walks.
void Player::Move(glm::vec3 newPosition) {
    _movePosition = glm::vec3(newPosition.x, 0.0f, newPosition.y);
    const float s = glm::dot(_movePosition, _movePosition);
    if (approximately(s, 0.0f)) return;
    movementAnimation(s);
    _isMoving = true;
}

// The state changes even without an animator, because fixedUpdate() relies on it to notice a stop.
// IsAttacking forces a walk.
void Player::movementAnimation(float strength) {
    _state = PlayerState::Moving;
    Animator* anim = _animator.get();
    if (!anim) return;
    const bool run = approximately(strength, 1.0f) && !anim->getBool("IsAttacking");
    anim->setBool("isRunning", run);
    anim->setBool("isWalking", !run);
}

void Player::stopAnimation() {
    _state = PlayerState::Idle;
    if (Animator* anim = _animator.get()) {
        anim->setBool("isWalking", false);
        anim->setBool("isRunning", false);
    }
}

void Player::fixedUpdate() {
    const float dt = engine().time().deltaTime();
    if (_isMoving) {
        if (Rigidbody* rb = _ridigbody.get()) rb->setVelocity(_moveSpeed * _movePosition);
        if (GameObject* model = _model.get()) {
            const glm::vec3 d = glm::normalize(_movePosition);
            // Yaw 0 faces +z, so the arguments are x, then z: d = (1, 0, 0) gives a quarter turn.
            const glm::quat look = glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0.0f, 1.0f, 0.0f));
            model->transform().setRotation(
                glm::slerp(model->transform().rotation(), look, std::fmin(1.0f, _turnSpeed * dt)));
        }
        _isMoving = false;
    } else if (_state == PlayerState::Moving) {
        stopAnimation();
    }
    if (SpeedTimer > 0.0f) {
        SpeedTimer -= dt;
        if (_interpolater.Execute(SpeedTimer) && Timertxt)
            Timertxt->text = std::to_string(static_cast<int>(SpeedTimer));
        // The boost ends below 1 s, after about 119 of its 120 s. SpeedTimer then keeps falling to
        // zero, so this call repeats on each step of the last second.
        if (SpeedTimer < 1.0f) SetToNormalSpeed();
    }
}

void Player::OnClickRollingShoesBtn() {
    if (!Controller::Instance) return;
    // The reward may arrive later through the callback, which holds a Ref to the player and tests
    // it before use.
    Controller::Instance->RewardedVideo(
        [self = ref<Player>()](bool granted) {
            if (granted && self) self->grantBoost(false);
        },
        "RollingShoes");
}

void Player::OnClickSkateBoardBtn() {
    if (!Controller::Instance) return;
    Controller::Instance->RewardedVideo(
        [self = ref<Player>()](bool granted) {
            if (granted && self) self->grantBoost(true);
        },
        "SkateBoard");
}

void Player::grantBoost(bool skateboard) {
    LevelManager* lm = _levelManager.get();
    if (lm && lm->interstitialCallAfterTime) lm->interstitialCallAfterTime->ResetTimer();
    // The pad taken earlier is shown again before lastSpeedTaken is overwritten below; after that
    // its reference would be lost.
    show(lastSpeedTaken, true);
    if (lm && lm->currentObj) {
        GameObject& pad = lm->currentObj->gameObject();
        GameObject* panel = lm->currentObj->RewardPanel.get();
        pad.setActive(false);
        if (panel) panel->setActive(false);
        lastSpeedTaken = pad.ref();
    }
    _moveSpeed = static_cast<float>(skateboard ? SkateboardSpeed : RollingShoesSpeed);
    show(SkateBoard, skateboard);
    show(shoes[0], !skateboard);
    show(shoes[1], !skateboard);
    if (Animator* anim = _animator.get()) anim->setFloat("walkingType", skateboard ? 1.0f : 0.5f);
    // Set, not added: a second boost with 40 s left starts again at 120 s.
    SpeedTimer = 120.0f;
    show(Timer, true);
}

void Player::SetToNormalSpeed() {
    show(lastSpeedTaken, true);
    _moveSpeed = static_cast<float>(NormalSpeed);
    show(shoes[0], false);
    show(shoes[1], false);
    show(SkateBoard, false);
    show(Timer, false);
    if (Animator* anim = _animator.get()) anim->setFloat("walkingType", 0.0f);
}

void Player::setSpendingSound(bool on) {
    soundOn(_audioSourceDescend, on);
}

void Player::setCollectingSound(bool on) {
    soundOn(_audioSourceAscend, on);
}

void Player::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("CashBlock")) {
        MR_LOG_DEBUG("Trigger enter not implemented: %s", other.gameObject().tag().c_str());
        return;
    }
    BuildingWorker* worker = other.gameObject().getComponentInParent<BuildingWorker>();
    if (!worker) {
        MR_LOG_ERROR("TOWN: the cash stack '%s' has no BuildingWorker above it",
                     other.gameObject().path().c_str());
        return;
    }
    // Starts even at an empty building; collect() then stops on its first pass and onTriggerStay()
    // restarts it when cash appears.
    startCollection(other, *worker);
}

void Player::onTriggerStay(Collider& other) {
    // Without the _collectCash test a new routine would start on every stay event.
    if (_collectCash || !other.gameObject().compareTag("CashBlock")) return;
    BuildingWorker* worker = other.gameObject().getComponentInParent<BuildingWorker>();
    if (worker && worker->CashBuildingHolds >= 1) startCollection(other, *worker);
}

void Player::onTriggerExit(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == "CashBlock") {
        stopCollection();
    } else if (tag == "Field") {
        if (Animator* anim = _animator.get()) anim->setBool("IsAttacking", false);
    } else if (tag != "Sell") {
        MR_LOG_DEBUG("Trigger exit not implemented: %s", tag.c_str());
    }
}

void Player::startCollection(Collider& trigger, BuildingWorker& worker) {
    if (ParticleSystem* fx = _cashCollectionParticle.get()) {
        fx->transform().setPosition(trigger.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
        fx->play();
    }
    // Set before the routine starts, since collect() exits when it finds the flag false.
    _collectCash = true;
    setCollectingSound(true);
    startRoutine(collect(refOf(&worker)));
}

void Player::stopCollection() {
    _collectCash = false;
    setCollectingSound(false);
    if (ParticleSystem* fx = _cashCollectionParticle.get()) fx->stop();
}

// Each pass moves one unit: the building loses 1 and a piece, and the level manager gets 2 coins.
// Ten units give 20 coins, with 0.08 s between units by default. The emptiness test comes first,
// so CashBuildingHolds is not taken below zero here, and worker is tested again after every wait.
Routine Player::collect(Ref<BuildingWorker> worker) {
    ++collecting_;
    while (_collectCash && worker) {
        if (worker->CashBuildingHolds <= 0) {
            stopCollection();
        } else {
            worker->AddBuildingCash(-1);
            worker->RemoveTopPiece();
            if (_levelManager) _levelManager->AddCoins(2);
        }
        co_await wait(_sellTime);
    }
    --collecting_;
}

}  // namespace mr

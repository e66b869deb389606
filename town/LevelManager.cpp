/*
 * Connects input, player and money in the town. Each frame update() passes the pointer state to
 * HandleInput, which has InputSystem read it and, while the state is Ingame, drives the joystick
 * and the player with the result. Coin changes go through setCoins, so the local balance and the
 * profile's gold move together. The reward pads report here as well, and the pad entered last is
 * the one a finished ad pays out and hides.
 */
#include "town/LevelManager.h"

#include <climits>

#include "ads/InterstitialCallAfterTime.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "town/FreeCashVideoBtn.h"
#include "town/Player.h"

namespace mr {

void LevelManager::setCoins(int value) {
    _coins = value;
    if (Controller::Instance) Controller::Instance->setGold(value);
}

void LevelManager::awake() {
    // The profile's gold replaces the local balance when a Controller exists; otherwise _coins
    // keeps its value.
    setCoins(Controller::Instance ? Controller::Instance->Gold() : _coins);
    _levelState = LevelStateEnum::Ingame;
    _inputSystem = std::make_unique<InputSystem>();
    // Captures the engine and looks the camera up on each call, so a change of main camera is
    // followed. The far clip distance below is read just once.
    _inputSystem->screenToWorld = [e = &engine()](glm::vec3 screen) {
        Camera* cam = Camera::main(*e);
        return cam ? cam->screenToWorldPoint(screen) : screen;
    };
    if (Camera* cam = Camera::main(engine())) _inputSystem->farClipDistance = cam->farClipPlane;
    if (_coinsText) _coinsText->text = std::to_string(Coins());
    GameObject* ring = nullptr;
    for (GameObject* o : engine().findAllNamed("IMG_Joystick_O"))
        if (o->scene() == gameObject().scene()) ring = o;
    // Created even when no ring was found, because HandleInput uses _joystick and _inputSystem
    // without checking them.
    _joystick = std::make_unique<Joystick>(ring);
    if (GameObject* p = engine().find("Player"))
        if (auto* player = p->getComponent<Player>()) {
            _player = refOf(player);
            player->_levelManager = ref<LevelManager>();
        }
    for (auto& icon : AdIcons)
        if (icon) icon->setActive(GlobalConstant::IsAdIcon);
}

void LevelManager::update() {
    // A full-screen ad is the phone's own window over the game: the town's touches are cancelled.
    Services* services = engine().system<Services>();
    const bool covered = services && services->adScreen().showing();
    // An empty frame reads as Canceled, so the player isn't moved while an ad is up.
    HandleInput(covered ? PointerFrame{} : PointerFrame::from(engine().input()));
}

void LevelManager::HandleInput(const PointerFrame& frame) {
    _inputSystem->ReadInput(frame);
    const mr::TouchInfo touch = _inputSystem->TouchInfo();
    switch (_levelState) {
        case LevelStateEnum::Ingame:
            switch (touch.Phase) {
                case TouchPhase::Began:
                    _joystick->ShowJoystick(true, touch.StartPos);
                    break;
                case TouchPhase::Ended:
                    _joystick->ShowJoystick(false, touch.StartPos);
                    break;
                case TouchPhase::Moved:
                // A finger held still counts too, so the player keeps walking for as long as it is
                // down.
                case TouchPhase::Stationary: {
                    joystickDeflection_ = _joystick->MoveJoystick(touch.Direction);
                    if (_player) _player->Move(joystickDeflection_);
                    break;
                }
                case TouchPhase::Canceled:
                    break;
            }
            break;
        case LevelStateEnum::WaitingTap:
            // The tap acts on release, so the same touch doesn't also drive the joystick.
            if (touch.Phase == TouchPhase::Ended) ChangeLevelState(LevelStateEnum::Ingame);
            break;
        default:
            break;
    }
}

void LevelManager::ChangeLevelState(LevelStateEnum newLevelState) {
    // The listed objects are hidden on leaving WaitingTap for Ingame; other changes of state leave
    // them alone.
    if (newLevelState == LevelStateEnum::Ingame && _levelState == LevelStateEnum::WaitingTap)
        for (auto& o : _disableIngame)
            if (o) o->setActive(false);
    _levelState = newLevelState;
}

void LevelManager::AddCoins(int value) {
    // Added in 64 bits and then clamped: 2147483000 + 1000 ends at 2147483647 instead of
    // overflowing.
    const long long sum = static_cast<long long>(Coins()) + value;
    setCoins(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
    // Without a label the balance has still changed; just the display and its pop are skipped.
    if (!_coinsText) return;
    _coinsText->text = std::to_string(Coins());
    _coinsText->transform().setLocalScale(_txtScaleMax);
    startRoutine(scaleBack());
}

Routine LevelManager::scaleBack() {
    co_await wait(_txtScaleTime);
    // Checked again because the label may have gone during the wait. The scale returns to 1,
    // whatever it was before the pop.
    if (_coinsText) _coinsText->transform().setLocalScale(glm::vec3(1.0f));
}

void LevelManager::OnRewardPadEnter(FreeCashVideoBtn& pad) {
    // Kept after the player leaves the pad, so an ad that finishes later still finds it.
    currentObj = refOf(&pad);
    if (interstitialCallAfterTime) interstitialCallAfterTime->PauseTimer(true);
    if (pad.RewardPanel) pad.RewardPanel->setActive(true);
}

void LevelManager::OnRewardPadExit(FreeCashVideoBtn& pad) {
    if (interstitialCallAfterTime) interstitialCallAfterTime->PauseTimer(false);
    if (pad.RewardPanel) pad.RewardPanel->setActive(false);
}

void LevelManager::cashReward() {
    if (!Controller::Instance) return;
    Controller::Instance->RewardedVideo(
        [self = ref<LevelManager>()](bool granted) {
            LevelManager* lm = self.get();
            if (!granted || !lm) return;
            if (lm->interstitialCallAfterTime) lm->interstitialCallAfterTime->ResetTimer();
            if (FreeCashVideoBtn* pad = lm->currentObj.get()) {
                GameObject* panel = pad->RewardPanel.get();
                // Hiding an occupied pad runs its onDisable, which comes back through
                // OnRewardPadExit to resume the timer and close the panel. The line below closes
                // the panel for a pad the player has already left.
                pad->gameObject().setActive(false);
                if (panel) panel->setActive(false);
            }
            lm->AddCoins(600);
            lm->startRoutine(lm->cashEffect());
        },
        "Free600Cash");
}

Routine LevelManager::cashEffect() {
    // The routine keeps its own Ref and tests it again after the wait, because the player may be
    // destroyed in that second.
    Ref<Player> player = _player;
    if (player) {
        player->setSpendingSound(true);
        if (ParticleSystem* fx = player->_cashCollectionParticle.get()) {
            fx->transform().setPosition(player->transform().position() + glm::vec3(0.0f, 1.5f, 0.0f));
            fx->play();
        }
    }
    co_await wait(1.0);
    if (player) {
        player->setSpendingSound(false);
        if (ParticleSystem* fx = player->_cashCollectionParticle.get()) fx->stop();
    }
}

void LevelManager::onDestroy() {
    // HandleInput must not run after this, as it uses _joystick unchecked.
    _joystick.reset();
}

}  // namespace mr

/*
 * Chooses the level on awake and carries the race from the start screen to the end screen.
 * chooseLevel turns the stored level index into a regular or bonus level, and start aims the intro
 * camera at it, so the choice has to come first. A tap either starts the race or opens the super
 * character offer, whose answers lead on to OnStartGame. GameEnd fixes the player's place and
 * hands over to OnGameEnd, which lets only the first call through.
 */
#include "race/GameController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "profile/GlobalConstant.h"
#include "race/AIController.h"
#include "race/PlayerController.h"
#include "race/RaceServices.h"
#include "race/ShapeController.h"
#include "race/ShapeLooks.h"
#include "race/hud/ShapeShiftButtons.h"
#include "race/hud/StartCamera.h"
#include "sound/SoundController.h"
#include "ui/Label.h"

namespace mr {

namespace {
GameController* s_instance = nullptr;

template <class T>
T* entryOrNull(const std::vector<Ref<T>>& list, int index) {
    if (list.empty()) return nullptr;
    int n = static_cast<int>(list.size());
    // The second modulo is needed because C++ keeps the sign of the dividend: with 5 entries, 7
    // gives 2 and -1 gives 4.
    return list[((index % n) + n) % n].get();
}
}  // namespace

LevelShapeShifting* GameController::Mode::getLevel(int index) const {
    return entryOrNull(Levels, index);
}

GameController* GameController::instanceOrNull(Engine& engine) {
    // The cached pointer counts only for the same engine and while its object lives; otherwise the
    // engine is searched. The search result is not cached, as awake alone fills s_instance.
    if (s_instance && &s_instance->engine() == &engine && !s_instance->isDestroyed()) return s_instance;
    return engine.findObjectOfType<GameController>(true);
}

GameController& GameController::Instance(Engine& engine) {
    if (GameController* found = instanceOrNull(engine)) return *found;
    GameObject& o = engine.createObject("GameController");
    return o.addComponent<GameController>();
}

int GameController::superCharacterFor(int levelIndex) {
    static constexpr int kLevels[] = {1, 3, 4, 5, 9, 11, 12, 13, 15, 20, 21, 25, 28};
    static constexpr int kTypes[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2};
    // The tables pair up by position: level index 9 is the fifth entry, so it gives type 4.
    for (size_t i = 0; i < std::size(kLevels); ++i)
        if (kLevels[i] == levelIndex) return kTypes[i];
    return -1;
}

void GameController::awake() {
    s_instance = this;
    chooseLevel();
}

void GameController::onDestroy() {
    // Another controller may have taken the slot in the meantime, so only its own entry is
    // cleared.
    if (s_instance == this) s_instance = nullptr;
}

void GameController::chooseLevel() {
    if (levelChosen_) return;
    levelChosen_ = true;
    RaceServices& services = RaceServices::of(engine());
    const int level = services.SelectedLevel();

    int type = superCharacterFor(level);
    if (type >= 0) {
        IsLevelWithSuperCharacter = true;
        superCharacterType = type;
    }
    // The level index counts from zero, so this holds from the second level on; the bonus branch
    // below switches the object off again.
    if (level + 1 >= 2 && superSpeed) superSpeed->setActive(true);

    if (!isBonusLevelIndex(level, GlobalConstant::bonusAfterLevel)) {
        isBonus_ = false;
        if (!modes.empty()) {
            int n = static_cast<int>(modes.size());
            // The stored mode is wrapped into the list just as a level index is, so an
            // out-of-range value still selects a mode.
            const Mode& mode = modes[((services.SelectedMode() % n) + n) % n];
            currentLevel = refOf(mode.getLevel(level));
        }
        setLabel(LevelText.get(), "Level " + std::to_string(level + 1));
    } else {
        isBonus_ = true;
        int b = GlobalConstant::bonusAfterLevel + 1;
        // With bonusAfterLevel at 4, b is 5, so level index 4 gives entry 0 and index 9 gives
        // entry 1.
        currentLevel = refOf(entryOrNull(BonusLevel, (level + 1) / b - 1));
        setLabel(LevelText.get(), "Bonus Level");
        // The offer was decided above before the bonus check, so a bonus level has to withdraw it
        // here.
        IsLevelWithSuperCharacter = false;
        if (superSpeed) superSpeed->setActive(false);
        if (shapeShiftButtons) {
            for (AIController* ai :
                 {shapeShiftButtons->_AiBlueController.get(), shapeShiftButtons->_AiGreenController.get(),
                  shapeShiftButtons->_AiRedController.get()})
                if (ai) ai->gameObject().setActive(false);
        }
    }
    // When both lists are empty no error is logged, and the scene goes on without a level.
    if (currentLevel)
        currentLevel->gameObject().setActive(true);
    else if (!modes.empty() || !BonusLevel.empty())
        MR_LOG_ERROR("RACE: no level definition for level index %d; check the modes and BonusLevel lists",
                     level);
}

void GameController::setScreen(GameplayUI::ScreenName s) {
    if (gameUI) gameUI->SetScreen(s);
}

void GameController::start() {
    setScreen(GameplayUI::ScreenName::Start);
    if (startCamera && currentLevel) {
        GameObject* target = currentLevel->focusTarget.get();
        // A level without a focus target is shown from the player's starting place instead.
        if (!target) target = currentLevel->playerPosition.get();
        startCamera->Set(target);
    }
    RaceServices& services = RaceServices::of(engine());
    if (services.sceneHandlerSetActive) services.sceneHandlerSetActive();
    services.CustomEvent(1);
    if (SoundController::Instance) SoundController::Instance->PlayMusic(-1);
}

void GameController::OnTapToPlay() {
    if (IsLevelWithSuperCharacter && GlobalConstant::IsSuperCharacterActive) {
        showSuperCharacterCard();
        if (superCharacterPanel) superCharacterPanel->setActive(true);
    } else {
        OnStartGame();
    }
    if (gameUI) {
        if (gameUI->gems) gameUI->gems->setActive(false);
        if (gameUI->cash) gameUI->cash->setActive(isBonus_);
    }
    PlayerController* player = shapeShiftButtons ? shapeShiftButtons->_playerController.get() : nullptr;
    if (!player) player = engine().findObjectOfType<PlayerController>(true);
    // The balloon routine starts on both paths, so it also runs while the offer is open. It runs
    // on this controller rather than on the player.
    if (player) startRoutine(player->BallonInAndOut());
}

void GameController::showSuperCharacterCard() {
    const int type = superCharacterType;
    // Both lists need an entry for the type; otherwise the card keeps the picture it has.
    if (!superCharacterCard || type < 0 || type >= static_cast<int>(superCharacterCards.size()) ||
        type >= static_cast<int>(superCharactersSprites.size()))
        return;
    auto& sprite = superCharactersSprites[type];
    // Each picture is loaded when first needed and then kept in the list through the reference.
    if (!sprite) sprite = engine().resources().loadImage(superCharacterCards[type]);
    superCharacterCard->sprite = sprite;
}

void GameController::OnClickSuperCharacterWatchVideo() {
    Ref<GameController> self = ref<GameController>();
    RaceServices::of(engine()).RewardedVideo(
        [self](bool earned) {
            // The answer may arrive after this controller is gone, which the captured Ref reveals.
            // An unearned reward leaves the panel open, so the player can still try again or
            // decline.
            if (!earned || !self) return;
            if (self->superCharacterPanel) self->superCharacterPanel->setActive(false);
            self->changeSuperCharacter();
            self->OnStartGame();
        },
        "CharacterChange_" + std::to_string(superCharacterType));
}

void GameController::OnClickSuperCharacterNoThanks() {
    if (superCharacterPanel) superCharacterPanel->setActive(false);
    OnStartGame();
}

void GameController::changeSuperCharacter() {
    if (superCharacterMesh && superCharacterType >= 0 &&
        superCharacterType < static_cast<int>(superCharactersMaterials.size())) {
        if (GameObject* shape = superCharacterMesh->gameObject().parent()) dressSuperRunner(*shape);
        // Set after the dressing, so that the type's own material is the one the mesh ends up
        // with.
        superCharacterMesh->setMaterial(superCharactersMaterials[superCharacterType]);
    }
    if (superSpeedParticles) superSpeedParticles->setActive(true);
    // The speed does not depend on the mesh or material above, so the reward counts even when the
    // look cannot be applied.
    if (HumanController) HumanController->speed = 9.0f;
}

void GameController::OnStartGame() {
    setScreen(GameplayUI::ScreenName::HUD);
}

void GameController::GameEnd(bool isWon) {
    (void)isWon;  // the player's own finish is always a win; the place decides the reward
    // Copied at the moment of the player's finish, so later changes to position leave this place
    // alone.
    finalPosition = position;
    if (SettingsButton) SettingsButton->setActive(false);
    Instance(engine()).OnGameEnd(0.0f, true);
}

void GameController::OnGameEnd(float time, bool isWin) {
    if (IsGameEnd) return;
    if (SoundController::Instance) SoundController::Instance->OnFinalAction(false);
    // Set at once rather than when the delay runs out, so a second call during the wait is dropped
    // as well.
    IsGameEnd = true;
    IsGameWin = isWin;
    invoke("OnGameEnd", time, [this] {
        // A pause that landed on the finish frame must not hold the results behind a stopped clock.
        engine().time().setTimeScale(1.0f);
        setScreen(GameplayUI::ScreenName::End);
    });
}

}  // namespace mr

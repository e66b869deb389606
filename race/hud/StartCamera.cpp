/*
 * Presents the level before the race and passes control on when play is pressed. Set aims the
 * camera and starts message, which types the texts and then pulses the rewards. The text is kept
 * in members so that endTyping can complete it whether the routine finishes or onDisable cuts it
 * short. OnPlay and OnMissionEnd handle the camera at the two ends of the race.
 */
#include "race/hud/StartCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/tween/TweenSystem.h"
#include "race/CameraFollow.h"
#include "race/GameController.h"
#include "race/RaceServices.h"
#include "sound/SoundController.h"
#include "ui/Label.h"

namespace mr {

namespace {
constexpr const char* kTutorialStart = "TutorialStart";
}

// Without a preferences store the answer is false, the same as for a first run.
bool StartCamera::TutorialStart() const {
    PrefsStore* prefs = engine().system<PrefsStore>();
    return prefs && prefs->getInt(kTutorialStart, 0) == 1;
}

void StartCamera::awake() {
    GameController::Instance(engine()).startCamera = ref<StartCamera>();
    if (follow) follow->gameObject().setActive(true);
    // The preference is written along with the event, so with a store the event is sent once and
    // later starts skip it.
    if (!TutorialStart()) {
        if (PrefsStore* prefs = engine().system<PrefsStore>()) prefs->setInt(kTutorialStart, 1);
        RaceServices::of(engine()).DesignEvent("Tutorial_Start", true);
    }
}

void StartCamera::Set(GameObject* target) {
    if (follow) follow->SetTarget(target);
    startRoutine(message());
}

Routine StartCamera::message() {
    GameController& gc = GameController::Instance(engine());
    LevelShapeShifting* level = gc.currentLevel.get();
    const std::string title = level ? level->Title : std::string();
    const std::string description = level ? level->Description : std::string();
    // Without a level both rewards read 0 and the texts are empty, so the typing loops below do
    // not run. The gold label shows the level's XP.
    setLabel(cashRewardText.get(), std::to_string(level ? level->CashReward : 0));
    setLabel(goldRewardText.get(), std::to_string(level ? level->LevelXp : 0));
    setLabel(titleText.get(), "");
    setLabel(messageText.get(), "");
    // These members are set before the first wait, because onDisable may interrupt the routine at
    // any wait and needs them to finish the text.
    typing_ = true;
    title_ = title;
    description_ = description;
    gameUI_ = gc.gameUI;
    if (SoundController::Instance) SoundController::Instance->TypingSound(true);

    // Counts characters, not bytes, so a multi-byte letter is never cut in half: "Été" takes 3
    // steps although it has 5 bytes.
    for (size_t n = 1; n <= utf8Length(title); ++n) {
        setLabel(titleText.get(), utf8Prefix(title, n));
        co_await wait(typingDelay);
    }
    for (size_t n = 1; n <= utf8Length(description); ++n) {
        setLabel(messageText.get(), utf8Prefix(description, n));
        co_await wait(typingDelay);
    }
    endTyping();

    co_await pulse(goldRewardText);
    co_await pulse(cashRewardText);
    messageDone = true;
    stopAllRoutines();
}

void StartCamera::endTyping() {
    // The flag lets the ending run once per intro; a second call, or one before any typing, does
    // nothing.
    if (!typing_) return;
    typing_ = false;
    if (SoundController::Instance) SoundController::Instance->TypingSound(false);
    setLabel(titleText.get(), title_);
    setLabel(messageText.get(), description_);
    if (gameUI_) gameUI_->ShowMission(title_, description_);
}

void StartCamera::onDisable() {
    // The Start screen hides on the tap and takes the routine with it, however early the tap
    // comes: the intro still ends as it would have, with the sound off and the mission shown.
    if (messageDone) return;
    endTyping();
    // A pulse cut off midway would leave its label small, for example at 0.48 for t = 0.5, so both
    // go back to full size.
    for (const Ref<GameObject>& label : {goldRewardText, cashRewardText})
        if (label) label->transform().setLocalScale(glm::vec3(1.0f));
}

// Scales the label by sin(t), starting near 0, with t growing by 5 per second, so a pulse lasts
// about 0.2 seconds.
Routine StartCamera::pulse(Ref<GameObject> label) {
    float t = 0.0f;
    while (true) {
        t += engine().time().deltaTime() * 5.0f;
        if (label) label->transform().setLocalScale(glm::vec3(std::sin(t)));
        if (t >= 1.0f) break;
        co_await nextFrame();
    }
}

void StartCamera::OnPlay() {
    if (SoundController::Instance) SoundController::Instance->Click(0);
    // The fade may finish after this object is gone, so the callback holds a Ref and checks it
    // instead of using this.
    Ref<StartCamera> self = ref<StartCamera>();
    auto afterFade = [self] {
        if (!self) return;
        if (self->follow) self->follow->gameObject().setActive(false);
        GameController::Instance(self->engine()).OnStartGame();
    };
    RaceServices& services = RaceServices::of(engine());
    if (services.screenFade)
        services.screenFade(afterFade);
    else
        afterFade();
}

void StartCamera::OnMissionEnd() {
    if (follow) {
        follow->SetTarget(gameEnd.get());
        // Switches off only the follow component; its object stays active, whereas OnPlay
        // deactivates the whole object.
        follow->setEnabled(false);
    }
    if (nightVisionCamera) nightVisionCamera->setActive(false);
}

}  // namespace mr

/*
 * Runs the results screen from the end of a race to the next scene. onEnable reads the race result
 * and starts either the progression bar or the results at once; the bar ends in buttons that lead
 * to startResult, and Show then pays the player and opens the win or lose panel. On a win, update
 * swings the needle and keeps the multiplied amount current until a rewarded claim or a skip stops
 * it. One-way flags keep the payout and the exit from running twice, and ad callbacks find the
 * screen again through a Ref because it may be gone by then.
 */
#include "flow/MissionEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdRouter.h"
#include "ads/RateUsPopUp.h"
#include "flow/CashCollectionControll.h"
#include "flow/Loading.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/Controller.h"
#include "profile/GameData.h"
#include "profile/GlobalConstant.h"
#include "profile/SaturatingAdd.h"
#include "race/GameController.h"
#include "race/hud/GameplayUI.h"
#include "sound/SoundController.h"
#include "ui/Label.h"
#include "ui/Shown.h"

namespace mr {

// The narrow band must be tested first, as it lies inside the wider one. The limits are exclusive:
// x = 75 gives 3 and x = 240 gives 2.
int MissionEnd::MultiplierFor(float x) {
    if (x > -75.0f && x < 75.0f) return 5;
    if (x > -240.0f && x < 240.0f) return 3;
    return 2;
}

// The default covers fourth place and below, and also the place of 4 that onEnable uses when there
// is no race.
int MissionEnd::PlaceReward(int place) {
    switch (place) {
        case 1:
            return 600;
        case 2:
            return 480;
        case 3:
            return 420;
        default:
            return 300;
    }
}

const char* MissionEnd::PlaceAcronym(int place) {
    switch (place) {
        case 1:
            return "ST";
        case 2:
            return "ND";
        case 3:
            return "RD";
        default:
            return "TH";
    }
}

// Level 4 in a stage from 3 to 7 gives 25, and ProgressionTarget gives 50 for the same win. b must
// be greater than a, which HasProgressionStage checks before the bar runs.
float MissionEnd::ProgressionShown(int level, int a, int b) {
    return static_cast<float>(level - a) / static_cast<float>(b - a) * 100.0f;
}

// The extra 1 is the win being shown, which Show has not yet added to the stored Level.
float MissionEnd::ProgressionTarget(int level, int a, int b) {
    return static_cast<float>(level + 1 - a) / static_cast<float>(b - a) * 100.0f;
}

// With a review interval of 3 the prompt is due at levels 3, 6, 9 and so on. The test for a
// positive interval comes before the remainder, so zero never divides.
bool MissionEnd::ShouldOfferRating(bool isGameRated, int selectedLevel, int reviewAfterLevel) {
    return !isGameRated && selectedLevel > 1 && reviewAfterLevel > 0 && selectedLevel % reviewAfterLevel == 0;
}

bool MissionEnd::HasProgressionStage() const {
    if (!Controller::Instance) return false;
    const int stage = Controller::Instance->Progression();
    // Seven thresholds make six stages, 0 to 5; a stored stage of 6 has no end entry and is
    // refused. The thresholds must also rise, or the bar formulas would divide by zero.
    if (stage < 0 || stage + 1 >= static_cast<int>(progressionRequiredLevels.size())) return false;
    return progressionRequiredLevels[static_cast<size_t>(stage + 1)] >
           progressionRequiredLevels[static_cast<size_t>(stage)];
}

void MissionEnd::whenRewarded(const std::string& placement,
                              std::function<void(MissionEnd&, Controller&)> grant) {
    Controller* profile = Controller::Instance;
    if (!profile) return;
    Ref<MissionEnd> self = ref<MissionEnd>();
    // The reply may come after the screen is gone, so both the screen and the profile are looked
    // up again inside it. An ad that gives no reward runs nothing here; for the multiplier, update
    // notices that through claimPending_.
    profile->RewardedVideo(
        [self, grant = std::move(grant)](bool granted) {
            MissionEnd* me = self.get();
            Controller* p = Controller::Instance;
            if (me && p && granted) grant(*me, *p);
        },
        placement);
}

// Relies on showProgression having already stored the completed stage: finishing stage 0 stores 1,
// which makes the ID 2.
int MissionEnd::grantProgressionWeapon() {
    Controller* profile = Controller::Instance;
    if (!profile) return 0;
    const std::vector<Weapon>& weapons = profile->Weapons();
    if (weapons.empty()) return 0;
    // The stage's own weapon first; one the player already has gives way to the next one not owned,
    // so the reward is always something new and never takes the player's weapon out of their hands.
    const int id = profile->Progression() + 1;
    const auto own =
        std::find_if(weapons.begin(), weapons.end(), [id](const Weapon& w) { return w.ID == id; });
    // An unknown ID starts the search at the first weapon instead of failing.
    const size_t from = own == weapons.end() ? 0 : static_cast<size_t>(own - weapons.begin());
    for (size_t k = 0; k < weapons.size(); ++k) {
        // The index wraps, so each weapon is tried once: with 7 weapons and a start at 5 the order
        // is 5, 6, 0, 1, 2, 3, 4.
        const Weapon& w = weapons[(from + k) % weapons.size()];
        if (w.IsPurchased()) continue;
        w.setIsPurchased(true);
        profile->setSelectedWeapon(w.ID);
        return w.ID;
    }
    return 0;
}

// The result is kept only when found, so a miss is searched again on the next call.
GameController* MissionEnd::race() {
    if (!gameController)
        if (GameController* found = GameController::instanceOrNull(engine())) gameController = refOf(found);
    return gameController.get();
}

GameplayUI* MissionEnd::hud() {
    // The HUD wired to the race is preferred; a scene search is the fallback.
    if (!gameUI) {
        if (GameController* gc = race(); gc && gc->gameUI)
            gameUI = gc->gameUI;
        else if (auto* found = engine().findObjectOfType<GameplayUI>(true))
            gameUI = refOf(found);
    }
    return gameUI.get();
}

void MissionEnd::onEnable() {
    // Nothing in the class clears this flag, so switching the object off and on again does not
    // count or pay the same race twice.
    if (shown_) return;
    shown_ = true;
    setShown(Backdrop, false);
    AdRouter& ads = AdRouter::of(engine());
    // Both ads are requested now, so they have time to load before a button needs one.
    ads.LoadInterstitial();
    ads.LoadRewardedAd();
    GameController* gc = race();
    if (!gc)
        MR_LOG_ERROR("FLOW: the results screen found no GameController; it shows a loss and pays nothing");
    const bool won = gc && gc->IsGameWin;
    const int place = gc ? gc->finalPosition : 4;
    if (Controller* profile = Controller::Instance; profile && gc) {
        // A win counts towards the Level statistic, but the Mission one needs first place as well.
        if (won) profile->UpdateStatistic(Statistic::Type::Level, 1);
        if (won && place == 1) profile->UpdateStatistic(Statistic::Type::Mission, 1);
    }
    // The bar has to run before Show, because it reads Level as it was before this win and Show
    // raises it.
    if (won && HasProgressionStage()) {
        startRoutine(showProgression(false));
    } else {
        // Past the last stage there is no bar to run: the results come at once.
        startResult();
    }
    setLabel(positionText, std::to_string(place));
    setLabel(positionAcronym, PlaceAcronym(place));
    setLabel(positionReward, std::to_string(PlaceReward(place)));
}

void MissionEnd::startResult() {
    // The progression routine and its buttons can each get here; only the first call starts Show,
    // so the rewards are paid once.
    if (resultStarted_) return;
    resultStarted_ = true;
    startRoutine(Show());
}

Routine MissionEnd::Show() {
    Controller* profile = Controller::Instance;
    GameController* gc = race();
    const bool won = gc && gc->IsGameWin;
    GameObject* panel = won ? winObject.get() : loseObject.get();
    setShown(Backdrop, true);
    if (panel) {
        // The panel stays invisible under an inactive parent, so the parent is switched on first.
        if (panel->parent()) panel->parent()->setActive(true);
        panel->setActive(true);
        if (GameObject* headlines = panel->child(0); headlines && headlines->childCount() > 0) {
            const int pick = engine().random().range(0, static_cast<int>(headlines->childCount()));
            for (size_t i = 0; i < headlines->childCount(); ++i)
                headlines->child(i)->setActive(static_cast<int>(i) == pick);
        }
    }
    if (GameplayUI* ui = hud()) {
        setShown(ui->gems, true);
        setShown(ui->cash, true);
    }
    if (won) {
        setShown(LuckBar, true);
        // This flag lets update work the needle. There is no wait between here and the setting of
        // tempGold below, so with a profile present update first runs with the real pay.
        LevelComplete = true;
        needleRunning_ = true;
        if (SoundController::Instance)
            SoundController::Instance->PlaySound2(SoundController::Instance->zoomSound);
    }
    LevelShapeShifting* level = gc ? gc->currentLevel.get() : nullptr;
    setLabel(description, level ? level->Description : std::string());
    if (!profile) {
        MR_LOG_ERROR("FLOW: the results screen found no profile; nothing is paid");
        co_return;
    }
    // A win implies that gc is set, so the payout can use it without another check. Wins and
    // losses both send LevelEnd, and the custom event number, 2 or 3, tells them apart.
    if (won) {
        profile->setEnergy(SaturatingAdd(profile->Energy(), 1));
        // Without level data the win is still worth 50 experience.
        xps = level ? level->LevelXp : 50;
        profile->DesignEvent("LevelEnd");
        profile->CustomEvent(2);
        profile->setLevel(SaturatingAdd(profile->Level(), 1));
        profile->setUnlockLevel(SaturatingAdd(profile->UnlockLevel(), 1));
        // This must come before the gold lines, as update and the claim both build on the base pay
        // held in tempGold.
        profile->setXps(SaturatingAdd(profile->Xps(), xps));
        // The place the player finished in; the race's counter goes on growing as others finish.
        tempGold = PlaceReward(gc->finalPosition);
        profile->setGold(SaturatingAdd(profile->Gold(), tempGold));
        char gold[16];
        std::snprintf(gold, sizeof gold, "%02d", tempGold);
        setLabel(bonusReward, gold);
        profile->DesignEvent("RankUp");
        setShown(Reward2X, true);
        // The refusal button comes three seconds after the multiplier offer.
        co_await wait(3.0);
        setShown(NoThanks, true);
        co_await wait(0.35);
    } else {
        profile->DesignEvent("LevelEnd");
        profile->CustomEvent(3);
        co_await wait(0.35);
    }
}

bool MissionEnd::adOnScreen() {
    Services* services = engine().system<Services>();
    // Without services no ad can be showing, so update lets a pending claim go on its next run.
    if (!services) return false;
    RewardedAdService* ads = services->rewardedAds();
    return services->adScreen().showing() || (ads && ads->showing());
}

void MissionEnd::update() {
    if (!LevelComplete) return;
    GameObject* needle = NeddleTransforms.get();
    if (!needle) return;
    if (claimPending_ && !adOnScreen()) {
        // The ad is gone without a reward: the needle swings on for another try.
        claimPending_ = false;
        needleRunning_ = true;
    }
    if (needleRunning_) {
        // A back-and-forth sweep with a gentle ease at the ends, like an authored swing.
        needlePhase_ += engine().time().deltaTime() / needleSwingSeconds;
        const float x = -needleHalfSwing * std::cos(needlePhase_ * 3.14159265f);
        glm::vec3 p = needle->transform().localPosition();
        p.x = x;
        needle->transform().setLocalPosition(p);
    }
    // The position is read back even when the needle is still, so one placed by SetNeedle is
    // scored the same way. With a base pay of 600, x = 0 gives 3000.
    zAngle = needle->transform().localPosition().x;
    intreward = MultiplierFor(zAngle);
    MultiplyableCash = SaturatingMul(tempGold, intreward);
    setLabel(RewardCoins, std::to_string(MultiplyableCash));
}

// Only the position changes here; the multiplier and the amount follow on the next update. The
// phase is untouched, so a restarted needle goes on from its old place in the swing.
void MissionEnd::SetNeedle(float x) {
    needleRunning_ = false;
    if (GameObject* needle = NeddleTransforms.get()) {
        glm::vec3 p = needle->transform().localPosition();
        p.x = x;
        needle->transform().setLocalPosition(p);
    }
}

void MissionEnd::stopNeedle() {
    needleRunning_ = false;
    if (Animator* anim = Neddle.get()) anim->speed = 0.0f;
}

void MissionEnd::RewardMutiplyed() {
    if (!LevelComplete) return;
    // The needle stops where the player tapped, so the amount on the button is the amount paid.
    needleRunning_ = false;
    // Set before the request, so that a reward delivered during the call itself can still clear
    // it.
    claimPending_ = true;
    // The amount is copied now, because update goes on recalculating the member while the ad is
    // up.
    const int pay = MultiplyableCash;
    whenRewarded("RewardMultiply", [pay](MissionEnd& me, Controller& p) {
        me.claimPending_ = false;
        if (!me.cashCollectionControll) {
            p.errorEvent("RewardMutiplyed: the results screen has no cash flight");
            return;
        }
        // Show has already paid tempGold, so only the difference is added: 600 at triple pay makes
        // 1800, of which 1200 is new. The 64-bit type keeps the subtraction from overflowing.
        p.setGold(SaturatingAdd(p.Gold(), int64_t{pay} - me.tempGold));
        me.stopNeedle();
        // Ends the needle's updates and makes further taps return early, so the bonus is paid only
        // once.
        me.LevelComplete = false;
        if (GameObject* button = me.Reward2X.get())
            if (auto* b = button->getComponent<ui::Button>()) b->interactable = false;
        // The cash flight can also outlast the screen, so its callback gets a Ref and not a plain
        // pointer.
        Ref<MissionEnd> self = me.ref<MissionEnd>();
        me.cashCollectionControll->NextCashFloat([self] {
            if (MissionEnd* m = self.get()) m->OnHomeButtonClick(false);
        });
    });
}

// Moves both level counters on as a win would, but adds no gold, experience or energy.
void MissionEnd::LevelSkipped() {
    whenRewarded("LevelSkipped", [](MissionEnd& me, Controller& p) {
        p.setLevel(SaturatingAdd(p.Level(), 1));
        p.setUnlockLevel(SaturatingAdd(p.UnlockLevel(), 1));
        me.stopNeedle();
        me.LevelComplete = false;
        me.OnNextLevel(false);  // the cash flight, then the way out
    });
}

void MissionEnd::setFill(float shown) {
    // Turns per cent into the image range of 0 to 1. The clamp matters because the bar can start
    // below zero and its last step can pass 100.
    const float fill = std::clamp(shown / 100.0f, 0.0f, 1.0f);
    if (progressionFrontAnima) progressionFrontAnima->fillAmount = fill;
    if (progressionFillBar) progressionFillBar->fillAmount = fill;
}

void MissionEnd::showInterstitial(const std::string& placement) {
    // Stored before the trigger object is switched, so the placement is in place when the trigger
    // fires.
    if (auto* prefs = engine().system<PrefsStore>()) prefs->setString("InterstitialAdPlacement", placement);
    if (GameObject* ad = LevelCompleteAd.get()) {
        // The trigger fires on activation; a second request in the same screen needs a fresh edge.
        ad->setActive(false);
        ad->setActive(true);
    }
}

Routine MissionEnd::showProgression(bool ShowStartAd) {
    Controller* profile = Controller::Instance;
    if (!profile) co_return;
    AdRouter::of(engine()).HideBanner();
    if (SoundController::Instance)
        SoundController::Instance->PlaySound2(SoundController::Instance->IconicSound);
    co_await wait(1.5);
    if (ShowStartAd) showInterstitial("LevelComplete");
    // Checked again here because rateUsCallBack starts this routine without testing the thresholds
    // itself.
    if (!HasProgressionStage()) {
        startResult();
        co_return;
    }
    setShown(Backdrop, true);
    setShown(progressionObj, true);
    // The stage is kept in a local across the waits, so the thresholds and the later stage + 1
    // refer to the same stage.
    const int stage = profile->Progression();
    if (!ProgressionRenders.empty()) {
        // The remainder repeats the pictures when there are fewer of them than stages.
        auto render = ProgressionRenders[static_cast<size_t>(stage) % ProgressionRenders.size()];
        if (progressionBackAnima) progressionBackAnima->sprite = render;
        if (progressionFrontAnima) progressionFrontAnima->sprite = render;
    }
    const int a = progressionRequiredLevels[static_cast<size_t>(stage)];
    const int b = progressionRequiredLevels[static_cast<size_t>(stage) + 1];
    const int level = profile->Level();
    const float target = ProgressionTarget(level, a, b);
    // Can be negative when the rating prompt reruns the bar after a completed stage: Level 6
    // against thresholds 7 and 12 runs from -20 to 0. The label and the fill hold such values at
    // zero.
    float shown = ProgressionShown(level, a, b);
    char text[32];
    std::snprintf(text, sizeof text, "%g%%", static_cast<double>(std::max(0.0f, shown)));
    setLabel(progressionPercentage, text);
    setFill(shown);
    // Half-point steps take a bar from 75 to 100 in 50 waits. The last step may pass the target by
    // less than half a point, as when 33.33 ends at 33.5.
    while (shown < target) {
        shown += 0.5f;
        setLabel(progressionPercentage, std::to_string(static_cast<int>(std::max(0.0f, shown))) + "%");
        setFill(shown);
        co_await wait(progSec);
    }
    // A completed stage reaches 100, while in the default list the fullest unfinished one stops at
    // 87.5, seven levels of eight. Stages of about fifty levels would come close enough to 98 to
    // count as complete one win early.
    if (shown <= 98.0f) {
        runRatingHook();
        setShown(progressionContinBtn, true);
        co_return;
    }
    IsProgressionInterstitial = true;
    // Stored before the claim button appears, because grantProgressionWeapon works out the weapon
    // from the new value.
    profile->setProgression(stage + 1);
    setShown(progressionContinBtn, false);
    setShown(progressionNoThanksBtn, false);
    setShown(particles, true);
    if (SoundController::Instance) SoundController::Instance->Click(4);
    if (ui::Image* bar = progressionFillBar.get())
        if (GameObject* holder = bar->gameObject().parent()) holder->setActive(false);
    setShown(progressionPercentage, false);
    if (progressionBackAnima) progressionBackAnima->transform().setLocalScale(glm::vec3(1.2f));
    if (progressionFrontAnima) progressionFrontAnima->transform().setLocalScale(glm::vec3(1.2f));
    for (auto& p : progressionParticles) {
        setShown(p, true);
        co_await wait(0.15);
    }
    setShown(flare, true);
    co_await wait(0.3);
    setShown(shinyStars, true);
    setLabel(NextAnimalText, "CONGRATULATIONS!\nNew Weapon Unlocked");
    runRatingHook();
    setShown(progressionClaimBtn, true);
    co_await wait(3.0);
    setShown(progressionNoThanksBtn, true);
}

void MissionEnd::runRatingHook() {
    // Once per screen: closing the prompt reruns the bar, which must not open the prompt again.
    if (ratingOffered_) return;
    auto* prefs = engine().system<PrefsStore>();
    Controller* profile = Controller::Instance;
    if (!prefs || !profile) return;
    if (!ShouldOfferRating(prefs->getInt(RateUsPopUp::kRatedKey) == 1, profile->SelectedLevel(),
                           GlobalConstant::reviewAfterLevel))
        return;
    // Set even when no panel is wired, so the question is asked at most once per screen.
    ratingOffered_ = true;
    if (GameObject* panel = rateUsPopUpPanel.get()) {
        if (auto* popup = panel->getComponent<RateUsPopUp>()) {
            Ref<MissionEnd> self = ref<MissionEnd>();
            // The callback is attached before the panel opens, so closing it always leads back to
            // the bar. Passing false skips the interstitial on that rerun.
            popup->onClosed = [self] {
                if (MissionEnd* me = self.get()) me->rateUsCallBack(false);
            };
        }
        panel->setActive(true);
    }
}

void MissionEnd::rateUsCallBack(bool ShowStartAd) {
    Controller* profile = Controller::Instance;
    if (!profile) return;
    // Six is the number of stages in the default thresholds, so a change to that list has to be
    // matched here. Past them there is no bar to rerun and the screen is left.
    if (profile->Progression() < 6)
        startRoutine(showProgression(ShowStartAd));
    else
        OnHomeButtonClick(false);
}

void MissionEnd::OnContinueProgression(bool IsClaim) {
    setShown(progressionObj, false);
    Controller* profile = Controller::Instance;
    if (IsClaim) {
        // The results start without waiting for the ad, so the race pay does not depend on it.
        startResult();
        if (profile) {
            // The claim button promises the weapon just unlocked; the ad grants it.
            profile->RewardedVideo(
                [](bool granted) {
                    if (granted) grantProgressionWeapon();
                },
                "ShapeProgressionRewardClaim");
        }
        return;
    }
    // The flag is set only by a completed stage, so a refused weapon and an ordinary continue get
    // different placements.
    if (IsProgressionInterstitial)
        showInterstitial("ProgressionNoThanks");
    else if (GlobalConstant::adOnContinueProgression)
        showInterstitial("ProgressionContinue");
    startResult();
}

void MissionEnd::leave(const std::string& destination) {
    // Several buttons and a late cash callback can all end here; the first one picks the
    // destination and later calls are ignored.
    if (leaving_) return;
    leaving_ = true;
    if (Loading* l = loading.get()) l->SetScreen(destination);
    // The time scale goes back to normal first, so a slowed or paused race does not carry over
    // into the loading.
    engine().time().setTimeScale(1.0f);
    if (SoundController::Instance) SoundController::Instance->Click(1);
    GameplayUI* ui = hud();
    bool switched = false;
    // The HUD counts as able to switch only if its Loading entry has an object. Otherwise the
    // screen's own loader is tried, and a direct scene load is the last resort.
    if (ui)
        for (auto& s : ui->Screens)
            if (s.Name == GameplayUI::ScreenName::Loading && s.Object) switched = true;
    if (switched) {
        ui->SetScreen(GameplayUI::ScreenName::Loading);
    } else if (Loading* l = loading.get()) {
        // No HUD loading screen authored: show this screen's own loader.
        l->gameObject().setActive(true);
        // The loader can still be inactive under a hidden parent, so this is checked before the
        // load is started.
        if (l->isActiveAndEnabled()) l->OnSceneLoad();
    } else {
        MR_LOG_ERROR("FLOW: the results screen has no loading screen; loading '%s' directly",
                     destination.c_str());
        engine().scenes().loadSceneAsync(destination);
    }
}

void MissionEnd::OnHomeButtonClick(bool IsClaim) {
    Controller* profile = Controller::Instance;
    // The town needs a selected level above 1 and the meta switch on; without a profile the main
    // menu is used.
    const bool toTown = profile && profile->SelectedLevel() > 1 && GlobalConstant::isMetaOn;
    const std::string destination = toTown ? "Meta" : "MainMenu";
    if (Loading* l = loading.get()) l->target = destination;
    if (!IsClaim || !profile) {
        leave(loading ? loading->target : destination);
        return;
    }
    // A claim leaves only once the reward is granted; if it is not, the player stays on this
    // screen.
    whenRewarded("ShapeProgressionRewardClaim", [](MissionEnd& me, Controller&) {
        grantProgressionWeapon();
        me.leave(me.loading ? me.loading->target : "MainMenu");
    });
}

// The argument is ignored. Without a cash flight the exit runs at once, so the player is not left
// waiting for an animation.
void MissionEnd::OnNextLevel(bool) {
    Ref<MissionEnd> self = ref<MissionEnd>();
    auto next = [self] {
        if (MissionEnd* me = self.get()) me->OnHomeButtonClick(false);
    };
    if (CashCollectionControll* cash = cashCollectionControll.get())
        cash->NextCashFloat(next);
    else
        next();
}

void MissionEnd::OnRestartLevel() {
    // The interstitial is requested before leaving, while this screen's trigger object is still
    // there to fire it.
    showInterstitial("RestartLevel");
    leave("Restart");
}

void MissionEnd::OnBackButton(bool) {
    leave("MainMenu");
}

void MissionEnd::OnRankClaim() {
    if (SoundController::Instance) SoundController::Instance->Click(5);
}

}  // namespace mr

#pragma once
// The results screen on the race's End panel: shows the finishing place, pays gold and experience,
// moves the level on, runs the progression bar towards the next weapon, offers the rewarded bonuses
// (the needle's multiplier, the level skip, the weapon claim) and leaves through the loading screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Image.h"

namespace mr {

class Animator;
class Controller;
class CashCollectionControll;
class GameController;
class GameplayUI;
class Loading;
class RateUsPopUp;

namespace ui {
class Button;
class Image;
}  // namespace ui

class MissionEnd : public Component {
public:
    Ref<GameObject> winObject;
    Ref<GameObject> loseObject;
    // The screen's own background: up only with a panel on it, so until then the race stays in view.
    Ref<GameObject> Backdrop;
    Ref<GameObject> description;
    Ref<GameObject> bonusReward;
    Ref<GameObject> Reward2X;
    Ref<GameObject> NoThanks;
    Ref<GameObject> LuckBar;
    Ref<GameObject> NextAnimalText;
    Ref<GameObject> flare;
    Ref<GameObject> particles;
    Ref<GameObject> shinyStars;
    Ref<CashCollectionControll> cashCollectionControll;
    Ref<Animator> Neddle;
    Ref<GameObject> NeddleTransforms;
    Ref<GameObject> RewardCoins;
    Ref<GameObject> progressionObj;
    Ref<ui::Image> progressionBackAnima;
    Ref<ui::Image> progressionFrontAnima;
    Ref<GameObject> progressionPercentage;
    Ref<ui::Image> progressionFillBar;
    Ref<GameObject> progressionContinBtn;
    Ref<GameObject> progressionClaimBtn;
    Ref<GameObject> progressionNoThanksBtn;
    std::vector<Ref<GameObject>> progressionParticles;
    Ref<GameObject> LevelCompleteAd;
    Ref<GameObject> rateUsPopUpPanel;
    Ref<GameObject> positionText;
    Ref<GameObject> positionAcronym;
    Ref<GameObject> positionReward;
    Ref<Loading> loading;

    std::vector<std::shared_ptr<const Image>> ProgressionRenders;
    // The Level at which each progression stage starts; stage k runs from entry k to entry k + 1.
    // One stage per weapon the progression unlocks (weapons 2..7 of the catalogue).
    std::vector<int> progressionRequiredLevels{0, 3, 7, 12, 18, 25, 33};

    float zAngle = 0.0f;
    bool LevelComplete = false;
    int MultiplyableCash = 0;
    int intreward = 2;
    int tempGold = 0;
    int xps = 0;
    bool IsProgressionInterstitial = false;
    float progSec = 0.0005f;

    // Where the race result comes from; found in the scene when not wired.
    Ref<GameController> gameController;
    Ref<GameplayUI> gameUI;
    float needleHalfSwing = 330.0f;   // canvas units either side of the centre
    float needleSwingSeconds = 1.1f;  // one sweep from side to side

    void RewardMutiplyed();
    void LevelSkipped();
    void OnContinueProgression(bool IsClaim);
    void OnHomeButtonClick(bool IsClaim);
    void OnNextLevel(bool ShowStartAd);
    void OnRestartLevel();
    void OnBackButton(bool IsClaim);
    void OnRankClaim();
    void rateUsCallBack(bool ShowStartAd);

    // The multiplier for a needle at horizontal position x: 5 inside (-75, 75), 3 inside (-240, 240), else 2.
    static int MultiplierFor(float x);
    // Gold paid for a finishing place: 600, 480, 420, else 300; and the place's suffix.
    static int PlaceReward(int place);
    static const char* PlaceAcronym(int place);
    // Bar values of a stage from a to b for Level L: where the bar starts and where this win takes it.
    static float ProgressionShown(int level, int a, int b);
    static float ProgressionTarget(int level, int a, int b);
    // True when the rating panel should open now.
    static bool ShouldOfferRating(bool isGameRated, int selectedLevel, int reviewAfterLevel);
    // Has the stored progression a stage in the thresholds list?
    bool HasProgressionStage() const;
    // Holds the needle still at x (canvas units from the bar's centre), as a tap at that moment would.
    void SetNeedle(float x);
    bool IsNeedleRunning() const { return needleRunning_; }
    bool IsShowing() const { return shown_; }

    void onEnable() override;
    void update() override;

private:
    Routine Show();
    Routine showProgression(bool ShowStartAd);
    void startResult();
    // Owns and equips the weapon the completed stage unlocked (ID Progression + 1) or, when that one
    // is owned already, the next weapon not yet owned. Returns its ID; 0 (nothing changes) when the
    // player owns every weapon.
    static int grantProgressionWeapon();
    // Asks for a rewarded ad; grant runs only when it was earned and the screen is still there.
    void whenRewarded(const std::string& placement, std::function<void(MissionEnd&, Controller&)> grant);
    bool adOnScreen();
    void runRatingHook();
    void stopNeedle();
    void leave(const std::string& destination);
    void setFill(float shown);
    void showInterstitial(const std::string& placement);
    GameController* race();
    GameplayUI* hud();

    bool shown_ = false;
    bool resultStarted_ = false;
    bool ratingOffered_ = false;
    bool needleRunning_ = false;
    bool leaving_ = false;
    bool claimPending_ = false;  // the multiplier was tapped and its ad has not answered yet
    float needlePhase_ = 0.0f;
};

}  // namespace mr

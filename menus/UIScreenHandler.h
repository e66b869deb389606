#pragma once
// The main menu's conductor: switches the menu screens with 1/3 s fades, keeps the top bar (cash,
// gold, rank, experience, energy) current, applies the settings, sells the three shape upgrades,
// hands out the rewarded-ad offers, picks the play mode, opens the external pages and quits after
// the exit confirmation. Reached through Instance from the menu's other components.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

namespace ui {
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui

class Controller;
class DialogBox;

class UIScreenHandler : public Component {
public:
    enum class ScreenType {
        Main = 0,
        Mode,
        Store,
        Weapon,
        Purchase,
        Exit,
        Settings,
        Loading,
        Level,
        WeaponStore
    };
    static const char* screenName(ScreenType type);  // "Main" ... "WeaponStore"

    struct Screen {
        std::string Name;
        ScreenType Type = ScreenType::Main;
        bool HasTopbar = true;
        bool HasRankInfobar = false;
        Ref<GameObject> _Object;  // carries the screen's fade group
        std::shared_ptr<AudioClip> activeSound;
        std::shared_ptr<AudioClip> elementSound;
    };

    // Gold price per level of each shape upgrade, and the level the bars count to.
    static constexpr int kDamagePrice = 200;
    static constexpr int kZoomPrice = 150;
    static constexpr int kPlanePrice = 150;
    static constexpr int kUpgradeMaxLevel = 30;
    static constexpr int kFreeReward = 1000;   // cash or gold per free-reward ad
    static constexpr float kFadeSpeed = 3.0f;  // alpha per second
    static constexpr float kFillSpeed = 0.5f;  // bar per second

    static inline UIScreenHandler* Instance = nullptr;  // set on the handler's first frame

    std::vector<Screen> Screens;
    Ref<GameObject> topBar;
    Ref<GameObject> Rank;
    Ref<GameObject> backBtn;
    Ref<ui::Text> cashText;
    Ref<ui::Text> goldText;
    Ref<ui::Text> rankText;
    Ref<ui::Text> xpsText;
    Ref<ui::Image> energyProgress;
    Ref<ui::Image> xpsProgress;
    Ref<GameObject> blocker;
    Ref<DialogBox> GetDialogBox;
    Ref<DialogBox> NotEnoughCash;
    Ref<ui::Text> musicText;
    Ref<ui::Text> soundText;
    Ref<ui::Text> qualityText;
    ScreenType prevScreen = ScreenType::Main;
    ScreenType currentScreen = ScreenType::Exit;  // so the first switch to Main is not skipped
    std::shared_ptr<AudioClip> clip;
    Ref<GameObject> currentObject;
    Ref<ui::Canvas> myCanvas;
    Ref<GameObject> InterstetialAd;
    Ref<GameObject> DinoUnlock;
    Ref<GameObject> UiPowerUpEffect;
    Ref<GameObject> DamageWatchAd, ZoomWatchAd, PlaneWatchAd;
    Ref<ui::Text> DamageReqCoins, ZoomReqCoins, PlaneReqCoins;
    Ref<ui::Text> DamageNextLvl, ZoomNextLvl, PlaneNextLvl;
    Ref<ui::Image> DamagefillBar, ZoomfillBar, PlanefillBar;
    Ref<GameObject> MetaButton;
    std::vector<Ref<GameObject>> AdIcons;
    std::vector<Ref<GameObject>> Modes;

    void SetScreen(ScreenType type);
    void OnPlayButton();
    void OnLevelButton();
    void OnStoreButton();
    void OnWeaponButton();
    void OnExitButton();
    void OnSettingsButton();
    void OnBackButton();
    void OnLoadingButton();
    void OnExitButtonYes();
    void OnModeClick(int id);
    void SetMode();
    void OnClickDamageUpgrade(bool WatchAd);
    void OnClickZoomUpgrade(bool WatchAd);
    void OnClickPlaneUpgrade(bool WatchAd);
    void SetDamageAndZoomUpgrade();
    void OnFreeCash();
    void OnFreeGold();
    void OnWatchVideoUnlockNextLevel();
    void OnWatchVideoUnlockDinoMode(GameObject* obj);
    void OnRemoveAdsButton();
    void OnRateUsClick();
    void OnMoreGamesButton();
    void OnPrivacyPolicyButton();
    void OnMusicButton(bool pressed);
    void OnSoundButton(bool pressed);
    void OnQualityButton(bool pressed);
    // Add to the balance (negative subtracts, no bounds) and refresh the top bar.
    void AddCash(int value);
    void AddGold(int value);
    void AddEnergy(int value);
    void UseEnergy();
    // 1 or 2: cash and gold; 3: rank and experience; 4: energy; anything else: nothing.
    void UpdateEeconomy(int index);
    // A world position in the menu canvas's local units (origin at the canvas centre).
    glm::vec2 GetCanvasPositoin(glm::vec3 pos);
    void TweenStart();
    // Enables the race loader on the current screen once the level's map is in.
    void EnvironmentLoaded();

    const Screen* screen(ScreenType type) const;
    bool started() const { return started_; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    struct UpgradeRow {
        int (Controller::*level)() const;
        void (Controller::*setLevel)(int);
        int price;
        const char* placement;
        Ref<GameObject>* watchAd;
    };
    Controller* profile(const char* who) const;
    Routine startMenu();
    Routine SetAlpha(Ref<ui::CanvasGroup> group, float t);
    Routine Fill(Ref<ui::Image> image, float value);
    void upgrade(const UpgradeRow& row, bool watchAd);
    void upgraded(const UpgradeRow& row);
    void showSettingLabel(const Ref<ui::Text>& label, bool on);
    void openPage(const char* event, const std::string& url);
    void freeReward(const char* screenEvent, const char* placement, const char* videoEvent,
                    const char* currency, void (UIScreenHandler::*add)(int));

    bool started_ = false;
};

}  // namespace mr

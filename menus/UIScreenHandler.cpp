/*
 * Switches the menu between its screens and carries button presses through to the profile, the
 * ads, the sounds and the top bar. Values live in Controller: button methods change them there,
 * then call a refresh method such as UpdateEeconomy or SetMode that redraws from the stored state.
 * SetScreen keeps currentScreen, prevScreen, currentObject and clip, which back navigation, map
 * loading and TweenStart read later. startMenu has to run to its end before update accepts the
 * back button. Fades, fills and ad callbacks finish in later frames, so they hold Refs and resolve
 * them again before each use.
 */
#include "menus/UIScreenHandler.h"

#include <algorithm>

#include "menus/DialogBox.h"
#include "menus/InventoryModel.h"
#include "menus/InventoryUI.h"
#include "menus/MenuCommon.h"
#include "menus/MissionUI.h"
#include "menus/UICharacters.h"
#include "menus/UrlOpener.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/SaturatingAdd.h"
#include "profile/SceneRoad.h"
#include "sound/SoundController.h"
#include "ui/Palette.h"
#include "ui/Shown.h"

namespace mr {

namespace {
constexpr const char* kCongratulation = "Congratulation !";
}  // namespace

// The names follow the numeric order of ScreenType, and SetScreen reports them as events. A new
// screen type needs its name at the same position and a higher bound below, or it is reported as
// "Unknown".
const char* UIScreenHandler::screenName(ScreenType type) {
    static const char* const names[] = {"Main", "Mode",     "Store",   "Weapon", "Purchase",
                                        "Exit", "Settings", "Loading", "Level",  "WeaponStore"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 10 ? names[i] : "Unknown";
}

// Callers test the result for null before using it; who tells the lookup which action asked.
Controller* UIScreenHandler::profile(const char* who) const {
    return menuProfile(who);
}

// Gives the first entry of that type, or null when none is configured. The pointer goes into
// Screens, so it must not be kept across a change to that vector.
const UIScreenHandler::Screen* UIScreenHandler::screen(ScreenType type) const {
    for (const Screen& s : Screens)
        if (s.Type == type) return &s;
    return nullptr;
}

void UIScreenHandler::awake() {
    // ShowDialog reaches whichever menu is live when it is called.
    if (Controller* p = Controller::Instance)
        p->dialogHandler = [](const std::string& title, const std::string& message,
                              const std::string& buttonTitle, std::function<void(bool)> callback,
                              bool showCoinsIcon) {
            // With no live menu, or no dialog box assigned, the request is dropped and its
            // callback is not run.
            UIScreenHandler* handler = UIScreenHandler::Instance;
            if (!handler) return;
            if (DialogBox* box = handler->GetDialogBox.get())
                box->Show(title, message, buttonTitle, std::move(callback), showCoinsIcon);
        };
    if (!myCanvas) myCanvas = refOf(getComponent<ui::Canvas>());
}

void UIScreenHandler::onDestroy() {
    // Only the registered handler clears the pointer; a menu destroyed after its successor has
    // registered must not erase the successor.
    if (Instance == this) Instance = nullptr;
}

void UIScreenHandler::start() {
    startRoutine(startMenu());
}

// Fills in labels and bars first, waits 0.2 s, and only then shows the main screen and lifts the
// blocker, so input stays covered until the menu is drawn with current values.
Routine UIScreenHandler::startMenu() {
    Instance = this;
    Controller* p = profile("the main menu");
    if (p) setShown(MetaButton, p->SelectedLevel() > 1);
    for (int i = 1; i <= 4; ++i) UpdateEeconomy(i);
    // Passing false only redraws the label from the stored setting; true would also flip it.
    OnMusicButton(false);
    OnSoundButton(false);
    OnQualityButton(false);
    SetMode();
    co_await wait(0.2);
    // Takes effect because currentScreen starts as Exit; were it Main already, SetScreen would
    // return early and nothing would be faded in.
    SetScreen(ScreenType::Main);
    setShown(blocker, false);
    // Fetched again because the profile may have changed or gone during the wait.
    p = Controller::Instance;
    if (p && p->UnlockDinoMode() == 1) setShown(DinoUnlock, false);
    // The upgrade panel is reached as the grandparent of the zoom bar, so moving that bar in the
    // hierarchy changes which object is activated here.
    if (p && p->SelectedLevel() > 1)
        if (ui::Image* bar = ZoomfillBar.get())
            if (GameObject* row = bar->gameObject().parent())
                if (GameObject* panel = row->parent()) panel->setActive(true);
    SetDamageAndZoomUpgrade();
    for (const auto& icon : AdIcons) setShown(icon, GlobalConstant::IsAdIcon);
    // Set last, so a back press during the opening wait cannot switch screens before Main has been
    // shown.
    started_ = true;
}

void UIScreenHandler::update() {
    if (started_ && engine().input().backPressed()) OnBackButton();
}

// One pass over Screens fades in the entry of the requested type and fades out the others that are
// still active. Entries without an object are skipped, and the shared bars follow the flags of the
// screen being shown.
void UIScreenHandler::SetScreen(ScreenType type) {
    // Asking again for the current screen must change nothing, otherwise prevScreen would become
    // that same screen and going back would lead nowhere.
    if (type == currentScreen) return;
    prevScreen = currentScreen;
    currentScreen = type;
    for (const Screen& s : Screens) {
        GameObject* root = s._Object.get();
        if (!root) continue;
        if (s.Type == type) {
            currentObject = s._Object;
            // The rank bar and the back button exclude each other: a screen with the rank bar has
            // no back button.
            setShown(Rank, s.HasRankInfobar);
            setShown(backBtn, !s.HasRankInfobar);
            setShown(topBar, s.HasTopbar);
            startRoutine(SetAlpha(refOf(root->getComponent<ui::CanvasGroup>()), 1.0f));
            if (s.activeSound && SoundController::Instance)
                SoundController::Instance->PlaySound(s.activeSound);
            // The loader stays disabled until EnvironmentLoaded enables it, so the race cannot be
            // entered before its map is in.
            if (s.Type == ScreenType::Loading) SceneRoad::of(engine()).enableLoading(*root, false);
            // Kept for TweenStart, which plays it later for the elements of this screen.
            clip = s.elementSound;
            root->setActive(true);
        } else if (root->activeSelf()) {
            // SetAlpha deactivates the object when the fade ends, so the outgoing screen remains
            // active while it fades.
            startRoutine(SetAlpha(refOf(root->getComponent<ui::CanvasGroup>()), 0.0f));
            if (auto* store = root->getComponent<InventoryUI>()) {
                if (InventoryModel* model = store->ivModel.get()) model->CurrentModel(false);
            } else if (root->getComponent<MissionUI>()) {
                if (UICharacters::Instance) UICharacters::Instance->OnCurrent(false);
            }
        }
    }
    if (Controller* p = Controller::Instance) p->DesignEvent(screenName(type));
}

// Fades towards t, which is 0 or 1 here, always starting from the opposite end whatever the alpha
// was. At kFadeSpeed 3 the progress s reaches 1 after about a third of a second. Without a group
// nothing is faded and the active state is left alone.
Routine UIScreenHandler::SetAlpha(Ref<ui::CanvasGroup> group, float t) {
    if (!group) co_return;
    group->alpha = t == 0.0f ? 1.0f : 0.0f;
    const float from = group->alpha;
    float s = 0.0f;
    while (s < 1.0f) {
        s += kFadeSpeed * engine().time().deltaTime();
        ui::CanvasGroup* g = group.get();
        // The group can be destroyed between frames, so it is resolved on each pass and the fade
        // ends quietly when it is gone.
        if (!g) co_return;
        g->alpha = from + std::clamp(s, 0.0f, 1.0f) * (t - from);
        co_await endOfFrame();
    }
    // A finished fade-out ends at alpha 0 and switches the object off; a fade-in ends at 1 and
    // leaves it on.
    if (ui::CanvasGroup* g = group.get()) g->gameObject().setActive(g->alpha > 0.0f);
}

// Moves the bar towards value at kFillSpeed: from 0.2 to 0.5 takes about 0.6 s.
Routine UIScreenHandler::Fill(Ref<ui::Image> image, float value) {
    if (!image) co_return;
    float running = image->fillAmount;
    while (running != value) {
        const float step = kFillSpeed * engine().time().deltaTime();
        running += running > value ? -step : step;
        // Clamping to the target makes the exact float comparison of the loop come true, since a
        // rise that steps past value is pulled back onto it. A falling bar lands on the target in
        // its first step for the same reason.
        running = std::clamp(running, 0.0f, std::max(0.0f, value));
        ui::Image* i = image.get();
        if (!i) co_return;
        i->fillAmount = running;
        if (value < 0.0f) co_return;  // a negative target can never be reached
        co_await endOfFrame();
    }
}

void UIScreenHandler::OnBackButton() {
    menuClick(2);
    // Most screens have a fixed way back, so repeated presses lead to Main and from there to the
    // exit question instead of bouncing between two screens.
    switch (currentScreen) {
        case ScreenType::Main:
            SetScreen(ScreenType::Exit);
            break;
        case ScreenType::Mode:
        case ScreenType::Weapon:
        case ScreenType::Purchase:
        case ScreenType::Exit:
        case ScreenType::Settings:
        case ScreenType::WeaponStore:
            SetScreen(ScreenType::Main);
            break;
        case ScreenType::Level:
            SetScreen(ScreenType::Mode);
            break;
        default:
            // Store and Loading return to where they were opened from: going from Weapon to Store
            // sets prevScreen to Weapon, and back leads there.
            SetScreen(prevScreen);
            break;
    }
}

void UIScreenHandler::OnPlayButton() {
    menuClick(1);
    SetScreen(ScreenType::Weapon);
}

void UIScreenHandler::OnLevelButton() {
    menuClick(1);
    setShown(InterstetialAd, true);
    SetScreen(ScreenType::Level);
}

namespace {
// The interstitial trigger reads the placement name from here when it is activated.
void storePlacement(Engine& engine, const char* placement) {
    if (auto* prefs = engine.system<PrefsStore>())
        prefs->setString(std::string(keys::InterstitialAdPlacement.key), placement);
}
}  // namespace

void UIScreenHandler::OnStoreButton() {
    // Must come before the trigger is shown, because the trigger reads the placement as it is
    // activated.
    storePlacement(engine(), "StoreButton");
    setShown(InterstetialAd, true);
    menuClick(0);
    SetScreen(ScreenType::Store);
}

void UIScreenHandler::OnWeaponButton() {
    storePlacement(engine(), "WeaponStoreButton");
    setShown(InterstetialAd, true);
    menuClick(0);
    SetScreen(ScreenType::WeaponStore);
}

void UIScreenHandler::OnSettingsButton() {
    menuClick(0);
    storePlacement(engine(), "SettingsButton");
    SetScreen(ScreenType::Settings);
}

void UIScreenHandler::OnExitButton() {
    menuClick(0);
    SetScreen(ScreenType::Exit);
}

void UIScreenHandler::OnExitButtonYes() {
    engine().requestQuit();
}

// The blocker covers the menu during the 0.2 s delay, so a second press cannot start another load.
void UIScreenHandler::OnLoadingButton() {
    menuClick(1);
    setShown(blocker, true);
    invoke("OnLoadingButton", 0.2f, [this] {
        // Has to precede loadMap. The notification can arrive at once, and EnvironmentLoaded works
        // on currentObject, which this call points at the loading screen; in the other order, this
        // call would disable the loader again.
        SetScreen(ScreenType::Loading);
        // Asking for the level's map brings the notification: at once when that map is already
        // in, or when its load completes.
        Controller* p = Controller::Instance;
        // The map may finish loading after this menu has been destroyed, so the callback holds a
        // Ref and not this.
        Ref<UIScreenHandler> self = ref<UIScreenHandler>();
        SceneRoad::of(engine()).loadMap(p ? p->selectedEnvironment() : 0, [self] {
            if (UIScreenHandler* h = self.get()) h->EnvironmentLoaded();
        });
        setShown(blocker, false);
    });
}

// Lifts the hold that SetScreen put on the loading screen's loader.
void UIScreenHandler::EnvironmentLoaded() {
    GameObject* root = currentObject.get();
    if (!root) return;
    SceneRoad::of(engine()).enableLoading(*root, true);
}

// Moves the selected level to the unlock level, so a choice made in the former mode is not carried
// over.
void UIScreenHandler::OnModeClick(int id) {
    Controller* p = profile("OnModeClick");
    if (!p) return;
    // Stored before SetMode runs, since that method reads the selection back from the profile.
    p->SelectedMode = id;
    p->setSelectedLevel(p->UnlockLevel());
    SetMode();
    OnLevelButton();
}

// The position in Modes is the mode id, and the first child of each entry is its highlight.
// Without a profile, mode 0 is shown as selected.
void UIScreenHandler::SetMode() {
    const int selected = Controller::Instance ? Controller::Instance->SelectedMode : 0;
    for (size_t i = 0; i < Modes.size(); ++i) {
        GameObject* mode = Modes[i].get();
        if (!mode) continue;
        const bool on = static_cast<int>(i) == selected;
        if (GameObject* highlight = mode->child(0)) highlight->setActive(on);
        mode->transform().setLocalScale(glm::vec3(on ? 0.9f : 0.8f));
    }
}

// Redraws the three upgrade rows from the profile. The next step costs the base price times the
// current level: damage at level 4 costs 200 * 4 = 800, so 700 gold brings up the watch-ad offer.
// The bar at level 15 of 30 is half full.
void UIScreenHandler::SetDamageAndZoomUpgrade() {
    Controller* p = Controller::Instance;
    if (!p) return;
    // The members are references to this handler's fields, so a row is good only for the length of
    // this call.
    struct Row {
        int level, price;
        Ref<ui::Text>& levelText;
        Ref<ui::Text>& priceText;
        Ref<ui::Image>& bar;
        Ref<GameObject>& watchAd;
    };
    const Row rows[] = {
        {p->Damagelvl(), kDamagePrice, DamageNextLvl, DamageReqCoins, DamagefillBar, DamageWatchAd},
        {p->Zoomlvl(), kZoomPrice, ZoomNextLvl, ZoomReqCoins, ZoomfillBar, ZoomWatchAd},
        {p->Planelvl(), kPlanePrice, PlaneNextLvl, PlaneReqCoins, PlanefillBar, PlaneWatchAd},
    };
    const int gold = p->Gold();
    for (const Row& r : rows) {
        if (ui::Text* t = r.levelText.get()) t->text = std::to_string(r.level);
        if (ui::Text* t = r.priceText.get()) t->text = std::to_string(r.price * r.level);
        if (ui::Image* i = r.bar.get())
            i->fillAmount = static_cast<float>(r.level) / static_cast<float>(kUpgradeMaxLevel);
        setShown(r.watchAd, gold < r.price * r.level);
    }
}

void UIScreenHandler::OnClickDamageUpgrade(bool WatchAd) {
    // The row names the getter, setter, price, ad placement and offer button, which lets one
    // upgrade method serve all three shapes.
    upgrade(
        {&Controller::Damagelvl, &Controller::setDamagelvl, kDamagePrice, "OnShape1Upgrade", &DamageWatchAd},
        WatchAd);
}
void UIScreenHandler::OnClickZoomUpgrade(bool WatchAd) {
    upgrade({&Controller::Zoomlvl, &Controller::setZoomlvl, kZoomPrice, "OnShape2Upgrade", &ZoomWatchAd},
            WatchAd);
}
void UIScreenHandler::OnClickPlaneUpgrade(bool WatchAd) {
    upgrade({&Controller::Planelvl, &Controller::setPlanelvl, kPlanePrice, "OnShape3Upgrade", &PlaneWatchAd},
            WatchAd);
}

// Raises one shape by a level, paid with either an ad or gold. The ad path returns at once and the
// level rises in the callback, only after a watched ad; the gold path finishes here.
void UIScreenHandler::upgrade(const UpgradeRow& row, bool watchAd) {
    Controller* p = profile("a shape upgrade");
    if (!p) return;
    if (watchAd) {
        // The callback copies row, whose watchAd points at a field of this handler, so row may be
        // passed on only once self has resolved.
        Ref<UIScreenHandler> self = ref<UIScreenHandler>();
        p->RewardedVideo(
            [self, row](bool watched) {
                UIScreenHandler* h = self.get();
                Controller* profile = Controller::Instance;
                if (!watched || !h || !profile) return;
                (profile->*row.setLevel)(SaturatingAdd((profile->*row.level)(), 1));
                h->upgraded(row);
            },
            row.placement);
        return;
    }
    // Worked out before the level changes: zoom at level 5 costs 150 * 5 = 750, and the step to
    // level 6 is charged at that price.
    const int price = SaturatingMul(row.price, (p->*row.level)());
    // Gold never goes below zero: short of the price, the row offers its watch-ad upgrade instead.
    if (p->Gold() < price) {
        SetDamageAndZoomUpgrade();
        return;
    }
    // The price is widened to 64 bits before it is negated, so the sign change cannot overflow.
    // With 1000 gold and a price of 750, 250 remain.
    p->setGold(SaturatingAdd(p->Gold(), -int64_t{price}));
    (p->*row.setLevel)(SaturatingAdd((p->*row.level)(), 1));
    upgraded(row);
    // Needed only on this path, because an ad upgrade leaves the gold unchanged.
    UpdateEeconomy(2);
}

// Shared ending of both ways to pay: the rows are redrawn, then the effect plays at the offer
// button of the upgraded row.
void UIScreenHandler::upgraded(const UpgradeRow& row) {
    SetDamageAndZoomUpgrade();
    if (GameObject* effect = UiPowerUpEffect.get()) {
        if (GameObject* at = row.watchAd->get()) effect->transform().setPosition(at->transform().position());
        playBurst(*effect);
    }
    menuClick(4);
}

// Common path of the free cash and free gold offers. The add argument is AddCash or AddGold, which
// also refreshes the top bar; nothing is credited unless the ad was watched and both menu and
// profile still exist.
void UIScreenHandler::freeReward(const char* screenEvent, const char* placement, const char* videoEvent,
                                 const char* currency, void (UIScreenHandler::*add)(int)) {
    Controller* p = profile(placement);
    if (!p) return;
    p->DesignEvent(screenEvent);
    menuClick(0);
    Ref<UIScreenHandler> self = ref<UIScreenHandler>();
    // Copied into strings the callback owns, as it runs after this method has returned. The event
    // name gets the outcome as a suffix: FreeCash becomes FreeCash_Success or FreeCash_Fail.
    const std::string event = videoEvent, name = currency;
    p->RewardedVideo(
        [self, event, name, add](bool watched) {
            UIScreenHandler* h = self.get();
            Controller* profile = Controller::Instance;
            if (!h || !profile) return;
            if (!watched) {
                profile->VideoEvent(event + "_Fail");
                return;
            }
            (h->*add)(kFreeReward);
            menuClick(5);
            profile->VideoEvent(event + "_Success");
            profile->ShowDialog(kCongratulation, "You Got " + green(std::to_string(kFreeReward)) + " " + name,
                                "CLAIM", {}, true);
            // The reward shows the picture of the currency it paid.
            if (DialogBox* box = h->GetDialogBox.get(); box && name == "Cash")
                if (ui::Image* icon = box->Icon.get(); icon && box->cashIcon) icon->sprite = box->cashIcon;
        },
        placement);
}

void UIScreenHandler::OnFreeCash() {
    freeReward("FreeReward", "OnFreeCash", "FreeCash", "Cash", &UIScreenHandler::AddCash);
}

void UIScreenHandler::OnFreeGold() {
    freeReward("FreeGoldeReward", "OnFreeGold", "FreeGold", "Gold", &UIScreenHandler::AddGold);
}

void UIScreenHandler::OnWatchVideoUnlockNextLevel() {
    Controller* p = profile("OnWatchVideoUnlockNextLevel");
    if (!p) return;
    menuClick(0);
    Ref<UIScreenHandler> self = ref<UIScreenHandler>();
    p->RewardedVideo(
        [self](bool watched) {
            UIScreenHandler* h = self.get();
            Controller* profile = Controller::Instance;
            if (!h || !profile) return;
            if (!watched) {
                profile->VideoEvent("LevelUnlock_Fail");
                return;
            }
            profile->setLevel(profile->Level() + 1);
            const int u = profile->UnlockLevel();
            // With u = 3 the profile stores 4 and the message below names level 5, one more than
            // the stored value.
            profile->setUnlockLevel(u + 1);
            menuClick(1);
            h->SetScreen(ScreenType::Level);
            // SetScreen does nothing when Level is already showing, so the root is switched off
            // and on to go through activation again with the new unlock value.
            if (const Screen* level = h->screen(ScreenType::Level))
                if (GameObject* root = level->_Object.get()) {
                    root->setActive(false);
                    root->setActive(true);
                }
            profile->VideoEvent("LevelUnlock_Success");
            profile->ShowDialog(kCongratulation,
                                "Level Number " + green(std::to_string(u + 2)) + " Is Unlocked", "CONTINUE",
                                {}, false);
        },
        "OnWatchVideoUnlockNextLevel");
}

// The callback needs only the profile, so the unlock is stored even if the menu is gone by then. A
// null obj gives an empty Ref.
void UIScreenHandler::OnWatchVideoUnlockDinoMode(GameObject* obj) {
    Controller* p = profile("OnWatchVideoUnlockDinoMode");
    if (!p) return;
    menuClick(0);
    Ref<GameObject> lock = obj ? obj->ref() : Ref<GameObject>();
    p->RewardedVideo(
        [lock](bool watched) {
            Controller* profile = Controller::Instance;
            if (!profile) return;
            if (!watched) {
                profile->VideoEvent("DinoModeUnlock_Fail");
                return;
            }
            menuClick(1);
            // startMenu compares against this same value to hide the lock on later visits.
            profile->setUnlockDinoMode(1);
            setShown(lock, false);
            profile->VideoEvent("DinoModeUnlock_Success");
            profile->ShowDialog(kCongratulation, "Dinosaur Mode Is Unlocked", "CONTINUE", {}, false);
        },
        "OnWatchVideoUnlockDinoMode");
}

void UIScreenHandler::OnRemoveAdsButton() {
    Controller* p = profile("OnRemoveAdsButton");
    if (!p) return;
    p->DesignEvent("RemoveAds");
    menuClick(0);
    p->OnRemoveAds();
}

// The event and the click happen even when the opener turns the address down.
void UIScreenHandler::openPage(const char* event, const std::string& url) {
    if (Controller* p = Controller::Instance) p->DesignEvent(event);
    menuClick(0);
    UrlOpener::of(engine()).open(url);
}

void UIScreenHandler::OnRateUsClick() {
    // The settings are read on each press; an address missing there arrives empty and is refused
    // by the opener.
    openPage("RateUs", ExternalPages::fromSettings(engine()).store);
}
void UIScreenHandler::OnMoreGamesButton() {
    openPage("MoreGames", ExternalPages::fromSettings(engine()).developer);
}
void UIScreenHandler::OnPrivacyPolicyButton() {
    openPage("Privacy", ExternalPages::fromSettings(engine()).privacy);
}

void UIScreenHandler::showSettingLabel(const Ref<ui::Text>& label, bool on) {
    if (ui::Text* t = label.get()) {
        t->text = on ? "ON" : "OFF";
        t->color = on ? palette::kBlack : palette::kSignalRed;
    }
}

// A press flips the stored setting and passes it to the sound controller; either way the label is
// then redrawn from the profile, so it cannot drift from what is stored.
void UIScreenHandler::OnMusicButton(bool pressed) {
    Controller* p = Controller::Instance;
    if (!p) return;
    if (pressed) {
        p->setMusic(!p->Music());
        if (SoundController::Instance) SoundController::Instance->SetMusic(p->Music());
    }
    showSettingLabel(musicText, p->Music());
}

void UIScreenHandler::OnSoundButton(bool pressed) {
    Controller* p = Controller::Instance;
    if (!p) return;
    if (pressed) {
        p->setSoundEffect(!p->SoundEffect());
        if (SoundController::Instance) SoundController::Instance->SetSoundEffect(p->SoundEffect());
    }
    showSettingLabel(soundText, p->SoundEffect());
}

void UIScreenHandler::OnQualityButton(bool pressed) {
    Controller* p = Controller::Instance;
    if (!p) return;
    if (pressed) {
        // Cycles 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0.
        p->setQuality((p->Quality() + 1) % 3);
        if (p->applyQualityLevel) p->applyQualityLevel(p->Quality());
    }
    ui::Text* t = qualityText.get();
    if (!t) return;
    switch (p->Quality()) {
        case 0:
            t->text = "HIGH";
            t->color = palette::kBlack;
            break;
        case 1:
            t->text = "MEDIUM";
            t->color = palette::kSignalBlue;
            break;
        case 2:
            t->text = "LOW";
            t->color = palette::kSignalGreen;
            break;
        // The label keeps its former text. The modulo in the press branch brings a stored 7 back
        // into range as (7 + 1) % 3 = 2, which reads LOW.
        default:
            MR_LOG_WARN("MENU: stored quality %d is outside 0..2; press the quality button to reset it",
                        p->Quality());
            break;
    }
}

void UIScreenHandler::AddCash(int value) {
    if (Controller* p = profile("AddCash")) p->setCash(SaturatingAdd(p->Cash(), value));
    UpdateEeconomy(1);
}

void UIScreenHandler::AddGold(int value) {
    if (Controller* p = profile("AddGold")) p->setGold(SaturatingAdd(p->Gold(), value));
    UpdateEeconomy(2);
}

void UIScreenHandler::AddEnergy(int value) {
    if (Controller* p = profile("AddEnergy")) p->setEnergy(SaturatingAdd(p->Energy(), value));
    UpdateEeconomy(4);
}

// Starts the animation before the balance drops; AddEnergy then moves the bar, for example from 7
// to 6 energy with a fill target of 0.6.
void UIScreenHandler::UseEnergy() {
    if (ui::Image* bar = energyProgress.get())
        if (auto* anim = bar->gameObject().getComponentInParent<Animator>()) anim->setTrigger("Use");
    AddEnergy(-1);
}

void UIScreenHandler::UpdateEeconomy(int index) {
    Controller* p = Controller::Instance;
    if (!p) return;
    switch (index) {
        // Cash and gold are redrawn together, so both indexes lead to the same work.
        case 1:
        case 2:
            if (ui::Text* t = cashText.get()) t->text = p->GetCash();
            if (ui::Text* t = goldText.get()) t->text = p->GetGold();
            break;
        case 3: {
            const int xps = p->Xps(), required = p->RequiredXps();
            if (ui::Text* t = rankText.get()) t->text = std::to_string(p->Rank());
            // A requirement of zero gives an empty bar instead of a division by zero; 150 of 600
            // gives 0.25.
            startRoutine(Fill(xpsProgress,
                              required > 0 ? static_cast<float>(xps) / static_cast<float>(required) : 0.0f));
            if (ui::Text* t = xpsText.get()) t->text = "XPS :" + format00(xps) + "/" + format00(required);
            break;
        }
        case 4:
            // Ten energy fills the bar.
            startRoutine(Fill(energyProgress, static_cast<float>(p->Energy()) / 10.0f));
            break;
        default:
            break;
    }
}

// Scales the camera's pixel position to canvas units, then moves the origin from the corner to the
// centre. With a 1920 x 1080 view and a 1280 x 720 canvas, pixel (1440, 540) becomes (960, 360)
// and then (320, 0).
glm::vec2 UIScreenHandler::GetCanvasPositoin(glm::vec3 pos) {
    if (!myCanvas) myCanvas = refOf(getComponent<ui::Canvas>());
    ui::Canvas* canvas = myCanvas.get();
    Camera* camera = Camera::main(engine());
    // Without a canvas or camera no conversion is possible, so the world x and y are returned as
    // they are.
    if (!canvas || !camera) return glm::vec2(pos);
    const glm::vec3 pixel = camera->worldToScreenPoint(pos);
    const glm::vec4 cam = camera->pixelRect();
    const glm::vec2 size = canvas->size();
    return {pixel.x * (size.x / cam.z) - size.x * 0.5f, pixel.y * (size.y / cam.w) - size.y * 0.5f};
}

// Plays the element sound of the screen shown last; a screen without one leaves clip null and this
// silent.
void UIScreenHandler::TweenStart() {
    if (clip && SoundController::Instance) SoundController::Instance->PlaySound(clip);
}

}  // namespace mr

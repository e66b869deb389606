/*
 * Runs the player's profile: progress and settings in the preference store, the bound catalogue,
 * rewarded ads and event reporting. awake admits one Instance, binds the catalogue and starts the
 * services. The accessors here read and write the store directly, while the achievement and
 * statistic lists are snapshots that refreshRecords rebuilds. Remote start-up is a chain of
 * callbacks from OnRemoteServices to GetRemoteData, and analytics events are dropped until
 * InitializeAnalyticsServices sets servicesInitialized. The service callbacks hold a reference and
 * test it first, since the object may be gone when they run.
 */
#include "profile/Controller.h"
#include "profile/SaturatingAdd.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/time/WallClock.h"
#include "profile/GlobalConstant.h"
#include "profile/ProgressRecords.h"

namespace mr {

// ---- lifecycle

void Controller::awake() {
    // This guard comes before the rest of the set-up, so a second object does not start the
    // services again or note the play day.
    if (Instance && Instance != this) {
        MR_LOG_INFO("PROFILE: a second profile object '%s' was created; it removes itself",
                    gameObject().name().c_str());
        gameObject().destroy();
        return;
    }
    Instance = this;
    // Called for its side effect: it binds the catalogue to this profile's store and selection.
    catalogue();
    engine().scenes().dontDestroyOnLoad(gameObject());
    OnRemoteServices();
    InitializeGameEvents();
    engine().screen().sleepTimeoutNever = true;
    // The flag is set by FirstTimeEvent and not here, so a run that ends before the delayed call
    // reports the first opening at the next start instead.
    if (readInt(keys::GameOpenFirstTime) == 0) invoke("FirstTimeEvent", 2.0f, [this] { FirstTimeEvent(); });
    // Noted before the refresh, so the lists built next already take the day into account.
    ProgressRecords::notePlayDay(prefs(), WallClock::of(engine()).now().localDay());
    refreshRecords();
}

void Controller::UpdateAchievement(Achievement::Type type, int count) {
    ProgressRecords::add(prefs(), type, count);
    refreshRecords();
}

// The fraction is cut off and not rounded: 2.9 adds 2, and 0.5 adds 0.
void Controller::UpdateStatistic(Statistic::Type type, float count) {
    ProgressRecords::add(prefs(), type, static_cast<int>(count));
    refreshRecords();
}

// Returns the reward for the caller to pay out; nothing is credited here. The result is 0 for an
// index out of range, a goal not yet reached or a reward already taken. The collected flag is
// stored before returning, so a second call for the same index gives 0.
int Controller::CollectAchievement(size_t index) {
    refreshRecords();
    if (index >= achievements.size()) return 0;
    const Achievement::Item item = achievements[index];  // a copy: the refresh below replaces the list
    if (item.IsCollected || item.CurrentCount < item.MaxCount) return 0;
    prefs().setInt(ProgressRecords::collectedKey(index), 1);
    refreshRecords();
    return item.reward;
}

// Replaces both lists with fresh ones from the store, so references into the old lists do not
// survive a call. Code that changes a record must call this afterwards for the lists to show it.
void Controller::refreshRecords() {
    achievements = ProgressRecords::achievements(prefs());
    statistics = ProgressRecords::statistics(prefs());
}

// The incoming value may carry a context bound elsewhere. catalogue() binds only when the context
// has no prefs, so the old context is cleared first and the new value is then tied to this
// profile.
void Controller::setData(Data value) {
    data = std::move(value);
    data.bind({});  // rebound on the next lookup
    catalogue();
}

// Binds the data on first use and returns it; a non-null prefs pointer marks it as bound. Level
// and mode are passed as functions and not as values, so lookups follow later changes of the
// selection. The lambdas capture this, so a bound copy of the data must not call them after the
// controller is gone.
GameData& Controller::catalogue() {
    if (!data.context().prefs)
        data.bind(GameDataContext{
            .prefs = &prefs(),
            .resources = &engine().resources(),
            .level = [this] { return Level(); },
            .selectedLevel = [this] { return SelectedLevel(); },
            .selectedMode = [this] { return SelectedMode; },
        });
    return data;
}

// A duplicate removed by awake passes through here too; the test keeps it from clearing the
// pointer to the real profile.
void Controller::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// ---- store access

PrefsStore& Controller::prefs() const {
    // The engine is asked on each call, so a store registered later is picked up from then on.
    if (PrefsStore* store = engine().system<PrefsStore>()) return *store;
    // The fallback is made once and kept, so values written during the run can be read back and
    // the error is logged once per object.
    if (!fallbackPrefs_) {
        MR_LOG_ERROR(
            "PROFILE: no preference store is registered; progress is not saved this run "
            "(add engine.addSystem<PrefsStore>() before creating the profile)");
        fallbackPrefs_ = std::make_unique<PrefsStore>();
    }
    return *fallbackPrefs_;
}

Services* Controller::services() const {
    return engine().system<Services>();
}

int Controller::readInt(const PrefKey& key) const {
    return prefs().getInt(std::string(key.key), key.intDefault);
}
void Controller::writeInt(const PrefKey& key, int value) {
    prefs().setInt(std::string(key.key), value);
}
// Exactly 1 counts as true, and another stored number reads as false. writeBool keeps to 0 and 1.
bool Controller::readBool(const PrefKey& key) const {
    return readInt(key) == 1;
}
void Controller::writeBool(const PrefKey& key, bool value) {
    writeInt(key, value ? 1 : 0);
}

// ---- properties

void Controller::setXps(int value) {
    // Below the threshold this write is the final result. At rank 2 the threshold is 124 * 2 + 100
    // = 348, so a value of 1000 has 348 taken off twice, leaves 304 and raises the rank to 4.
    writeInt(keys::Xps, value);
    // The threshold is the one of the rank before the gain: every subtraction that fits is one rank.
    // A loop rather than the setter calling itself, so a huge gain cannot run out of stack.
    const int64_t threshold = 124 * int64_t{Rank()} + 100;
    // Without this test a negative rank would make the loop below run on: rank -1 gives a
    // threshold of -24, and subtracting that only makes xp larger.
    if (threshold <= 0) return;
    int64_t xp = value;
    int64_t ranks = 0;
    while (xp >= threshold) {
        xp -= threshold;
        ++ranks;
    }
    if (ranks == 0) return;
    writeInt(keys::Xps, static_cast<int>(xp));
    setRank(SaturatingAdd(Rank(), ranks));
}

// The same formula as the threshold in setXps, through the saturating helpers because the result
// is an int: rank 0 needs 100 and rank 2 needs 348.
int Controller::RequiredXps() const {
    return SaturatingAdd(SaturatingMul(Rank(), 124), 100);
}

// The position within a mode: level 65 gives 5. The catalogue check limits a mode to 30 levels to
// match.
int Controller::SelectedLevel() const {
    return Level() % 30;
}
int Controller::UnlockLevel() const {
    // The key depends on the selected mode, so switching modes switches the unlock index. A mode
    // with nothing stored starts at 0.
    return prefs().getInt(modeKey(SelectedMode), 0);
}

void Controller::setUnlockLevel(int value) {
    // Take a mode of 10 levels with unlock index 6. With level 3 selected, the selection moves to
    // 4 and value is not used. With level 6 selected, a value of 7 becomes both the unlock index
    // and the selection. A value of 10 lies past the last level and changes nothing.
    const int count = levelCountOfSelectedMode();
    if (count <= 0) {
        MR_LOG_WARN(
            "PROFILE: mode %d has no levels in the catalogue; the unlock is ignored (add levels to it)",
            SelectedMode);
        return;
    }
    const int selected = SelectedLevel();
    if (selected < UnlockLevel()) {
        // Replaying an earlier level: move the selection on, keep the unlock index.
        setSelectedLevel(std::clamp(selected + 1, 0, count - 1));
    } else if (value < count) {
        prefs().setInt(modeKey(SelectedMode), value);
        setSelectedLevel(value);
    }
}

float Controller::Sensitivity() const {
    return prefs().getFloat(std::string(keys::Sensitivity.key), keys::Sensitivity.floatDefault);
}
void Controller::setSensitivity(float value) {
    prefs().setFloat(std::string(keys::Sensitivity.key), value);
}

// Pushes the stored settings out through optional hooks. An unset hook is skipped, so a hook
// assigned later gets its setting only when this is called again.
void Controller::SetSettings() {
    if (applyQualityLevel) applyQualityLevel(Quality());
    if (applyMusic) applyMusic(Music());
    if (applySoundEffect) applySoundEffect(SoundEffect());
}

namespace {
// Counter keys by pack type value; empty where the type has no counter (the energy packs).
const PrefKey* adCounterKey(PackType type) {
    // The index is the pack type's number, so the order here must follow the enum: RemoveAds sits
    // at 12, after four cash, four gold and four energy entries. A type numbered beyond the table
    // counts as having no counter.
    static constexpr const PrefKey* kByType[] = {
        &keys::Cash_1_AdCounter,
        &keys::Cash_2_AdCounter,
        &keys::Cash_3_AdCounter,
        &keys::Cash_4_AdCounter,
        &keys::Gold_1_AdCounter,
        &keys::Gold_2_AdCounter,
        &keys::Gold_3_AdCounter,
        &keys::Gold_4_AdCounter,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        &keys::RemoveAds_AdCounter,
        &keys::UnlockAllLevel_AdCounter,
        &keys::UnlockAllGuns_AdCounter,
        &keys::UnlockEveryThings_AdCounter,
    };
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(std::size(kByType))) return nullptr;
    return kByType[index];
}
}  // namespace

// A type without a counter reads as 0, and SetAdCounter ignores writes to it, so callers need not
// sort such types out first.
int Controller::GetAdCounter(PackType type) const {
    const PrefKey* key = adCounterKey(type);
    return key ? readInt(*key) : 0;
}

void Controller::SetAdCounter(PackType type, int val) {
    if (const PrefKey* key = adCounterKey(type)) writeInt(*key, val);
}

// ---- catalogue

const std::vector<Card>& Controller::Cards() {
    // This and the accessors below go through catalogue() and not through data, so the context is
    // bound before a lookup needs it.
    return catalogue().Cards;
}
const std::vector<Environment>& Controller::Environments() {
    return catalogue().Environments;
}
const std::vector<Weapon>& Controller::Weapons() {
    return catalogue().Weapons;
}
const std::vector<Pack>& Controller::Packs() {
    return catalogue().Packs;
}
const Mode& Controller::getCurrentMode(int index) {
    return catalogue().getCurrentMode(index);
}
const Mode& Controller::getCurrentMode() {
    return catalogue().getCurrentMode();
}
const mr::Level& Controller::getCurrentLevel(int mode, int level) {
    return catalogue().getCurrentLevel(mode, level);
}
const mr::Level& Controller::getCurrentLevel() {
    return catalogue().getCurrentLevel();
}
int Controller::selectedEnvironment() {
    return catalogue().selectedEnvironment();
}
const Card& Controller::GetCard(CardType type) {
    return catalogue().GetCard(type);
}
const Weapon& Controller::GetWeapon(WeaponType type) {
    return catalogue().GetWeapon(type);
}
std::vector<int> Controller::GetEnvironmentCards(int envirID) {
    return catalogue().GetEnvironmentCards(envirID);
}

// Tests for an empty mode list before asking for the current mode and reports it as 0 levels.
// setUnlockLevel and UnlockLevels both stop on that value.
int Controller::levelCountOfSelectedMode() {
    const GameData& d = catalogue();
    if (d.Modes.empty()) return 0;
    return static_cast<int>(d.getCurrentMode(SelectedMode).Levels.size());
}

void Controller::UnlockLevels() {
    GameData& d = catalogue();
    // Done before the guard below, so the environments are unlocked even when the selected mode
    // has no levels.
    for (const Environment& e : d.Environments) e.setIsUnlocked(true);
    if (levelCountOfSelectedMode() == 0) return;  // no current environment to unlock cards for
    for (const Card& c : d.Cards) c.setIsUnlocked(true);
}

void Controller::UnlockGuns() {
    for (const Weapon& w : catalogue().Weapons) w.setIsPurchased(true);
    setProgression(7);
    writeInt(keys::AllGunsUnlockPurchased, 1);
}

// Counts one earned ad towards the RemoveAds pack, whose Price serves as the number of ads needed.
// With a price of 5 and 3 ads counted, the next ad makes 4 and the dialog asks for 1 more; the one
// after makes 5, sets the flag and puts the counter back to 0. The lambda is run by ActionVideo,
// so the counter does not move until an ad is earned.
void Controller::OnRemoveAds() {
    RewardedVideo(
        [self = ref<Controller>()](bool earned) {
            if (!earned || !self) return;
            const auto& packs = self->catalogue().Packs;
            auto pack = std::find_if(packs.begin(), packs.end(), [](const Pack& p) {
                return p.ID == static_cast<int>(PackType::RemoveAds);
            });
            if (pack == packs.end()) {
                MR_LOG_WARN(
                    "PROFILE: the catalogue has no RemoveAds pack (ID 12); add it to count ads towards it");
                return;
            }
            // Counted before the comparison so that the ad just watched is included.
            self->SetAdCounter(PackType::RemoveAds, self->GetAdCounter(PackType::RemoveAds) + 1);
            const int watched = self->GetAdCounter(PackType::RemoveAds);
            const int needed = static_cast<int>(pack->Price);
            if (watched < needed) {
                self->ShowDialog(
                    "Congratulation !",
                    "You just need to watch " + std::to_string(needed - watched) + " more Ads to Remove Ads",
                    "CLAIM");
                return;
            }
            self->setIsRemoveAds(true);
            self->ShowDialog("Congratulation !", "You will not be disturbed with Ads now", "CLAIM");
            self->SetAdCounter(PackType::RemoveAds, 0);
        },
        "RemoveAds");
    // Sent when the ad is asked for, whether or not one is then shown or earned.
    DesignEvent("RemoveAds");
}

// Puts a comma wherever the number of characters still to come is a multiple of three: "1234567"
// gives "1,234,567" and "123" stays as it is. i counts what is left while at moves forward, and
// the at > 0 test prevents a leading comma.
std::string Controller::GetArrangeAmount(const std::string& amount) {
    std::string out;
    out.reserve(amount.size() + amount.size() / 3);
    for (size_t i = amount.size(), at = 0; at < amount.size(); --i, ++at) {
        if (at > 0 && i % 3 == 0) out += ',';
        out += amount[at];
    }
    return out;
}

// ---- rewarded ads and dialog

void Controller::RewardedVideo(std::function<void(bool)> callback, const std::string& Placement) {
    requestRewarded(std::move(callback), Placement, false);
}

void Controller::RewardedInterstitial(std::function<void(bool)> callback, const std::string& Placement) {
    requestRewarded(std::move(callback), Placement, true);
}

// Serves both kinds of rewarded ad. One slot holds the callback, so a newer request replaces an
// older one. The callback runs through ActionVideo when the ad service calls granted; with no
// service, or when no ad can be shown, it is not called from here.
void Controller::requestRewarded(std::function<void(bool)> callback, const std::string& placement,
                                 bool interstitial) {
    customActionVideo = std::move(callback);
    Services* s = services();
    RewardedAdService* ads = s ? s->rewardedAds() : nullptr;
    if (!ads) {
        MR_LOG_INFO("ADS: no ad router; the rewarded request for '%s' goes nowhere", placement.c_str());
        return;
    }
    prefs().setString(std::string(keys::RewardedAdPlacement.key), placement);
    // Sent before the ad is shown, so this event counts requests and not completed views.
    VideoEvent(placement);
    // The ad service may call this late; the reference is tested so that a grant arriving after
    // the controller is gone does nothing.
    auto granted = [self = ref<Controller>()] {
        if (self) self->ActionVideo(true);
    };
    const bool shown = interstitial ? ads->showRewardedInterstitial(placement, granted)
                                    : ads->showRewarded(placement, granted);
    if (!shown)
        MR_LOG_INFO("ADS: no rewarded ad could be shown for '%s'; nothing is granted", placement.c_str());
}

// Runs the stored callback, then adds XP for an earned ad and reports the outcome. The callback
// belongs to other code, so its exceptions are caught and logged here; one that escaped would skip
// both the XP and the event.
void Controller::ActionVideo(bool value) {
    if (customActionVideo) {
        try {
            customActionVideo(value);
        } catch (const std::exception& e) {
            MR_LOG_ERROR("PROFILE: a rewarded-ad callback failed: %s", e.what());
        } catch (...) {
            MR_LOG_ERROR("PROFILE: a rewarded-ad callback failed with an unknown error");
        }
    }
    // Goes through setXps, so the bonus can raise the rank as well.
    if (value) setXps(SaturatingAdd(Xps(), engine().random().range(30, 65)));
    VideoEvent(value ? "Completed" : "Failed");
}

// With no dialogHandler the message is dropped together with its callback, so a caller must not
// depend on the callback being run.
void Controller::ShowDialog(const std::string& title, const std::string& message,
                            const std::string& buttonTitle, std::function<void(bool)> callback,
                            bool showCoinsIcon) {
    if (dialogHandler) dialogHandler(title, message, buttonTitle, std::move(callback), showCoinsIcon);
}

// ---- service start

void Controller::OnRemoteServices() {
    // Starts the chain: dependency check, analytics, default values, fetch, activation,
    // GetRemoteData. With no services or a failed check it stops here, and the built-in flags stay
    // in force.
    Services* s = services();
    if (!s) {
        MR_LOG_WARN(
            "PROFILE: no platform services are registered; remote values and analytics are off this run");
        return;
    }
    s->dependencies().checkAndFixDependenciesAsync([self = ref<Controller>()](DependencyStatus status) {
        if (!self) return;
        self->dependencyStatus = status;
        if (status != DependencyStatus::Available) {
            MR_LOG_ERROR(
                "REMOTE: could not resolve the remote services' dependencies: %s; this run uses the "
                "built-in flags and sends game-analytics events only",
                dependencyStatusName(status));
            return;
        }
        self->InitializeAnalyticsServices();
    });
}

// The order matters: servicesInitialized must be set before CheckInterNet, whose event
// sendAnalytics would otherwise drop.
void Controller::InitializeAnalyticsServices() {
    Services* s = services();
    if (!s) return;
    MR_LOG_INFO("Enabling data collection.");
    s->analytics().setAnalyticsCollectionEnabled(true);
    MR_LOG_INFO("Set user properties.");
    s->analytics().setUserProperty("sign_up_method", "Google");
    servicesInitialized = true;
    // The fetch starts from the completion callback, so it does not begin until the defaults have
    // been handled.
    s->remoteConfig().setDefaultsAsync(GlobalConstant::remoteDefaults(), [self = ref<Controller>()] {
        if (self) self->FetchDataAsync();
    });
    CheckInterNet();
}

// Returns null when there are no services, so a caller that uses the task must test it. The
// outcome is handled by FetchComplete through the callback.
std::shared_ptr<const FetchTask> Controller::FetchDataAsync() {
    Services* s = services();
    if (!s) return nullptr;
    MR_LOG_INFO("Fetching data...");
    return s->remoteConfig().fetchAsync(0.0, [self = ref<Controller>()](const FetchTask& task) {
        if (self) self->FetchComplete(task);
    });
}

// The task's flags only choose a log line; what happens next follows the service's own last fetch
// status. Only Success leads to activation, and GetRemoteData waits for the activation callback so
// that it reads the new values.
void Controller::FetchComplete(const FetchTask& task) {
    if (task.isCanceled)
        MR_LOG_INFO("Fetch canceled.");
    else if (task.isFaulted)
        MR_LOG_INFO("Fetch encountered an error.");
    else if (task.isCompleted)
        MR_LOG_INFO("Fetch completed successfully!");
    Services* s = services();
    if (!s) return;
    const ConfigInfo info = s->remoteConfig().info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            s->remoteConfig().activateAsync([self = ref<Controller>()](bool) {
                if (!self) return;
                // Looked up again and not captured, because the activation callback may run after
                // the outer call has returned.
                Services* s = self->services();
                if (!s) return;
                MR_LOG_INFO("Remote data loaded and ready (last fetch time %s).",
                            formatFetchTime(s->remoteConfig().info().fetchTimeMs).c_str());
                self->GetRemoteData();
            });
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                MR_LOG_INFO("Fetch throttled until %s", formatFetchTime(info.throttledEndTimeMs).c_str());
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                MR_LOG_INFO("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            MR_LOG_INFO("Latest Fetch call still pending.");
            break;
    }
}

void Controller::GetRemoteData() {
    Services* s = services();
    if (!s) return;
    MR_LOG_INFO("Current Data:");
    // A missing value, or one that apply refuses, leaves the current flag as it is, so one bad
    // entry does not stop the others. The replace handler keeps dump from throwing when a string
    // holds invalid UTF-8.
    for (const GlobalConstant::RemoteField& f : GlobalConstant::remoteFields()) {
        const std::optional<nlohmann::json> value = s->remoteConfig().getValue(f.key);
        std::string why;
        if (!value)
            MR_LOG_WARN("REMOTE: no value for \"%s\"; keeping %s", f.key,
                        GlobalConstant::describe(f).c_str());
        else if (!GlobalConstant::apply(f, *value, why))
            MR_LOG_WARN("REMOTE: \"%s\" = %s is ignored (%s); keeping %s", f.key,
                        value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(),
                        why.c_str(), GlobalConstant::describe(f).c_str());
    }
    // A separate pass once the values have been applied, so the log shows what is now in effect,
    // including the flags that were kept.
    for (const GlobalConstant::RemoteField& f : GlobalConstant::remoteFields())
        MR_LOG_INFO("%s: %s", f.key, GlobalConstant::describe(f).c_str());
    // Tested after the values are applied, so that a change they make to the flag counts.
    if (GlobalConstant::IsNotificationOn && initializeNotifications) initializeNotifications();
}

void Controller::CheckInterNet() {
    Services* s = services();
    if (!s) return;
    const bool reachable = s->reachability().internetReachability() != NetworkReachability::NotReachable;
    sendAnalytics(reachable ? "Internet_Available" : "Internet_Notavailable");
}

// Independent of the dependency check, so game-analytics events can go out even when the remote
// services fail to start.
void Controller::InitializeGameEvents() {
    if (Services* s = services()) s->gameAnalytics().initialize();
}

// The flag is written even when no services are registered or analytics is not ready, so the event
// is tried once and not repeated at a later start.
void Controller::FirstTimeEvent() {
    if (Services* s = services()) s->gameAnalytics().designEvent("GameOpenFirstTime");
    sendAnalytics("GameOpenFirstTime");
    writeInt(keys::GameOpenFirstTime, 1);
}

// ---- analytics events

void Controller::sendAnalytics(const std::string& name) {
    // Events that come before InitializeAnalyticsServices has run are dropped and not queued.
    if (!servicesInitialized) return;
    if (Services* s = services()) s->analytics().logEvent(name, nlohmann::json::object());
}

// The two receivers differ in readiness: game analytics gets the event whenever services exist,
// while sendAnalytics also waits for servicesInitialized.
void Controller::sendBoth(const std::string& name) {
    if (Services* s = services()) s->gameAnalytics().designEvent(name);
    sendAnalytics(name);
}

namespace {
// Only 1 to 3 are cast, which keeps a number outside that range from reaching the service as a
// status; 0 or 7 becomes Undefined.
ProgressionStatus progressionStatus(int progressionID) {
    return progressionID >= 1 && progressionID <= 3 ? static_cast<ProgressionStatus>(progressionID)
                                                    : ProgressionStatus::Undefined;
}
}  // namespace

// In mode 1 with level 4 selected, an ID of 1 reports the progression "Mode_1_Level_4" and the
// event "Mode_1_Level_4Start". The suffix follows the level number directly, and an ID other than
// 1 or 2 takes "Failed".
void Controller::CustomEvent(int progressionID) {
    const std::string name =
        "Mode_" + std::to_string(SelectedMode) + "_Level_" + std::to_string(SelectedLevel());
    const char* suffix = progressionID == 1 ? "Start" : progressionID == 2 ? "Completed" : "Failed";
    if (Services* s = services()) {
        s->gameAnalytics().progressionEvent(progressionStatus(progressionID), name);
        s->gameAnalytics().designEvent(name + suffix);
    }
    sendAnalytics(name + suffix);
    MR_LOG_INFO("Flow :%s", name.c_str());
}

// Unlike CustomEvent, the name leaves out the mode, and game analytics gets the progression
// without a design event. With level 4 selected, an ID of 2 is logged to analytics as
// "Meta_4_Completed".
void Controller::CustomMetaEvent(int progressionID) {
    const std::string name = "Meta_" + std::to_string(SelectedLevel());
    const char* suffix = progressionID == 1 ? "_Start" : progressionID == 2 ? "_Completed" : "_Failed";
    if (Services* s = services()) s->gameAnalytics().progressionEvent(progressionStatus(progressionID), name);
    sendAnalytics(name + suffix);
}

// The log line depends on servicesInitialized but the game-analytics event does not, so an early
// event can be sent without leaving a line in the log.
void Controller::DesignEvent(const std::string& message) {
    sendBoth("Screen_" + message);
    if (servicesInitialized) MR_LOG_INFO("Event :Screen_%s", message.c_str());
}

// Holds events back while Level() is 3 or less unless pass is set. It uses the full level number
// and not the position within the mode, so level 31 still counts as past 3.
void Controller::DesignEvent(const std::string& message, bool pass) {
    if (Level() > 3 || pass) sendBoth("Screen_" + message);
}

// The prefix has no separator: "Step1" becomes "TutorialStep1", so the message must bring its own
// if it needs one.
void Controller::TutorialEvent(const std::string& message) {
    sendBoth("Tutorial" + message);
    MR_LOG_INFO("Flow :%s", message.c_str());
}

void Controller::InterEvent(const std::string& message) {
    sendBoth("Inter_" + message);
    if (servicesInitialized) MR_LOG_INFO("Event :Inter_%s", message.c_str());
}

// Takes placements as well as outcomes, so an earned ad leaves two events, such as
// "Video_RemoveAds" on request and "Video_Completed" afterwards.
void Controller::VideoEvent(const std::string& message) {
    sendBoth("Video_" + message);
    if (servicesInitialized) MR_LOG_INFO("Event :Video_%s", message.c_str());
}

// Adds no prefix, so the caller chooses the whole event name.
void Controller::CustomFailOverEvent(const std::string& message) {
    sendBoth(message);
}

// The two receivers get different text: for "x", game analytics gets "myself x" at Debug severity
// and analytics gets an event named "myself error x".
void Controller::errorEvent(const std::string& message) {
    if (Services* s = services()) s->gameAnalytics().errorEvent(ErrorSeverity::Debug, "myself " + message);
    sendAnalytics("myself error " + message);
}

// Goes to game analytics alone, so it does not depend on servicesInitialized.
void Controller::AdsEvent(int action, int adType, const std::string& adsdk, const std::string& placement) {
    if (Services* s = services()) s->gameAnalytics().adEvent(action, adType, adsdk, placement);
}

}  // namespace mr

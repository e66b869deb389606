/*
 * Answers lookups in the game's catalogue and ties its records to the player's saved progress.
 * Cards, environments and weapons hold a raw pointer back to the GameData that contains them;
 * through it they build a key and read or write the preference store held in the bound context.
 * The current environment is not stored here: it is worked out on each call from the context's
 * selected mode and level. Because the back pointers are plain addresses, each copy, move or bind
 * ends by pointing them at the new owner. Load fills the catalogue, but progress reads as defaults
 * until bind supplies a store.
 */
#include "profile/GameData.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/Resources.h"
#include "profile/CatalogueXml.h"

namespace mr {
namespace {

// Where a card is not featured it counts as unlocked only this far into the game.
constexpr int kRankWhereNotFeatured = 20;

// Indexed by the enum's numeric value, so the order must follow CardType.
constexpr std::array<const char*, kCardTypeCount> kCardTypeNames = {
    "Deer", "Bear", "Fox", "Boar", "Lion", "Elephant", "Rhino", "Zebra", "Dinosaur", "Wolf", "Moose"};
// Ordered like WeaponType. These names are also part of the saved weapon keys, so changing one
// orphans the ownership and upgrade step stored under the old name.
constexpr std::array<const char*, kWeaponTypeCount> kWeaponTypeNames = {
    "Pistol", "Rifle", "Sniper_1", "Sniper_2", "Sniper_3", "Sniper_4", "Sniper_5", "Sniper_6"};

// Index modulo count, also for negative indices.
size_t wrap(int index, size_t count) {
    const int n = static_cast<int>(count);
    // The remainder of a negative number is zero or negative in C++, hence the added n. With n =
    // 5, -1 gives (-1 + 5) % 5 = 4, and 7 gives (2 + 5) % 5 = 2. A count of 0 would divide by
    // zero, so callers rule out empty lists first.
    return static_cast<size_t>(((index % n) + n) % n);
}

// Calling an empty std::function throws, so an unset reader yields 0 instead.
int call(const std::function<int()>& f) {
    return f ? f() : 0;
}

template <class Record>
const GameData* catalogueOf(const Record& record, const GameData* catalogue) {
    // A record that no GameData has adopted has no owner. Callers get null back, reads fall back
    // to defaults and writes are dropped.
    if (!catalogue)
        MR_LOG_WARN("CATALOGUE: '%s' is not part of a loaded catalogue; its progress reads as defaults",
                    record.Name.c_str());
    return catalogue;
}

}  // namespace

std::string CardTypeName(CardType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < kCardTypeCount ? kCardTypeNames[v] : std::to_string(v);
}

std::string WeaponTypeName(WeaponType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < kWeaponTypeCount ? kWeaponTypeNames[v] : std::to_string(v);
}

// ---- Card

std::string Card::levelKey(int environment) const {
    return "Card_" + std::to_string(ID) + "_Mission_" + std::to_string(environment) + "_Level";
}

std::string Card::unlockedKey(int environment) const {
    return "Card_" + std::to_string(ID) + "_Mission_" + std::to_string(environment) + "_Unlocked";
}

int Card::Level() const {
    const GameData* data = catalogueOf(*this, catalogue_);
    return data ? data->getInt(levelKey(data->selectedEnvironment())) : 0;
}

bool Card::IsUnlocked() const {
    const GameData* data = catalogueOf(*this, catalogue_);
    if (!data) return false;
    const int environment = data->selectedEnvironment();
    // Either condition is enough, so storing 0 does not lock a card again once the profile's level
    // has reached its rank. A card not featured here opens at level 20.
    return data->getInt(unlockedKey(environment)) == 1 ||
           data->profileLevel() >= getUnlockedRank(environment);
}

void Card::setIsUnlocked(bool value) const {
    if (const GameData* data = catalogueOf(*this, catalogue_))
        data->setInt(unlockedKey(data->selectedEnvironment()), value ? 1 : 0);
}

bool Card::HasEnvironment(int id) const {
    return std::find(Environments.begin(), Environments.end(), id) != Environments.end();
}

int Card::getUnlockedRank() const {
    const GameData* data = catalogueOf(*this, catalogue_);
    return getUnlockedRank(data ? data->selectedEnvironment() : 0);
}

int Card::getUnlockedRank(int environment) const {
    const auto it = std::find(Environments.begin(), Environments.end(), environment);
    if (it == Environments.end() || UnlockedRank.empty()) return kRankWhereNotFeatured;
    // The rank is taken from the same position as the environment, wrapping when the rank list is
    // shorter. With Environments {0, 2, 5} and UnlockedRank {3, 8}, environment 5 is at position
    // 2, which wraps to 0 and gives rank 3.
    return UnlockedRank[wrap(static_cast<int>(it - Environments.begin()), UnlockedRank.size())];
}

std::shared_ptr<const Image> Card::Icon() const {
    // The image is loaded on first use and kept in a mutable field. If nothing was loaded, icon_
    // stays empty and the next call tries again.
    if (!icon_ && catalogue_ && catalogue_->context().resources)
        icon_ = catalogue_->context().resources->loadImage("CardIcons/" + Name);
    return icon_;
}

// ---- Environment

std::string Environment::unlockedKey() const {
    return "Environment_" + Name + "_Unlocked";
}

void Environment::setIsUnlocked(bool value) const {
    if (const GameData* data = catalogueOf(*this, catalogue_)) data->setInt(unlockedKey(), value ? 1 : 0);
}

// ---- Weapon

std::string Weapon::purchasedKey() const {
    return "Weapon_" + WeaponTypeName(Type());
}
std::string Weapon::upgradeLevelKey() const {
    return "Weapon_" + WeaponTypeName(Type()) + "UpgradeLevel";
}

std::shared_ptr<const Image> Weapon::Icon() const {
    if (!icon_ && catalogue_ && catalogue_->context().resources)
        icon_ = catalogue_->context().resources->loadImage("Weapons/" + std::to_string(ID));
    return icon_;
}

bool Weapon::IsPurchased() const {
    // Free weapons return before the catalogue is consulted, so a stored 0 cannot take them away.
    if (Price <= 0) return true;
    const GameData* data = catalogueOf(*this, catalogue_);
    return data && data->getInt(purchasedKey()) == 1;
}

void Weapon::setIsPurchased(bool value) const {
    if (const GameData* data = catalogueOf(*this, catalogue_)) data->setInt(purchasedKey(), value ? 1 : 0);
}

int Weapon::UpgradeLevel() const {
    const GameData* data = catalogueOf(*this, catalogue_);
    // With 5 steps, a stored 7 reads as 4. The inner max keeps the upper bound at 0 for an empty
    // list, since std::clamp requires its low bound not to exceed the high one.
    const int stored = data ? data->getInt(upgradeLevelKey()) : 0;
    // A save from a catalogue with more steps must not index past this one.
    return std::clamp(stored, 0, std::max(0, static_cast<int>(Upgrades.size()) - 1));
}

void Weapon::setUpgradeLevel(int value) const {
    if (const GameData* data = catalogueOf(*this, catalogue_))
        data->setInt(upgradeLevelKey(),
                     std::clamp(value, 0, std::max(0, static_cast<int>(Upgrades.size()) - 1)));
}

std::string Weapon::UpgradeStatus() const {
    switch (UpgradeLevel()) {
        case 1:
            return "Classic";
        case 2:
            return "Siver";
        case 3:
            return "Gold";
        case 4:
            return "Diamond";
        default:
            return "Platinum";
    }
}

const WeaponUpgrade& Weapon::CurrentUpgrade() const {
    MR_ASSERT(!Upgrades.empty(), "a weapon needs at least its base step");
    return Upgrades[static_cast<size_t>(UpgradeLevel())];
}

const WeaponUpgrade& Weapon::NextUpgrade() const {
    MR_ASSERT(!Upgrades.empty(), "a weapon needs at least its base step");
    // On the last of 5 steps, 4 + 1 wraps to step 0, so check HasUpgrade before treating the
    // result as an improvement.
    return Upgrades[wrap(UpgradeLevel() + 1, Upgrades.size())];
}

bool Weapon::HasUpgrade() const {
    // The size is cast to int before subtracting; an unsigned 0 - 1 would become a huge number and
    // report an upgrade for an empty list.
    return UpgradeLevel() < static_cast<int>(Upgrades.size()) - 1;
}

// ---- GameData

GameData::GameData(const GameData& other)
    : Cards(other.Cards),
      Environments(other.Environments),
      Weapons(other.Weapons),
      Packs(other.Packs),
      Modes(other.Modes),
      context_(other.context_) {
    adopt();
}

GameData::GameData(GameData&& other) noexcept
    : Cards(std::move(other.Cards)),
      Environments(std::move(other.Environments)),
      Weapons(std::move(other.Weapons)),
      Packs(std::move(other.Packs)),
      Modes(std::move(other.Modes)),
      context_(std::move(other.context_)) {
    // Moving the vectors carries the records over with their old back pointers, which still name
    // the source object.
    adopt();
}

GameData& GameData::operator=(const GameData& other) {
    // Copies into a temporary and then move-assigns it, so an exception during copying leaves this
    // catalogue unchanged.
    if (this != &other) *this = GameData(other);
    return *this;
}

GameData& GameData::operator=(GameData&& other) noexcept {
    Cards = std::move(other.Cards);
    Environments = std::move(other.Environments);
    Weapons = std::move(other.Weapons);
    Packs = std::move(other.Packs);
    Modes = std::move(other.Modes);
    context_ = std::move(other.context_);
    adopt();
    return *this;
}

GameData GameData::Load(const Resources& resources) {
    GameData data = XmlDeserialize<GameData>(resources);
    data.refuseUnknownMaps();
    return data;
}

// Runs after parsing because it needs the final number of environments. With 4 environments, MapID
// 4 or -1 is replaced by 0, while 0 to 3 are kept.
void GameData::refuseUnknownMaps() {
    const int maps = static_cast<int>(Environments.size());
    for (Mode& mode : Modes)
        for (Level& level : mode.Levels)
            if (level.MapID < 0 || level.MapID >= maps) {
                MR_LOG_ERROR(
                    "CATALOGUE: GameFile, mode '%s' level '%s': MapID %d is outside the %d environments; "
                    "the level uses map 0 (correct MapID)",
                    mode.Name.c_str(), level.Name.c_str(), level.MapID, maps);
                // Changed only after logging, so the message shows the authored value.
                level.MapID = 0;
            }
}

// The context's store and resources are raw pointers that are not owned here, so both must outlive
// the binding.
void GameData::bind(GameDataContext context) {
    context_ = std::move(context);
    adopt();
}

void GameData::adopt() {
    for (Card& c : Cards) c.catalogue_ = this;
    for (Environment& e : Environments) e.catalogue_ = this;
    for (Weapon& w : Weapons) w.catalogue_ = this;
}

const Mode& GameData::getCurrentMode(int index) const {
    MR_ASSERT(!Modes.empty(), "the catalogue has no modes");
    return Modes[wrap(index, Modes.size())];
}

const Mode& GameData::getCurrentMode() const {
    return getCurrentMode(call(context_.selectedMode));
}

const Level& GameData::getCurrentLevel(int mode, int level) const {
    const Mode& m = getCurrentMode(mode);
    MR_ASSERT(!m.Levels.empty(), "a mode has no levels");
    return m.Levels[wrap(level, m.Levels.size())];
}

const Level& GameData::getCurrentLevel() const {
    return getCurrentLevel(call(context_.selectedMode), call(context_.selectedLevel));
}

int GameData::selectedEnvironment() const {
    // This value goes into the card keys as it is, without wrapping, so progress is kept per MapID
    // and levels sharing a map share it.
    return getCurrentLevel().MapID;
}

const Card& GameData::GetCard(CardType type) const {
    MR_ASSERT(!Cards.empty(), "the catalogue has no cards");
    for (const Card& c : Cards)
        if (c.ID == static_cast<int>(type)) return c;
    // An unmatched type gives the first card rather than an error, so callers that need an exact
    // match must compare the ID.
    return Cards.front();
}

const Weapon& GameData::GetWeapon(WeaponType type) const {
    MR_ASSERT(!Weapons.empty(), "the catalogue has no weapons");
    for (const Weapon& w : Weapons)
        if (w.ID == static_cast<int>(type)) return w;
    return Weapons.front();
}

const Environment& GameData::GetEnvironment(int mapId) const {
    MR_ASSERT(!Environments.empty(), "the catalogue has no environments");
    return Environments[wrap(mapId, Environments.size())];
}

std::vector<int> GameData::GetEnvironmentCards(int envirID) const {
    std::vector<int> ids;
    for (const Card& c : Cards)
        if (c.HasEnvironment(envirID)) ids.push_back(c.ID);
    return ids;
}

int GameData::profileLevel() const {
    return call(context_.level);
}

int GameData::getInt(const std::string& key, int defaultValue) const {
    return context_.prefs ? context_.prefs->getInt(key, defaultValue) : defaultValue;
}

// Const because progress lives in the store; the catalogue itself does not change.
void GameData::setInt(const std::string& key, int value) const {
    if (context_.prefs)
        context_.prefs->setInt(key, value);
    else
        MR_LOG_WARN("CATALOGUE: no preference store bound; '%s' = %d is not saved", key.c_str(), value);
}

}  // namespace mr

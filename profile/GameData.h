#pragma once
// The game data catalogue: the cards (featured animals of levels), the environments (maps), the
// weapons with their upgrade steps, the store packs and the play modes with their level lists.
// Authored content read from the resource "GameFile" (see CatalogueXml.h); read-only at run time.
// Per-item progress (unlocks, ownership, upgrade steps) lives in the preference store under keys
// built from the items.

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace mr {

class GameData;
class PrefsStore;
class Resources;
struct Image;

enum class CardType { Deer = 0, Bear, Fox, Boar, Lion, Elephant, Rhino, Zebra, Dinosaur, Wolf, Moose };
enum class WeaponType { Pistol = 0, Rifle, Sniper_1, Sniper_2, Sniper_3, Sniper_4, Sniper_5, Sniper_6 };
enum class PriceType { Cash = 0, Gold = 1, Ad = 3 };
enum class PackType {
    Cash_1 = 0,
    Cash_2,
    Cash_3,
    Cash_4,
    Gold_1,
    Gold_2,
    Gold_3,
    Gold_4,
    Energy_1,
    Energy_2,
    Energy_3,
    Energy_4,
    RemoveAds,
    UnlockAllLevel,
    UnlockAllGuns,
    UnlockEveryThings,
};
constexpr int kCardTypeCount = 11;
constexpr int kWeaponTypeCount = 8;
constexpr int kPackTypeCount = 16;

// The enumerator's name ("Sniper_1"); a value outside the enumeration gives its decimal digits.
std::string CardTypeName(CardType type);
std::string WeaponTypeName(WeaponType type);

// One card: a featured animal, unlocked per environment.
struct Card {
    std::string Name;  // also names the icon "CardIcons/" + Name
    int ID = 0;        // CardType value
    int TotalLevels = 0;
    int Health = 0;
    int Xp = 0;
    std::vector<int> Environments;  // environment indices where the card is featured
    std::vector<int> UnlockedRank;  // parallel to Environments: level position that unlocks it there
    std::string Description;

    CardType Type() const { return static_cast<CardType>(ID); }
    // Levels completed with the card in the current environment (read only; nothing writes it).
    int Level() const;
    // Unlocked by its key for the current environment, or by the profile's Level reaching the rank.
    bool IsUnlocked() const;
    void setIsUnlocked(bool value) const;  // stores the key of the current environment only
    bool IsCompleted() const { return Level() >= TotalLevels; }
    bool HasEnvironment(int id) const;
    int getUnlockedRank() const;  // for the current environment; 20 where the card is not featured
    int getUnlockedRank(int environment) const;
    std::shared_ptr<const Image> Icon() const;  // loaded once, then kept

    std::string levelKey(int environment) const;     // "Card_<ID>_Mission_<env>_Level"
    std::string unlockedKey(int environment) const;  // "Card_<ID>_Mission_<env>_Unlocked"

private:
    friend class GameData;
    const GameData* catalogue_ = nullptr;
    mutable std::shared_ptr<const Image> icon_;
};

struct Environment {
    std::string Name;  // the map name on the level screen
    int UnlockedRank = 0;

    void setIsUnlocked(bool value) const;  // write only: nothing in the game reads it back
    std::string unlockedKey() const;       // "Environment_<Name>_Unlocked"

private:
    friend class GameData;
    const GameData* catalogue_ = nullptr;
};

// A weapon's values at one upgrade step.
struct WeaponUpgrade {
    float Power = 0.0f;
    float Zoom = 0.0f;
    float Accuracy = 0.0f;
    float ClipSize = 0.0f;
    float InfraredTime = 0.0f;
    int Price = 0;  // cash price of reaching this step
    int ID = 0;
};

struct Weapon {
    std::string Name;
    int ID = 0;  // WeaponType value; also names the icon "Weapons/" + ID
    std::string Description;
    int Price = 0;  // cash; 0 or less means owned from the start
    int UnlockedRank = 0;
    std::vector<WeaponUpgrade> Upgrades;  // step 0 is the base state; never empty

    WeaponType Type() const { return static_cast<WeaponType>(ID); }
    std::shared_ptr<const Image> Icon() const;
    bool IsPurchased() const;
    void setIsPurchased(bool value) const;
    int UpgradeLevel() const;               // within 0 .. steps - 1
    void setUpgradeLevel(int value) const;  // clamped to 0 .. steps - 1
    std::string UpgradeStatus() const;      // grade name of the current step
    const WeaponUpgrade& CurrentUpgrade() const;
    const WeaponUpgrade& NextUpgrade() const;  // wraps to step 0 after the last
    bool HasUpgrade() const;

    std::string purchasedKey() const;     // "Weapon_<type name>"
    std::string upgradeLevelKey() const;  // "Weapon_<type name>UpgradeLevel"

private:
    friend class GameData;
    const GameData* catalogue_ = nullptr;
    mutable std::shared_ptr<const Image> icon_;
};

struct Pack {
    std::string Name;
    int ID = 0;          // PackType value, equal to the pack's position in Packs
    float Value = 0.0f;  // cash, gold or energy granted
    float Price = 0.0f;  // cash or gold, or the number of rewarded ads for an ad-priced pack
    int PriceID = 0;     // PriceType value

    mr::PriceType PriceType() const { return static_cast<mr::PriceType>(PriceID); }
    PackType Type() const { return static_cast<PackType>(ID); }
};

// One entry of a mode's level list.
struct Level {
    std::string Name;
    int MapID = 0;  // environment index, taken modulo the number of environments
    int Card = 0;   // CardType of the featured card
};

struct Mode {
    std::string Name;
    std::vector<Level> Levels;  // 1 to 30 entries
};

// A pose of the weapon viewer: position, rotation in degrees, scale.
struct MyTransform {
    glm::vec3 Positon{0.0f};
    glm::vec3 Rotation{0.0f};
    glm::vec3 Scale{1.0f};
};

// What the catalogue reads from the player's profile. Unset readers count as 0.
struct GameDataContext {
    PrefsStore* prefs = nullptr;           // per-item keys
    const Resources* resources = nullptr;  // icons
    std::function<int()> level;            // the profile's Level (level position)
    std::function<int()> selectedLevel;    // SelectedLevel
    std::function<int()> selectedMode;     // SelectedMode
};

class GameData {
public:
    std::vector<Card> Cards;
    std::vector<Environment> Environments;
    std::vector<Weapon> Weapons;
    std::vector<Pack> Packs;
    std::vector<Mode> Modes;

    GameData() = default;
    GameData(const GameData& other);
    GameData(GameData&& other) noexcept;
    GameData& operator=(const GameData& other);
    GameData& operator=(GameData&& other) noexcept;

    // Reads "GameFile"; throws GameFileError naming the file, element and line of the first fault.
    // A level whose MapID names no environment is logged and given map 0 (a missing map would
    // hold the loading screen for ever).
    void refuseUnknownMaps();
    static GameData Load(const Resources& resources);

    void bind(GameDataContext context);
    const GameDataContext& context() const { return context_; }
    // Points the records at this catalogue; needed only after adding records by hand.
    void adopt();

    const Mode& getCurrentMode(int index) const;  // index modulo the number of modes
    const Mode& getCurrentMode() const;
    const Level& getCurrentLevel(int mode, int level) const;  // level modulo the mode's count
    const Level& getCurrentLevel() const;
    int selectedEnvironment() const;  // MapID of the current level
    // The first entry of that type, or the first of the list when none has it.
    const Card& GetCard(CardType type) const;
    const Weapon& GetWeapon(WeaponType type) const;
    const Environment& GetEnvironment(int mapId) const;       // mapId modulo the number of environments
    std::vector<int> GetEnvironmentCards(int envirID) const;  // card IDs featured there, in order

    // Reading the profile through the context.
    int profileLevel() const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value) const;

private:
    GameDataContext context_;
};

}  // namespace mr

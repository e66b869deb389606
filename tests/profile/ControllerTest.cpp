/*
 * Runs the Controller on a real preference store and checks both sides: what its getters answer
 * and which key holds the value. A test calls launch(), which builds the engine, store, services
 * and profile on the fixture's temporary folder and hands back the Controller. From there it goes
 * through the setters and reads the store, or writes the store and reads the getters, so the key
 * names themselves are pinned down. Rewarded ads are answered from a scripted queue, and sent
 * events are read back from the event log. A second launch() in one test acts as the next run on
 * the same saved data.
 */
#include <climits>

#include "platform/scene/SceneManager.h"
#include "tests/profile/ProfileFixture.h"

using namespace mr;
using mr::testing_profile::ProfileFixture;

namespace {
using ControllerTest = ProfileFixture;

// Every stored property with its key and fresh-install default; writing the key shows in the property.
struct StoredInt {
    const char* key;
    int freshValue;
    // Pointer to a const getter, so one loop can call a different getter for each row with
    // (c.*p.get)().
    int (Controller::*get)() const;
};
// ProtoTypeLevel has two rows because Level() and SelectedLevel() read the same key. Both can be
// expected to return 7 later, since 7 modulo 30 is still 7. ProtoTypeMode_0 answers for
// UnlockLevel() only while SelectedMode is 0.
const StoredInt kStoredInts[] = {
    {"ProtoTypeCash", 0, &Controller::Cash},
    {"ProtoTypeGold", 0, &Controller::Gold},
    {"ProtoTypeXps", 2, &Controller::Xps},
    {"ProtoTypeRank", 1, &Controller::Rank},
    {"ProtoTypeEnergy", 9, &Controller::Energy},
    {"ProtoTypeLevel", 0, &Controller::Level},
    {"ProtoTypeLevel", 0, &Controller::SelectedLevel},
    {"ProtoTypeMode_0", 0, &Controller::UnlockLevel},
    {"ProtoTypeProgression", 0, &Controller::Progression},
    {"ProtoTypeDamagelvl", 1, &Controller::Damagelvl},
    {"ProtoTypeZoomlvl", 1, &Controller::Zoomlvl},
    {"ProtoTypePlanelvl", 1, &Controller::Planelvl},
    {"ProtoTypeSelectedWeapon", 2, &Controller::SelectedWeapon},
    {"ProtoTypeDinoModeUnlock", 0, &Controller::UnlockDinoMode},
    {"ProtoTypeIsMetaFisrtBuildDone", 0, &Controller::IsMetaFisrtBuildDone},
    {"ProtoTypeQuality", 0, &Controller::Quality},
};
// Booleans are kept in the store as ints, which is why the test writes them with setInt and
// compares a bool.
struct StoredBool {
    const char* key;
    bool freshValue;
    bool (Controller::*get)() const;
};
const StoredBool kStoredBools[] = {
    {"ProtoTypeIsAllAds", false, &Controller::IsAllAds},
    {"RemoveAds", false, &Controller::IsRemoveAds},
    {"ProtoTypeSoundEffect", true, &Controller::SoundEffect},
    {"ProtoTypeMusic", true, &Controller::Music},
};
}  // namespace

TEST_F(ControllerTest, FreshInstallDefaultsAndTheKeysBehindThem) {
    Controller& c = launch();
    // The defaults have to be read before anything is written, because the loops further down
    // overwrite the same keys.
    for (const StoredInt& p : kStoredInts) EXPECT_EQ((c.*p.get)(), p.freshValue) << p.key;
    for (const StoredBool& p : kStoredBools) EXPECT_EQ((c.*p.get)(), p.freshValue) << p.key;
    EXPECT_FLOAT_EQ(c.Sensitivity(), 2.0f);
    // Threshold for the fresh rank of 1. The experience test also relies on 348 for rank 2 and 472
    // for rank 3, so it grows by 124 per rank.
    EXPECT_EQ(c.RequiredXps(), 224);
    EXPECT_EQ(c.GetCash(), "0");
    EXPECT_EQ(c.SelectedMode, 0);

    for (const StoredInt& p : kStoredInts) {
        // 7 differs from every default in the table, so a getter that ignored its key could not
        // pass by accident.
        prefs->setInt(p.key, 7);
        EXPECT_EQ((c.*p.get)(), 7) << p.key;
    }
    // Booleans are true exactly when the key holds 1.
    for (const StoredBool& p : kStoredBools) {
        prefs->setInt(p.key, 1);
        EXPECT_TRUE((c.*p.get)()) << p.key;
        // 2 tells "equals 1" apart from "is not zero": a plain int-to-bool conversion would answer
        // true here.
        prefs->setInt(p.key, 2);
        EXPECT_FALSE((c.*p.get)()) << p.key;
    }
    prefs->setFloat("ProtoTypeSensitivity", 0.5f);
    EXPECT_FLOAT_EQ(c.Sensitivity(), 0.5f);
    c.setMusic(false);
    // The fallback of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(prefs->getInt("ProtoTypeMusic", -1), 0);
}

TEST_F(ControllerTest, ExperienceRanksUpByTheThresholdOfTheStartingRank) {
    Controller& c = launch();
    struct Case {
        // In the first row 500 - 224 = 276 and 276 - 224 = 52, which gives two ranks. Had the
        // second step used rank 2's own threshold of 348, the result would be 276 at rank 2. The
        // row with 760 takes 224 off three times and leaves 88 at rank 4, while 223 and 224 sit on
        // either side of the boundary.
        int rank, xp, gain, xpAfter, rankAfter;
    } cases[] = {
        {1, 0, 500, 52, 3},                                                                // 500 - 224 - 224
        {2, 300, 60, 12, 3},                                                               // threshold 348
        {1, 0, 760, 88, 4},  {1, 0, 223, 223, 1}, {1, 0, 224, 0, 2}, {3, 0, 471, 471, 3},  // threshold 472
    };
    for (const Case& k : cases) {
        // Rank goes first because setXps compares against the threshold of the current rank. The
        // starting xp values lie below that threshold, 300 against 348 for example, so this setup
        // does not rank up by itself.
        c.setRank(k.rank);
        c.setXps(k.xp);
        c.setXps(c.Xps() + k.gain);
        EXPECT_EQ(c.Xps(), k.xpAfter) << k.rank << " + " << k.gain;
        EXPECT_EQ(c.Rank(), k.rankAfter) << k.rank << " + " << k.gain;
        EXPECT_EQ(prefs->getInt("ProtoTypeXps"), k.xpAfter);
    }
    // A gain far beyond the threshold resolves without running out of stack.
    c.setRank(1);
    c.setXps(INT_MAX);
    // 2147483647 / 224 is 9586980 with 127 left over, so the expected values are 127 xp and rank
    // 9586981. One nested call per rank would mean millions of stack frames.
    EXPECT_EQ(c.Xps(), INT_MAX % 224);
    EXPECT_EQ(c.Rank(), 1 + INT_MAX / 224);
}

TEST_F(ControllerTest, SelectedLevelIsLevelModuloThirty) {
    Controller& c = launch();
    c.setSelectedLevel(7);
    EXPECT_EQ(c.Level(), 7);
    c.setLevel(31);
    EXPECT_EQ(c.SelectedLevel(), 1);
    // The modulo applies only when the selected level is read: 31 stays stored as it is, and 31 %
    // 30 gives 1.
    EXPECT_EQ(c.Level(), 31);
}

TEST_F(ControllerTest, UnlockingTheNextLevel) {
    Controller& c = launch();
    GameData catalogue;
    catalogue.Modes = {Mode{"Twenty", std::vector<Level>(20)}, Mode{"Thirty", std::vector<Level>(30)}};
    c.setData(catalogue);
    struct Case {
        const char* what;
        // mode picks the catalogue entry and the unlock key, unlock is the index already stored
        // for that mode, and level is the one just played. The replay row ends on 4, two above the
        // level played, while its unlock index stays at 5.
        int mode, unlock, level;
        int levelAfter, unlockAfter;
    } cases[] = {
        {"last level of a 20-level mode", 0, 19, 19, 20, 19},
        {"last level of a 30-level mode wraps and moves on", 1, 29, 29, 1, 29},
        {"replaying an earlier level", 0, 5, 2, 4, 5},
        {"winning the newest level", 0, 5, 5, 6, 6},
    };
    for (const Case& k : cases) {
        c.SelectedMode = k.mode;
        // Written straight to the store because setUnlockLevel does not simply keep its argument:
        // with 19 stored in the 20-level mode, asking for 20 leaves 19.
        prefs->setInt("ProtoTypeMode_" + std::to_string(k.mode), k.unlock);
        c.setLevel(k.level);
        // What the results screen does after a win.
        c.setLevel(c.Level() + 1);
        c.setUnlockLevel(c.UnlockLevel() + 1);
        EXPECT_EQ(c.Level(), k.levelAfter) << k.what;
        EXPECT_EQ(c.UnlockLevel(), k.unlockAfter) << k.what;
    }
    // The other mode's unlock index is its own key.
    c.SelectedMode = 1;
    // 29 is left from the second case. The two cases after it ran in mode 0 and must not have
    // touched it.
    EXPECT_EQ(c.UnlockLevel(), 29);

    c.setData(GameData{});  // no levels: refused with a log line, nothing changes
    c.setLevel(3);
    c.setUnlockLevel(4);
    EXPECT_EQ(c.Level(), 3);
    EXPECT_TRUE(logged("has no levels"));
}

TEST_F(ControllerTest, ThousandsGrouping) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1,234,567"}, {"600", "600"}, {"", ""},          {"1000", "1,000"},
        {"100000", "100,000"},    {"12", "12"},   {"1234", "1,234"}, {"999999", "999,999"},
    };
    // The grouping is static and works on text, so it needs no running engine, and an empty string
    // comes back empty.
    for (auto [in, out] : cases) EXPECT_EQ(Controller::GetArrangeAmount(in), out) << in;
    Controller& c = launch();
    c.setGold(1234567);
    EXPECT_EQ(c.GetGold(), "1,234,567");
}

TEST_F(ControllerTest, AdCountersOnlyForAdPricedPackTypes) {
    Controller& c = launch();
    // Indexed by the numeric value of PackType, so the order must follow the enum. A nullptr marks
    // a type without a counter: setting it has no effect and reading it gives 0.
    const char* keys[kPackTypeCount] = {
        "Cash_1_AdCounter",
        "Cash_2_AdCounter",
        "Cash_3_AdCounter",
        "Cash_4_AdCounter",
        "Gold_1_AdCounter",
        "Gold_2_AdCounter",
        "Gold_3_AdCounter",
        "Gold_4_AdCounter",
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        "RemoveAds_AdCounter",
        "UnlockAllLevel_AdCounter",
        "UnlockAllGuns_AdCounter",
        "UnlockEveryThings_AdCounter",
    };
    for (int t = 0; t < kPackTypeCount; ++t) {
        const auto type = static_cast<PackType>(t);
        // Earlier rounds have left nonzero counters behind, so a type that shared a key with one
        // of them would not read 0 here.
        EXPECT_EQ(c.GetAdCounter(type), 0) << t;
        c.SetAdCounter(type, 5 + t);
        if (keys[t]) {
            EXPECT_EQ(c.GetAdCounter(type), 5 + t) << t;
            EXPECT_EQ(prefs->getInt(keys[t]), 5 + t) << keys[t];
        } else {
            EXPECT_EQ(c.GetAdCounter(type), 0) << t;
        }
    }
    // A value outside the enum's table must also read as 0.
    EXPECT_EQ(c.GetAdCounter(static_cast<PackType>(40)), 0);
}

TEST_F(ControllerTest, UnlockAllWritesTheCatalogueKeys) {
    Controller& c = launch();
    GameData catalogue;
    catalogue.Modes = {Mode{"M", {Level{"a", 1, 0}}}};
    catalogue.Environments.resize(2);
    catalogue.Environments[0].Name = "Forest";
    catalogue.Environments[1].Name = "Snow";
    Card deer;
    deer.Name = "Deer";
    deer.ID = 0;
    catalogue.Cards = {deer};
    Weapon rifle;
    // The rifle gets no Name, so the "Rifle" in the key Weapon_Rifle can only come from this ID.
    rifle.ID = static_cast<int>(WeaponType::Rifle);
    rifle.Price = 500;
    rifle.Upgrades = {WeaponUpgrade{}};
    catalogue.Weapons = {rifle};
    c.setData(catalogue);

    // UnlockLevels builds its keys from the environment names and card IDs of the catalogue, so
    // setData has to come first.
    c.UnlockLevels();
    EXPECT_EQ(prefs->getInt("Environment_Forest_Unlocked"), 1);
    EXPECT_EQ(prefs->getInt("Environment_Snow_Unlocked"), 1);
    EXPECT_EQ(prefs->getInt("Card_0_Mission_1_Unlocked"), 1);  // the current level's map only
    EXPECT_FALSE(prefs->hasKey("Card_0_Mission_0_Unlocked"));

    EXPECT_FALSE(c.Weapons().front().IsPurchased());
    c.UnlockGuns();
    EXPECT_TRUE(c.Weapons().front().IsPurchased());
    EXPECT_EQ(prefs->getInt("Weapon_Rifle"), 1);
    EXPECT_EQ(c.Progression(), 7);
    EXPECT_EQ(prefs->getInt("AllGunsUnlockPurchased"), 1);
}

TEST_F(ControllerTest, BecomesThePersistentInstanceAndADuplicateRemovesItself) {
    Controller& first = launch();
    EXPECT_EQ(Controller::Instance, &first);
    EXPECT_TRUE(engine->screen().sleepTimeoutNever);
    first.setCash(42);

    engine->scenes().registerScene("Later",
                                   [](Scene& s) { s.createObject("Controller").addComponent<Controller>(); });
    engine->scenes().loadScene("Later");
    // Loading the scene creates a second Controller; by the end of this tick it must be gone
    // again, leaving the first with its cash of 42.
    engine->tick(1.0f / 60.0f);
    EXPECT_EQ(Controller::Instance, &first);
    EXPECT_EQ(engine->findObjectsOfType<Controller>(true).size(), 1u);
    EXPECT_EQ(first.Cash(), 42);
    EXPECT_FALSE(first.isDestroyed());

    // Destroying the engine takes the Controller with it, so the reference first must not be used
    // after this line.
    engine.reset();
    EXPECT_EQ(Controller::Instance, nullptr);
}

TEST_F(ControllerTest, FirstOpenEventAfterTwoSecondsOnlyOnce) {
    launch();
    engine->advance(1.9f);
    const auto before = events();
    EXPECT_EQ(std::count(before.begin(), before.end(), "gameanalytics design GameOpenFirstTime"), 0);
    // 1.9 + 0.2 = 2.1 seconds, so the two checks lie on either side of the two-second delay.
    engine->advance(0.2f);
    const auto after = events();
    EXPECT_EQ(std::count(after.begin(), after.end(), "gameanalytics design GameOpenFirstTime"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "analytics event GameOpenFirstTime"), 1);
    EXPECT_EQ(prefs->getInt("GameOpenFirstTime"), 1);

    // Taken before launch(), which replaces the services. The log continues in the same folder, so
    // reading from this index shows only what the second run added.
    const size_t count = eventCount();
    launch();  // the next run on the same device
    engine->advance(3.0f);
    for (const std::string& e : events(count)) EXPECT_EQ(e.find("GameOpenFirstTime"), std::string::npos) << e;
}

TEST_F(ControllerTest, RewardedVideoGrantsThroughTheCallbackAndAddsExperience) {
    Controller& c = launch();
    runUntilLogged("Set user properties.");  // analytics up, so the video events are logged too
    // Each pushed outcome answers one request. The second request below finds the queue empty,
    // which is how "no ad" is produced.
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    std::vector<bool> answers;
    const size_t from = eventCount();
    c.RewardedVideo([&](bool ok) { answers.push_back(ok); }, "LevelSkipped");
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_GE(c.Xps(), 2 + 30);
    // A fresh profile starts at 2 xp and the gain is 30 to 64, so the total is at most 66. That is
    // below the threshold of 224, so no rank-up can lower the number.
    EXPECT_LE(c.Xps(), 2 + 64);
    EXPECT_EQ(prefs->getString("RewardedAdPlacement"), "LevelSkipped");
    const auto sent = events(from);
    const std::vector<std::string> videoEvents = {"analytics event Video_LevelSkipped",
                                                  "analytics event Video_Completed"};
    std::vector<std::string> analyticsOnly;
    for (const auto& e : sent)
        if (e.starts_with("analytics ")) analyticsOnly.push_back(e);
    EXPECT_EQ(analyticsOnly, videoEvents);

    // No ad: nothing is granted and the callback never runs.
    const int xp = c.Xps();
    c.RewardedVideo([&](bool ok) { answers.push_back(ok); }, "OnFreeCash");
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(c.Xps(), xp);

    // A callback that throws is logged; the grant still counts.
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    c.RewardedVideo([](bool) { throw std::runtime_error("menu gone"); }, "OnFreeGold");
    EXPECT_TRUE(logged("menu gone"));
    EXPECT_GT(c.Xps(), xp);
    // The request that got no ad is recorded as well, so the list has three placements for two
    // grants.
    EXPECT_EQ(ads->requests(), (std::vector<std::string>{"LevelSkipped", "OnFreeCash", "OnFreeGold"}));
}

TEST_F(ControllerTest, RemoveAdsCountsWatchedAdsUpToThePackPrice) {
    Controller& c = launch();
    GameData catalogue;
    catalogue.Packs.resize(kPackTypeCount);
    for (int i = 0; i < kPackTypeCount; ++i) catalogue.Packs[i].ID = i;
    // Index 12 is RemoveAds, as in the counter key table above. The price is a number of ads: the
    // first grant makes the counter 1 of 2, and the second reaches the price, sets the flag and
    // returns the counter to 0.
    catalogue.Packs[12].Price = 2.0f;
    c.setData(catalogue);
    std::vector<std::string> dialogs;
    c.dialogHandler = [&](const std::string&, const std::string& message, const std::string&, auto, bool) {
        dialogs.push_back(message);
    };
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    c.OnRemoveAds();
    EXPECT_FALSE(c.IsRemoveAds());
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    c.OnRemoveAds();
    EXPECT_TRUE(c.IsRemoveAds());
    EXPECT_EQ(c.GetAdCounter(PackType::RemoveAds), 0);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"You just need to watch 1 more Ads to Remove Ads",
                                                 "You will not be disturbed with Ads now"}));
}

TEST_F(ControllerTest, SetSettingsAppliesTheStoredSettings) {
    Controller& c = launch();
    c.setQuality(2);
    c.setMusic(false);
    // These start as the opposite of what is expected, so a hook that is never called fails the
    // test. The hooks are installed after the setters, so the values seen must come from
    // SetSettings.
    int quality = -1;
    bool music = true, effects = false;
    c.applyQualityLevel = [&](int q) { quality = q; };
    c.applyMusic = [&](bool on) { music = on; };
    c.applySoundEffect = [&](bool on) { effects = on; };
    c.SetSettings();
    EXPECT_EQ(quality, 2);
    EXPECT_FALSE(music);
    EXPECT_TRUE(effects);
}

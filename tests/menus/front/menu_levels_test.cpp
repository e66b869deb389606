// Level cards: locked, selected and completed looks for the unlock examples, the shared watch-ad
// control, taps, the level marker, the focus animations and the mission-start panel.

#include <gtest/gtest.h>

#include "menus/LevelUIViewer.h"
#include "menus/MissionAnimation.h"
#include "menus/MissionStart.h"
#include "menus/UICard.h"
#include "tests/menus/front/MenuFixture.h"

namespace mr::menutest {
namespace {

using Type = UIScreenHandler::ScreenType;

// The levels count from 0. watchAdCard is the index of the card expected to hold the one shared
// watch-ad control.
struct LevelCase {
    int unlock, selected, watchAdCard;
};

class LevelCards : public MenuTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelCards, LooksFollowTheUnlockAndSelection) {
    const LevelCase c = GetParam();
    profile->setLevel(0);
    profile->setUnlockLevel(c.unlock);
    profile->setSelectedLevel(c.selected);
    UIScreenHandler& h = openMenu();
    h.OnLevelButton();
    run(0.5f);
    std::vector<UICard*> cards;
    for (auto& child : find("Cards")->children()) cards.push_back(child->getComponent<UICard>());
    // The loop below reads seven cards by index, so a shorter list has to stop the test here.
    ASSERT_GT(cards.size(), 6u);
    for (int i = 0; i < 7; ++i) {
        UICard& card = *cards[static_cast<size_t>(i)];
        EXPECT_EQ(card.LevelNO, i);
        // The unlock level itself is open: with unlock 3, cards 0 to 3 are open and 4 to 6 are
        // locked.
        EXPECT_EQ(card.locked->activeSelf(), i > c.unlock) << "card " << i;
        EXPECT_EQ(card.selector->activeSelf(), i == c.selected) << "card " << i;
        EXPECT_EQ(card.transform().localScale(), glm::vec3(i == c.selected ? 1.0f : 0.9f)) << "card " << i;
        EXPECT_EQ(card.LevelText->text, std::to_string(i + 1));
    }
    GameObject* control = find("WatchVideoToUnlockLevel");
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->activeSelf());
    // There is one control and it moves between cards, so its parent tells where it is. In both
    // examples it sits on the card after the selected one, 2 + 1 = 3 and 0 + 1 = 1, and not on the
    // first locked card.
    EXPECT_EQ(control->parent(), &cards[static_cast<size_t>(c.watchAdCard)]->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Examples, LevelCards, ::testing::Values(LevelCase{3, 2, 3}, LevelCase{5, 0, 1}));

TEST_F(MenuTest, ATapOnAnOpenCardSelectsItAndOpensTheWeaponStore) {
    profile->setUnlockLevel(2);
    UIScreenHandler& h = openMenu();
    h.OnLevelButton();
    run(0.5f);
    // Object names count from 1 and unlock levels from 0. With unlock 2, "Level1" to "Level3" are
    // open, so "Level5" is locked and its click must leave the level screen up.
    UICard* locked = find("Level5")->getComponent<UICard>();
    locked->OnLevelClick();
    EXPECT_EQ(h.currentScreen, Type::Level);
    find("Level2")->getComponent<UICard>()->OnLevelClick();
    EXPECT_EQ(profile->SelectedLevel(), 1);
    EXPECT_EQ(h.currentScreen, Type::WeaponStore);
}

TEST_F(MenuTest, TheLevelMarkerShowsSelectedOrLocked) {
    struct Case {
        int selected;
        bool isSelected, isLocked;
    };
    // The marker number counts from 1 and the selected level from 0. For marker 4, selected 3
    // means level 4 and matches; selected 1 means level 2, so the marker is still ahead and looks
    // locked; selected 5 means level 6, which is past it, and neither look is shown.
    for (const Case c : {Case{3, true, false}, Case{1, false, true}, Case{5, false, false}}) {
        profile->setSelectedLevel(c.selected);
        GameObject& o = engine->createObject("Marker");
        GameObject& sel = o.createChild("Selected");
        GameObject& lock = o.createChild("Locked");
        sel.setActive(false);
        lock.setActive(false);
        auto& marker = o.addComponent<LevelUIViewer>();
        marker.Selected = sel.ref();
        marker.Locked = lock.ref();
        marker.levelNumber = 4;
        // One frame is enough for the marker to pick its look by itself.
        engine->tick(1.0f / 60.0f);
        EXPECT_EQ(sel.activeSelf(), c.isSelected) << c.selected;
        EXPECT_EQ(lock.activeSelf(), c.isLocked) << c.selected;
    }
}

TEST_F(MenuTest, FocusAnimationsMoveTheRightItemToTheTop) {
    engine->time().setFixedDeltaTime(0.02f);
    GameObject& root = engine->createObject("Anim");
    GameObject& top = root.createChild("Top");
    top.transform().setLocalPosition({0, 10, 0});
    top.transform().setLocalScale(glm::vec3(2.0f));
    std::vector<Ref<GameObject>> down;
    for (int i = 0; i < 2; ++i) {
        GameObject& d = root.createChild("Down" + std::to_string(i));
        d.transform().setLocalPosition({static_cast<float>(i) * 5.0f, -10, 0});
        down.push_back(d.ref());
    }
    auto& missions = root.addComponent<MissionAnimation>();
    auto& guns = root.addComponent<GameUIStoreAnim>();
    // Both components get the same three objects, so their animations must run one after the
    // other. The start positions x = 0, 1 and 2 tell the items apart when they return.
    for (int i = 0; i < 3; ++i) {
        GameObject& item = root.createChild("Item" + std::to_string(i));
        item.transform().setLocalPosition({static_cast<float>(i), 0, 0});
        FocusItem entry;
        entry.animObj = item.ref();
        missions.mission.push_back(entry);
        guns.guns.push_back(entry);
    }
    missions.topPos = guns.topPos = top.ref();
    // Two lower places are enough for three items, since the chosen one goes to the top.
    missions.DownPos = guns.DownPos = down;
    engine->tick(1.0f / 60.0f);

    // This call counts from 1, so 2 moves mission[1]. The store's PlayAnimation(2) further down
    // counts from 0 and moves guns[2].
    missions.MissionClickAnimation(2);
    for (int f = 0; f < 17; ++f) engine->tick(1.0f / 60.0f);
    // A mission takes both the position and the scale of the top place.
    EXPECT_EQ(missions.mission[1].animObj->transform().localPosition(), glm::vec3(0, 10, 0));
    EXPECT_EQ(missions.mission[1].animObj->transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(missions.mission[2].animObj->transform().localPosition(), glm::vec3(5, -10, 0));
    EXPECT_FALSE(missions.mission[1].animPlay);

    missions.MisionBackAnimation();
    for (int f = 0; f < 17; ++f) engine->tick(1.0f / 60.0f);
    // Going back returns the item to its own start position, x = 1, not to a lower place.
    EXPECT_EQ(missions.mission[1].animObj->transform().localPosition(), glm::vec3(1, 0, 0));

    guns.PlayAnimation(2);
    // The move is still running after 24 frames and ends on the 25th, which is why the last tick
    // stands alone.
    for (int f = 0; f < 24; ++f) engine->tick(1.0f / 60.0f);
    EXPECT_TRUE(guns.guns[2].animPlay) << "a store move takes 25 frames";
    engine->tick(1.0f / 60.0f);
    EXPECT_EQ(guns.guns[2].animObj->transform().localPosition(), glm::vec3(0, 10, 0));
    // Unlike a mission, a store item does not take the scale 2 of the top place: the chosen one
    // ends at 1 and item 0, which was not chosen, at 0.5.
    EXPECT_EQ(guns.guns[2].animObj->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(guns.guns[0].animObj->transform().localScale(), glm::vec3(0.5f));
}

// 65 seconds split into 1 minute and 5 seconds, and the fraction of 600.4 does not show.
TEST(MissionStartFormat, MinutesAndSecondsWithTwoDigits) {
    EXPECT_EQ(MissionStart::formatTime(65.0f), "01 : 05");
    EXPECT_EQ(MissionStart::formatTime(0.0f), "00 : 00");
    EXPECT_EQ(MissionStart::formatTime(600.4f), "10 : 00");
}

}  // namespace
}  // namespace mr::menutest

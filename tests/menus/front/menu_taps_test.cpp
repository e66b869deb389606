// The menu as a thumb meets it: the back key answers through the top-most back or close control,
// and a quick second tap after a screen change never lands on an ad offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/DialogBox.h"
#include "menus/InventoryUI.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "profile/GameData.h"
#include "tests/menus/front/MenuFixture.h"

namespace mr::menutest {
namespace {

using Type = UIScreenHandler::ScreenType;

class MenuTaps : public MenuTest {
protected:
    void back() {
        engine->input().keyDown(Key::Escape);
        engine->tick(1.0f / 60.0f);
        engine->input().keyUp(Key::Escape);
        run(0.6f);
    }
    // A finger press and release at a point, through the same path as a real tap.
    void tapAt(glm::vec2 p) {
        engine->input().pointerDown(0, p);
        engine->tick(1.0f / 60.0f);
        engine->input().pointerUp(0, p);
        engine->tick(1.0f / 60.0f);
    }
    static ui::Rect rectOf(GameObject& o) { return o.getComponent<ui::RectTransform>()->worldRect(); }
    static bool overlaps(const ui::Rect& a, const ui::Rect& b) { return !a.intersect(b).empty(); }
    // An offer that plays an ad: it wears the "AD" mark (shown or not: the mark is a remote switch).
    static bool isAdOffer(GameObject& o) {
        for (const auto& c : o.children())
            if (c->name() == "AdIcon") return true;
        return false;
    }
    static void controls(GameObject& o, std::vector<GameObject*>& out) {
        if (!o.activeInHierarchy()) return;
        if (auto* b = o.getComponent<ui::Button>(); b && b->isInteractable()) out.push_back(&o);
        for (const auto& c : o.children()) controls(*c, out);
    }
    std::vector<GameObject*> controlsOf(Type type) {
        std::vector<GameObject*> out;
        const UIScreenHandler::Screen* s = UIScreenHandler::Instance->screen(type);
        if (s && s->_Object) controls(*s->_Object, out);
        return out;
    }
};

TEST_F(MenuTaps, TheBackKeyClosesAnOpenDialogBeforeTheScreenBehindItChanges) {
    UIScreenHandler& h = openMenu();
    h.OnWeaponButton();
    run(0.6f);
    // A weapon the player cannot afford: the not-enough-cash dialog opens over the store.
    profile->setCash(0);
    for (const Weapon& w : profile->Weapons())
        if (!w.IsPurchased()) {
            InventoryUI::Instance->Show(w.ID);
            break;
        }
    run(0.1f);
    GameObject* buy = find("Buy");
    ASSERT_TRUE(buy && buy->activeInHierarchy());
    tapAt(rectOf(*buy).center());
    run(0.5f);
    DialogBox* dialog = h.NotEnoughCash.get();
    ASSERT_TRUE(dialog && dialog->gameObject().activeSelf());
    back();
    EXPECT_FALSE(dialog->gameObject().activeSelf()) << "the dialog is top-most: it closes first";
    EXPECT_EQ(h.currentScreen, Type::WeaponStore);
    back();
    EXPECT_EQ(h.currentScreen, Type::Main);
    back();
    EXPECT_EQ(h.currentScreen, Type::Exit) << "the quit question, as Main's back";
    back();
    EXPECT_EQ(h.currentScreen, Type::Main) << "the question's PLAY ON";
}

TEST_F(MenuTaps, TheBackKeyDoesWhatTheBackArrowDoesOnEveryScreen) {
    UIScreenHandler& h = openMenu();
    for (Type from :
         {Type::Weapon, Type::Level, Type::Mode, Type::Store, Type::WeaponStore, Type::Settings}) {
        h.SetScreen(Type::Main);
        run(0.5f);
        h.SetScreen(from);
        run(0.5f);
        GameObject* arrow = find("backBtn");
        ASSERT_TRUE(arrow && arrow->activeInHierarchy()) << UIScreenHandler::screenName(from);
        tapAt(rectOf(*arrow).center());
        run(0.5f);
        const Type byArrow = h.currentScreen;
        h.SetScreen(Type::Main);
        run(0.5f);
        h.SetScreen(from);
        run(0.5f);
        back();
        EXPECT_EQ(h.currentScreen, byArrow) << UIScreenHandler::screenName(from);
    }
}

TEST_F(MenuTaps, ADialogsCloseControlDeclinesAndTheBackKeyPressesIt) {
    UIScreenHandler& h = openMenu();
    int answers = 0;
    bool answer = true;
    profile->ShowDialog(
        "Low Energy!", "Watch a video", "Watch Video",
        [&](bool v) {
            ++answers;
            answer = v;
        },
        false);
    run(0.4f);
    back();
    back();  // a second press while it closes reaches neither the dialog again nor the menu behind
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(h.GetDialogBox->gameObject().activeSelf());
    EXPECT_EQ(h.currentScreen, Type::Exit) << "the second press went on to the menu once the dialog was gone";
}

TEST_F(MenuTaps, AQuickSecondTapAfterAScreenChangeNeverLandsOnAnAdOffer) {
    // Controls that leave the menu (race, town, quit, outside pages) are not followed here.
    const std::vector<std::string> leaving = {"OnLoadingButton",      "Next",          "MetaButton",
                                              "OnExitButtonYes",      "OnRateUsClick", "OnMoreGamesButton",
                                              "OnPrivacyPolicyButton"};
    // A first-level player (the unlock-by-ad control on the card after the first) and one past the
    // second level (the upgrade panel with its watch-ad rows is up).
    const struct { int unlock, selected; } players[] = {{0, 0}, {5, 3}};
    for (const auto& player : players) {
        profile->setUnlockLevel(player.unlock);
        profile->setSelectedLevel(player.selected);
        UIScreenHandler& h = openMenu();
        int followed = 0;
        for (Type from : {Type::Main, Type::Weapon, Type::Level, Type::Mode, Type::Store, Type::WeaponStore,
                          Type::Settings}) {
            h.SetScreen(from);
            run(0.5f);
            std::vector<std::string> names;
            for (GameObject* c : controlsOf(from))
                if (!isAdOffer(*c)) names.push_back(c->name());
            if (GameObject* arrow = find("backBtn"); arrow && arrow->activeInHierarchy())
                names.push_back("backBtn");
            for (const std::string& name : names) {
                if (std::find(leaving.begin(), leaving.end(), name) != leaving.end()) continue;
                if (h.currentScreen != from) {
                    h.SetScreen(from);
                    run(0.5f);
                }
                GameObject* control = nullptr;
                for (GameObject* o : engine->findAllNamed(name))
                    if (o->activeInHierarchy()) control = o;
                if (!control) continue;
                const ui::Rect spot = rectOf(*control);
                tapAt(spot.center());
                // The reward panels open over the screen without changing it; close them again.
                for (const char* panel : {"DailyBonus", "LuckyWheel", "Achievements", "LeaderBoardPanel"})
                    if (GameObject* o = find(panel)) o->setActive(false);
                if (h.currentScreen == from) continue;
                ++followed;
                run(0.5f);
                for (GameObject* offer : controlsOf(h.currentScreen)) {
                    if (!isAdOffer(*offer)) continue;
                    EXPECT_FALSE(overlaps(spot, rectOf(*offer)))
                        << UIScreenHandler::screenName(from) << "/" << name << " opens "
                        << UIScreenHandler::screenName(h.currentScreen) << " with " << offer->name()
                        << " on the same spot (level " << player.selected << ")";
                }
                if (h.GetDialogBox) h.GetDialogBox->Hide();
                if (h.NotEnoughCash) h.NotEnoughCash->Hide();
            }
        }
        EXPECT_GT(followed, 8) << "the walk followed the screen-changing controls";
    }
}

}  // namespace
}  // namespace mr::menutest

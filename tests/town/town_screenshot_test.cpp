// Pictures of the town as a player sees it, offscreen: each island, a pad being paid, a worker
// building with customers and its cash stack, a boost, and the first-visit welcome. MR_SCREENSHOT_DIR
// keeps the PNGs (docs/town-*.png are made this way).

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/offscreen.h"
#include "tests/town/TownFixture.h"
#include "town/BuildingMaker.h"
#include "town/FreeCashVideoBtn.h"
#include "town/LevelManager.h"
#include "town/Player.h"
#include "town/TownLayout.h"
#include "town/WorldAnchor.h"

namespace mr::towntest {
namespace {

class TownPicture : public TownTest {
protected:
    std::optional<Image> shoot(test::Offscreen& off, const char* file) {
        auto picture = off.renderer->captureFrame();
        if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/" + file));
        }
        return picture;
    }
    // A picture of a whole town has many colours, not a blank clear colour.
    static size_t colours(const Image& picture) {
        std::set<uint32_t> seen;
        for (int y = 0; y < picture.height; y += 8)
            for (int x = 0; x < picture.width; x += 8) seen.insert(picture.pixel(x, y) >> 12);
        return seen.size();
    }
    // Pictures need no fine frames: coarse ones keep the software renderer quick.
    void settle(float seconds) { engine->advance(seconds, 1.0f / 15.0f); }
    static bool goldish(uint32_t rgba) {
        const uint32_t r = rgba >> 24, g = (rgba >> 16) & 0xFF, b = (rgba >> 8) & 0xFF;
        return r > 200 && g > 150 && b < 120;
    }
    void build(std::initializer_list<int> pads, int store = 0) {
        for (int index : pads) {
            for (const auto& def : townlayout::kPads)
                if (def.index == index)
                    prefs().setInt("BuidingAmountSpent" + std::to_string(index), static_cast<int>(def.price));
            prefs().setInt("CashBuildingHolds" + std::to_string(index), store);
        }
    }
};

TEST_F(TownPicture, EachIslandWithItsBuildingsCustomersAndStacks) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    profile->setGold(4200);
    prefs().setInt("Island1Unlocked", 1);
    prefs().setInt("Island2Unlocked", 1);
    build({0, 1, 2}, 26);
    build({4, 6}, 12);
    build({8}, 40);
    const char* files[] = {"town-green.png", "town-desert.png", "town-snow.png"};
    for (int island = 0; island < 3; ++island) {
        prefs().setInt("lastIsland", island);
        loadTown();
        settle(6.0f);  // customers on their way and at work
        auto picture = shoot(off, files[island]);
        ASSERT_TRUE(picture);
        EXPECT_GT(colours(*picture), 40u) << files[island];
        // The coin counter's coin, top right.
        EXPECT_TRUE(goldish(picture->pixel(282, 85))) << std::hex << picture->pixel(282, 85);
    }
}

TEST_F(TownPicture, APadBeingPaid) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    profile->setGold(3000);
    build({0}, 8);
    loadTown();
    BuildingMaker* pad = nullptr;
    for (BuildingMaker* m : engine->findObjectsOfType<BuildingMaker>(true))
        if (m->index == 1) pad = m;
    ASSERT_TRUE(pad);
    Player& player = *Player::Instance;
    player._ridigbody->setPosition(pad->transform().position() + glm::vec3(0.0f, 0.0f, -0.8f));
    settle(1.2f + pad->TimeBeforeSpending + 6.0f);
    EXPECT_TRUE(pad->spending);
    EXPECT_GT(pad->Spent, 500.0f);
    auto picture = shoot(off, "town-pad-paying.png");
    ASSERT_TRUE(picture);
    EXPECT_GT(colours(*picture), 40u);
}

TEST_F(TownPicture, AWorkerBuildingWithCustomersAndACashStack) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    profile->setGold(1200);
    build({0}, 37);
    build({2}, 21);
    loadTown();
    Player& player = *Player::Instance;
    player._ridigbody->setPosition({-4.5f, 0.0f, -3.0f});
    settle(9.0f);
    auto picture = shoot(off, "town-worker-customers.png");
    ASSERT_TRUE(picture);
    EXPECT_GT(colours(*picture), 40u);
}

TEST_F(TownPicture, ABoostAndItsCountDown) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    profile->setGold(800);
    build({0}, 10);
    loadTown();
    Player& player = *Player::Instance;
    FreeCashVideoBtn* board =
        engine->findAllNamed("SkateBoardVideoBtn0").front()->getComponent<FreeCashVideoBtn>();
    player._ridigbody->setPosition(board->transform().position());
    settle(0.5f);
    ASSERT_TRUE(board->RewardPanel->activeSelf());
    auto offer = shoot(off, "town-boost-offer.png");
    ASSERT_TRUE(offer);
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    player.OnClickSkateBoardBtn();
    player._ridigbody->setPosition({2.0f, 0.0f, -4.0f});
    LevelManager& lm = *engine->findObjectOfType<LevelManager>();
    lm.setEnabled(false);
    for (int i = 0; i < 90; ++i) {  // riding up the island, as a held joystick would
        player.Move({-0.4f, 0.9f, 0.0f});
        engine->tick(1.0f / 60.0f);
    }
    settle(3.0f);
    EXPECT_TRUE(player.Timer->activeSelf());
    EXPECT_EQ(player.Timertxt->text, "115");
    auto picture = shoot(off, "town-boost.png");
    ASSERT_TRUE(picture);
}

TEST_F(TownPicture, TheFirstVisitWelcome) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    loadTown(true);
    settle(0.5f);
    auto picture = shoot(off, "town-first-visit.png");
    ASSERT_TRUE(picture);
    const uint32_t card = picture->pixel(270, 300);
    EXPECT_GT(card >> 24, 230u) << std::hex << card;  // the white card over the dimmed town
}

// Wherever the walk takes the camera, with the banner's strip and without, a pad's price display
// shows on its pad's point (or moved down under a control) and never under the exit, the coin
// counter, the island buttons or the harbour gate.
TEST_F(TownPicture, PriceDisplaysSitOnTheirPadsClearOfTheControls) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    prefs().setInt("Island1Unlocked", 1);  // the island buttons show at the bottom
    loadTown();
    Player& player = *Player::Instance;
    const char* controls[] = {"ExitButton",      "CoinCounter",   "Timer",       "IslandGreenBtn",
                              "IslandDesertBtn", "IslandSnowBtn", "GoToDelivery"};
    const glm::vec3 spawn = player.transform().position();
    const struct {
        bool banner;
        glm::vec3 from;
    } views[] = {
        {false, {0, 0, 0}}, {true, {0, 0, 0}}, {false, {0, 0, -3}}, {true, {3, 0, 4}}, {false, {-3, 0, 6}}};
    int shown = 0;
    for (const auto& v : views) {
        ui::UiSystem::of(*engine).bottomReserved = v.banner ? 150.0f / 1920.0f : 0.0f;
        player._ridigbody->setPosition(spawn + v.from);
        settle(1.5f);
        Camera* cam = Camera::main(*engine);
        ASSERT_TRUE(cam);
        for (WorldAnchor* a : engine->findObjectsOfType<WorldAnchor>()) {
            GameObject* content = a->content.get();
            if (!content || content->transform().localScale().x <= 0.0f) continue;
            ++shown;
            const std::string where = a->gameObject().name() + (v.banner ? " with the banner" : "");
            const ui::Rect box = content->getComponent<ui::RectTransform>()->worldRect();
            const glm::vec3 point = cam->worldToScreenPoint(a->worldPoint);
            EXPECT_NEAR(box.center().x, point.x, 1.0f) << where << " is not over its pad";
            EXPECT_LE(box.min.y, point.y + 1.0f) << where << " floats above its pad's point";
            for (const char* name : controls)
                for (GameObject* c : engine->findAllNamed(name)) {
                    if (!c->activeInHierarchy()) continue;
                    const ui::Rect r = c->getComponent<ui::RectTransform>()->worldRect().intersect(box);
                    EXPECT_FALSE(r.width() > 0.0f && r.height() > 0.0f) << where << " lies under " << name;
                }
        }
    }
    EXPECT_GT(shown, 5) << "the displays were looked at";
}

}  // namespace
}  // namespace mr::towntest

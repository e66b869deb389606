// Pictures of the delivery district as a player reaches it, offscreen: from the main menu to the
// islands and through the harbour gate; the printer printing, the character carrying a stack with
// the guide arrow, a building being paid, the patch-change glide and the arrow turned to the next
// patch. MR_SCREENSHOT_DIR keeps the PNGs (docs/delivery-*.png are made this way).

#include <gtest/gtest.h>

#include <cstdlib>

#include "flow/FlowScenes.h"
#include "menus/MenuScene.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiAutomation.h"
#include "race/RaceScene.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/DriverCalls.h"
#include "tests/support/PixelChecks.h"
#include "tests/town/DeliveryFixture.h"
#include "town/LevelManager.h"
#include "town/delivery/ArrowController.h"
#include "town/delivery/CameraPositionLerping.h"
#include "town/delivery/Meta_PatchShifter.h"
#include "town/delivery/UserControlEventListner.h"

namespace mr::towntest {
namespace {

using test::PixelRect;

// Reference colours as 0 to 1 floats, made by dividing hex bytes by 255: 0x4C is 76 and becomes
// about 0.298.
const glm::vec3 kPaperGreen = glm::vec3(0x4C, 0xAF, 0x50) / 255.0f;
const glm::vec3 kArrowYellow = glm::vec3(0xFF, 0xD4, 0x00) / 255.0f;
const glm::vec3 kBarGold = glm::vec3(0xFF, 0xC9, 0x3C) / 255.0f;

// Plays through automation taps and reads the frames back. road() brings the engine from the main
// menu to the district; after that placePlayer() moves the character, settle() lets the game run,
// and shoot() takes the picture that around() picks a square from.
class DeliveryPicture : public DeliveryTest, protected test::DriverCalls {
protected:
    DeliveryPicture() : driver(*engine) {
        calls = &driver;
        registerRaceScenes(*engine);
        registerFlowScenes(*engine);
        registerMenuScenes(*engine);
        ui::installUiAutomation(*engine, driver);
        installTownAutomation(*engine, driver);
    }
    std::optional<Image> shoot(test::Offscreen& off, const char* file) {
        auto picture = off.renderer->captureFrame();
        // The file is an extra: without MR_SCREENSHOT_DIR the checks still run on the captured
        // frame. A failed write fails the test, but the picture is still returned.
        if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/" + file));
        }
        return picture;
    }
    // Pictures need no fine frames: coarse ones keep the software renderer quick.
    void settle(float seconds) { engine->advance(seconds, 1.0f / 15.0f); }
    template <class Cond>
    bool settleUntil(Cond cond, float seconds) {
        // The condition is tested before each step of 0.2 seconds and once more after the last, so
        // one that already holds costs no game time and one that comes true in the final step
        // still counts.
        for (float t = 0; t < seconds; t += 0.2f) {
            if (cond()) return true;
            settle(0.2f);
        }
        return cond();
    }
    // The menu's town button, then the islands' harbour gate; gate (when given) is the picture of
    // the islands with their gate.
    void road(test::Offscreen* gate = nullptr) {
        prefs().setInt("ProtoTypeLevel", 3);
        prefs().setInt("IsGameOpenFirstTime", 1);
        engine->scenes().loadScene("MainMenu");
        nlohmann::json tap;
        // The tap is the condition itself: it is sent again after each 0.2 seconds until the
        // driver answers ok, which gives the menu time to come up. On a timeout the last answer is
        // printed.
        ASSERT_TRUE(settleUntil(
            [&] {
                tap = driver.handle({{"cmd", "tap"}, {"path", "MetaButton"}});
                return tap["ok"].get<bool>();
            },
            10))
            << tap.dump();
        ASSERT_TRUE(settleUntil([&] { return engine->findObjectOfType<LevelManager>() != nullptr; }, 15));
        settle(0.5f);
        if (gate) {
            auto islands = shoot(*gate, "delivery-gate.png");
            ASSERT_TRUE(islands);
            GameObject& button = *engine->findAllNamed("GoToDelivery").front();
            EXPECT_TRUE(test::onScreen(*islands, button));
            EXPECT_GT(test::shareNear(*islands, test::pictureRectOf(*islands, button),
                                      glm::vec3(0x1F, 0x6F, 0xB2) / 255.0f, 0.15f),
                      0.3f)
                << "the gate's blue face";
        }
        send({{"cmd", "tap"}, {"path", "GoToDelivery"}});
        ASSERT_TRUE(settleUntil([&] { return ReferenceManager::Instance != nullptr; }, 15));
    }
    void placePlayer(glm::vec3 at, float yawDegrees) {
        GameObject& p = *hub().playerReference;
        p.transform().setPosition(at);
        p.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
        // The body gets the position as well as the transform; with the transform moved alone,
        // physics could put the character back on a later step.
        if (auto* body = p.getComponent<Rigidbody>()) body->setPosition(at);
    }
    // A square of the picture around a world point.
    PixelRect around(const Image& img, glm::vec3 world, int half) {
        // The point goes through the camera as it stands now, so call this before the engine
        // advances past the captured frame. A point with no place in the picture gives an empty
        // rectangle.
        auto p = test::pictureOf(img, *Camera::main(*engine), world);
        if (!p) return {};
        // Clamping moves the square inside the left and top edges without shrinking it: x = 10
        // with half = 40 gives 0 to 80.
        return {std::max(0, p->x - half), std::max(0, p->y - half), 2 * half, 2 * half};
    }
    AutomationDriver driver;
};

// One run in stages that build on each other: the papers taken from the printer are the stack in
// the next picture, and the finished payment brings on the glide and the new arrow target.
TEST_F(DeliveryPicture, ThePrinterTheStackThePaymentTheGlideAndTheArrow) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    // The market's first two buildings are paid; the tacos (1,200) are current.
    for (const char* name : {"MarketBurgers", "MarketJuice"})
        prefs().setInt(std::string("Building_Lock") + name, 1);
    prefs().setInt("Building_Index", 2);
    profile->setGold(2650);
    road(&off);
    ASSERT_EQ(&current(), &chain(2));

    settle(1.0f);
    ASSERT_TRUE(printer().IsPrinting);
    auto printing = shoot(off, "delivery-printer.png");
    ASSERT_TRUE(printing);
    EXPECT_GT(test::shareNear(*printing, around(*printing, printer().popUpPoint->transform().position(), 40),
                              kPaperGreen, 0.15f),
              0.05f)
        << "papers in the tray";
    EXPECT_TRUE(test::onScreen(*printing, *printer().cashInContainer->gameObject().parent()->parent()));
    EXPECT_TRUE(test::onScreen(*printing, hub().userScreen->GemText->gameObject()));

    printAll();
    placePlayer(printer().popUpPoint->transform().position() + glm::vec3(0, 0, -0.5f), 180.0f);
    // Papers lie in the tray as children of popUpPoint, so a child count of zero means the
    // character has picked them up.
    ASSERT_TRUE(settleUntil([&] { return printer().popUpPoint->childCount() == 0; }, 3.0f));
    placePlayer({3.0f, 0.0f, -0.5f}, -30.0f);
    settle(1.0f);
    auto carrying = shoot(off, "delivery-carrying.png");
    ASSERT_TRUE(carrying);
    EXPECT_EQ(carrier().carried(), 26);
    GameObject& player = *hub().playerReference;
    // The offset is in world axes and does not turn with the character's yaw, so another pose
    // needs another offset.
    EXPECT_GT(test::shareNear(
                  *carrying, around(*carrying, player.transform().position() + glm::vec3(0, 2.4f, -0.4f), 18),
                  kPaperGreen, 0.18f),
              0.1f)
        << "the stack over the character's back";
    EXPECT_EQ(hub().arrowController->target.get(), &current().gameObject());
    EXPECT_GT(test::shareNear(*carrying, around(*carrying, hub().arrowController->transform().position(), 16),
                              kArrowYellow, 0.25f),
              0.05f)
        << "the guide arrow beside the character";

    placePlayer(current().PointToPlaceCash->transform().position(), 0.0f);
    // The wait has to end part-way through the payment, with the bar between 0.1 and 0.9 full;
    // another price or paying speed needs another wait.
    settle(0.75f);
    auto paying = shoot(off, "delivery-paying.png");
    ASSERT_TRUE(paying);
    const float fill = current().filler->fillAmount;
    EXPECT_GT(fill, 0.1f);
    EXPECT_LT(fill, 0.9f);
    EXPECT_TRUE(test::onScreen(*paying, *current().panel));
    EXPECT_GT(test::shareNear(*paying, test::pictureRectOf(*paying, current().filler->gameObject()), kBarGold,
                              0.15f),
              0.05f)
        << "the price bar filling";

    CameraPositionLerping& rig = *hub().actionCamLerp;
    // The rig's object is active while the glide runs. This wait covers the rest of the payment;
    // the one after the picture ends when the object switches off again.
    ASSERT_TRUE(settleUntil([&] { return rig.gameObject().activeSelf(); }, 6.0f));
    settle(1.4f);
    auto glide = shoot(off, "delivery-patch-glide.png");
    ASSERT_TRUE(glide);
    EXPECT_EQ(Camera::main(*engine), rig.getComponent<Camera>());
    EXPECT_TRUE(hub().meta_PatchShifter->patchToOn[0]->activeSelf());
    // Looks at the full width from y = 200 to 760; a frame of one flat colour would score about 0.
    EXPECT_GT(test::shareUnlikeCommonest(*glide, {0, 200, 540, 560}), 0.1f) << "the district under the glide";

    ASSERT_TRUE(settleUntil([&] { return !rig.gameObject().activeSelf(); }, 8.0f));
    settle(0.6f);
    auto arrow = shoot(off, "delivery-arrow.png");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(hub().arrowController->target->name(), "PierIceCream");
    const glm::vec3 pointing = hub().arrowController->transform().forward();
    const glm::vec3 toTarget =
        current().transform().position() - hub().arrowController->transform().position();
    // Height is dropped from both vectors so that the heading alone counts; a dot product above
    // 0.9 means less than about 26 degrees off.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(pointing.x, 0, pointing.z)),
                       glm::normalize(glm::vec3(toTarget.x, 0, toTarget.z))),
              0.9f);
    EXPECT_GT(test::shareNear(*arrow, around(*arrow, hub().arrowController->transform().position(), 16),
                              kArrowYellow, 0.25f),
              0.05f);
}

}  // namespace
}  // namespace mr::towntest

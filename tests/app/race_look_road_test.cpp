// The race as a player sees it, reached the way a player reaches it: the whole game wired as the app
// wires it, start-up, consent, the menu, the level button, the race. Pictures of the super-runner
// offer, the swim, and the HUD over ice and over sand, each checked where a player would look.
// MR_SCREENSHOT_DIR=dir saves them there.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/GameSetup.h"
#include "menus/MainMenuTutorial.h"
#include "menus/UIScreenHandler.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/ShapeController.h"
#include "race/SwimLook.h"
#include "race/hud/GameplayUI.h"
#include "race/hud/ShapeIcons.h"
#include "race/hud/ShapeShiftButtons.h"
#include "race/track/EnvironmentMaps.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/DriverCalls.h"
#include "tests/support/PixelChecks.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr::test {
namespace {

using nlohmann::json;

class PlayerRoad : public ::testing::Test, protected DriverCalls {
protected:
    PlayerRoad() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-lookroad-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        dir = pattern;
        engine = std::make_unique<Engine>();
        AppOptions options;
        options.dataDir = dir.string();
        options.automation = true;
        firstScene = setupGame(*engine, options);
        driver = std::make_unique<AutomationDriver>(*engine);
        calls = driver.get();
        setupAutomation(*engine, *driver, options);
    }
    ~PlayerRoad() override {
        driver.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void tap(const std::string& path) {
        send({{"cmd", "tap"}, {"path", path}});
        step(0.5f);
    }
    // Steps until cond holds, giving the ad and config stand-ins' worker threads real time to answer
    // between steps as they would have between frames.
    template <class Cond>
    bool waitFor(Cond cond, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (cond()) return true;
            step(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return cond();
    }
    bool active(const std::string& path) {
        return send({{"cmd", "active"}, {"path", path}})["active"].get<bool>();
    }

    // A player whose save has reached the level (0-based) starts the game, walks the menu to that
    // level and lands on its intro, with the window open from the race on (unless told not to).
    GameController& toIntro(int level, bool window = true) {
        send({{"cmd", "setpref"}, {"key", "ProtoTypeLevel"}, {"type", "int"}, {"value", level}});
        send({{"cmd", "setpref"}, {"key", "ProtoTypeMode_0"}, {"type", "int"}, {"value", level}});
        engine->scenes().loadScene(firstScene);
        step(1.0f);
        // Only a first start asks for consent; a tap while its panel still opens is tried again.
        EXPECT_TRUE(waitFor(
            [&] {
                if (UIScreenHandler::Instance && UIScreenHandler::Instance->started()) return true;
                const json consent = send({{"cmd", "find"}, {"name", "PrivacyPolicyAccepted"}});
                for (const auto& shown : consent["active"])
                    if (shown.get<bool>())
                        driver->handle({{"cmd", "tap"}, {"path", "PrivacyPolicyAccepted"}});
                return false;
            },
            30.0f))
            << send({{"cmd", "flow"}}).dump();
        // The menu's own tutorials have tests of their own.
        for (MainMenuTutorial* t : engine->findObjectsOfType<MainMenuTutorial>()) t->Stop();
        tap("MenuCanvas/Main/OnPlayButton");
        tap("MenuCanvas/Weapon/OnLevelButton");
        tap("Level" + std::to_string(level + 1));
        tap("MenuCanvas/WeaponStore/Next");
        EXPECT_TRUE(waitFor([&] { return loaded("Race"); }, 15.0f));
        if (window && !off.renderer) off.open(*engine, 540, 960);
        step(1.0f);
        return GameController::Instance(*engine);
    }

    std::optional<Image> picture(const std::string& name) {
        if (!off.renderer) return std::nullopt;
        if (const char* d = std::getenv("MR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(off.renderer->screenshot(std::string(d) + "/" + name + ".png"));
        }
        return off.renderer->captureFrame();
    }

    GameObject& object(const std::string& name) {
        GameObject* o = engine->find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // Where a point of the world shows, through the race camera.
    std::optional<glm::ivec2> seen(const Image& img, glm::vec3 world) {
        Camera* cam = Camera::main(*engine);
        return cam ? pictureOf(img, *cam, world) : std::nullopt;
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AutomationDriver> driver;
    std::string firstScene;
    Offscreen off;
};

// The HUD's pictures are drawn in code when a frame first shows them. A race reached from the menu
// with no window draws none of them, though the driver names and sizes them; the first frames of a
// window draw those they show, pixel for pixel as drawn straight away, and leave the rest undrawn.
// First in the file: the pictures are the process's, and a test before it in the same process
// would have drawn them.
TEST_F(PlayerRoad, TheHudsPicturesAreDrawnWhenAFrameFirstShowsThem) {
    GameController& race = toIntro(2, false);
    std::vector<std::string> paths = {art::kCoin,
                                      art::kGem,
                                      art::kStar,
                                      "RaceHud/Pause",
                                      "RaceHud/Gear",
                                      "RaceHud/Hand",
                                      "ShapeButtons/Selected",
                                      "ShapeButtons/NotSelected"};
    for (int s = 0; s < kShapeCount; ++s) paths.push_back(shapeIconPath(static_cast<Shapes>(s)));
    for (const std::string& path : paths) {
        const auto image = engine->resources().loadImage(path);
        ASSERT_TRUE(image) << path;
        EXPECT_FALSE(image->drawn()) << path << " was drawn though nothing shows it";
    }
    ShapeShiftButtons& buttons = *race.shapeShiftButtons;
    tap("OnTapToPlay");
    if (active("OnClickSuperCharacterNoThanks")) tap("OnClickSuperCharacterNoThanks");
    ASSERT_TRUE(stepUntil([&] { return !race.isGamePaused; }, 8.0f));
    step(1.0f);
    const json button = send({{"cmd", "find"}, {"name", "OnClickShape1"}});
    ASSERT_EQ(button["paths"].size(), 1u) << button.dump();
    const json icon = send({{"cmd", "inspect"}, {"path", button["paths"][0].get<std::string>() + "/Icon"}});
    ASSERT_TRUE(icon["sprite"].is_string()) << icon.dump();
    const auto firstIcon = buttons.TargetImages[0]->sprite;
    ASSERT_TRUE(firstIcon);
    EXPECT_EQ(icon["sprite"].get<std::string>(), engine->resources().imageName(firstIcon.get()));
    EXPECT_EQ(firstIcon->width, 128);
    for (const std::string& path : paths) EXPECT_FALSE(engine->resources().loadImage(path)->drawn()) << path;

    if (!off.open(*engine, 540, 960)) GTEST_SKIP() << "no offscreen GL context: " << off.error;
    step(0.1f);
    ASSERT_TRUE(picture("race-hud-art"));
    std::vector<std::shared_ptr<const Image>> onScreen;
    for (ui::Image* image : engine->findObjectsOfType<ui::Image>())
        if (image->sprite && image->gameObject().activeInHierarchy()) onScreen.push_back(image->sprite);
    int drawn = 0;
    for (const std::string& path : paths) {
        const auto image = engine->resources().loadImage(path);
        const bool shown = std::find(onScreen.begin(), onScreen.end(), image) != onScreen.end();
        EXPECT_EQ(image->drawn(), shown) << path << ": drawn exactly when something on screen shows it";
        drawn += image->drawn();
    }
    EXPECT_GE(drawn, 4) << "the corner buttons, a shape button and its icon at least";
    for (int s = 0; s < kShapeCount; ++s) {
        const auto image = engine->resources().loadImage(shapeIconPath(static_cast<Shapes>(s)));
        if (image->drawn()) {
            EXPECT_EQ(image->pixels(), drawShapeIcon(static_cast<Shapes>(s)).rgba) << s;
        }
    }
}

TEST_F(PlayerRoad, TheSuperRunnerOfferThenASwimAcrossTheRiver) {
    GameController& race = toIntro(1);  // "River Bend": the first super runner, then water
    if (!off.renderer) GTEST_SKIP() << "no offscreen GL context: " << off.error;
    tap("OnTapToPlay");
    ASSERT_TRUE(active("superCharacterPanel"));
    step(1.0f);
    auto offer = picture("race-super-runner");
    ASSERT_TRUE(offer);
    for (const char* part : {"Card", "superCharacterCard", "Offer", "OnClickSuperCharacterWatchVideo",
                             "OnClickSuperCharacterNoThanks", "AdBadge"})
        EXPECT_TRUE(onScreen(*offer, object(part))) << part;
    // The super runner stands on its card: its dark legs, which the card's own picture has not.
    const PixelRect card = pictureRectOf(*offer, object("superCharacterCard"));
    EXPECT_GT(shareNear(*offer, card, {0.1f, 0.1f, 0.1f}, 0.12f), 0.01f) << "no runner on the card";
    EXPECT_GT(shareUnlikeCommonest(*offer, pictureRectOf(*offer, object("Offer"))), 0.04f)
        << "the offer line";
    EXPECT_GT(shareUnlikeCommonest(
                  *offer, pictureRectOf(*offer, *object("OnClickSuperCharacterWatchVideo").find("Label"))),
              0.04f)
        << "WATCH AD";
    EXPECT_LT(colourDistance(commonestColour(*offer, pictureRectOf(*offer, object("AdBadge"))),
                             glm::vec3(palette::kRed)),
              0.1f)
        << "the ad badge";
    // And it turns.
    step(0.5f);
    auto turned = off.renderer->captureFrame();
    ASSERT_TRUE(turned);
    int moved = 0;
    for (int y = card.y; y < card.y + card.h; ++y)
        for (int x = card.x; x < card.x + card.w; ++x) moved += offer->pixel(x, y) != turned->pixel(x, y);
    EXPECT_GT(moved, card.w * card.h / 50) << "the preview stands still";

    tap("OnClickSuperCharacterWatchVideo");
    json ads = send({{"cmd", "ads"}});
    ASSERT_TRUE(ads["showing"].is_object()) << ads.dump();
    EXPECT_EQ(ads["showing"].value("placement", ""), "CharacterChange_0");
    send({{"cmd", "ads"}, {"action", "finish"}});
    step(0.5f);
    EXPECT_FALSE(active("superCharacterPanel"));
    EXPECT_FLOAT_EQ(race.HumanController->speed, 9.0f);

    PlayerController& player = *race.shapeShiftButtons->_playerController;
    GameObject& human = *player.humanShape;
    SwimLook& swim = *human.getComponent<SwimLook>();
    ASSERT_TRUE(stepUntil([&] { return swim.swimming(); }, 20.0f)) << "the player never reached the water";
    step(0.6f);
    auto swimming = picture("race-swim");
    ASSERT_TRUE(swimming);
    // Foam and spray around the swimmer on the water; nothing of it where a runner's head would be.
    const glm::vec3 at = human.transform().position();
    const auto body = seen(*swimming, at);
    const auto head = seen(*swimming, at + glm::vec3(0.0f, 1.3f, 0.0f));
    const auto water = seen(*swimming, at + glm::vec3(-1.2f, 0.0f, 0.0f));
    ASSERT_TRUE(body && head && water);
    ASSERT_TRUE(insidePicture(*swimming, *body, 20) && insidePicture(*swimming, *head, 8));
    const glm::vec3 waterColour = meanColour(*swimming, {water->x - 3, water->y - 3, 6, 6});
    // Foam: paler than the water in red, where the water is weakest.
    int foam = 0;
    const PixelRect around{body->x - 14, body->y - 10, 28, 20};
    for (int y = around.y; y < around.y + around.h; ++y)
        for (int x = around.x; x < around.x + around.w; ++x)
            foam += rgbAt(*swimming, x, y).r > waterColour.r + 0.25f;
    EXPECT_GT(foam, around.w * around.h / 6) << "no foam around the swimmer";
    EXPECT_GT(shareNear(*swimming, {head->x - 4, head->y - 4, 8, 8}, waterColour, 0.12f), 0.8f)
        << "something stands up out of the water";
}

TEST_F(PlayerRoad, TheHudReadsOverIceAndOverSand) {
    const struct {
        const char* name;
        int level, map;
    } shots[] = {{"ice", 3, 1}, {"sand", 4, 2}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        GameController& race = toIntro(shot.level);
        if (!off.renderer) GTEST_SKIP() << "no offscreen GL context: " << off.error;
        tap("OnTapToPlay");
        if (active("OnClickSuperCharacterNoThanks")) tap("OnClickSuperCharacterNoThanks");
        ASSERT_TRUE(stepUntil([&] { return !race.isGamePaused; }, 8.0f));
        step(1.0f);
        auto early = picture("race-hud-" + std::string(shot.name));
        ASSERT_TRUE(early);
        // The map's own sky, reported for the race camera.
        const json sky = send({{"cmd", "inspect"}, {"path", "Main Camera"}})["scene"]["skyColor"];
        ASSERT_TRUE(sky.is_array()) << "no main camera in the race";
        const EnvironmentLook look = environmentLook(shot.map);
        ASSERT_TRUE(loaded(look.name));
        EXPECT_NEAR(sky[2].get<float>(), look.sky.b, 1e-3f);
        // The rivals' panel keeps to a slim band at the top, the caption under it.
        const PixelRect panel = pictureRectOf(*early, object("Progress"));
        EXPECT_LT(panel.y + panel.h, early->height / 5) << "the progress panel reaches down the road";
        // Every label reads: light letters inside a dark outline, whatever lies behind.
        for (const char* label : {"PlayerName", "_aiBlueTexts", "missionTitle", "missionDescription"}) {
            SCOPED_TRACE(label);
            const PixelRect r = pictureRectOf(*early, object(label));
            const glm::vec3 ink(object(label).getComponent<ui::Text>()->color);
            EXPECT_GT(shareNear(*early, r, ink, 0.2f), 0.02f) << "no letters";
            EXPECT_GT(shareNear(*early, r, {0.04f, 0.09f, 0.19f}, 0.12f), 0.02f) << "no outline";
        }
        step(6.0f);
        auto later = picture("race-hud-" + std::string(shot.name) + "-later");
        ASSERT_TRUE(later);
        EXPECT_EQ(send({{"cmd", "inspect"}, {"path", "missionTitle"}})["alpha"].get<float>(), 0.0f)
            << "the caption stays over the road";
    }
}

}  // namespace
}  // namespace mr::test

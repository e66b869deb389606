// The ads as a player meets them in the whole game, walked offscreen through the automation driver:
// a rewarded ad mid-count-down, an interstitial with its close control, the banner over the menu
// and over the race HUD and the town with every control left above it, and the "not available"
// toast.
// MR_SCREENSHOT_DIR keeps the PNGs (docs/ads-*.png are made this way).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "profile/GlobalConstant.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/DataFolder.h"
#include "tests/support/DriverCalls.h"
#include "tests/support/LabelWalk.h"
#include "tests/support/PixelChecks.h"

namespace mr::test {
namespace {

const glm::vec3 kWhite(1.0f);
const glm::vec3 kCover = glm::vec3(0x10, 0x18, 0x20) / 255.0f;  // the dark cover under the card
const glm::vec3 kPlayGreen = glm::vec3(0x43, 0xC4, 0x65) / 255.0f;
const glm::vec3 kCloseRed = glm::vec3(0xE5, 0x48, 0x4D) / 255.0f;
const glm::vec3 kBadgeNavy = glm::vec3(0x22, 0x32, 0x4F) / 255.0f;
const glm::vec3 kTagAmber = glm::vec3(0xFF, 0xD5, 0x4F) / 255.0f;

class AdsPicture : public ::testing::Test, protected DriverCalls {
protected:
    AdsPicture() {
        setLogLevel(LogLevel::Error);
        GlobalConstant::reset();
        engine = std::make_unique<Engine>(EngineConfig{.seed = 1});
    }
    ~AdsPicture() override {
        driver.reset();
        engine.reset();
        GlobalConstant::reset();
        setLogLevel(LogLevel::Info);
    }

    // The game as the binary sets it up, on a data folder with these ad settings, up to the menu of
    // a player a few levels in (the first levels' tutorial would hold the other controls).
    void startGame(const std::string& ads = "{}") {
        std::ofstream(dir / "settings.json")
            << R"({"remoteServices": {"dependencyStatus": "UnavailableOther"}, "ads": )" << ads << "}";
        off.renderer->setDrawFrames(false);  // only the pictures are drawn: the software GL is slow
        AppOptions options;
        options.automation = true;
        options.dataDir = dir.string();
        const std::string first = setupGame(*engine, options);
        engine->scenes().loadScene(first);
        driver = std::make_unique<AutomationDriver>(*engine);
        setupAutomation(*engine, *driver, options);
        calls = driver.get();
        send({{"cmd", "setpref"}, {"key", "ProtoTypeLevel"}, {"type", "int"}, {"value", 6}});
        send({{"cmd", "setpref"}, {"key", "ProtoTypeMode_0"}, {"type", "int"}, {"value", 6}});
        const bool ready = stepUntil(
            [&] {
                if (isActive("PrivacyPolicyAccepted")) tap("PrivacyPolicyAccepted");
                return calls->handle(nlohmann::json{{"cmd", "menu"}}).value("ready", false);
            },
            30.0f);
        ASSERT_TRUE(ready) << "the main menu never came up";
        step(2.0f);  // the SDKs start and load their first ads while the player looks at the menu
    }

    bool isActive(const std::string& name) {
        for (GameObject* o : engine->findAllNamed(name))
            if (o->activeInHierarchy()) return true;
        return false;
    }
    GameObject& named(const std::string& name) {
        for (GameObject* o : engine->findAllNamed(name))
            if (o->activeInHierarchy()) return *o;
        throw std::runtime_error("nothing active is named " + name);
    }
    // A real press and release on the control, as a finger does (a fresh screen holds taps a moment).
    void tap(const std::string& path) {
        nlohmann::json answer;
        for (int i = 0; i < 12; ++i) {
            answer = calls->handle(nlohmann::json{{"cmd", "tap"}, {"path", path}});
            if (answer.value("ok", false) || answer.value("error", "").find("locker") == std::string::npos)
                break;
            step(0.25f);
        }
        EXPECT_TRUE(answer.value("ok", false)) << "tap " << path << ": " << answer.dump();
    }
    nlohmann::json ads(nlohmann::json more = nlohmann::json::object()) {
        more["cmd"] = "ads";
        return send(more);
    }
    Image shoot(const char* file) {
        std::optional<Image> picture = off.renderer->captureFrame();
        EXPECT_TRUE(picture.has_value());
        if (const char* folder = std::getenv("MR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(off.renderer->screenshot(std::string(folder) + "/" + file));
        }
        return picture ? std::move(*picture) : Image{};
    }
    std::string textOf(const std::string& path) {
        return send({{"cmd", "text"}, {"path", path}}).value("text", "");
    }

    // The card as a player reads it: a white card on the dark cover, a title and a body in letters, the
    // green PLAY NOW with plain card between it and the body.
    void expectCard(const Image& picture) {
        const PixelRect card = pictureRectOf(picture, named("AdCard"));
        EXPECT_GT(shareNear(picture, card, kWhite, 0.1f), 0.35f) << "the card is white";
        EXPECT_GT(shareNear(picture, {0, picture.height / 2 - 20, 12, 40}, kCover, 0.1f), 0.9f)
            << "the game is covered beside the card";
        GameObject& title = named("AdTitle");
        GameObject& body = named("AdText");
        GameObject& play = named("PlayNowAd");
        EXPECT_GT(shareUnlikeCommonest(picture, pictureRectOf(picture, title)), 0.04f)
            << "the title is written";
        EXPECT_GT(shareUnlikeCommonest(picture, pictureRectOf(picture, body)), 0.03f)
            << "the body is written";
        const PixelRect button = pictureRectOf(picture, play);
        EXPECT_GT(shareNear(picture, button, kPlayGreen, 0.15f), 0.4f) << "PLAY NOW is green";
        const PixelRect text = pictureRectOf(picture, body);
        const int gapTop = text.y + text.h, gapBottom = button.y;
        ASSERT_GT(gapBottom - gapTop, 4) << "the body text runs into PLAY NOW";
        EXPECT_GT(shareNear(picture, {button.x, gapTop, button.w, gapBottom - gapTop}, kWhite, 0.1f), 0.98f)
            << "only plain card between the body and PLAY NOW";
    }

    // The ad's source tag: its words on one line inside an amber pill with pill all round them, the
    // pill on the screen and clear of the close control and the count-down.
    void expectSourceTag(const Image& picture) {
        GameObject& tag = named("AdBadge");
        EXPECT_TRUE(onScreen(picture, tag));
        const PixelRect pill = pictureRectOf(picture, tag);
        EXPECT_GT(shareNear(picture, pill, kTagAmber, 0.12f), 0.6f) << "an amber pill";
        auto* words = named("AdBadgeText").getComponent<ui::Text>();
        ASSERT_TRUE(words);
        EXPECT_EQ(words->text.rfind("AD  ", 0), 0u) << words->text;
        EXPECT_EQ(words->layout().lineCount, 1) << "the words on one line";
        const ui::Rect ink = words->rectTransform()->screenBounds(words->layout().ink);
        const ui::Rect box = tag.getComponent<ui::RectTransform>()->worldRect();
        EXPECT_GE(ink.min.x - box.min.x, 8.0f) << "pill before the words";
        EXPECT_GE(box.max.x - ink.max.x, 8.0f) << "pill after the words";
        EXPECT_GE(ink.min.y - box.min.y, 4.0f) << "pill under the words";
        EXPECT_GE(box.max.y - ink.max.y, 4.0f) << "pill over the words";
        const PixelRect inside = pictureRect(picture, ink);
        EXPECT_GT(shareNear(picture, inside, kBadgeNavy, 0.3f), 0.08f) << "the words are written";
        for (const char* other : {"CloseAd", "AdCountdown"}) {
            if (!isActive(other)) continue;
            GameObject& o = named(other);
            auto* t = o.getComponent<ui::Text>();
            const ui::Rect r = t ? o.getComponent<ui::RectTransform>()->screenBounds(t->layout().ink)
                                 : o.getComponent<ui::RectTransform>()->worldRect();
            if (r.empty()) continue;
            const ui::Rect both = r.intersect({box.min - glm::vec2(8.0f), box.max + glm::vec2(8.0f)});
            EXPECT_FALSE(both.width() > 0.0f && both.height() > 0.0f) << "the tag runs into " << other;
        }
    }

    // The banner strip at the bottom edge, its AD badge apart from its words, and every control of
    // the screen under it laid out above it.
    void expectBanner(const Image& picture, int fewestControls = 3) {
        GameObject& banner = named("BannerAd");
        const PixelRect strip = pictureRectOf(picture, banner);
        EXPECT_EQ(strip.y + strip.h, picture.height) << "the banner sits on the bottom edge";
        EXPECT_NEAR(strip.h, picture.height * 150.0f / 1920.0f, 2.0f);
        int warm = 0, n = 0;
        for (int y = strip.y + 8; y < strip.y + strip.h - 8; ++y)
            for (int x = strip.x + 8; x < strip.x + strip.w - 8; x += 2, ++n) {
                const glm::vec3 c = rgbAt(picture, x, y);
                if (c.r > 0.85f && c.g > 0.55f && c.b < 0.6f) ++warm;
            }
        EXPECT_GT(static_cast<float>(warm) / static_cast<float>(n), 0.5f) << "an amber strip";
        const PixelRect badge = pictureRectOf(picture, named("BannerBadge"));
        EXPECT_GT(shareNear(picture, badge, kBadgeNavy, 0.12f), 0.5f) << "the AD badge is a navy pill";
        EXPECT_GT(shareNear(picture, badge, kWhite, 0.25f), 0.04f) << "with AD written on it";
        // Between the badge and the first letters of the words: strip only, no navy.
        const PixelRect words = pictureRectOf(picture, named("BannerText"));
        const PixelRect gap{badge.x + badge.w + 1, badge.y, words.x - (badge.x + badge.w) - 1, badge.h};
        ASSERT_GT(gap.w, 4) << "the badge touches the words";
        EXPECT_LT(shareNear(picture, gap, kBadgeNavy, 0.3f), 0.01f) << "clear strip between AD and the words";
        EXPECT_GT(shareNear(picture, words, kBadgeNavy, 0.3f), 0.02f) << "the words are written";

        const float top = static_cast<float>(picture.height - strip.y);  // screen pixels from the bottom
        int controls = 0;
        for (ui::Button* b : engine->findObjectsOfType<ui::Button>()) {
            GameObject* root = &b->gameObject();
            while (root->parent()) root = root->parent();
            if (root->name() == "AdScreen") continue;
            auto* rt = b->gameObject().getComponent<ui::RectTransform>();
            if (!rt) continue;
            ++controls;
            EXPECT_GE(rt->worldRect().min.y, top - 0.5f)
                << b->gameObject().name() << " lies under the banner";
        }
        EXPECT_GE(controls, fewestControls) << "the screen's controls were looked at";
    }

    DataFolder data{"mr-adpic"};
    const std::filesystem::path dir = data.path();
    std::unique_ptr<Engine> engine;
    Offscreen off;
    std::unique_ptr<AutomationDriver> driver;
};

TEST_F(AdsPicture, RewardedCountDownInterstitialCloseAndTheBannerOverMenuAndRace) {
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    ASSERT_NO_FATAL_FAILURE(startGame());

    // The menu's free-cash offer, 3 s into its count-down: no close control yet.
    tap("OnFreeCash");
    step(3.0f);
    nlohmann::json showing = ads()["showing"];
    ASSERT_TRUE(showing.is_object()) << "the free-cash offer shows an ad: " << ads().dump();
    EXPECT_EQ(showing["format"], "rewarded");
    EXPECT_FALSE(showing["closeable"]);
    Image picture = shoot("ads-rewarded-countdown.png");
    expectCard(picture);
    const int left = static_cast<int>(std::ceil(showing["remaining"].get<double>() - 1e-3));
    EXPECT_EQ(textOf("AdCountdown"), "Reward in " + std::to_string(left) + " s");
    EXPECT_GT(shareNear(picture, pictureRectOf(picture, named("AdCountdown")), kWhite, 0.2f), 0.03f)
        << "the count-down is written in the corner";
    EXPECT_FALSE(isActive("CloseAd"));
    expectSourceTag(picture);
    ads({{"action", "skip"}});
    step(0.5f);

    // The store button with IsAllAds: an interstitial, drawn once its close control is up.
    send({{"cmd", "setpref"}, {"key", "ProtoTypeIsAllAds"}, {"type", "int"}, {"value", 1}});
    step(4.0f);
    tap("OnStoreButton");
    ASSERT_TRUE(stepUntil([&] { return ads()["showing"].is_object(); }, 2.0f))
        << "the store button shows no ad";
    EXPECT_EQ(ads()["showing"]["format"], "interstitial");
    ASSERT_TRUE(stepUntil([&] { return ads()["showing"].value("closeable", false); }, 8.0f));
    picture = shoot("ads-interstitial.png");
    expectCard(picture);
    GameObject& close = named("CloseAd");
    EXPECT_TRUE(onScreen(picture, close));
    EXPECT_GT(shareNear(picture, pictureRectOf(picture, close), kCloseRed, 0.15f), 0.4f)
        << "a red close control";
    expectSourceTag(picture);
    tap("CloseAd");
    step(0.5f);
    EXPECT_TRUE(ads()["showing"].is_null()) << "the close control closes the ad";
    send({{"cmd", "key"}, {"key", "Escape"}});
    step(1.0f);

    ads({{"action", "banner"}, {"show", true}});
    step(1.0f);
    ASSERT_TRUE(ads()["banner"]);
    picture = shoot("ads-banner-menu.png");
    expectBanner(picture);
    ads({{"action", "banner"}, {"show", false}});
    send({{"cmd", "setpref"}, {"key", "ProtoTypeIsAllAds"}, {"type", "int"}, {"value", 0}});

    // Into the race the way a player goes; its start shows the banner.
    const bool raced = stepUntil(
        [&] {
            if (loaded("Race")) return true;
            const std::string screen = calls->handle(nlohmann::json{{"cmd", "menu"}}).value("screen", "");
            if (screen == "Main") tap("OnPlayButton");
            if (screen == "Weapon") tap("OnLevelButton");
            if (screen == "Level") tap("Level7");  // the list opens on the level reached
            if (screen == "WeaponStore") tap("MenuCanvas/WeaponStore/Next");
            step(0.6f);
            return false;
        },
        30.0f);
    ASSERT_TRUE(raced) << "the menus never led to the race";
    ASSERT_TRUE(stepUntil([&] { return isActive("OnTapToPlay"); }, 20.0f));
    step(1.0f);
    tap("OnTapToPlay");
    step(3.0f);
    ASSERT_TRUE(ads()["banner"]) << "a race start shows the banner";
    picture = shoot("ads-banner-race.png");
    expectBanner(picture);
    EXPECT_TRUE(onScreen(picture, named("OnPauseButton")));
}

TEST_F(AdsPicture, TheTownLeavesTheBannerItsStrip) {
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    ASSERT_NO_FATAL_FAILURE(startGame());
    send({{"cmd", "setpref"}, {"key", "IsGameOpenFirstTime"}, {"type", "int"}, {"value", 1}});
    tap("MetaButton");
    ASSERT_TRUE(stepUntil([&] { return loaded("Meta"); }, 15.0f)) << "the town button leads to the town";
    step(2.0f);
    ASSERT_TRUE(ads()["banner"]) << "the town shows the banner";
    const Image picture = shoot("ads-banner-town.png");
    expectBanner(picture, 1);  // a new town has its exit only: the islands' buttons come later
    EXPECT_TRUE(onScreen(picture, named("ExitButton")));
}

TEST_F(AdsPicture, OnAWideWindowTheBannerIsExactlyTheStripTheMenuLeavesFree) {
    MR_OPEN_OFFSCREEN(off, *engine, 800, 960);
    ASSERT_NO_FATAL_FAILURE(startGame());
    shoot("menu-main-wide.png");
    ads({{"action", "banner"}, {"show", true}});
    step(1.0f);
    expectBanner(shoot("ads-banner-menu-wide.png"));
}

TEST_F(AdsPicture, NoAdAnywhereShowsTheToast) {
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    ASSERT_NO_FATAL_FAILURE(
        startGame(R"({"mediation": {"fill": {"interstitial": 0, "rewarded": 0, "appOpen": 0, "banner": 0}},
                  "adNetwork": {"fill": {"interstitial": 0, "rewarded": 0, "appOpen": 0, "banner": 0}}})"));
    tap("OnFreeCash");
    step(0.3f);
    const nlohmann::json state = ads();
    EXPECT_TRUE(state["showing"].is_null());
    EXPECT_EQ(state["toast"], "Video ad not available at this time");
    const Image picture = shoot("ads-not-available-toast.png");
    GameObject& toast = named("Toast");
    EXPECT_TRUE(onScreen(picture, toast));
    const PixelRect pill = pictureRectOf(picture, toast);
    const PixelRect middle{pill.x + pill.w / 6, pill.y + 6, pill.w * 2 / 3, pill.h - 12};
    EXPECT_GT(shareNear(picture, middle, glm::vec3(0x20) / 255.0f, 0.1f), 0.5f) << "a dark pill";
    EXPECT_GT(shareNear(picture, middle, kWhite, 0.25f), 0.04f) << "with the message written on it";
    EXPECT_TRUE(onScreen(picture, named("ToastText")));
    // Over no label of the menu for its whole time: PLAY and the column captions stay readable.
    LabelWalk walk(*engine, off.renderer);
    for (float t = 0.0f; t < 1.5f; t += 0.5f) {
        for (const std::string& problem : walk.check("the toast over the menu")) ADD_FAILURE() << problem;
        step(0.5f);
    }
    EXPECT_EQ(ads()["toast"], "Video ad not available at this time") << "the toast stays its 2.5 s";
}

}  // namespace
}  // namespace mr::test

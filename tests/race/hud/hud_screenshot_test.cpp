// A race drawn for real offscreen, HUD and all. MR_RACE_HUD_SCREENSHOT=path.png saves the race in
// progress there, and the intro and pause screens beside it (path-start.png, path-paused.png).

#include <cstdlib>

#include "hud_fixture.h"
#include "profile/GlobalConstant.h"
#include "race/PlayerController.h"
#include "race/hud/GameplayUI.h"
#include "race/hud/ShapeShiftButtons.h"
#include "tests/platform/render/offscreen.h"

namespace mr::test {
namespace {

class HudPicture : public HudRace {
protected:
    std::optional<mr::Image> capture(const std::string& suffix) {
        auto img = off.renderer->captureFrame();
        if (const char* path = std::getenv("MR_RACE_HUD_SCREENSHOT"); path && img) {
            std::string file = path;
            if (!suffix.empty()) file = file.substr(0, file.size() - 4) + "-" + suffix + ".png";
            std::string error;
            EXPECT_TRUE(savePng(*img, file, &error)) << error;
        }
        return img;
    }
    Offscreen off;
};

TEST_F(HudPicture, RaceInProgressDrawsTheHud) {
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    GameController& race = load(2);
    run(2.5f);  // the intro types the mission
    capture("start");
    tap("OnTapToPlay");
    ASSERT_EQ(race.gameUI->current, GameplayUI::ScreenName::HUD);
    run(3.0f);  // the slot machine lands and the racers get going
    ASSERT_FALSE(race.isGamePaused);
    tap("OnClickShape2");
    run(2.5f);
    PlayerController& player = *race.shapeShiftButtons->_playerController;
    player.timeToHideHint = 0.0f;  // as when stuck: the hand over the car
    player.ShowHint(shapeIndex(Shapes::Car));
    run(0.2f);
    auto img = capture("");
    ASSERT_TRUE(img.has_value());
    // The shape buttons' light backgrounds fill the bottom middle of the screen.
    const uint32_t button = img->pixel(270, 960 - 150);
    EXPECT_GT(static_cast<int>(button >> 24), 200) << std::hex << button;
    tap("OnPauseButton");
    capture("paused");
}

TEST_F(HudPicture, BonusLevelDrawsAlone) {
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    GlobalConstant::bonusAfterLevel = 0;
    load(0);
    tap("OnTapToPlay");
    run(2.0f);
    ASSERT_TRUE(capture("bonus").has_value());
}

}  // namespace
}  // namespace mr::test

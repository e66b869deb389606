// A race in progress drawn for real offscreen, HUD and all. MR_RACE_HUD_SCREENSHOT=path saves it.

#include <cstdlib>

#include "hud_fixture.h"
#include "platform/ui/UiSystem.h"
#include "race/GameplayUI.h"
#include "race/ShapeShiftButtons.h"
#include "tests/platform/render/offscreen.h"

namespace mr::test {
namespace {

TEST_F(HudRace, RaceInProgressDrawsTheHud) {
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    GameController& race = load(2);
    tap("OnTapToPlay");
    ASSERT_EQ(race.gameUI->current, GameplayUI::ScreenName::HUD);
    run(4.0f);  // the slot machine lands and the racers get going
    ASSERT_FALSE(race.isGamePaused);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img.has_value());
    if (const char* path = std::getenv("MR_RACE_HUD_SCREENSHOT")) {
        std::string error;
        EXPECT_TRUE(savePng(*img, path, &error)) << error;
    }
    // The shape buttons' light backgrounds fill the bottom middle of the screen.
    const uint32_t button = img->pixel(270, 960 - 150);
    EXPECT_GT(static_cast<int>(button >> 24), 200) << std::hex << button;
}

}  // namespace
}  // namespace mr::test

// Pictures of the delivery district as a player sees it, offscreen. MR_SCREENSHOT_DIR keeps the
// PNGs (docs/delivery-*.png are made this way).

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/render/offscreen.h"
#include "tests/town/TownFixture.h"

namespace mr::towntest {
namespace {

class DeliveryPicture : public TownTest {
protected:
    std::optional<Image> shoot(test::Offscreen& off, const char* file) {
        auto picture = off.renderer->captureFrame();
        if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/" + file));
        }
        return picture;
    }
    void settle(float seconds) { engine->advance(seconds, 1.0f / 15.0f); }
};

TEST_F(DeliveryPicture, ThePrinterWithBills) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    profile->setGold(2400);
    prefs().setInt("IsGameOpenFirstTime", 1);
    engine->scenes().requestLayout("Meta", "delivery");
    engine->scenes().loadScene("Meta");
    settle(5.0f);
    auto picture = shoot(off, "delivery-printer.png");
    ASSERT_TRUE(picture);
}

}  // namespace
}  // namespace mr::towntest

// Value displays, the yes/no dialog, the icon panel and the flip, flicker and coin effects.

#include <gtest/gtest.h>

#include "menus/CoinMove.h"
#include "menus/FadeInFadeOutButtons.h"
#include "menus/GameBox.h"
#include "menus/PopUpAnimation.h"
#include "menus/ProgressBarUI.h"
#include "menus/UIDetail.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace mr {
namespace {

TEST(ValueDisplays, RatiosAndPercentages) {
    Engine engine;
    auto& canvas = ui::createCanvas(engine);
    auto& value = ui::createText(canvas.gameObject(), "value", {});
    auto& fill = ui::createImage(canvas.gameObject(), "fill", {});
    auto& detail = canvas.gameObject().addComponent<UIDetail>();
    detail.value = refOf(&value);
    detail.fill = refOf(&fill);
    // Show pads both numbers to two digits, and the fill takes their ratio: 2 / 8 = 0.25.
    detail.Show(2, 8);
    EXPECT_EQ(value.text, "02 / 08");
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
    detail.Show(12, 10, "Name");  // no title label: the name goes nowhere
    // A current value above the maximum is printed as it stands, not cut down to the maximum.
    EXPECT_EQ(value.text, "12 / 10");

    GameObject& barObject = engine.createObject("Bar");
    auto& bar = barObject.addComponent<ProgressBarUI>();
    auto& ratio = ui::createText(canvas.gameObject(), "ratio", {});
    bar.ratio = refOf(&ratio);
    bar.filler = refOf(&fill);
    bar.Show("Level", 3, 4);
    // The first argument becomes the name of the bar's own object, so code that looks the object
    // up as "Bar" no longer finds it after Show.
    EXPECT_EQ(barObject.name(), "Level");
    EXPECT_EQ(ratio.text, "75 %");
    // The percentage is rounded to the nearest whole number: 0.456 / 1 is 45.6 %, shown as 46
    // where cutting off the fraction would give 45.
    bar.Show("Level", 0.456f, 1);
    EXPECT_EQ(ratio.text, "46 %");
}

TEST(YesNoDialog, ButtonsFollowTheAnswersAndRaiseTheEvents) {
    Engine engine;
    auto& canvas = ui::createCanvas(engine);
    canvas.gameObject().addComponent<GameBox>();
    GameObject& d = ui::createElement(canvas.gameObject(), "Dailog");
    auto& box = d.addComponent<DailogBox>();
    auto& yes = ui::createButton(d, "Yes", {});
    auto& no = ui::createButton(d, "No", {});
    box.Yes = refOf(&yes);
    box.No = refOf(&no);
    engine.tick(1.0f / 60.0f);
    int yesCount = 0, noCount = 0;
    // Yes and No belong to the GameBox class rather than to one dialog. The listeners capture
    // counters on this stack frame, so they are removed by the ids kept in y and n before the test
    // returns.
    const int y = GameBox::Yes.addListener([&] { ++yesCount; });
    const int n = GameBox::No.addListener([&] { ++noCount; });
    box.Show({.Title = "Sure?", .Detail = "", .Positive = "YES", .Negative = "", .Icon = nullptr});
    EXPECT_TRUE(yes.gameObject().activeSelf());
    EXPECT_FALSE(no.gameObject().activeSelf());
    yes.onClick.invoke();
    EXPECT_EQ(yesCount, 1);
    EXPECT_TRUE(d.activeSelf()) << "yes keeps the dialog open";
    // The click is raised through the event itself, so the answer is handled although the No
    // button is inactive at this point.
    no.onClick.invoke();
    EXPECT_EQ(noCount, 1);
    EXPECT_FALSE(d.activeSelf());
    GameBox::Yes.removeListener(y);
    GameBox::No.removeListener(n);
}

TEST(Effects, FlipMirrorsTheScaleOverItsDuration) {
    Engine engine;
    GameObject& o = engine.createObject("Flip");
    // Scale and duration are set while the object is inactive. The flip starts by itself on
    // activation and must find both in place.
    o.setActive(false);
    o.transform().setLocalScale({2, 1, 1});
    auto& flip = o.addComponent<PopUpAnimation>();
    flip.flipDuration = 0.5f;
    o.setActive(true);
    engine.advance(0.25f);
    EXPECT_TRUE(flip.isFlipping);
    // Going from 2 to -2, the x scale crosses zero at half time. A linear flip over 0.5 s changes
    // by 8 a second, about 0.13 in a sixtieth-second frame, which the tolerance covers.
    EXPECT_NEAR(o.transform().localScale().x, 0.0f, 0.15f);
    engine.advance(0.3f);
    EXPECT_FALSE(flip.isFlipping);
    // The comparison is exact: once the 0.5 s are over the scale must be the mirrored start value,
    // not wherever the last frame's step happened to reach.
    EXPECT_EQ(o.transform().localScale(), glm::vec3(-2, 1, 1));
}

TEST(Effects, FlickerEndsFullyVisible) {
    Engine engine;
    auto& canvas = ui::createCanvas(engine);
    GameObject& root = ui::createElement(canvas.gameObject(), "Buttons");
    root.setActive(false);
    // The image is in place before the effect is added and the root activated, so the effect has
    // something to fade from its first moment.
    auto& image = ui::createImage(root, "Image", {}, {.color = {0.2f, 0.4f, 0.6f, 1.0f}});
    root.addComponent<FadeInFadeOutButtons>();
    root.setActive(true);
    // Activation alone takes the alpha to 0. No frame has run yet, so none can show the image at
    // full strength first.
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    engine.advance(1.0f);
    // The whole colour is compared, because the flicker may change the alpha but must leave red,
    // green and blue as they were.
    EXPECT_EQ(image.color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST(Effects, ACoinSwingsLeftAndLandsOnTheTargetInOneSecond) {
    Engine engine;
    GameObject& coinObject = engine.createObject("Coin");
    GameObject& target = engine.createObject("Target");
    target.addComponent<ui::RectTransform>();
    target.transform().setPosition({0, 800, 0});
    auto& coin = coinObject.addComponent<CoinMove>();
    // The sign picks the side of the swing: -1 sends the coin towards negative x, so the midpoint
    // is expected at -kSwing.
    coin.directionFactor = -1;
    bool done = false;
    coin.OnComplete.addListener([&] { done = true; });
    coin.SetCoinsMove({0, 0, 0}, *target.getComponent<ui::RectTransform>());
    engine.advance(0.5f);
    EXPECT_NEAR(coinObject.transform().position().x, -CoinMove::kSwing, 30.0f);
    EXPECT_FALSE(done);
    // This brings the flight to 1.05 s, just past its one second. By then the event has been
    // raised and flightRoutine is back to 0, the value for no flight under way.
    engine.advance(0.55f);
    EXPECT_TRUE(done);
    EXPECT_EQ(coin.flightRoutine, 0u);
    EXPECT_NEAR(coinObject.transform().position().y, 800.0f, 1.0f);
    EXPECT_NEAR(coinObject.transform().position().x, 0.0f, 1.0f);
}

}  // namespace
}  // namespace mr

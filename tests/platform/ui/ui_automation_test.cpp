// The automation driver's view of the UI: where taps land, why they cannot, and what labels read.

#include <gtest/gtest.h>

#include <vector>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiAutomation.h"
#include "tests/platform/ui/UiFixture.h"

namespace mr::ui {
namespace {

// Checks that a script driving the game by object paths can tap what a person could, and hears why
// when it cannot. Tests build a tree on the canvas, then ask locateTap for a point or send JSON
// commands to a driver prepared by installUiAutomation. A tap command has reached its button by
// the time handle returns. Tree distances are canvas units, two to a pixel here; answers are in
// pixels with y growing upwards.
class UiAutomationTest : public UiFixture {
protected:
    // ASSERT cannot be used in a function that returns a value, so an unexpected hit only records
    // a failure and the text is returned either way.
    std::string errorFor(GameObject& o) {
        std::string error;
        EXPECT_FALSE(locateTap(engine, o, error).has_value());
        return error;
    }
};

TEST_F(UiAutomationTest, TapsTheCentreThroughTheDriver) {
    int clicks = 0;
    Button& b = createButton(root, "OnPlayButton", RectDef::pinned({0.5f, 0}, {0, 100}, {400, 120}),
                             {.label = "<color=yellow>PLAY</color>", .onClick = [&] { ++clicks; }});
    AutomationDriver driver(engine);
    installUiAutomation(engine, driver);
    const auto answer = driver.handle(nlohmann::json{{"cmd", "tap"}, {"path", "Canvas/OnPlayButton"}});
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_NEAR(answer["x"].get<float>(), 270.0f, 0.01f);
    // The pinned button starts 100 units, or 50 px, above the bottom edge, and half of its 120
    // units adds 30 px.
    EXPECT_NEAR(answer["y"].get<float>(), 50.0f + 30.0f, 0.01f);
    EXPECT_EQ(clicks, 1);
    const auto text = driver.handle(nlohmann::json{{"cmd", "text"}, {"path", "Canvas/OnPlayButton"}});
    EXPECT_EQ(text["text"], "PLAY") << "the label without its markup";
    (void)b;
}

TEST_F(UiAutomationTest, SaysWhyAnElementCannotBeTapped) {
    GameObject& screen = createElement(root, "Screen", RectDef::fill());
    Button& play = createButton(screen, "Play", {.size = {300, 100}}, {.label = "PLAY"});
    GameObject& p = play.gameObject();
    tick();
    std::string error;
    ASSERT_TRUE(locateTap(engine, p, error).has_value()) << error;

    // The later sibling lies on top and covers the whole button. Each obstacle from here on is
    // undone before the next, so that only one reason can apply at a time.
    Image& popup = createImage(root, "Popup", {.size = {600, 600}});
    EXPECT_NE(errorFor(p).find("covered by 'Canvas/Popup'"), std::string::npos) << errorFor(p);
    popup.gameObject().setActive(false);

    auto& group = screen.addComponent<CanvasGroup>();
    group.alpha = 0.0f;
    EXPECT_NE(errorFor(p).find("faded out"), std::string::npos) << errorFor(p);
    group.alpha = 1.0f;
    group.blocksRaycasts = false;
    EXPECT_NE(errorFor(p).find("does not take touches"), std::string::npos);
    group.blocksRaycasts = true;

    // 2000 units put the centre at x 1270 on a screen 540 wide. No frame runs before the check, so
    // locateTap has to use the new position.
    p.getComponent<RectTransform>()->anchoredPosition = {2000, 0};
    EXPECT_NE(errorFor(p).find("outside the screen"), std::string::npos) << errorFor(p);
    p.getComponent<RectTransform>()->anchoredPosition = {0, 0};

    screen.setActive(false);
    EXPECT_NE(errorFor(p).find("hidden (inactive)"), std::string::npos);
    screen.setActive(true);

    // A label inside the button is part of it; a list row scrolled out of view is not reachable.
    GameObject& label = *p.find("Label");
    label.getComponent<Text>()->raycastTarget = true;
    EXPECT_TRUE(locateTap(engine, label, error).has_value()) << error;
    ScrollRect& list =
        createScrollList(root, "List", RectDef::pinned({0.5f, 1}, {0, 0}, {400, 200}), {.padding = {}});
    for (int i = 0; i < 4; ++i)
        createImage(list.content->gameObject(), "Row" + std::to_string(i), {.size = {0, 150}});
    tick();
    EXPECT_TRUE(locateTap(engine, *list.content->gameObject().child(0), error).has_value()) << error;
    // With 150-unit rows, Row3 starts 450 units down or lower in a view 200 high, while Row0 fits
    // inside it.
    EXPECT_NE(errorFor(*list.content->gameObject().child(3)).find("scrolled out of view of 'Canvas/List'"),
              std::string::npos);
}

// A list row out of view is reached the way a person does: drag the list, then tap the row.
TEST_F(UiAutomationTest, ADragScrollsAListUntilAHiddenRowCanBeTapped) {
    ScrollRect& list =
        createScrollList(root, "List", RectDef::pinned({0.5f, 1}, {0, 0}, {400, 200}), {.padding = {}});
    std::vector<int> clicked;
    for (int i = 0; i < 4; ++i)
        createButton(list.content->gameObject(), "Row" + std::to_string(i), {.size = {0, 150}},
                     {.label = "ROW", .onClick = [&clicked, i] { clicked.push_back(i); }});
    AutomationDriver driver(engine);
    installUiAutomation(engine, driver);
    const auto tapRow = [&] {
        return driver.handle(nlohmann::json{{"cmd", "tap"}, {"path", "Canvas/List/Content/Row3"}});
    };
    tick();
    // The row must be out of reach first, or the tap after the drag would prove nothing.
    ASSERT_FALSE(tapRow()["ok"].get<bool>());

    // 450 px are 900 units, more than the 400 by which four rows overhang the view, spacing aside.
    auto answer =
        driver.handle(nlohmann::json{{"cmd", "drag"}, {"path", "Canvas/List"}, {"dx", 0}, {"dy", 450}});
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    // The finger starts in the top 100 px of the screen, so this end lies above the screen edge
    // and is not clamped to it.
    EXPECT_FLOAT_EQ(answer["toY"].get<float>(), answer["y"].get<float>() + 450.0f);
    tick(60);  // the list settles at its end
    answer = tapRow();
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(clicked, std::vector<int>{3}) << "the drag itself clicks nothing; the tap clicks the row";

    // A finger that rests before it lifts leaves the list where it put it; one that lifts at once
    // lets it glide on.
    const auto dragBack = [&](int hold) {
        const auto a = driver.handle(nlohmann::json{{"cmd", "drag"},
                                                    {"path", "Canvas/List"},
                                                    {"dx", 0},
                                                    {"dy", -100},
                                                    {"frames", 4},
                                                    {"hold", hold}});
        EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
        // Read after the finger has lifted, so the difference is only what the list does by itself
        // in the next 30 frames.
        const float left = list.content->anchoredPosition.y;
        tick(30);
        return list.content->anchoredPosition.y - left;
    };
    EXPECT_NEAR(dragBack(30), 0.0f, 5.0f);
    // A finger moving down lowers anchoredPosition.y, so gliding on gives a negative difference.
    EXPECT_LT(dragBack(0), -10.0f);

    // A missing dx, an absurd distance and a drag of no frames must each be answered with ok
    // false.
    for (const nlohmann::json& bad :
         {nlohmann::json{{"cmd", "drag"}, {"path", "Canvas/List"}, {"dy", 10}},
          nlohmann::json{{"cmd", "drag"}, {"path", "Canvas/List"}, {"dx", 1e9}, {"dy", 0}},
          nlohmann::json{{"cmd", "drag"}, {"path", "Canvas/List"}, {"dx", 0}, {"dy", 0}, {"frames", 0}}})
        EXPECT_FALSE(driver.handle(bad)["ok"].get<bool>()) << bad.dump();
}

TEST_F(UiAutomationTest, ReadsTheFirstLabelAmongChildren) {
    GameObject& dialog = createElement(root, "Dialog", {.size = {600, 400}});
    GameObject& body = createElement(dialog, "Body");
    // Msg is nested deeper than Other, but its parent comes first: the search goes depth first in
    // sibling order.
    createText(body, "Msg", {}, {.text = "You Got <color=\"green\">1000</color> Cash"});
    createText(dialog, "Other", {}, {.text = "second"});
    EXPECT_EQ(readText(dialog), "You Got 1000 Cash");
    EXPECT_FALSE(readText(*dialog.find("Body")->parent()->find("Body")).value().empty());
    GameObject& empty = createElement(root, "Empty");
    // No label at all gives an empty optional, which differs from a label that reads as an empty
    // string.
    EXPECT_FALSE(readText(empty).has_value());
}

// A headless game run lays the UI out only when something needs the places: a finger on the
// screen and the driver's taps. A moved button is found where it is now either way.
TEST(UiOnDemand, LaidOutForTouchesAndTapsOnly) {
    Engine engine(EngineConfig{.uiOnDemand = true});
    GameObject& root = createCanvas(engine).gameObject();
    int clicks = 0;
    Button& b = createButton(root, "OnPlayButton", RectDef::pinned({0.5f, 0}, {0, 100}, {400, 120}),
                             {.label = "PLAY", .onClick = [&] { ++clicks; }});
    RectTransform& rt = *b.gameObject().getComponent<RectTransform>();
    engine.tick(1.0f / 60.0f);
    // No finger was down during that tick, so the rectangle still has no size and the tap below
    // must lay out first.
    EXPECT_EQ(rt.rect().size(), glm::vec2(0.0f)) << "laid out on a frame nobody looked at";

    AutomationDriver driver(engine);
    installUiAutomation(engine, driver);
    auto answer = driver.handle(nlohmann::json{{"cmd", "tap"}, {"path", "OnPlayButton"}});
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_NEAR(answer["y"].get<float>(), 50.0f + 30.0f, 0.01f);
    EXPECT_EQ(clicks, 1);

    rt.anchoredPosition = {0, 400};
    // 400 units up are 200 px, plus 30 for half the height. The old place reached only to y 110,
    // so a stale layout would miss.
    const glm::vec2 moved{270.0f, 200.0f + 30.0f};
    engine.input().pointerDown(0, moved);
    engine.tick(1.0f / 60.0f);
    engine.input().pointerUp(0, moved);
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 2) << "a finger frame lays the UI out before it looks for a target";
}

}  // namespace
}  // namespace mr::ui

// Hit testing and pointer events through the engine's input: the path a finger takes.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Mask.h"
#include "tests/platform/ui/UiFixture.h"

namespace mr::ui {
namespace {

// Checks which element receives a touch and what it does with it. The raycast tests ask UiSystem
// for the object at a pixel, once layout() or a tick has placed the new elements. The others
// press, move and release through the engine's input and tick between the steps, so that buttons,
// triggers, lists, toggles and sliders react frame by frame. Sizes and scroll positions are canvas
// units, two to a pixel, while fingers move in pixels: a drag of 100 px moves a free list by 200.
// y grows upwards, so a finger moving up scrolls towards the end.
class UiEvents : public UiFixture {};

TEST_F(UiEvents, TopMostRaycastTargetWinsBySiblingOrder) {
    Image& back = createImage(root, "Back", {.size = {400, 400}});
    Image& front = createImage(root, "Front", {.position = {100, 0}, .size = {400, 400}});
    Image& label = createImage(front.gameObject(), "Label", {.size = {50, 50}}, {.raycastTarget = false});
    UiSystem& ui = UiSystem::of(engine);
    ui.layout();
    // Back covers x 170 to 370 and Front 220 to 420, so x 320 lies on both. It is also Front's
    // centre, where Label sits.
    const glm::vec2 overlap = centreOf(back.gameObject()) + glm::vec2(50, 0);
    EXPECT_EQ(ui.raycast(overlap), &front.gameObject());
    EXPECT_EQ(ui.raycast(centreOf(back.gameObject()) - glm::vec2(90, 0)), &back.gameObject());
    EXPECT_EQ(ui.raycast(centreOf(label.gameObject())), &front.gameObject())
        << "a non-target child passes through";
    // No layout() follows: the raycast reads sibling order as it is now, and likewise the
    // sortOrder changed further down.
    back.gameObject().setAsLastSibling();
    EXPECT_EQ(ui.raycast(overlap), &back.gameObject());
    EXPECT_EQ(ui.raycast({5, 5}), nullptr);

    // A later canvas with a higher sort order covers everything.
    Canvas& popup = createCanvas(engine, {.name = "Popup", .sortOrder = 5});
    // Zero alpha in an image's own colour leaves it touchable, whereas a CanvasGroup faded to zero
    // lets touches through, as the next test shows.
    Image& blocker = createImage(popup.gameObject(), "Blocker", RectDef::fill(), {.color = glm::vec4(0.0f)});
    ui.layout();
    EXPECT_EQ(ui.raycast(overlap), &blocker.gameObject()) << "a transparent blocker still blocks";
    popup.sortOrder = -1;
    EXPECT_EQ(ui.raycast(overlap), &back.gameObject());
}

TEST_F(UiEvents, CanvasGroupsHideAndLetTouchesThrough) {
    // Gives a touch that passes through the group somewhere to land, so that passing through can
    // be told from hitting nothing.
    Image& back = createImage(root, "Back", RectDef::fill());
    GameObject& screen = createElement(root, "Screen", RectDef::fill());
    Image& button = createImage(screen, "Button", {.size = {300, 100}});
    auto& group = screen.addComponent<CanvasGroup>();
    UiSystem& ui = UiSystem::of(engine);
    ui.layout();
    const glm::vec2 p = centreOf(button.gameObject());
    struct Case {
        float alpha;
        bool blocks;
        GameObject* expected;
    } cases[] = {
        {1.0f, true, &button.gameObject()},
        {0.5f, true, &button.gameObject()},
        {0.0f, true, &back.gameObject()},  // faded out: gone for touches
        {1.0f, false, &back.gameObject()},
    };
    for (const auto& c : cases) {
        group.alpha = c.alpha;
        group.blocksRaycasts = c.blocks;
        EXPECT_EQ(ui.raycast(p), c.expected) << "alpha " << c.alpha << " blocks " << c.blocks;
    }
    // Alpha multiplies into the drawn colour; at zero nothing of the subtree is drawn.
    group.alpha = 0.5f;
    group.blocksRaycasts = true;
    DrawList2D list;
    ui.buildDrawList(list);
    // Two plain images give two quads of six vertices: Back at 0 to 5, the button from 6 on.
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_FLOAT_EQ(list.vertices[6].color.a, 0.5f);
    group.alpha = 0.0f;
    ui.buildDrawList(list);
    // Only Back is left. buildDrawList also starts the list afresh, or there would be 18 vertices.
    EXPECT_EQ(list.vertices.size(), 6u);
}

TEST_F(UiEvents, ButtonClicksOnPressAndReleaseOverIt) {
    int clicks = 0;
    Button& b =
        createButton(root, "Play", {.size = {400, 150}}, {.label = "PLAY", .onClick = [&] { ++clicks; }});
    Image& other = createImage(root, "Other", RectDef::pinned({0, 0}, {0, 0}, {200, 200}));
    tick();
    const glm::vec2 c = centreOf(b.gameObject());
    tap(c);
    EXPECT_EQ(clicks, 1);
    tap(c + glm::vec2(0, 30));  // on the label: it is no target, the button takes it
    EXPECT_EQ(clicks, 2);

    // Press on the button, release elsewhere: no click; and the reverse.
    engine.input().pointerDown(0, c);
    // The button has to take the press in a frame of its own before the finger leaves; the release
    // then finds another object and gives no click.
    tick();
    EXPECT_TRUE(b.isPressed());
    engine.input().pointerMove(0, centreOf(other.gameObject()));
    tick();
    engine.input().pointerUp(0, centreOf(other.gameObject()));
    tick();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(b.isPressed());

    b.interactable = false;
    tap(c);
    EXPECT_EQ(clicks, 2);
    b.interactable = true;
    // The group sits on the canvas root, so the button is disabled through an ancestor while its
    // own interactable stays true.
    auto& group = root.addComponent<CanvasGroup>();
    group.interactable = false;
    tap(c);
    EXPECT_EQ(clicks, 2) << "a non-interactable group disables buttons below";
    group.interactable = true;
    b.gameObject().setActive(false);
    tap(c);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, TwoFingersPressTwoButtonsAndAButtonMayCloseItself) {
    int left = 0, right = 0;
    Button& a = createButton(root, "Left", RectDef::pinned({0, 0.5f}, {20, 0}, {300, 200}),
                             {.onClick = [&] { ++left; }});
    Button& b = createButton(root, "Right", RectDef::pinned({1, 0.5f}, {-20, 0}, {300, 200}), {});
    GameObject* self = &b.gameObject();
    // The listener destroys the object it belongs to while the click is being delivered, so the
    // delivery has to survive that.
    b.onClick.addListener([&, self] {
        ++right;
        self->destroy();  // a dialog's close button
    });
    tick();
    engine.input().pointerDown(0, centreOf(a.gameObject()));
    engine.input().pointerDown(1, centreOf(b.gameObject()));
    tick();
    EXPECT_TRUE(a.isPressed());
    EXPECT_TRUE(b.isPressed());
    // Finger 0 stays down while Right goes away; its press on Left must last and still give a
    // click.
    engine.input().pointerUp(1, centreOf(b.gameObject()));
    tick();
    engine.input().pointerUp(0, centreOf(a.gameObject()));
    tick(2);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(root.find("Right"), nullptr);
}

TEST_F(UiEvents, TwoFingersOnOneButtonClickItOnce) {
    int clicks = 0;
    Button& b = createButton(root, "Sound", {.size = {300, 200}}, {.onClick = [&] { ++clicks; }});
    tick();
    const glm::vec2 c = centreOf(b.gameObject());
    // Lifted together, or the second finger last: either way one tap of the button (a toggle that
    // heard two would end where it began).
    engine.input().pointerDown(1, c - glm::vec2(40, 0));
    engine.input().pointerDown(2, c + glm::vec2(40, 0));
    tick();
    engine.input().pointerUp(1, c - glm::vec2(40, 0));
    // Both fingers lift in the same frame and over the button: 40 px from a centre with 75 px to
    // either side.
    engine.input().pointerUp(2, c + glm::vec2(40, 0));
    tick(2);
    EXPECT_EQ(clicks, 1);
    engine.input().pointerDown(1, c);
    tick();
    engine.input().pointerDown(2, c);
    tick();
    // The second finger still holds the button here. The count is checked once both are up, so the
    // test does not fix which release clicks, only that one does.
    engine.input().pointerUp(1, c);
    tick();
    engine.input().pointerUp(2, c);
    tick(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, ClickTriggerAndButtonOnOneObjectBothHearTheClick) {
    int button = 0, trigger = 0, downs = 0;
    Button& b = createButton(root, "Play", {.size = {300, 120}}, {.onClick = [&] { ++button; }});
    // A click must reach both components on the object and not stop at the first one that handles
    // it.
    auto& t = b.gameObject().addComponent<EventTrigger>();
    t.addListener(EventTriggerType::PointerClick, [&](const PointerEvent&) { ++trigger; });
    t.addListener(EventTriggerType::PointerDown, [&](const PointerEvent&) { ++downs; });
    tick();
    tap(centreOf(b.gameObject()));
    EXPECT_EQ(button, 1);
    EXPECT_EQ(trigger, 1);
    EXPECT_EQ(downs, 1);
    // A trigger on a plain image makes it tappable.
    int plain = 0;
    Image& img = createImage(root, "Card", RectDef::pinned({0, 0}, {10, 10}, {200, 200}));
    img.gameObject().addComponent<EventTrigger>().addListener(EventTriggerType::PointerClick,
                                                              [&](const PointerEvent&) { ++plain; });
    tick();
    tap(centreOf(img.gameObject()));
    EXPECT_EQ(plain, 1);
}

TEST_F(UiEvents, DraggingAScrollListScrollsItAndCancelsTheRowButton) {
    int clicks = 0;
    ScrollRect& list = createScrollList(root, "List", {.size = {600, 600}}, {.spacing = 0, .padding = {}});
    // Without inertia the content stays where the finger left it, so exact positions can be
    // expected.
    list.inertia = false;
    for (int i = 0; i < 10; ++i)
        createButton(list.content->gameObject(), "Row" + std::to_string(i), {.size = {0, 200}},
                     {.label = "Row", .onClick = [&] { ++clicks; }});
    tick();
    auto* content = list.content.get();
    // Ten rows of 200 units without spacing or padding. The view takes 600, which leaves 1400 to
    // scroll.
    EXPECT_NEAR(content->size().y, 2000.0f, 0.01f);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";
    const glm::vec2 c = centreOf(list.gameObject());
    drag(c, c + glm::vec2(0, 200));  // finger moves up 200 px = 400 units: content follows
    EXPECT_EQ(clicks, 0) << "the drag went to the scroll view, not the row";
    EXPECT_NEAR(content->anchoredPosition.y, 400.0f, 0.5f);
    // The normalised position runs from 1 at the top to 0 at the bottom; 400 of 1400 units down is
    // about 0.714.
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1.0f - 400.0f / 1400.0f, 1e-3f);

    // Pulled past the top it springs back; clamped lists stop at the end.
    drag(c, c - glm::vec2(0, 300));
    // The finger asked for 600 units back from 400, past the start at 0. A second of frames lets
    // the spring finish.
    tick(60);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
    list.movementType = MovementType::Clamped;
    // The finger asks for 4000 units and gets the 1400 there are, with no settling time needed.
    drag(c, c + glm::vec2(0, 2000), 10);
    EXPECT_NEAR(content->anchoredPosition.y, 1400.0f, 0.5f);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0.0f, 1e-3f);

    list.setVerticalNormalizedPosition(1.0f);
    tick();
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
    // A short tap on a row still clicks it; a disabled scroll view lets rows be dragged over.
    tap(c);
    EXPECT_EQ(clicks, 1);
    // The same 200 px that moved the content by 400 units before must now leave it at 0.
    list.setEnabled(false);
    drag(c, c + glm::vec2(0, 200));
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
}

TEST_F(UiEvents, SidewaysListsScrollByNormalisedPositionAndDrag) {
    ScrollRect& list = createScrollList(root, "Slots", {.size = {600, 300}},
                                        {.vertical = false, .spacing = 0, .padding = {}});
    list.inertia = false;
    for (int i = 0; i < 5; ++i)
        createImage(list.content->gameObject(), "Slot" + std::to_string(i), {.size = {300, 0}});
    tick();
    EXPECT_NEAR(list.content->size().x, 1500.0f, 0.01f);
    // Sideways the start is 0, at the left, whereas a vertical list starts at 1.
    EXPECT_NEAR(list.horizontalNormalizedPosition(), 0.0f, 1e-4f);
    list.setHorizontalNormalizedPosition(0.5f);
    tick();
    // Five slots of 300 in a view of 600 leave 900 to scroll. Content moves left as the list
    // advances, so halfway is -450.
    EXPECT_NEAR(list.content->anchoredPosition.x, -450.0f, 0.01f);
    const glm::vec2 c = centreOf(list.gameObject());
    drag(c, c + glm::vec2(-100, 40));  // only the sideways part counts
    // 100 px to the left are 200 units more, from -450 to -650; the 40 px upwards are dropped.
    EXPECT_NEAR(list.content->anchoredPosition.x, -650.0f, 0.5f);
    EXPECT_NEAR(list.content->anchoredPosition.y, 0.0f, 0.01f);
    EXPECT_NEAR(list.horizontalNormalizedPosition(), 650.0f / 900.0f, 1e-3f);
}

TEST_F(UiEvents, AFlickKeepsScrollingAndAPressStopsIt) {
    ScrollRect& list = createScrollList(root, "List", {.size = {600, 600}}, {.spacing = 0, .padding = {}});
    // 6000 units of rows in a 600-unit view leave room for both the drag and the glide, so the end
    // of the list does not cut the motion short.
    for (int i = 0; i < 30; ++i) {
        Image& row = createImage(list.content->gameObject(), "Row" + std::to_string(i), {.size = {0, 200}});
        // A click trigger on a row does not take the drag away from the list.
        row.gameObject().addComponent<EventTrigger>().addListener(EventTriggerType::PointerClick,
                                                                  [](auto&) {});
    }
    tick();
    const glm::vec2 c = centreOf(list.gameObject());
    // 200 px in four frames is 100 units a frame, and the finger lifts straight after the last
    // step, so the list keeps its speed.
    drag(c - glm::vec2(0, 100), c + glm::vec2(0, 100), 4);
    const float released = list.content->anchoredPosition.y;
    EXPECT_GT(list.velocity().y, 100.0f);
    tick(20);
    const float coasted = list.content->anchoredPosition.y;
    EXPECT_GT(coasted, released + 50.0f) << "inertia carries the content on";
    engine.input().pointerDown(0, c);
    tick(2);
    // The press alone stops the glide; the finger has not moved.
    EXPECT_EQ(list.velocity(), glm::vec2(0.0f));
    tick(10);
    EXPECT_NEAR(list.content->anchoredPosition.y, list.content->laidOutPosition().y, 0.01f);
    engine.input().pointerUp(0, c);
    tick();
}

TEST_F(UiEvents, ToggleFlipsOnTapAndTellsListeners) {
    std::vector<bool> seen;
    Toggle& t = createToggle(
        root, "Music", {.size = {400, 80}},
        {.isOn = true, .label = "Music", .onValueChanged = [&](bool on) { seen.push_back(on); }});
    tick();
    tap(centreOf(t.gameObject()));
    tap(centreOf(t.gameObject()));
    // The toggle starts on, so two taps report false, then true. Its initial state is not
    // reported, or a third value would come first.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(t.checkmark->activeSelf());
    // With false as second argument the state and the checkmark change but listeners are not told.
    t.setIsOn(false, false);
    EXPECT_FALSE(t.checkmark->activeSelf());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiEvents, ScrolledOutRowsAreClippedAndUntouchable) {
    ScrollRect& list = createScrollList(root, "List", {.size = {600, 400}}, {.spacing = 0, .padding = {}});
    for (int i = 0; i < 5; ++i)
        createImage(list.content->gameObject(), "Row" + std::to_string(i), {.size = {0, 200}});
    tick();
    GameObject& hidden = *list.content->gameObject().child(3);
    UiSystem& ui = UiSystem::of(engine);
    // Row 3 starts 600 units down a view of 400. It still has a place on the screen, so only the
    // mask keeps the touch away.
    EXPECT_EQ(ui.raycast(centreOf(hidden)), nullptr) << "below the view: the mask cuts it off";
    DrawList2D out;
    ui.buildDrawList(out);
    ASSERT_FALSE(out.commands.empty());
    const DrawCommand2D& clipped = out.commands.back();
    EXPECT_TRUE(clipped.clip);
    // Clip bounds are pixels: the view's 400 units become 200.
    EXPECT_NEAR(clipped.clipMax.y - clipped.clipMin.y, 200.0f, 0.01f);
}

TEST_F(UiEvents, SliderFollowsTheFingerUnlessItIsADisplay) {
    float seen = -1.0f;
    Slider& s = createSlider(root, "Volume", {.size = {800, 40}},
                             {.value = 0.5f, .onValueChanged = [&](float v) { seen = v; }});
    tick();
    // The fill's parent spans the full track and the fill takes value times its width, so touch
    // points are measured from the parent.
    const Rect track = s.fillRect->gameObject().parent()->getComponent<RectTransform>()->worldRect();
    tap({track.min.x + track.width() * 0.25f, track.center().y});
    EXPECT_NEAR(s.value(), 0.25f, 1e-3f);
    EXPECT_NEAR(seen, 0.25f, 1e-3f);
    // The drag ends 50 px beyond the track, and the value stops at 1.
    drag({track.min.x + track.width() * 0.25f, track.center().y}, {track.max.x + 50, track.center().y});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    tick();
    EXPECT_NEAR(s.fillRect->worldRect().width(), track.width(), 0.01f);
    s.interactable = false;
    tap({track.min.x + 5, track.center().y});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    // interactable bars only the finger: code can still set the value, and the fill follows with
    // the next tick.
    s.setValue(0.3f);
    tick();
    EXPECT_NEAR(s.fillRect->worldRect().width(), track.width() * 0.3f, 0.01f);
}

}  // namespace
}  // namespace mr::ui

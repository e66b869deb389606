// The district's movement, cameras and guides: the stick's axes through the real pointer path,
// the character mover on the ground plane, the glide that locks input, the follow cameras' easing,
// the patch-change rig, the guide arrow and the ambient traffic.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/VirtualJoystick.h"
#include "tests/town/TownFixture.h"

namespace mr::towntest {
namespace {

class Stick : public TownTest {};

TEST_F(Stick, ADragOnTheStickIsTheHorizontalAndVerticalAxes) {
    ui::Canvas& canvas = ui::createCanvas(*engine, {.name = "StickCanvas"});
    auto& ring = ui::createImage(canvas.gameObject(), "VirtualJoystick",
                                 ui::RectDef::pinned({0.5f, 0}, {0, 330}, {320, 320}), {});
    auto& knob =
        ui::createImage(ring.gameObject(), "Knob", ui::RectDef::pinned({0.5f, 0.5f}, {0, 0}, {140, 140}),
                        {.raycastTarget = false});
    auto& stick = ring.gameObject().addComponent<ui::VirtualJoystick>();
    stick.knob = refOf(knob.gameObject().getComponent<ui::RectTransform>());
    engine->tick(1.0f / 60.0f);
    const ui::Rect r = ring.gameObject().getComponent<ui::RectTransform>()->worldRect();
    const glm::vec2 c = r.center();
    const float radius = stick.radiusPixels();
    Input& input = engine->input();
    input.pointerDown(0, c);
    engine->tick(1.0f / 60.0f);
    input.pointerMove(0, c + glm::vec2(radius * 0.25f, 0));
    engine->tick(1.0f / 60.0f);
    input.pointerMove(0, c + glm::vec2(radius * 0.5f, 0));
    engine->tick(1.0f / 60.0f);
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.5f, 0.02f) << c.x << "," << c.y << " r " << radius;
    EXPECT_NEAR(input.getAxis("Vertical"), 0.0f, 0.02f);
}

}  // namespace
}  // namespace mr::towntest

#include "RaceTestKit.h"

#include "platform/animation/Animator.h"
#include "race/ShapeController.h"

namespace mr::test {

using HumanRunner = RaceStrip;

TEST_F(HumanRunner, RunsAtSpeedOnGround) {
    engine->time().setFixedDeltaTime(0.01f);
    track->ground(30);
    GameObject& human = placeShape(Shapes::Human, {0, 0, 0});
    run(1.0f);
    glm::vec3 v = body(human).velocity();
    EXPECT_NEAR(v.z, def.humanSpeed, 0.05f);
    EXPECT_NEAR(human.transform().position().y, 0.0f, 0.1f);
    EXPECT_GT(human.transform().position().z, 4.0f);
}

}  // namespace mr::test

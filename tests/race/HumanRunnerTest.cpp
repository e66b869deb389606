/*
 * Runs the human shape over each kind of terrain and checks its velocity, animator flags and
 * sounds, then checks the meshes it is drawn with. A typical test steps until a probe or a flag
 * shows that the runner has reached the piece, runs a little longer so the velocity settles, and
 * compares it with a fraction of def.humanSpeed. The fixture sets a 0.01 s physics step, and
 * looped cases rebuild it with TearDown and SetUp. Tests about drawn figures use a full racer with
 * its looks applied, since the result depends on the mesh. The last test uses no fixture and
 * creates its own engines to compare looks across races.
 */
#include "RaceTestKit.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "race/AIController.h"
#include "race/ShapeController.h"
#include "race/ShapeLooks.h"
#include "race/SwimLook.h"
#include "race/track/TrackBuilder.h"

namespace mr::test {

// The nearest and farthest z of what the object draws, in the world.
std::pair<float, float> drawnExtent(GameObject& o) {
    // The range starts inverted so that the first vertex sets both ends. An object without a mesh
    // returns it unchanged, as 1e9 and -1e9.
    float lo = 1e9f, hi = -1e9f;
    auto* r = o.getComponent<MeshRenderer>();
    if (r && r->mesh())
        for (const MeshVertex& v : r->mesh()->vertices) {
            // Measuring vertices after the full transform, instead of the collider, gives the
            // extent the player sees, with rotation and scale included.
            const float z = o.transform().transformPoint(v.position).z;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
    return {lo, hi};
}

class HumanRunner : public RaceStrip {
protected:
    void SetUp() override {
        RaceStrip::SetUp();
        // The step is set after the base SetUp because the engine it belongs to comes from there.
        // A test that rebuilds the fixture gets the same step again.
        engine->time().setFixedDeltaTime(0.01f);
    }
    GameObject& runner(glm::vec3 at = {0, 0, 0}) { return placeShape(Shapes::Human, at); }
    ShapeController& ctl(GameObject& h) { return mover<ShapeController>(h); }
    // Dereferenced without a check, so it may only be used on a shape that has an Animator on
    // itself or below it.
    Animator& anim(GameObject& h) { return *h.getComponentInChildren<Animator>(true); }
};

TEST_F(HumanRunner, RunsAtSpeedOnGround) {
    track->ground(30);
    GameObject& human = runner();
    run(1.0f);
    EXPECT_NEAR(body(human).velocity().z, def.humanSpeed, 0.05f);
    EXPECT_NEAR(human.transform().position().y, 0.0f, 0.1f);
    EXPECT_GT(human.transform().position().z, 4.0f);
    // A fatal check, because the next line reads through this reference.
    ASSERT_TRUE(ctl(human).audio);
    EXPECT_TRUE(ctl(human).audio->enabled());  // footsteps while running on ground
}

TEST_F(HumanRunner, WalksUpStairsAtHalfSpeedOnBothAxes) {
    track->ground(3);
    track->stairs(8);
    track->ground(10);
    GameObject& human = runner();
    ASSERT_TRUE(runUntil([&] { return ctl(human).hitDown.is(tags::StairSlope); }, 3.0f));
    run(0.3f);
    glm::vec3 v = body(human).velocity();
    // Equal speeds up and forward match a slope of 45 degrees. At speed 6 both would be 3.
    EXPECT_NEAR(v.y, def.humanSpeed * 0.5f, 0.3f);
    EXPECT_NEAR(v.z, def.humanSpeed * 0.5f, 0.3f);
    // By z 10 the runner is past the stairs, so its height must equal their full 8 m rise.
    ASSERT_TRUE(runUntil([&] { return human.transform().position().z > 10.0f; }, 6.0f));
    EXPECT_NEAR(human.transform().position().y, 8.0f, 0.3f);
}

TEST_F(HumanRunner, WadesThroughWaterAtTwoThirds) {
    track->ground(3);
    track->water({.length = 20, .pushers = {}, .stopperAt = -1.0f});
    GameObject& human = runner();
    ASSERT_TRUE(runUntil([&] { return ctl(human).hitDown.is(tags::Water); }, 3.0f));
    run(0.2f);
    // Dividing by 1.5 gives the two thirds: at speed 6 the runner wades at 4.
    EXPECT_NEAR(body(human).velocity().z, def.humanSpeed / 1.5f, 0.05f);
    EXPECT_FALSE(ctl(human).audio->enabled());  // no footsteps in the water
}

TEST_F(HumanRunner, ClimbsCliffAndHopsOntoFlatTopAtEverySpeed) {
    for (float speed : {5.5f, 6.0f, 9.0f}) {
        SCOPED_TRACE(speed);
        TearDown();
        SetUp();
        // The speed is changed after SetUp and before the runner is placed, so that the new runner
        // is built with it.
        def.humanSpeed = speed;
        track->ground(4);
        track->cliff(3.0f, 8.0f);
        GameObject& human = runner();
        ASSERT_TRUE(runUntil([&] { return anim(human).getBool("IsClimb"); }, 3.0f));
        run(0.1f);
        glm::vec3 v = body(human).velocity();
        // The climb depends on the running speed: 5.5 gives about 3.7 up, 6 gives 4 and 9 gives 6.
        // Forward speed stays at zero against the face.
        EXPECT_NEAR(v.y, def.humanSpeed / 1.5f, 0.2f);
        EXPECT_NEAR(v.z, 0.0f, 0.05f);

        ASSERT_TRUE(runUntil([&] { return ctl(human).IsclimbEnding; }, 3.0f));
        // IsclimbEnding marks the start of the hop, so the height taken here is the base for the
        // 0.7 m rise.
        const float hopStart = human.transform().position().y;
        EXPECT_FALSE(anim(human).getBool("IsClimb"));
        run(0.2f);
        EXPECT_TRUE(ctl(human).IsclimbEnding);
        // The hop must still be going after 0.2 s and be over within another 0.4 s, so its length
        // is held between 0.2 and 0.6 s. The rise is the same for the three speeds.
        ASSERT_TRUE(runUntil([&] { return !ctl(human).IsclimbEnding; }, 0.4f));
        EXPECT_NEAR(human.transform().position().y, hopStart + 0.7f, 0.1f);
        run(1.0f);
        EXPECT_NEAR(body(human).velocity().z, def.humanSpeed, 0.05f);
        // The hop peaks above the edge, so the runner has to settle back to the 3 m top while
        // running on.
        EXPECT_NEAR(human.transform().position().y, 3.0f, 0.15f);
        EXPECT_GT(human.transform().position().z, 3.0f);
    }
}

TEST_F(HumanRunner, ClimbTopsOutOntoStairsWithALift) {
    track->ground(4);
    // The top carries the StairSlope tag, which is what selects the lift here in place of the hop
    // used on a flat top.
    track->cliff(3.0f, 0.5f, tags::StairSlope);
    track->stairs(4);
    track->ground(10);
    GameObject& human = runner();
    ASSERT_TRUE(runUntil([&] { return anim(human).getBool("IsClimb"); }, 3.0f));
    // The predicate keeps the last two heights, so when IsClimb drops, their difference is the
    // rise of that very frame. Climbing at 4 a second adds only about 0.07 m in 1/60 s, so more
    // than 0.38 must be the lift.
    float previous = 0.0f, current = human.transform().position().y;
    ASSERT_TRUE(runUntil(
        [&] {
            previous = current;
            current = human.transform().position().y;
            return !anim(human).getBool("IsClimb");
        },
        3.0f));
    EXPECT_GT(current - previous, 0.38f);  // lifted 0.4 onto the stairs in that frame
    EXPECT_FALSE(ctl(human).IsclimbEnding);
    glm::vec3 v = body(human).velocity();
    EXPECT_GT(v.z, 0.5f);  // no hop: it moves on up the stairs at once
    ASSERT_TRUE(runUntil([&] { return human.transform().position().z > 6.0f; }, 5.0f));
    EXPECT_GT(human.transform().position().y, 3.5f);
}

TEST_F(HumanRunner, CliffAheadWinsOverStairsBelow) {
    track->ground(2);
    track->stairs(3);
    track->cliff(4.0f, 4.0f);
    GameObject& human = runner();
    ASSERT_TRUE(runUntil([&] { return anim(human).getBool("IsClimb"); }, 4.0f));
    run(0.05f);
    // This tells the two behaviours apart: at speed 6 a climb rises at 4 and stairs at 3, well
    // beyond the 0.2 tolerance.
    EXPECT_NEAR(body(human).velocity().y, def.humanSpeed / 1.5f, 0.2f);
}

TEST_F(HumanRunner, BallKnocksBackForUnscaledSeconds) {
    track->ground(3);
    track->balls(1, 6);
    track->ground(10);
    GameObject& human = runner();
    ASSERT_TRUE(runUntil([&] { return ctl(human).isHitBackWait; }, 3.0f));
    // A count of one shows that a single contact with the ball does not start the animation twice.
    EXPECT_EQ(anim(human).triggerCount("HitBack"), 1);
    EXPECT_TRUE(engine->findWithTag(tags::Ball) == nullptr || engine->findWithTag(tags::Ball)->isDestroyed());
    engine->time().setTimeScale(0.0f);  // the pause menu
    // With the time scale at zero only unscaled time moves on. The runner must still be waiting
    // after 2.2 s and be free by 2.4 s, so the wait cannot depend on game time.
    run(2.2f);
    EXPECT_TRUE(ctl(human).isHitBackWait);
    run(0.2f);
    EXPECT_FALSE(ctl(human).isHitBackWait);
    // Restored before the last check, since the runner cannot cover ground while scaled time
    // stands still.
    engine->time().setTimeScale(1.0f);
    run(0.5f);
    EXPECT_NEAR(body(human).velocity().z, def.humanSpeed, 0.1f);
}

TEST_F(HumanRunner, BallHitsEvenWhileRaceIsPaused) {
    track->ground(10);
    GameObject& human = runner();
    // This flag belongs to the race and does not freeze physics as a zero time scale would, so the
    // ball below keeps flying.
    gc->isGamePaused = true;
    GameObject& ball = engine->createObject("Ball", world);
    ball.setTag(tags::Ball);
    ball.transform().setPosition({0, 0.6f, 2.0f});
    ball.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.4f});
    // From z 2 at 5 a second the ball reaches the runner in less than 0.4 s, well inside the 2 s
    // limit.
    ball.addComponent<Rigidbody>().setVelocity({0, 0, -5});
    const Ref<GameObject> ballRef = ball.ref();  // the ball is freed once destroyed
    ASSERT_TRUE(runUntil([&] { return ctl(human).isHitBackWait; }, 2.0f));
    run(0.05f);
    EXPECT_TRUE(!ballRef || ballRef->isDestroyed());
}

TEST_F(HumanRunner, StandsStillWhileRaceIsPaused) {
    track->ground(10);
    GameObject& human = runner();
    gc->isGamePaused = true;
    run(0.5f);
    EXPECT_NEAR(human.transform().position().z, 0.0f, 0.05f);
}

namespace mr::test {

TEST_F(HumanRunner, FinishIsCountedOncePerShape) {
    track->ground(4);
    track->finish(3);
    track->finish(10);  // a second finish volume right behind the first
    GameObject& human = placeShape(Shapes::Human, {0, 0, 0}, true);
    human.parent()->addComponent<AIController>();
    // Ground and first finish take 4 + 3 = 7 m, so by z 8 the runner has entered the second finish
    // too.
    ASSERT_TRUE(runUntil([&] { return human.transform().position().z > 8.0f; }, 4.0f));
    EXPECT_TRUE(ctl(human).isCounted);
    // Both volumes have been touched by now, yet the position may have moved on only once, to 2.
    EXPECT_EQ(gc->position, 2);
}

// The runner that runs into something it must stop at stands against its front: no part of the
// figure as drawn goes into the obstacle as drawn.
TEST_F(HumanRunner, StopsAgainstWhatBlocksItWithoutSinkingIn) {
    // The last member is the name of the object the builder creates for that piece, and is used
    // below to find its drawn mesh.
    struct Case {
        const char* name;
        LevelSegment blocker;
        const char* object;
    };
    const Case cases[] = {
        {"crates", {.kind = SegmentKind::Obstacle, .length = 5.0f}, "Obstacle"},
        {"bucket", {.kind = SegmentKind::Bucket, .length = 5.0f}, "Bucket"},
        {"train", {.kind = SegmentKind::Wall, .length = 5.0f, .height = 3.0f}, "Wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TrackBuilder builder(*engine);
        GameObject& lane = engine->createObject("Lane0", world);
        // With 6 m of ground from z -2, the blocker's piece begins at z 4 and ends at 9. A runner
        // still short of z 6 after 3 s has therefore not passed through.
        builder.buildLane(lane,
                          {{.kind = SegmentKind::Ground, .length = 6.0f},
                           c.blocker,
                           {.kind = SegmentKind::Ground, .length = 10.0f},
                           {.kind = SegmentKind::Finish}},
                          {0.0f, 0.0f, -2.0f}, 3.0f);
        BuiltRacer racer = buildRacer(*engine, {.name = "Player", .start = {0, 0, 0}});
        applyShapeLooks(*racer.root, kPlayerColor);
        GameObject& human = *racer.shape(Shapes::Human);
        run(3.0f);
        ASSERT_LT(human.transform().position().z, 6.0f) << "the runner went through";
        EXPECT_NEAR(body(human).velocity().z, 0.0f, 0.05f) << "it stands";
        GameObject* blocker = nullptr;
        engine->forEachObject([&](GameObject& o) {
            // Asking for a renderer skips objects of the same name that draw nothing. The callback
            // returns true to go on, so the search ends at the first match.
            if (o.name() == c.object && o.getComponent<MeshRenderer>()) blocker = &o;
            return blocker == nullptr;
        });
        ASSERT_NE(blocker, nullptr);
        const float front = drawnExtent(*blocker).first;
        // Compares the foremost drawn point of the figure with the nearest drawn point of the
        // blocker; 0.01 m of overlap is tolerated. The body may stop correctly while the mesh
        // still pokes through, which velocity alone would not show.
        const float figure = drawnExtent(*human.find("Model")).second;
        EXPECT_LE(figure, front + 0.01f) << "the figure reaches " << figure - front << " m into it";
    }
}

// Across water the runner lies into a crawl with a splash and foam around it, and stands up to run
// again on the far bank; its speed over the water stays the wading speed.
TEST_F(HumanRunner, SwimsAcrossWaterAndStandsUpOnTheFarBank) {
    track->ground(3);
    track->water({.length = 8, .pushers = {}, .stopperAt = -1.0f});
    track->ground(20);
    BuiltRacer racer = buildRacer(*engine, {.name = "Player", .start = {0, 0, 0}});
    applyShapeLooks(*racer.root, kPlayerColor);
    GameObject& human = *racer.shape(Shapes::Human);
    SwimLook& swim = *human.getComponent<SwimLook>();
    MeshRenderer& figure = *human.find("Model")->getComponent<MeshRenderer>();
    // The upright mesh and the model's resting height are saved before the water, because swimming
    // changes the first and may move the second.
    const auto runMesh = figure.mesh();
    const float restY = human.find("Model")->transform().localPosition().y;

    ASSERT_TRUE(runUntil([&] { return ctl(human).hitDown.is(tags::Water); }, 3.0f));
    run(0.3f);
    EXPECT_TRUE(swim.swimming());
    EXPECT_EQ(figure.mesh(), swim.swimMesh) << "the crawl, not the upright runner";
    EXPECT_TRUE(swim.foam->activeSelf());
    EXPECT_TRUE(swim.splash->isEmitting());
    EXPECT_GT(swim.splash->particleCount(), 0u);
    EXPECT_NEAR(body(human).velocity().z, def.humanSpeed / 1.5f, 0.05f);
    // The crawl lies low: its top is well under the runner's head height.
    EXPECT_LT(swim.swimMesh->boundsMax().y - swim.swimMesh->boundsMin().y,
              0.6f * (runMesh->boundsMax().y - runMesh->boundsMin().y));

    // Ground and water together are 3 + 8 = 11 m, so z 13 is on the far bank with some distance
    // left for standing up.
    ASSERT_TRUE(runUntil([&] { return human.transform().position().z > 13.0f; }, 4.0f));
    EXPECT_FALSE(swim.swimming());
    EXPECT_EQ(figure.mesh(), runMesh);
    EXPECT_FALSE(swim.foam->activeSelf());
    EXPECT_FALSE(swim.splash->isEmitting());
    // Compared almost exactly, so even a small offset left from the bobbing would fail.
    EXPECT_FLOAT_EQ(human.find("Model")->transform().localPosition().y, restY) << "no bob left over";
    EXPECT_NEAR(body(human).velocity().z, def.humanSpeed, 0.05f);
}

}  // namespace mr::test

namespace {
// Compares contents and not pointers, so two meshes built separately from the same data count as
// equal. Order matters, and the size check comes first so that the loop can index both lists.
bool sameVertices(const Mesh& a, const Mesh& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const MeshVertex &x = a.vertices[i], &y = b.vertices[i];
        if (x.position != y.position || x.normal != y.normal || x.color != y.color || x.uv != y.uv)
            return false;
    }
    return true;
}
}  // namespace

// Looks are built once per process: a later race must still dress each racer in its own colour,
// and the super runner's white body must not reach the player's runner or the other way round.
TEST(ShapeLooks, EveryRaceOfAProcessDressesEachRacerInItsOwnColour) {
    using Looks = std::vector<std::shared_ptr<const Mesh>>;
    // Builds one racer and returns its meshes in shape order, with null where a shape or its model
    // is absent, so index i means the same shape for each racer.
    auto dress = [](Engine& engine, const char* name, bool ai, glm::vec4 color) {
        BuiltRacer racer = buildRacer(engine, {.name = name, .ai = ai});
        applyShapeLooks(*racer.root, color);
        Looks looks;
        for (GameObject* shape : racer.shapes) {
            GameObject* model = shape ? shape->find("Model") : nullptr;
            MeshRenderer* r = model ? model->getComponent<MeshRenderer>() : nullptr;
            looks.push_back(r ? r->mesh() : nullptr);  // the computer racers lack a few shapes
        }
        return looks;
    };
    std::vector<std::pair<Looks, Looks>> races;
    Looks super;
    for (int race = 0; race < 2; ++race) {
        // The engine dies at the end of each pass, while the shared pointers keep the meshes alive
        // for comparison. Whatever still influences the second race must therefore be held by the
        // process.
        Engine engine;
        races.emplace_back(dress(engine, "Player", false, kPlayerColor),
                           dress(engine, "AI1", true, kAiColors[1]));
        BuiltRacer runner = buildRacer(engine, {.name = "Super"});
        // The super runner is dressed after the first race's player and before the second race's,
        // so a colour leaking in either direction would show.
        dressSuperRunner(*runner.shape(Shapes::Human));
        super.push_back(runner.shape(Shapes::Human)->find("Model")->getComponent<MeshRenderer>()->mesh());
    }
    const auto& [player, ai] = races[0];
    ASSERT_EQ(player.size(), static_cast<size_t>(kShapeCount));
    int compared = 0;
    for (int i = 0; i < kShapeCount; ++i) {
        const std::string shape(shapeName(static_cast<Shapes>(i)));
        ASSERT_TRUE(player[i]) << shape;
        // The player must have a mesh for each shape, but a computer racer may lack some; those
        // are passed over. The counter makes sure that the loop compared at least one pair.
        if (!ai[i]) continue;
        ++compared;
        EXPECT_FALSE(sameVertices(*player[i], *ai[i])) << shape << ": the two racers look alike";
        EXPECT_TRUE(sameVertices(*races[1].first[i], *player[i])) << shape << ": the player changed look";
        EXPECT_TRUE(sameVertices(*races[1].second[i], *ai[i])) << shape << ": the AI changed look";
    }
    EXPECT_GT(compared, 0);
    const auto& playerRunner = player[shapeIndex(Shapes::Human)];
    EXPECT_FALSE(sameVertices(*super[0], *playerRunner)) << "the super runner wears the player's colour";
    EXPECT_TRUE(sameVertices(*super[1], *super[0]));
    // The second player was dressed after a super runner already existed, so this catches the
    // white body reaching a later player.
    EXPECT_FALSE(sameVertices(*races[1].first[shapeIndex(Shapes::Human)], *super[0]));
}

}  // namespace mr::test

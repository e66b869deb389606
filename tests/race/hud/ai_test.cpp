// Computer racers: the leader handicap, the rule decisions while the player leads, the older
// random mode and finish counting.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "profile/GlobalConstant.h"
#include "race/AIController.h"
#include "race/CarController.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/RacerBuilder.h"
#include "race/RacerShape.h"
#include "race/track/TrackPieces.h"

namespace mr::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AiRace : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalConstant::reset();
        setLogLevel(LogLevel::Warning);
    }
    void TearDown() override { GlobalConstant::reset(); }

    // A fresh engine with a player and one computer racer on a long flat lane.
    void make(uint64_t seed = 1) {
        engine = std::make_unique<Engine>();
        engine->random().seed(seed);
        engine->time().setFixedDeltaTime(0.02f);
        gc = &GameController::Instance(*engine);
        GameObject& world = engine->createObject("World");
        track = std::make_unique<TrackPieces>(*engine, world, glm::vec3(0.0f, 0.0f, -3.0f), 40.0f);
        track->ground(200.0f);
        track->finish();
        player = buildRacer(*engine, {.name = "Player", .start = {-6, 0, 0}}).player;
        BuiltRacer built = buildRacer(*engine, {.name = "AIBlue", .ai = true, .start = {6, 0, 0}});
        ai = built.ai;
        racer = built;
        ai->player = player->ref<PlayerController>();
        engine->tick(kFrame);
    }
    // The player's root stops updating, so its distance stays where the test puts it.
    void playerAt(float distance) {
        player->gameObject().setActive(false);
        player->currDistance = distance;
    }
    void playerLeads() { playerAt(1000.0f); }
    GameObject& placeAhead(const char* tag, Shapes in) {
        const glm::vec3 p = racer.shape(in)->transform().position();
        return track->box(*world(), std::string("Ahead") + tag, {p.x - 0.5f, 1.0f, p.z + 1.6f}, {3, 2, 1},
                          tag);
    }
    GameObject* world() { return engine->find("World"); }
    // A vehicle that has come to a stop and stays there.
    void stall(Shapes s) {
        racer.shape(s)->getComponent<CarController>()->stopMoving = true;
        Rigidbody& body = *racer.shape(s)->getComponent<Rigidbody>();
        body.setVelocity(glm::vec3(0.0f));
        body.setDrag(5.0f);
    }
    // Seconds until the AI's shape changes, at most limit.
    float secondsUntilSwitch(float limit) {
        const Shapes start = ai->currentShape;
        float t = 0.0f;
        while (ai->currentShape == start && t < limit) {
            engine->tick(kFrame);
            t += kFrame;
        }
        return t;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<TrackPieces> track;
    GameController* gc = nullptr;
    PlayerController* player = nullptr;
    AIController* ai = nullptr;
    BuiltRacer racer;
};

TEST_F(AiRace, LevelWithThePlayerSwitchesAtRandomBetweenOneAndThreeSeconds) {
    // While the race still waits for the shape buttons, only the leader handicap runs.
    float earliest = 10.0f, latest = 0.0f;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        make(seed);
        playerAt(0.0f);
        ai->indexesToSwitch = {shapeIndex(Shapes::Car)};
        const float t = secondsUntilSwitch(5.0f);
        earliest = std::min(earliest, t);
        latest = std::max(latest, t);
        EXPECT_EQ(ai->currentShape, Shapes::Car) << "seed " << seed;
    }
    EXPECT_GE(earliest, 1.0f);
    EXPECT_LE(latest, 3.0f + 0.04f);
    EXPECT_GT(latest - earliest, 0.3f) << "the threshold is drawn anew";
}

// On the runner's short step two decisions can fall before the frame's completion runs; the racer
// must go on from where it is, in one shape, not from where the never-shown shape was left.
TEST_F(AiRace, ASecondSwitchBeforeTheFirstCompletesLeavesFromTheShapeOnShow) {
    struct Case {
        const char* what;
        Shapes second, shown;
    };
    for (const Case c : {Case{"on to a third shape", Shapes::ZombieTruck, Shapes::ZombieTruck},
                         Case{"back to the shape on show", Shapes::Human, Shapes::Human}}) {
        SCOPED_TRACE(c.what);
        make();
        playerAt(0.0f);
        gc->isGamePaused = false;
        engine->advance(1.5f);
        const glm::vec3 at = racer.shape(Shapes::Human)->transform().position();
        ASSERT_GT(at.z, 5.0f) << "the runner has left the start";
        ai->SwitchShape(shapeIndex(Shapes::Car));
        ai->SwitchShape(shapeIndex(c.second));
        engine->tick(kFrame);
        engine->tick(kFrame);
        int shown = 0;
        for (int i = 0; i < kShapeCount - 1; ++i)
            if (GameObject* o = racer.shape(static_cast<Shapes>(i)); o && o->activeSelf()) ++shown;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(racer.shape(c.shown)->activeSelf());
        EXPECT_EQ(ai->currentShape, c.second);
        EXPECT_GT(racer.shape(c.shown)->transform().position().z, at.z - 0.5f);
    }
}

TEST_F(AiRace, NoOfferedShapesNoSwitch) {
    make();
    playerAt(0.0f);
    EXPECT_GE(secondsUntilSwitch(4.0f), 4.0f);
    EXPECT_EQ(ai->currentShape, Shapes::Human);
}

TEST_F(AiRace, BehindThePlayerDecidesByTheRulesEveryHalfSecond) {
    make();
    playerLeads();
    gc->isGamePaused = false;
    ai->indexesToSwitch = {shapeIndex(Shapes::Human), shapeIndex(Shapes::Car)};
    std::vector<double> decisions;
    float last = 0.0f;
    for (int i = 0; i < 150; ++i) {  // 2.5 s
        engine->tick(kFrame);
        if (ai->TimeToSwitchShape < last) decisions.push_back(engine->time().time());
        last = ai->TimeToSwitchShape;
    }
    ASSERT_GE(decisions.size(), 4u);
    for (size_t i = 1; i < decisions.size(); ++i) EXPECT_NEAR(decisions[i] - decisions[i - 1], 0.51, 0.03);
    EXPECT_EQ(ai->currrentTimeToSwitchShape, 0.5f);
}

TEST_F(AiRace, ObstaclesAndBallsGetTheirShapeEvenWhenNotOffered) {
    const struct {
        const char* tag;
        Shapes expected;
    } cases[] = {{"Obstacle", Shapes::Tank}, {"Bucket", Shapes::Tank}, {"Ball", Shapes::ZombieTruck}};
    for (const auto& c : cases) {
        make();
        playerLeads();
        ai->indexesToSwitch = {shapeIndex(Shapes::Human), shapeIndex(Shapes::Car)};
        ai->SwitchShape(shapeIndex(Shapes::Car));
        engine->advance(0.1f);
        stall(Shapes::Car);
        placeAhead(c.tag, Shapes::Car);
        gc->isGamePaused = false;
        ai->TimeToSwitchShape = 0.0f;
        const float t = secondsUntilSwitch(1.0f);
        EXPECT_EQ(ai->currentShape, c.expected) << c.tag;
        EXPECT_NEAR(t, 0.52f, 0.05f) << c.tag << ": at the first decision";
    }
}

TEST_F(AiRace, StuckCarBecomesHumanAMovingOneTakesTheTruck) {
    const struct {
        bool stuck;
        std::vector<int> offered;
        Shapes expected;
    } cases[] = {
        {true, {shapeIndex(Shapes::Human), shapeIndex(Shapes::Car)}, Shapes::Human},
        {false, {shapeIndex(Shapes::Car), shapeIndex(Shapes::ZombieTruck)}, Shapes::ZombieTruck},
    };
    for (const auto& c : cases) {
        make();
        playerLeads();
        ai->indexesToSwitch = c.offered;
        ai->SwitchShape(shapeIndex(Shapes::Car));
        engine->advance(0.1f);
        ASSERT_TRUE(racer.shape(Shapes::Car)->activeSelf());
        if (c.stuck) stall(Shapes::Car);
        gc->isGamePaused = false;
        ai->TimeToSwitchShape = 0.0f;
        secondsUntilSwitch(1.5f);
        EXPECT_EQ(ai->currentShape, c.expected) << (c.stuck ? "stuck" : "moving");
    }
}

// A tank that stops on steps slides back down them and on down the lane; going backwards is no
// progress, so the rules' recovery stands it up as the runner. Driving on, it stays a tank.
TEST_F(AiRace, AVehicleSlidingBackDownTheTrackStandsUpAsTheRunner) {
    for (const float push : {-2.3f, 2.3f}) {
        SCOPED_TRACE(push < 0 ? "sliding back" : "driving on");
        make();
        playerLeads();
        ai->indexesToSwitch = {shapeIndex(Shapes::Human), shapeIndex(Shapes::Tank)};
        ai->SwitchShape(shapeIndex(Shapes::Tank));
        engine->advance(0.1f);
        GameObject& tank = *racer.shape(Shapes::Tank);
        ASSERT_TRUE(tank.activeSelf());
        tank.getComponent<RacerShape>()->setEnabled(false);  // only the push moves it
        gc->isGamePaused = false;
        for (int i = 0; i < 150 && ai->currentShape == Shapes::Tank; ++i) {  // 2.5 s
            tank.getComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, push});
            engine->tick(kFrame);
        }
        EXPECT_EQ(ai->currentShape, push < 0 ? Shapes::Human : Shapes::Tank);
    }
}

TEST_F(AiRace, OlderAiRedrawsEveryStepWhileStuckElseEveryFiveSeconds) {
    GlobalConstant::IsNewAI = false;
    make();
    gc->isGamePaused = false;
    ai->indexesToSwitch = {shapeIndex(Shapes::Human)};
    std::vector<double> resets;
    float last = 0.0f;
    for (int i = 0; i < 60 * 12; ++i) {
        engine->tick(kFrame);
        if (ai->TimeToSwitchShape < last) resets.push_back(engine->time().time());
        last = ai->TimeToSwitchShape;
    }
    // The runner stands still for its first steps, then runs: after that, a draw every 5 s.
    ASSERT_GE(resets.size(), 2u);
    EXPECT_NEAR(resets.back() - resets[resets.size() - 2], 5.0, 0.1);

    make();
    gc->isGamePaused = false;
    ai->indexesToSwitch = {shapeIndex(Shapes::Car)};
    ai->SwitchShape(shapeIndex(Shapes::Car));
    engine->advance(0.1f);
    stall(Shapes::Car);
    engine->advance(0.5f);  // settled on the ground
    float longest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        engine->tick(kFrame);
        longest = std::max(longest, ai->TimeToSwitchShape);
    }
    EXPECT_LT(longest, 0.03f) << "a stalled racer redraws every step";
    EXPECT_EQ(ai->currentShape, Shapes::Car);
}

TEST_F(AiRace, EachFinishBeforeThePlayerCostsItAPlace) {
    make();
    BuiltRacer green = buildRacer(*engine, {.name = "AIGreen", .ai = true, .start = {12, 0, 0}});
    BuiltRacer red = buildRacer(*engine, {.name = "AIRed", .ai = true, .start = {18, 0, 0}});
    ai->OnLevelSelection(nullptr);
    green.ai->OnLevelSelection(nullptr);
    green.ai->OnLevelSelection(nullptr);  // its next shape enters the same gate: not a second finish
    gc->GameEnd(true);
    EXPECT_EQ(gc->finalPosition, 3);
    red.ai->OnLevelSelection(nullptr);  // after the player: counted in position only
    EXPECT_EQ(gc->position, 4);
    EXPECT_EQ(gc->finalPosition, 3);
    engine->advance(0.9f);
    EXPECT_TRUE(ai->gameObject().activeSelf());
    engine->advance(0.2f);
    EXPECT_FALSE(ai->gameObject().activeSelf());
}

}  // namespace
}  // namespace mr::test

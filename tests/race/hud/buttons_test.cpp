// Shape buttons: the slot machine for one, two and three shapes, taps during it, the selected
// background and a refused switch.

#include <set>

#include "hud_fixture.h"
#include "platform/audio/AudioSource.h"
#include "race/AIController.h"
#include "race/PlayerController.h"
#include "race/hud/GameplayUI.h"
#include "race/hud/ShapeShiftButtons.h"
#include "sound/SoundController.h"

namespace mr::test {
namespace {

// Copies the first starter level and swaps only its three shapes; Shapes::None marks a slot
// without a shape.
LevelFile levelWith(Shapes a, Shapes b, Shapes c) {
    LevelFile level = starterLevels().modes.front().Levels.front();
    level.Shape1Index = a;
    level.Shape2Index = b;
    level.Shape3Index = c;
    return level;
}

class Buttons : public HudRace {
protected:
    // The given level becomes the only one in the first mode, so index 0 selects it. On return the
    // two frames of the tap have already passed and the spin is running.
    ShapeShiftButtons& start(const LevelFile& level) {
        LevelSet levels = starterLevels();
        levels.modes.front().Levels = {level};
        load(0, levels);
        tap("OnTapToPlay");
        return *gc->shapeShiftButtons;
    }
    // Seconds of play until the opening animation is over.
    float animationSeconds(ShapeShiftButtons& b) {
        float t = 2.0f / 60.0f;  // the tap's two frames
        // The 5 s cap ends the loop if the spin never stops. It lies well above the longest spin
        // allowed below, about 2.8 s for three shapes, so a hang shows up as a failed upper bound.
        while (b.IsAnimationPlaying && t < 5.0f) {
            engine->tick(1.0f / 60.0f);
            t += 1.0f / 60.0f;
        }
        return t;
    }
    // The player's list comes first, then the three rivals': all four racers are expected to be
    // offered the same shapes.
    std::vector<std::vector<int>> lists(ShapeShiftButtons& b) {
        return {b._playerController->indexesToSwitch, b._AiBlueController->indexesToSwitch,
                b._AiGreenController->indexesToSwitch, b._AiRedController->indexesToSwitch};
    }
};

TEST_F(Buttons, SlotMachineLandsOnTheLevelsShapes) {
    const struct {
        Shapes a, b, c;
        int shapes;
        std::vector<bool> visible;
    } cases[] = {
        {Shapes::Car, Shapes::None, Shapes::None, 1, {false, false, false}},
        {Shapes::Human, Shapes::Boat, Shapes::None, 2, {true, true, false}},
        {Shapes::Human, Shapes::Car, Shapes::AirPlane, 3, {true, true, true}},
    };
    for (const auto& c : cases) {
        // Each case starts on a new engine. gc still points into the old race until start loads
        // the scene again, so it must not be used in between.
        engine = std::make_unique<Engine>();
        ShapeShiftButtons& b = start(levelWith(c.a, c.b, c.c));
        ASSERT_TRUE(b.IsAnimationPlaying);
        EXPECT_TRUE(gc->isGamePaused);
        const float seconds = animationSeconds(b);
        // One spin of the twelve icons per real shape, 0.06 s a step (each step ends on a frame).
        EXPECT_GE(seconds, c.shapes * 12 * 0.06f) << c.shapes << " shapes";
        // A step can overrun by up to one frame, as it ends on a frame boundary. For one shape
        // that gives 12 * 0.06 = 0.72 s at least and 12 * 0.0767 + 0.05 = 0.97 s at most.
        EXPECT_LE(seconds, c.shapes * 12 * (0.06f + 1.0f / 60.0f) + 0.05f) << c.shapes << " shapes";
        EXPECT_FALSE(gc->isGamePaused);
        const std::vector<int> expected = std::vector<int>{shapeIndex(c.a), shapeIndex(c.b), shapeIndex(c.c)};
        // Slots holding None are left out of the lists: Human, Boat, None gives two indexes, not
        // three.
        for (const auto& list : lists(b))
            EXPECT_EQ(list, std::vector<int>(expected.begin(), expected.begin() + c.shapes));
        // With a single shape there is nothing to choose, so even its own button is hidden;
        // otherwise one button shows per real shape.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(find("OnClickShape" + std::to_string(i + 1)).activeSelf(), c.visible[i]) << i;
            if (i < c.shapes) {
                EXPECT_EQ(b.TargetImages[i]->sprite, b.shapesSprites[expected[i]]);
                // TargetImages holds two images per slot, three apart, and both must land on the
                // same sprite.
                EXPECT_EQ(b.TargetImages[i + 3]->sprite, b.TargetImages[i]->sprite);
            }
        }
        EXPECT_FALSE(b.AS->isPlaying()) << "the spin sound stops";
        if (c.shapes == 1) {
            EXPECT_EQ(b._playerController->currentShape, c.a) << "the only shape is taken at once";
        }
    }
}

TEST_F(Buttons, NamesTheComputerRacersFromTheList) {
    ShapeShiftButtons& b = start(levelWith(Shapes::Human, Shapes::Car, Shapes::Boat));
    const auto names = ShapeShiftButtons::builtInAiNames();
    ASSERT_EQ(names.size(), 30u);
    for (auto* labels : {&b._aiRedTexts, &b._aiGreenTexts, &b._aiBlueTexts}) {
        ASSERT_FALSE(labels->empty());
        EXPECT_NE(std::find(names.begin(), names.end(), (*labels)[0]->text), names.end());
    }
}

// Every activation spins again and draws three names of its own, each independently of the others.
TEST_F(Buttons, EveryActivationRestartsTheSpinAndRedrawsNamesThatMayRepeat) {
    // The first spin has to be over before the loop, or IsAnimationPlaying would be true without
    // any restart.
    ShapeShiftButtons& b = start(levelWith(Shapes::Human, Shapes::Car, Shapes::Boat));
    animationSeconds(b);
    ASSERT_FALSE(b.IsAnimationPlaying);
    std::set<std::string> redNames;
    bool twoAlike = false;
    for (int i = 0; i < 200; ++i) {
        // No frame runs between these calls and the checks, so the spin and the new names must be
        // set up within the activation itself.
        b.gameObject().setActive(false);
        b.gameObject().setActive(true);
        EXPECT_TRUE(b.IsAnimationPlaying) << "activation " << i;
        const std::string red = b._aiRedTexts[0]->text, green = b._aiGreenTexts[0]->text,
                          blue = b._aiBlueTexts[0]->text;
        redNames.insert(red);
        twoAlike = twoAlike || red == green || green == blue || red == blue;
    }
    EXPECT_GT(redNames.size(), 10u) << "the rivals are renamed on each activation";
    // If the draws are even, three names all differ with a chance of 29/30 * 28/30, about 0.90.
    // That this happens 200 times in a row is about one in a billion.
    EXPECT_TRUE(twoAlike) << "in 200 draws of three from 30 names some coincide";
}

TEST_F(Buttons, TapsDuringTheSpinDoNothingAtAll) {
    ShapeShiftButtons& b = start(levelWith(Shapes::Human, Shapes::Car, Shapes::Boat));
    // Drops what the start-up played, so that the list can only hold sounds from the tap below.
    SoundController::Instance->played.clear();
    tap("OnClickShape2");
    EXPECT_TRUE(b.IsAnimationPlaying);
    EXPECT_EQ(b._playerController->currentShape, Shapes::Human);
    EXPECT_TRUE(SoundController::Instance->played.empty());
}

TEST_F(Buttons, TapSelectsTheButtonAndARefusedSwitchOnlyClicks) {
    ShapeShiftButtons& b = start(levelWith(Shapes::Human, Shapes::Car, Shapes::Boat));
    animationSeconds(b);
    // Slots count from 0 here but from 1 in the button names, so OnClickShape2 belongs to
    // background 1.
    auto background = [&](int i) { return b.BgImages[i]->gameObject().getComponent<ui::Image>()->sprite; };
    tap("OnClickShape2");
    EXPECT_EQ(b._playerController->currentShape, Shapes::Car);
    EXPECT_EQ(background(1), b.SelectedShape);
    EXPECT_EQ(background(0), b.NotSelectedShape);
    EXPECT_EQ(background(2), b.NotSelectedShape);

    // The same button again: the switch is refused, so only the click sounds.
    run(0.5f);
    b.BgImages[0]->gameObject().getComponent<ui::Image>()->sprite = nullptr;  // would be reset by a select
    const size_t clicks = SoundController::Instance->played.size();
    tap("OnClickShape2");
    EXPECT_EQ(SoundController::Instance->played.size(), clicks + 1);
    EXPECT_EQ(background(0), nullptr);
    EXPECT_EQ(b._playerController->currentShape, Shapes::Car);
}

}  // namespace
}  // namespace mr::test

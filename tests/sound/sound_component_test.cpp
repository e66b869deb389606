// SoundComponent follows the sound-effect setting whenever its object is activated.

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "sound/SoundComponent.h"
#include "tests/flow/FlowFixture.h"

namespace mr::flowtest {
namespace {

// Each round changes the profile's effect setting while the object is inactive, then reactivates
// it and reads the mute flag of the AudioSource beside the component.
class SoundComponentTest : public FlowTest {};

TEST_F(SoundComponentTest, MutedExactlyWhenEffectsAreOffAtActivation) {
    GameObject& o = engine->createObject("Horn");
    auto& source = o.addComponent<AudioSource>();
    o.addComponent<SoundComponent>();
    // Deactivated first, so the later setActive(true) is a real change of state.
    o.setActive(false);
    profile->setSoundEffect(false);
    o.setActive(true);
    EXPECT_TRUE(source.mute);
    o.setActive(false);
    profile->setSoundEffect(true);
    o.setActive(true);
    EXPECT_FALSE(source.mute);
}

}  // namespace
}  // namespace mr::flowtest

/*
 * Registers a scene whose one object holds an AudioSource and a player component. The player's
 * routine goes round the synthesiser's clip names without end. For each clip it sets up the
 * source, plays, waits and stops before moving on, so the clips don't overlap.
 */
#include "platform/audio/AudioDemo.h"

#include <algorithm>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace mr {
namespace {

constexpr double kGapSeconds = 0.4;
constexpr double kLoopSeconds = 4.0;  // how long a loop is heard; the music loops play twice

class AudioDemoPlayer : public Component {
public:
    void start() override { startRoutine(playAll()); }

private:
    Routine playAll() {
        Audio& audio = Audio::of(engine());
        auto* source = getComponent<AudioSource>();
        for (;;) {
            for (std::string_view name : synth::clipNames()) {
                auto clip = audio.clip(name);
                if (!clip) continue;
                const bool music = name.starts_with("music");
                const bool loop =
                    music || name == "typing" || name == "footsteps" || name.starts_with("engine");
                MR_LOG_INFO("AUDIO DEMO: %s (%.2f s%s)", clip->name.c_str(),
                            static_cast<double>(clip->length()), loop ? ", loop" : "");
                source->clip = clip;
                source->loop = loop;
                source->play();
                // Music gets two passes, other loops at least kLoopSeconds: a 1.5 s loop is heard
                // for 4 s, a 6 s one for 6 s. max needs its type spelled out because length() is a
                // float.
                const double heard = music  ? 2.0 * clip->length()
                                     : loop ? std::max<double>(kLoopSeconds, clip->length())
                                            : clip->length();
                co_await waitRealtime(heard);
                // A loop would not end by itself; stopping here also leaves the gap silent.
                source->stop();
                co_await waitRealtime(kGapSeconds);
            }
        }
    }
};

}  // namespace

void registerAudioDemo(Engine& engine) {
    engine.scenes().registerScene(kAudioDemoScene, [](Scene& scene) {
        GameObject& player = scene.createObject("AudioDemo");
        // playAll() looks this source up on its own object and uses it unchecked, so the player
        // needs it there.
        player.addComponent<AudioSource>();
        player.addComponent<AudioDemoPlayer>();
    });
}

}  // namespace mr

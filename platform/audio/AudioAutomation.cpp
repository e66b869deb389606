/*
 * Adds a "sounds" command to the automation driver that turns the audio system's sounds under way
 * into JSON; it holds the engine by reference, so the engine must outlive the command.
 */
#include "platform/audio/AudioAutomation.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/GameObject.h"

namespace mr {

void installAudioAutomation(Engine& engine, AutomationDriver& driver) {
    driver.addCommand("sounds", [&engine](const nlohmann::json&) {
        Audio& audio = Audio::of(engine);
        nlohmann::json list = nlohmann::json::array();
        for (const SoundInfo& s : audio.sounds()) {
            // A one-shot reports no loop even when its source's loop is set, because playOneShot()
            // starts its voice unlooped; mute and volume are the source's current settings.
            list.push_back({{"path", s.source->gameObject().path()},
                            {"clip", s.clip->name},
                            {"oneShot", s.oneShot},
                            {"loop", !s.oneShot && s.source->loop},
                            {"time", s.time},
                            {"paused", s.paused},
                            {"mute", s.source->mute},
                            {"volume", s.source->volume}});
        }
        return nlohmann::json{{"device", audio.hasDevice()}, {"sounds", list}};
    });
}

}  // namespace mr

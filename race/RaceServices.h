#pragma once
// What the race asks of the profile and the services, in one place: the stored level position,
// the play mode, gold, rewarded ads and analytics go to the profile object (Controller) when one
// exists; without one (tools, tests) they use the standalone values below. Remote flags are read
// from GlobalConstant directly by the race code.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace mr {

class RaceServices : public EngineSystem {
public:
    static RaceServices& of(Engine& engine);
    explicit RaceServices(Engine& engine) : engine_(engine) {}

    int SelectedLevel() const;
    int SelectedMode() const;
    int Gold() const;
    void AddGold(int amount);
    // Asks for a rewarded ad under a placement; the callback runs once with true when earned.
    void RewardedVideo(std::function<void(bool)> callback, const std::string& placement);
    void CustomEvent(int progressionID);
    void DesignEvent(const std::string& message, bool pass);

    // Used when no profile object exists.
    struct Standalone {
        int selectedLevel = 0;
        int selectedMode = 0;
        int gold = 0;
        // Decides a rewarded request; unset means no ad, so nothing is granted.
        std::function<void(std::function<void(bool)>, const std::string&)> rewardedVideo;
        std::vector<std::string> events;  // "Progression_<id>" and design events, in order
    } standalone;

    // Hooks into rooms the race does not link: the ad router's banner, the persistent scene
    // handler's SetAcive, and the screen fader (runs the action at the dark middle of a fade;
    // without a fader the action runs at once).
    std::function<void()> showBanner;
    std::function<void()> sceneHandlerSetActive;
    std::function<void(std::function<void()>)> screenFade;

    // The last placement asked for and how many requests were made.
    std::string lastPlacement;
    int rewardedRequests = 0;

private:
    Engine& engine_;
};

// True when the stored level position makes this a bonus level (every bonusAfterLevel + 1 levels).
bool isBonusLevelIndex(int selectedLevel, int bonusAfterLevel);

}  // namespace mr

#pragma once
// The scene's sound object as the race calls it. This form plays nothing yet; it remembers what
// was asked so the race can be checked. The sound room replaces the body, not the calls.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace mr {

class SoundController : public Component {
public:
    static SoundController* Instance;

    void Click(int index);
    void PlaySound(const std::string& clip);
    void PlaySound2(const std::string& clip);
    void PlayMusic(int sceneIndex);  // -1 silences
    void TypingSound(bool on);
    void OnFinalAction(bool on);

    bool typing = false;
    int music = -1;
    std::vector<std::string> played;  // clip names, in order

    void awake() override;
    void onDestroy() override;
};

// Plays a clip on the scene's sound object when there is one.
void playSound(const std::string& clip);

}  // namespace mr

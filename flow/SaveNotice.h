#pragma once
// Tells the player when the save is in trouble: the start-up warning of the preference store (a
// save set aside, a file another program holds) and, at the first write the file refuses, the
// short notice "Progress can't be saved right now". A banner on its own canvas above the game that
// takes no taps, shown for a few seconds on unscaled time so it also goes away in the pause menu.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class SaveNotice : public Component {
public:
    static inline SaveNotice* Instance = nullptr;
    static constexpr const char* kWriteFailed = "Progress can't be saved right now";

    Ref<GameObject> banner;   // hidden while there is nothing to say
    Ref<GameObject> message;  // the banner's label
    float showSeconds = 4.0f;

    void Show(const std::string& text, float seconds);
    std::string shown() const;  // the text on screen, empty when hidden

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
};

// Builds the notice on a canvas at sortOrder 32100 (above the screen fader), hidden.
SaveNotice& buildSaveNotice(Engine& engine);

}  // namespace mr

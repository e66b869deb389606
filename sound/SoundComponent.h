#pragma once
// Makes the audio source on its object follow the player's sound-effect setting each time the
// object is activated.

#include "platform/core/Component.h"

namespace mr {

class SoundComponent : public Component {
public:
    void onEnable() override;
};

}  // namespace mr

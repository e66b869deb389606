#pragma once
// The rivals' progress panel at the top of the HUD: one row per racer with its name and a bar whose
// handle is a dot of the racer's colour. A bonus level is raced alone, so it keeps only the
// player's row.

#include "platform/core/Component.h"

namespace mr {

class RaceProgressPanel : public Component {
public:
    void onEnable() override;
};

}  // namespace mr

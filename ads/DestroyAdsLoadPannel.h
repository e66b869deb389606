#pragma once
// The short overlay shown while an ad loads: it removes its own object 0.3 s after it appears.

#include "platform/core/Component.h"

namespace mr {

class DestroyAdsLoadPannel : public Component {
public:
    void onEnable() override;
};

}  // namespace mr

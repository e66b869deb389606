#pragma once
// A world trigger that offers 600 more cash for a rewarded interstitial; the printer prints it.

#include "platform/core/Component.h"

namespace mr {

class FreeCashVault : public Component {
public:
    void start() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace mr

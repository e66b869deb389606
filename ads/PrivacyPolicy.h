#pragma once
// The consent step in front of the start-up loader. On the first start the panel asks; the answer
// is stored ("PPAccepted" = "Yes" or "No") and handed to the ad router, and the loader is enabled
// either way. Later starts use the stored answer without asking.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class PrivacyPolicy : public Component {
public:
    static inline const char* const kKey = "PPAccepted";

    Ref<GameObject> panel;   // the consent panel
    Ref<Component> startUp;  // the start-up loader, disabled until consent is settled

    void PrivacyPolicyAccepted();
    void Rejected();
    void PP();  // opens the privacy-policy page

    void awake() override;

private:
    void goOn();
};

}  // namespace mr

/*
 * Runs the district's count-down and fills its currency labels. Starting sets the full time and
 * sends event 1; each update takes off the frame time until zero, when the run button shows.
 * Closing the town sends event 2.
 */
#include "town/delivery/UserControlEventListner.h"

#include "ads/AdRouter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"

namespace mr {

void UserControlEventListner::start() {
    currentTime = countdownTime;
    UpdateCurrency();
    isCountingDown = true;
    if (Controller::Instance) Controller::Instance->CustomMetaEvent(1);
}

void UserControlEventListner::update() {
    if (!isCountingDown) return;
    currentTime -= engine().time().deltaTime();
    if (currentTime <= 0.0f) {
        currentTime = 0.0f;
        // This also clears isCountingDown, so the finish runs once per count-down.
        HandleCountdownFinished();
    }
}

void UserControlEventListner::UpdateCurrency() {
    if (CashText) CashText->text = std::to_string(0);
    // The gem label takes the controller's Cash, while the cash label above is set to 0.
    if (GemText && Controller::Instance) GemText->text = std::to_string(Controller::Instance->Cash());
}

void UserControlEventListner::HandleCountdownFinished() {
    isCountingDown = false;
    if (runButton) runButton->setActive(true);
    MR_LOG_DEBUG("Countdown Finished!");
}

// Ends the count-down at once: the run button shows and currentTime stays where it was.
void UserControlEventListner::HideButton() {
    HandleCountdownFinished();
}

// Leaves the count-down stopped at the full time; StartCountdown has to follow for it to run
// again.
void UserControlEventListner::ResetCountdown() {
    isCountingDown = false;
    currentTime = countdownTime;
}

void UserControlEventListner::MetaClosedEvent() {
    if (Controller::Instance) Controller::Instance->CustomMetaEvent(2);
    if (GlobalConstant::isMediationBanner) AdRouter::of(engine()).HideBanner();
}

}  // namespace mr

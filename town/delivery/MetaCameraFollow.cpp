/*
 * Starts the scene's frame rate and banner settings, then eases the camera towards its target.
 */
#include "town/delivery/MetaCameraFollow.h"

#include "ads/AdRouter.h"
#include "platform/core/Engine.h"
#include "profile/GlobalConstant.h"
#include "town/delivery/SmoothDamp.h"

namespace mr {

void MetaCameraFollow::start() {
    engine().time().setTargetFrameRate(60);
    if (GlobalConstant::isMediationBanner) AdRouter::of(engine()).ShowBanner();
}

// The velocity lives in the component because the damping needs it carried from one frame to the
// next.
void MetaCameraFollow::lateUpdate() {
    if (!isFollowing || !target) return;
    transform().setPosition(smoothDamp(transform().position(), target->transform().position() + offset,
                                       velocity, smoothTime, engine().time().deltaTime()));
}

}  // namespace mr

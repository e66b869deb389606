/*
 * Holds the check that guards the fixed step length.
 */
#include "platform/time/Time.h"

#include "platform/core/Log.h"

namespace mr {

void Time::setFixedDeltaTime(float seconds) {
    // Negated so that NaN, which fails the comparison, is refused too.
    if (!(seconds >= 0.0001f)) {
        MR_LOG_WARN("TIME: fixed step %g s refused; keeping %g s", seconds, fixedDeltaTime_);
        return;
    }
    fixedDeltaTime_ = seconds;
}

}  // namespace mr

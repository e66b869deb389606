#pragma once
// Local reminders to come back: on every start with IsNotificationOn, three daily reminders 12, 18
// and 24 h ahead replace those of the previous start; the very first start adds one 18 h ahead.
// Reminders that came due while the game was closed show as a toast when it starts.

#include "platform/core/Component.h"

namespace mr {

class LocalNotifications;

class NotificationManager : public Component {
public:
    static inline NotificationManager* Instance = nullptr;

    // Called by the remote-configuration step once the remote values are in.
    void InitNotifications();

    void awake() override;
    void onDestroy() override;

private:
    LocalNotifications* service() const;
};

}  // namespace mr

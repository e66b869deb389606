/*
 * Schedules reminders and shows those that came due. awake keeps one manager alive across scenes,
 * hands Controller a callback to InitNotifications and then toasts due reminders, so these are
 * collected before a new round can replace them. InitNotifications sends the new round and stores
 * each daily id in the preferences, which is how the next start finds the reminder to cancel.
 */
#include "ads/NotificationManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"

namespace mr {

namespace {
struct Reminder {
    const char* channel;
    const char* channelName;
    const char* title;
    const char* text;
    int hours;
    const char* idKey;  // nullptr: the id is not kept
};

constexpr Reminder kFirstStart{
    "DAY2", "Default Channel", "My Hero", "let's have one more round to finish Line", 18, nullptr};
constexpr Reminder kDaily[] = {
    {"Daily", "Default Daily Channel", "Champs", "It's time champs we need to run or we will be left behind.",
     12, "NotificationDailyShapeShift"},
    {"Daily2", "Default Daily Channel", "Champs", "What a lucky day, Come back for exclusive surprise.", 18,
     "NotificationDailyShapeShift2"},
    {"Daily3", "Default Daily Channel", "Champs", "We got new problems champs, need your help.", 24,
     "NotificationDailyShapeShift3"},
};

// Times are in seconds: 18 hours becomes now + 64800. The cast widens the hours before the
// multiplication.
LocalNotification notificationFor(const Reminder& r, int64_t now) {
    return {.Title = r.title,
            .Text = r.text,
            .SmallIcon = "icon_1",
            .LargeIcon = "icon_2",
            .ShowTimestamp = true,
            .FireTime = now + static_cast<int64_t>(r.hours) * 3600};
}

int send(LocalNotifications& n, const Reminder& r, int64_t now) {
    n.RegisterChannel(
        {.Id = r.channel, .Name = r.channelName, .Description = "Generic Notifications", .Importance = 4});
    return n.SendNotification(notificationFor(r, now), r.channel);
}
}  // namespace

void NotificationManager::awake() {
    // A duplicate removes itself before it can replace the callback or show the toast.
    if (Instance && Instance != this) {
        gameObject().destroy();
        return;
    }
    Instance = this;
    engine().scenes().dontDestroyOnLoad(gameObject());
    if (Controller* c = Controller::Instance)
        c->initializeNotifications = [self = ref<NotificationManager>()] {
            // The callback stays with Controller, so it holds a handle and does nothing once the
            // manager is gone.
            if (self) self->InitNotifications();
        };
    LocalNotifications* n = service();
    if (!n) return;
    // No system tray here: what came due while the game was closed is shown now, once.
    std::string shown;
    for (const LocalNotifications::Entry& e : n->deliverDue(n->now()))
        shown += (shown.empty() ? "" : "  |  ") + e.notification.Title + ": " + e.notification.Text;
    if (!shown.empty()) engine().system<Services>()->toast(shown);
}

void NotificationManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

LocalNotifications* NotificationManager::service() const {
    Services* s = engine().system<Services>();
    return s ? &s->notifications() : nullptr;
}

void NotificationManager::InitNotifications() {
    LocalNotifications* n = service();
    PrefsStore* prefs = engine().system<PrefsStore>();
    if (!n || !prefs) return;
    if (!n->HasPermission(LocalNotifications::kPostNotifications))
        n->RequestPermission(LocalNotifications::kPostNotifications);
    const int64_t now = n->now();
    // The flag is stored, so the 18-hour first reminder goes out once per preference store and not
    // on each start.
    if (prefs->getInt("NotificationFirstShapeShift", 0) == 0) {
        prefs->setInt("NotificationFirstShapeShift", 1);
        send(*n, kFirstStart, now);
    }
    for (const Reminder& r : kDaily) {
        const int id = send(*n, r, now);
        // If the new reminder was not scheduled, the old one and its stored id stay as they are.
        if (n->CheckScheduledNotificationStatus(id) != NotificationStatus::Scheduled) continue;
        // The old id has to be read before the new one overwrites it; 0 means none was stored.
        const int previous = prefs->getInt(r.idKey, 0);
        if (previous != 0) n->CancelNotification(previous);
        prefs->setInt(r.idKey, id);
        n->UpdateScheduledNotification(id, notificationFor(r, now), r.channel);
    }
}

}  // namespace mr

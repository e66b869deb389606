#pragma once
// The device's local notification service, for a desktop: channels, the notification permission,
// reminders scheduled at a wall-clock fire time, status, cancel and update, all kept in
// notifications.json in the data folder so they outlive the run. There is no system tray here:
// reminders whose time has passed are shown as a toast on the next start and marked delivered.
// A damaged file is set aside (notifications.json.damaged-<time>) and the schedule starts empty.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mr {

struct NotificationChannel {
    std::string Id, Name, Description;
    int Importance = 4;  // high
};

struct LocalNotification {
    std::string Title, Text, SmallIcon, LargeIcon;
    bool ShowTimestamp = true;
    int64_t FireTime = 0;  // seconds since the Unix epoch, local wall clock
};

enum class NotificationStatus { Unknown = 0, Scheduled = 1, Delivered = 2 };

class LocalNotifications {
public:
    struct Entry {
        int id = 0;
        std::string channel;
        LocalNotification notification;
        NotificationStatus status = NotificationStatus::Scheduled;
    };

    // dataDir empty: kept in memory. granted: what a permission request answers.
    LocalNotifications(const std::filesystem::path& dataDir, bool permissionGranted);

    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";
    bool HasPermission(const std::string& permission) const;
    void RequestPermission(const std::string& permission);
    int permissionRequests() const { return permissionRequests_; }

    void RegisterChannel(const NotificationChannel& channel);
    int SendNotification(const LocalNotification& notification, const std::string& channelId);
    NotificationStatus CheckScheduledNotificationStatus(int id) const;
    void CancelNotification(int id);
    void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                     const std::string& channelId);

    // Marks reminders due at or before now delivered and returns them (the start shows them).
    std::vector<Entry> deliverDue(int64_t now);
    std::vector<Entry> scheduled() const;
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Set when the file was damaged and moved aside: the sentence to show.
    const std::string& warning() const { return warning_; }
    // The clock the service reads (tests set it).
    std::function<int64_t()> now;

private:
    void load();
    void save();
    Entry* find(int id);

    std::filesystem::path file_;
    bool granted_;
    bool permissionAsked_ = false;
    int permissionRequests_ = 0;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    std::string warning_;
};

}  // namespace mr

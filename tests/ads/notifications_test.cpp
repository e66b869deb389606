// Local reminders: the first and the second start, the IsNotificationOn switch, a refused
// permission, reminders that came due while the game was closed, and a damaged schedule file.

#include <fstream>

#include "ads/NotificationManager.h"
#include "tests/ads/AdsFixture.h"

namespace mr::adstest {
namespace {

// Names the channels in the order in which the service lists its reminders, so a comparison checks
// both which ones are scheduled and their order.
std::vector<std::string> channelsScheduled(AdsWorld& w) {
    std::vector<std::string> out;
    for (const auto& e : w.services().notifications().scheduled()) out.push_back(e.channel);
    return out;
}

// Building a world schedules nothing by itself; the reminders are made when a row calls
// GetRemoteData. Rows that need a second start share one data folder between two worlds, and the
// others get a folder of their own.
TEST(LocalNotificationsSchedule, EdgeCases) {
    runTable({
        {"first start: four reminders; the second start replaces the three daily ones, not the first-start "
         "one",
         [] {
             // Outlives both worlds, so the second one finds the prefs and the schedule of the
             // first. The inner braces end the first engine before the second opens the folder.
             test::DataFolder data("mr-ads");
             int firstDaily = 0;
             {
                 // A held clock: a second ticking between scheduling and the check is not a fault.
                 AdsWorld w(
                     [](AdsWorld& a) {
                         LocalNotifications& n = a.services().notifications();
                         // Read once and captured by value. A replacement that called n.now()
                         // itself would call itself without end. With the clock held, the
                         // differences below are exact to the second.
                         const int64_t held = n.now();
                         n.now = [held] { return held; };
                     },
                     data.str());
                 w.profile->GetRemoteData();
                 EXPECT_EQ(channelsScheduled(w),
                           (std::vector<std::string>{"DAY2", "Daily", "Daily2", "Daily3"}));
                 EXPECT_EQ(w.pref("NotificationFirstShapeShift"), 1);
                 // Kept outside the block, because the second start needs the old id after this
                 // world is gone.
                 firstDaily = w.pref("NotificationDailyShapeShift");
                 EXPECT_NE(firstDaily, 0);
                 const auto all = w.services().notifications().scheduled();
                 // 18 hours, against 12 for the next entry, so the list is not sorted by fire
                 // time.
                 EXPECT_EQ(all[0].notification.FireTime - w.services().notifications().now(), 18 * 3600);
                 EXPECT_EQ(all[1].notification.FireTime - w.services().notifications().now(), 12 * 3600);
                 EXPECT_EQ(all[1].notification.Text,
                           "It's time champs we need to run or we will be left behind.");
                 EXPECT_EQ(all[1].notification.SmallIcon, "icon_1");
             }
             {
                 AdsWorld w({}, data.str());
                 w.profile->GetRemoteData();
                 EXPECT_EQ(channelsScheduled(w),
                           (std::vector<std::string>{"DAY2", "Daily", "Daily2", "Daily3"}));
                 // The old id is no longer known and the stored one has changed: the daily
                 // reminder was cancelled and made anew, not merely left in place.
                 EXPECT_EQ(w.services().notifications().CheckScheduledNotificationStatus(firstDaily),
                           NotificationStatus::Unknown);
                 EXPECT_NE(w.pref("NotificationDailyShapeShift"), firstDaily);
             }
         }},
        {"IsNotificationOn off: nothing is scheduled and no permission is asked",
         [] {
             AdsWorld w;
             // Must follow the construction, whose reset would undo it, and come before
             // GetRemoteData.
             GlobalConstant::IsNotificationOn = false;
             w.profile->GetRemoteData();
             EXPECT_TRUE(channelsScheduled(w).empty());
             EXPECT_EQ(w.services().notifications().permissionRequests(), 0);
         }},
        {"a refused permission schedules nothing and keeps no ids",
         [] {
             // Runs after the constructor has written its own settings.json. Opening the file
             // again empties it, so the remoteServices entry has to be repeated beside the refused
             // permission.
             AdsWorld w({}, {}, [](const std::filesystem::path& dir) {
                 std::ofstream(dir / "settings.json")
                     << R"({"remoteServices": {"dependencyStatus": "UnavailableOther"}, "notifications": {"permission": false}})";
             });
             w.profile->GetRemoteData();
             EXPECT_TRUE(channelsScheduled(w).empty());
             EXPECT_EQ(w.services().notifications().permissionRequests(), 1);
             EXPECT_EQ(w.pref("NotificationDailyShapeShift"), 0);
             // The first start is marked as done even though nothing was scheduled, while the
             // daily id above stays 0.
             EXPECT_EQ(w.pref("NotificationFirstShapeShift"), 1);
         }},
        {"reminders due while the game was closed show as a toast on the next start and are marked delivered",
         [] {
             test::DataFolder data("mr-ads");
             {
                 AdsWorld w({}, data.str());
                 w.profile->GetRemoteData();
             }
             {
                 // Run the clock of the next start a day on.
                 AdsWorld w(
                     [](AdsWorld& a) {
                         LocalNotifications& n = a.services().notifications();
                         // 25 hours is later than both the 12 and the 18 hour reminder. The hook
                         // moves the clock before the ad layer is built, so the new start already
                         // sees them as due.
                         const int64_t later = n.now() + 25 * 3600;
                         n.now = [later] { return later; };
                     },
                     data.str());
                 EXPECT_TRUE(w.screen().toastShowing());
                 EXPECT_NE(w.screen().toastText().find("My Hero"), std::string::npos);
                 // The delivered reminders have left the list, and this start does not call
                 // GetRemoteData, so no new ones take their place.
                 EXPECT_TRUE(channelsScheduled(w).empty());
             }
         }},
        {"a damaged notifications.json is set aside and the schedule starts empty",
         [] {
             // The broken file has to be there before the engine starts, hence the prepare hook
             // and not the later one.
             AdsWorld w({}, {}, [](const std::filesystem::path& dir) {
                 std::ofstream(dir / "notifications.json") << "{ not json";
             });
             EXPECT_NE(w.services().notifications().warning().find("is damaged"), std::string::npos);
             EXPECT_TRUE(channelsScheduled(w).empty());
             bool asideFound = false;
             // The name goes on after "damaged-", so only its beginning is compared.
             for (const auto& f : std::filesystem::directory_iterator(w.dir))
                 asideFound |= f.path().filename().string().rfind("notifications.json.damaged-", 0) == 0;
             EXPECT_TRUE(asideFound);
             w.profile->GetRemoteData();  // and a fresh schedule is written
             // Four, as on any first start: the damaged file does not keep new reminders from
             // being scheduled.
             EXPECT_EQ(channelsScheduled(w).size(), 4u);
         }},
    });
}

}  // namespace
}  // namespace mr::adstest

/*
 * Keeps the reminders, their channels, the next id and whether permission was asked, and mirrors
 * them in notifications.json. The constructor loads that file, and the methods here that change
 * the state finish with save(), which rewrites it whole. A reminder starts as Scheduled and
 * becomes Delivered when deliverDue is called with a time at or past its fire time; it then stays
 * listed until cancelled. With an empty data folder nothing is read or written, and the state
 * lives for one run.
 */
#include "platform/services/LocalNotifications.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace mr {

namespace {
int64_t wallClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Local time as 15 characters, 8 for the date, a dash and 6 for the time, with no colon, which
// Windows does not allow in file names.
std::string stamp() {
    const std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::localtime(&t));
    return buf;
}

// These words are part of the file format: load() looks for "delivered" and takes any other status
// as scheduled.
const char* statusName(NotificationStatus s) {
    return s == NotificationStatus::Scheduled   ? "scheduled"
           : s == NotificationStatus::Delivered ? "delivered"
                                                : "unknown";
}
}  // namespace

LocalNotifications::LocalNotifications(const fs::path& dataDir, bool permissionGranted)
    : now(wallClock), granted_(permissionGranted) {
    // Must come before load(), which reads from file_.
    if (!dataDir.empty()) file_ = dataDir / "notifications.json";
    load();
}

// All three must hold, so even a granted permission reads as missing until it has been asked for.
// The asking is remembered in the file, while the grant is given to the constructor on each run.
bool LocalNotifications::HasPermission(const std::string& permission) const {
    return permission == kPostNotifications && granted_ && permissionAsked_;
}

void LocalNotifications::RequestPermission(const std::string& permission) {
    ++permissionRequests_;
    permissionAsked_ = true;
    MR_LOG_INFO("NOTIFY: permission %s %s", permission.c_str(), granted_ ? "granted" : "refused");
    save();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& c : channels_)
        if (c.Id == channel.Id) {
            // An id registered again replaces the old channel where it stands, so ids stay unique
            // in the list.
            c = channel;
            save();
            return;
        }
    channels_.push_back(channel);
    save();
}

int LocalNotifications::SendNotification(const LocalNotification& notification,
                                         const std::string& channelId) {
    const int id = nextId_++;
    // Without the permission the system drops the reminder: its id never reads as scheduled.
    if (granted_) entries_.push_back({id, channelId, notification, NotificationStatus::Scheduled});
    // Saved even when the reminder was dropped, because the id is used up either way: with nextId_
    // at 7 and permission refused, the caller gets 7, that id reads as Unknown, and the next call
    // gets 8.
    save();
    return id;
}

// The pointer refers into entries_, so adding or removing an entry can invalidate it.
LocalNotifications::Entry* LocalNotifications::find(int id) {
    for (Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

NotificationStatus LocalNotifications::CheckScheduledNotificationStatus(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return e.status;
    // Covers ids that were never given out, dropped for lack of permission, or cancelled.
    return NotificationStatus::Unknown;
}

// Removes the entry whether scheduled or delivered; an id that is not found changes nothing.
void LocalNotifications::CancelNotification(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    save();
}

void LocalNotifications::UpdateScheduledNotification(int id, const LocalNotification& notification,
                                                     const std::string& channelId) {
    Entry* e = find(id);
    // Only a reminder still waiting can be changed; a delivered or unknown id is ignored without a
    // save.
    if (!e || e->status != NotificationStatus::Scheduled) return;
    e->notification = notification;
    e->channel = channelId;
    save();
}

std::vector<LocalNotifications::Entry> LocalNotifications::deliverDue(int64_t at) {
    std::vector<Entry> due;
    for (Entry& e : entries_)
        if (e.status == NotificationStatus::Scheduled && e.notification.FireTime <= at) {
            // Marked before it is copied, so the returned entries read Delivered and a second call
            // with the same time returns none of them. A fire time of 100 is due at 100; one of
            // 101 waits.
            e.status = NotificationStatus::Delivered;
            due.push_back(e);
        }
    if (!due.empty()) save();
    return due;
}

std::vector<LocalNotifications::Entry> LocalNotifications::scheduled() const {
    std::vector<Entry> out;
    for (const Entry& e : entries_)
        if (e.status == NotificationStatus::Scheduled) out.push_back(e);
    return out;
}

void LocalNotifications::load() {
    std::error_code ec;
    // No file yet is the normal first run, not damage, so it raises no warning.
    if (file_.empty() || !fs::exists(file_, ec)) return;
    std::ifstream in(file_);
    json j = json::parse(in, nullptr, false);
    // Closed before the file may be renamed below, since Windows can refuse to rename a file that
    // is open.
    in.close();
    // The object test comes first because value() throws on any other type. A missing nextId reads
    // as 0 and so marks the file as damaged.
    bool ok = j.is_object() && j.value("nextId", 0) > 0 && j.contains("notifications") &&
              j["notifications"].is_array();
    // Filled on the side, so an entry that fails half way leaves the members as they were instead
    // of partly loaded.
    std::vector<Entry> entries;
    std::vector<NotificationChannel> channels;
    try {
        if (ok) {
            for (const json& n : j["notifications"]) {
                Entry e;
                e.id = n.at("id").get<int>();
                e.channel = n.at("channel").get<std::string>();
                e.notification = {n.at("title").get<std::string>(),     n.at("text").get<std::string>(),
                                  n.at("smallIcon").get<std::string>(), n.at("largeIcon").get<std::string>(),
                                  n.at("showTimestamp").get<bool>(),    n.at("fireTime").get<int64_t>()};
                const std::string status = n.at("status").get<std::string>();
                e.status =
                    status == "delivered" ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
                entries.push_back(std::move(e));
            }
            // A file without channels is accepted and gives an empty list; a channel lacking a
            // field counts as damage.
            for (const json& c : j.value("channels", json::array()))
                channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                    c.at("description").get<std::string>(), c.at("importance").get<int>()});
        }
    } catch (const json::exception&) {
        ok = false;
    }
    if (!ok) {
        // The damaged file is moved aside because the next save() would otherwise replace it and
        // lose its contents.
        fs::path target = file_;
        target += ".damaged-" + stamp();
        fs::rename(file_, target, ec);
        warning_ = "NOTIFY: " + file_.string() + " is damaged; " +
                   (ec ? "it could not be moved aside" : "it was moved to " + target.string()) +
                   " and the reminder schedule starts empty.";
        MR_LOG_WARN("%s", warning_.c_str());
        return;
    }
    entries_ = std::move(entries);
    channels_ = std::move(channels);
    nextId_ = j["nextId"].get<int>();
    permissionAsked_ = j.value("permissionAsked", false);
}

void LocalNotifications::save() {
    if (file_.empty()) return;
    json list = json::array();
    for (const Entry& e : entries_)
        list.push_back({{"id", e.id},
                        {"channel", e.channel},
                        {"title", e.notification.Title},
                        {"text", e.notification.Text},
                        {"smallIcon", e.notification.SmallIcon},
                        {"largeIcon", e.notification.LargeIcon},
                        {"showTimestamp", e.notification.ShowTimestamp},
                        {"fireTime", e.notification.FireTime},
                        {"status", statusName(e.status)}});
    json channels = json::array();
    for (const NotificationChannel& c : channels_)
        channels.push_back(
            {{"id", c.Id}, {"name", c.Name}, {"description", c.Description}, {"importance", c.Importance}});
    const json j = {{"nextId", nextId_},
                    {"permissionAsked", permissionAsked_},
                    {"channels", channels},
                    {"notifications", list}};
    // Written beside and renamed over, so a crash mid-write leaves the old schedule.
    fs::path tmp = file_;
    // The temporary file sits in the same folder, so the rename does not have to cross file
    // systems.
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename that follows it.
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            MR_LOG_WARN("NOTIFY: cannot write %s; reminders are kept for this run only", tmp.c_str());
            return;
        }
    }
    std::error_code ec;
    fs::rename(tmp, file_, ec);
    if (ec) MR_LOG_WARN("NOTIFY: cannot replace %s (%s)", file_.c_str(), ec.message().c_str());
}

}  // namespace mr

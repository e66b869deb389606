/*
 * Reads a JSON object from a local file and answers lookups from it, with registered defaults
 * behind it. A fetch reads the file on a worker and leaves the result in fetched_; activation
 * moves it to active_, and only then do lookups see it. Callbacks are posted to the dispatcher,
 * never called in place, and the posted fetch answer joins the worker before it reports.
 */
#include "platform/services/LocalRemoteConfig.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/schedule/Dispatcher.h"
#include "platform/services/Dependencies.h"

using nlohmann::json;

namespace mr {

// Integer division drops the milliseconds: 1500 gives "1970-01-01 00:00:01 UTC".
std::string formatFetchTime(uint64_t unixMs) {
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

LocalRemoteConfig::LocalRemoteConfig(Dispatcher& dispatcher, std::filesystem::path source,
                                     const Reachability* reachability)
    : dispatcher_(dispatcher), source_(std::move(source)), reachability_(reachability) {}

// The worker uses this object's members, and destroying a joinable std::thread terminates the
// program, so the join comes first.
LocalRemoteConfig::~LocalRemoteConfig() {
    if (worker_.joinable()) worker_.join();
}

// An object replaces the earlier defaults whole; anything else is ignored, though done is still
// posted.
void LocalRemoteConfig::setDefaultsAsync(const json& defaults, std::function<void()> done) {
    if (defaults.is_object()) defaults_ = defaults;
    dispatcher_.post([done = std::move(done)] {
        if (done) done();
    });
}

std::shared_ptr<const FetchTask> LocalRemoteConfig::fetchAsync(double,
                                                               std::function<void(const FetchTask&)> done) {
    auto task = std::make_shared<FetchTask>();
    {
        std::lock_guard lock(mutex_);
        info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    // Read on the caller's thread and handed over as a plain bool, so the worker never touches
    // reachability_.
    const bool online = !reachability_ || reachability_->reachable();
    // One fetch at a time, as the real service queues them.
    if (worker_.joinable()) worker_.join();
    if constexpr (kHasWorkerThreads)
        worker_ = std::thread([this, task, online] { fetchOnWorker(task, online); });
    else
        fetchOnWorker(task, online);
    // The answer is taken up on the main thread at the next drain, on the worker's finish: however
    // busy the machine, a seeded run sees the remote values on the same frame.
    dispatcher_.post([this, alive = std::weak_ptr<const bool>(alive_), task, done = std::move(done)] {
        // Must come before any use of a member: the dispatcher may run this after the service is
        // gone.
        if (alive.expired()) return;
        // The join also makes the worker's writes to the task visible here. With two fetches
        // queued, the first answer joins the second's worker and the second finds nothing left to
        // join.
        if (worker_.joinable()) worker_.join();
        if (done) done(*task);
    });
    return task;
}

void LocalRemoteConfig::fetchOnWorker(std::shared_ptr<FetchTask> task, bool online) {
    json values;
    std::string problem;
    // Nothing thrown here may leave the worker: a fault ends the fetch as failed, the defaults stand.
    try {
        std::error_code ec;
        if (!online) {
            problem = "the device has no network";
        } else if (source_.empty()) {
            problem = "no source is set (settings.json \"remoteConfigSource\")";
        } else if (!std::filesystem::is_regular_file(source_, ec)) {
            problem = "'" + source_.string() + "' is not a readable file";
        } else if (std::ifstream in(source_); !in) {
            problem = "cannot read '" + source_.string() + "'";
        } else {
            // With exceptions off, bad JSON comes back as a discarded value, which has to be told
            // apart from valid JSON of the wrong kind, such as an array.
            values = json::parse(in, nullptr, false);
            if (values.is_discarded())
                problem = "'" + source_.string() + "' is not valid JSON";
            else if (!values.is_object())
                problem = "'" + source_.string() + "' holds " + std::string(values.type_name()) +
                          ", not a JSON object";
        }
    } catch (const std::exception& e) {
        problem = "reading '" + source_.string() + "' failed: " + e.what();
    } catch (...) {
        problem = "reading '" + source_.string() + "' failed";
    }
    if (!problem.empty()) values = json();
    const uint64_t nowMs = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count());
    {
        // Values and status change under one lock, so info() cannot report success before the
        // values are there to activate.
        std::lock_guard lock(mutex_);
        if (problem.empty()) {
            fetched_ = std::move(values);
            info_.fetchTimeMs = nowMs;
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::Invalid;
        } else {
            // fetched_ and fetchTimeMs stay as they were, so values from an earlier fetch can
            // still be activated.
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
        }
    }
    if (!problem.empty())
        MR_LOG_WARN("REMOTE: fetch failed: %s; fix the source to get remote values", problem.c_str());
    task->isCompleted = true;
    task->isFaulted = !problem.empty();
}

void LocalRemoteConfig::activateAsync(std::function<void(bool)> done) {
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        // Null means nothing new to activate, so a second call without another fetch reports
        // false. The comparison has to precede the move, which empties fetched_.
        if (!fetched_.is_null()) {
            changed = fetched_ != active_;
            active_ = std::move(fetched_);
            fetched_ = json();
        }
    }
    dispatcher_.post([changed, done = std::move(done)] {
        if (done) done(changed);
    });
}

ConfigInfo LocalRemoteConfig::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

std::optional<json> LocalRemoteConfig::getValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // A key present with a JSON null still counts as found and hides its default.
    if (auto it = active_.find(key); it != active_.end()) return *it;
    if (auto it = defaults_.find(key); it != defaults_.end()) return *it;
    return std::nullopt;
}

}  // namespace mr

#pragma once
// Remote configuration: defaults registered by the game, values fetched from a source, activated,
// then read key by key. Every callback runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace mr {

// The outcome of one fetch; filled in once the fetch is over.
struct FetchTask {
    bool isCompleted = false;  // finished, successfully or not
    bool isFaulted = false;
    bool isCanceled = false;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };  // Invalid: no reason given

struct ConfigInfo {
    uint64_t fetchTimeMs = 0;  // Unix milliseconds of the last successful fetch
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    uint64_t throttledEndTimeMs = 0;
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // defaults: an object of key -> value, returned for keys the activated values lack.
    virtual void setDefaultsAsync(const nlohmann::json& defaults, std::function<void()> done) = 0;
    // cacheExpirationSeconds 0 always asks the source.
    virtual std::shared_ptr<const FetchTask> fetchAsync(double cacheExpirationSeconds,
                                                        std::function<void(const FetchTask&)> done) = 0;
    // Makes the last fetched values current; done(true) when something changed.
    virtual void activateAsync(std::function<void(bool)> done) = 0;
    virtual ConfigInfo info() const = 0;
    // The activated value of the key, else its default, else nothing.
    virtual std::optional<nlohmann::json> getValue(const std::string& key) const = 0;
};

// "2026-12-23 10:30:00 UTC" for a Unix time in milliseconds.
std::string formatFetchTime(uint64_t unixMs);

}  // namespace mr

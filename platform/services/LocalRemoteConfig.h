#pragma once
// Remote configuration from a local JSON file, read on a worker thread; the answers are posted to
// the main thread through the engine's dispatcher and delivered at the first drain after the
// request (waiting there for the worker if it has not finished), so they land on a fixed frame. Without
// network reachability the fetch fails, as the real service's would.

#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/RemoteConfig.h"

namespace mr {

class Dispatcher;
class Reachability;

class LocalRemoteConfig : public RemoteConfigService {
public:
    // An empty source path makes every fetch fail; reachability may be null (always online).
    LocalRemoteConfig(Dispatcher& dispatcher, std::filesystem::path source,
                      const Reachability* reachability = nullptr);
    ~LocalRemoteConfig() override;

    void setDefaultsAsync(const nlohmann::json& defaults, std::function<void()> done) override;
    std::shared_ptr<const FetchTask> fetchAsync(double cacheExpirationSeconds,
                                                std::function<void(const FetchTask&)> done) override;
    void activateAsync(std::function<void(bool)> done) override;
    ConfigInfo info() const override;
    std::optional<nlohmann::json> getValue(const std::string& key) const override;

private:
    void fetchOnWorker(std::shared_ptr<FetchTask> task, bool online);

    Dispatcher& dispatcher_;
    std::filesystem::path source_;
    const Reachability* reachability_;
    std::thread worker_;
    mutable std::mutex mutex_;  // guards what the worker writes: fetched_ and info_
    nlohmann::json defaults_ = nlohmann::json::object();
    nlohmann::json fetched_;  // null until a fetch succeeds
    nlohmann::json active_ = nlohmann::json::object();
    ConfigInfo info_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);  // answers posted after us skip
};

}  // namespace mr

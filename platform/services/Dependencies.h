#pragma once
// The remote services' dependency check (are the services present and usable on this device) and
// the device's network reachability.

#include <functional>
#include <optional>
#include <string>

namespace mr {

class Dispatcher;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* dependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> parseDependencyStatus(const std::string& name);

class DependencyCheck {
public:
    virtual ~DependencyCheck() = default;
    // done runs on the main thread with the result.
    virtual void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
};

// Reports the status it was given (settings: remoteServices.dependencyStatus) on the next frame.
class LocalDependencyCheck : public DependencyCheck {
public:
    LocalDependencyCheck(Dispatcher& dispatcher, DependencyStatus status)
        : dispatcher_(dispatcher), status_(status) {}
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void setStatus(DependencyStatus status) { status_ = status; }

private:
    Dispatcher& dispatcher_;
    DependencyStatus status_;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// A desktop counts as on the local network unless told otherwise (settings or the automation driver).
class Reachability {
public:
    explicit Reachability(bool reachable = true) : reachable_(reachable) {}
    NetworkReachability internetReachability() const {
        return reachable_ ? NetworkReachability::ReachableViaLocalAreaNetwork
                          : NetworkReachability::NotReachable;
    }
    void setReachable(bool reachable) { reachable_ = reachable; }
    bool reachable() const { return reachable_; }

private:
    bool reachable_;
};

}  // namespace mr

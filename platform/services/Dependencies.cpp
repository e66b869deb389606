/*
 * Converts dependency statuses to names and back through one table, and answers a dependency check
 * through the dispatcher instead of calling back from inside the request.
 */
#include "platform/services/Dependencies.h"

#include <array>
#include <utility>

#include "platform/schedule/Dispatcher.h"

namespace mr {
namespace {
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

const char* dependencyStatusName(DependencyStatus status) {
    for (auto& [s, name] : kNames)
        if (s == status) return name;
    // Reached only by a value that has no row in the table.
    return "UnavailableOther";
}

// The match is exact; an unknown name gives nullopt, not UnavailableOther, so the caller can tell
// the two apart.
std::optional<DependencyStatus> parseDependencyStatus(const std::string& name) {
    for (auto& [s, n] : kNames)
        if (name == n) return s;
    return std::nullopt;
}

void LocalDependencyCheck::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The status is copied when the check is requested, so a later setStatus does not change an
    // answer already posted.
    dispatcher_.post([status = status_, done = std::move(done)] {
        if (done) done(status);
    });
}

}  // namespace mr

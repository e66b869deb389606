/*
 * Translates calls on the three analytics interfaces into EventLog entries. Each entry carries a
 * service tag and a kind, which tell apart events that share a name. Enum values are written as
 * text in the status field, and other details go into the parameters. Nothing is buffered here:
 * each call reaches the log before it returns.
 */
#include "platform/services/LocalAnalytics.h"

using nlohmann::json;

namespace mr {

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        case ProgressionStatus::Undefined:
            break;
    }
    // Undefined ends here, and so does a number cast to the enum that matches no case.
    return "Undefined";
}

const char* errorSeverityName(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Debug:
            return "Debug";
        case ErrorSeverity::Info:
            return "Info";
        case ErrorSeverity::Warning:
            return "Warning";
        case ErrorSeverity::Error:
            return "Error";
        case ErrorSeverity::Critical:
            return "Critical";
        case ErrorSeverity::Undefined:
            break;
    }
    return "Undefined";
}

// The flag is kept for collectionEnabled(); logEvent writes its line whatever the flag says.
void LocalAnalytics::setAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    log_.append("analytics", "collection", enabled ? "enabled" : "disabled");
}

void LocalAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    log_.append("analytics", "user_property", name, json{{"value", value}});
}

void LocalAnalytics::logEvent(const std::string& name, const nlohmann::ordered_json& params) {
    log_.append("analytics", "event", name, params);
}

// Only records that it was called; the event methods below do not depend on it.
void LocalGameAnalytics::initialize() {
    initialized_ = true;
    log_.append("gameanalytics", "initialize", "");
}

void LocalGameAnalytics::designEvent(const std::string& name) {
    log_.append("gameanalytics", "design", name);
}

void LocalGameAnalytics::progressionEvent(ProgressionStatus status, const std::string& name) {
    log_.append("gameanalytics", "progression", name, json::object(), progressionStatusName(status));
}

// The message takes the place of the event name and the severity that of the status, so the
// parameters stay empty.
void LocalGameAnalytics::errorEvent(ErrorSeverity severity, const std::string& message) {
    log_.append("gameanalytics", "error", message, json::object(), errorSeverityName(severity));
}

void LocalGameAnalytics::adEvent(int action, int adType, const std::string& adSdkName,
                                 const std::string& placement) {
    // The placement is written twice, as the entry's name and as adPlacement. Plain json sorts its
    // keys, so the parameters come out as action, adPlacement, adSdkName, adType, whatever order
    // they are listed in here.
    log_.append(
        "gameanalytics", "ad", placement,
        json{{"action", action}, {"adType", adType}, {"adSdkName", adSdkName}, {"adPlacement", placement}});
}

void LocalAttribution::logEvent(const std::string& name, const nlohmann::ordered_json& params) {
    log_.append("attribution", "event", name, params);
}

}  // namespace mr

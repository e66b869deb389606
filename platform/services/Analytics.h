#pragma once
// The analytics services the game reports to: an analytics service (named events with parameters),
// a game-analytics service (design, progression, error and ad events) and an attribution service.
// Fire-and-forget, main thread. Parameters keep the order they are given in.

#include <nlohmann/json.hpp>
#include <string>

namespace mr {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void logEvent(const std::string& name,
                          const nlohmann::ordered_json& params = nlohmann::ordered_json::object()) = 0;
};

// Values as the game-analytics service numbers them.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class ErrorSeverity { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

class GameAnalyticsService {
public:
    virtual ~GameAnalyticsService() = default;
    virtual void initialize() = 0;
    virtual void designEvent(const std::string& name) = 0;
    virtual void progressionEvent(ProgressionStatus status, const std::string& name) = 0;
    virtual void errorEvent(ErrorSeverity severity, const std::string& message) = 0;
    virtual void adEvent(int action, int adType, const std::string& adSdkName,
                         const std::string& placement) = 0;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void logEvent(const std::string& name,
                          const nlohmann::ordered_json& params = nlohmann::ordered_json::object()) = 0;
};

const char* progressionStatusName(ProgressionStatus status);
const char* errorSeverityName(ErrorSeverity severity);

}  // namespace mr

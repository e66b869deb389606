/*
 * Three small classes, one per analytics interface, that write to an EventLog they are given. They
 * hold it by reference and do not own it, so the log must outlive them; several can share one log.
 * Apart from that reference, their only state is a pair of flags that can be asked for.
 */
#pragma once
// Desktop stand-ins of the analytics services: each call becomes one line of the event log.

#include "platform/services/Analytics.h"
#include "platform/services/EventLog.h"

namespace mr {

class LocalAnalytics : public AnalyticsService {
public:
    explicit LocalAnalytics(EventLog& log) : log_(log) {}
    void setAnalyticsCollectionEnabled(bool enabled) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    // The default for params is declared on the interface only, so a call through this type must
    // pass it.
    void logEvent(const std::string& name, const nlohmann::ordered_json& params) override;
    bool collectionEnabled() const { return collectionEnabled_; }

private:
    EventLog& log_;
    // False until collection is first switched on.
    bool collectionEnabled_ = false;
};

class LocalGameAnalytics : public GameAnalyticsService {
public:
    explicit LocalGameAnalytics(EventLog& log) : log_(log) {}
    void initialize() override;
    void designEvent(const std::string& name) override;
    void progressionEvent(ProgressionStatus status, const std::string& name) override;
    void errorEvent(ErrorSeverity severity, const std::string& message) override;
    void adEvent(int action, int adType, const std::string& adSdkName, const std::string& placement) override;
    bool initialized() const { return initialized_; }

private:
    EventLog& log_;
    // Set by initialize() and not cleared again by this class.
    bool initialized_ = false;
};

class LocalAttribution : public AttributionService {
public:
    explicit LocalAttribution(EventLog& log) : log_(log) {}
    void logEvent(const std::string& name, const nlohmann::ordered_json& params) override;

private:
    EventLog& log_;
};

}  // namespace mr

/*
 * Turns ad events into log lines through static calls that pass to the one registered instance.
 * Interstitial and Rewarded both end in watchedLine, which adds two stored counters. The counters
 * are only read here, so callers must update them before reporting for the line to include the new
 * ad.
 */
#include "ads/AttributionReporter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/ProfileKeys.h"

namespace mr {

void AttributionReporter::onEnable() {
    if (!Instance) Instance = this;
}

void AttributionReporter::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AttributionReporter::AdImperssionEevent(const std::string& Adtype) {
    MR_LOG_INFO("%s", Adtype.c_str());
}

void AttributionReporter::watchedLine() {
    PrefsStore* prefs = engine().system<PrefsStore>();
    // With 3 interstitials and 2 rewards stored the line ends in 5; a missing key or store counts
    // as 0.
    const int sum = prefs ? prefs->getInt(std::string(keys::InterstitialAdsCount.key), 0) +
                                prefs->getInt(std::string(keys::RewardedAdsCount.key), 0)
                          : 0;
    MR_LOG_INFO("af_rv_inter_watched_%d", sum);
}

void AttributionReporter::interstitialAdsEvent() {
    watchedLine();
}

void AttributionReporter::rewardedAdsEvent() {
    watchedLine();
}

void AttributionReporter::Impression(const std::string& label) {
    if (Instance) Instance->AdImperssionEevent(label);
}
void AttributionReporter::Interstitial() {
    if (Instance) Instance->interstitialAdsEvent();
}
void AttributionReporter::Rewarded() {
    if (Instance) Instance->rewardedAdsEvent();
}

}  // namespace mr

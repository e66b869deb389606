/*
 * Fills each id that is still empty from the ad settings, then copies the application,
 * interstitial, rewarded and app-open ids into the live AdMediation, which must have claimed
 * Instance before this component wakes.
 */
#include "ads/AdIds.h"

#include "ads/AdMediation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace mr {

void AdIds::awake() {
    if (Services* s = engine().system<Services>()) {
        const AdSettings& ads = s->adSettings();
        if (adAppId.empty()) adAppId = ads.adAppId;
        if (bannerUnitId.empty()) bannerUnitId = ads.adBannerUnitId;
        if (interstitialUnitId.empty()) interstitialUnitId = ads.adInterstitialUnitId;
        if (rewardedUnitId.empty()) rewardedUnitId = ads.adRewardedUnitId;
        if (appOpenUnitId.empty()) appOpenUnitId = ads.adAppOpenUnitId;
        // Unlike the ids, the height is overwritten without a check, so a value set beforehand is
        // lost when Services exists.
        bannerHeight = ads.bannerHeight;
    }
    AdMediation* m = AdMediation::Instance;
    if (!m) {
        MR_LOG_WARN("ADS: AdIds found no AdMediation; create the fallback before its ids");
        return;
    }
    m->appId = adAppId;
    m->interstitialID = interstitialUnitId;
    m->rewardedAdID = rewardedUnitId;
    m->AppOpen_ID = appOpenUnitId;
}

}  // namespace mr

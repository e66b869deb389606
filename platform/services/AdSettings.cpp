/*
 * Builds an AdSettings from the "ads" object by starting with the defaults and overwriting a field
 * only when the value found passes its check. A Reader makes those checks and gathers the path of
 * each value it turns down, so a bad field does not stop the ones after it. Once the sections are
 * read, the gathered paths go out in one warning. One name table serves both the per-format JSON
 * keys and the conversion between AdFormat and text.
 */
#include "platform/services/AdSettings.h"

#include "platform/core/Log.h"

using nlohmann::json;

namespace mr {

namespace {
// Indexed by the numeric value of AdFormat, so the order must follow the enum: entry 1 is
// "rewarded" because AdFormat::Rewarded is 1. The strings are also JSON keys, so changing one
// changes which settings are found.
constexpr const char* kFormatNames[kAdFormatCount] = {"interstitial", "rewarded", "appOpen", "banner"};

// Collects the paths of malformed fields so the section reports them in one line.
struct Reader {
    std::vector<std::string> bad;

    // A missing key gives null without complaint; a value of another type gives null and is
    // recorded. The pointer refers into parent and is valid only as long as that JSON is.
    const json* object(const json& parent, const char* key, const std::string& path) {
        auto it = parent.find(key);
        if (it == parent.end()) return nullptr;
        if (!it->is_object()) {
            bad.push_back(path + key);
            return nullptr;
        }
        return &*it;
    }
    // Both bounds are allowed values, and a number outside them is rejected, not clamped:
    // loadSeconds of 61 against a limit of 60 leaves the default 0.5 and records "loadSeconds".
    // The range is tested as double, before the cast to the field's type.
    template <class T>
    void number(const json& parent, const char* key, T& field, double lo, double hi,
                const std::string& path) {
        auto it = parent.find(key);
        if (it == parent.end()) return;
        if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
            bad.push_back(path + key);
            return;
        }
        field = static_cast<T>(it->get<double>());
    }
    // An empty string counts as malformed, so it cannot blank out a default id.
    void text(const json& parent, const char* key, std::string& field, const std::string& path) {
        auto it = parent.find(key);
        if (it == parent.end()) return;
        if (!it->is_string() || it->get<std::string>().empty()) {
            bad.push_back(path + key);
            return;
        }
        field = it->get<std::string>();
    }
    // Formats absent from the object keep their own defaults. The path grows with each level, so a
    // bad banner fill rate under "mediation." is reported as "mediation.fill.banner".
    void perFormat(const json& parent, const char* key, std::array<double, kAdFormatCount>& field, double hi,
                   const std::string& path) {
        const json* o = object(parent, key, path);
        if (!o) return;
        for (int f = 0; f < kAdFormatCount; ++f)
            number(*o, kFormatNames[f], field[f], 0.0, hi, path + key + ".");
    }
    // Fill and displayFailure are chances, hence the limit of 1; revenue is an amount per
    // impression and may go up to 1000.
    void behaviour(const json& sdk, AdSdkBehaviour& b, const std::string& path) {
        perFormat(sdk, "fill", b.fill, 1.0, path);
        perFormat(sdk, "displayFailure", b.displayFailure, 1.0, path);
        perFormat(sdk, "revenue", b.revenue, 1000.0, path);
    }
};
}  // namespace

const char* adFormatName(AdFormat format) {
    // There is no range check, so format must be one of the enum's four values.
    return kFormatNames[static_cast<int>(format)];
}

// The match is exact and case-sensitive, and out is left untouched when the result is false.
bool parseAdFormat(const std::string& name, AdFormat& out) {
    for (int f = 0; f < kAdFormatCount; ++f)
        if (name == kFormatNames[f]) {
            out = static_cast<AdFormat>(f);
            return true;
        }
    return false;
}

AdSettings AdSettings::fromJson(const json& ads) {
    AdSettings s;
    // A null or an array ends here too. Returning early matters because the lookups below expect
    // an object.
    if (!ads.is_object()) {
        MR_LOG_WARN(
            "ADS: settings.json has no \"ads\" object; the simulated ad SDKs use their defaults (every ad "
            "loads)");
        return s;
    }
    Reader r;
    r.number(ads, "loadSeconds", s.loadSeconds, 0.0, 60.0, "");
    // Loops here and not through perFormat because showSeconds holds floats, while perFormat takes
    // an array of doubles.
    if (const json* show = r.object(ads, "showSeconds", ""))
        for (int f = 0; f < kAdFormatCount; ++f)
            r.number(*show, kFormatNames[f], s.showSeconds[f], 0.0, 120.0, "showSeconds.");
    r.number(ads, "bannerHeight", s.bannerHeight, 0.0, 600.0, "");
    if (const json* m = r.object(ads, "mediation", "")) {
        r.behaviour(*m, s.mediation, "mediation.");
        r.text(*m, "sdkKey", s.mediationSdkKey, "mediation.");
        r.text(*m, "interstitialUnitId", s.mediationInterstitialUnitId, "mediation.");
        r.text(*m, "rewardedUnitId", s.mediationRewardedUnitId, "mediation.");
        r.text(*m, "appOpenUnitId", s.mediationAppOpenUnitId, "mediation.");
        r.text(*m, "bannerUnitId", s.mediationBannerUnitId, "mediation.");
        if (auto it = m->find("networks"); it != m->end()) {
            std::vector<std::string> names;
            if (it->is_array())
                for (const json& n : *it)
                    if (n.is_string() && !n.get<std::string>().empty()) names.push_back(n.get<std::string>());
            // All or nothing: names holds just the usable entries, so a shorter count means some
            // were bad. A list of one name and one number gives 1 against 2 and is rejected whole.
            // An empty list, or a value that is no array, leaves names empty and is rejected as
            // well.
            if (names.empty() || names.size() != it->size())
                r.bad.push_back("mediation.networks");
            else
                s.mediationNetworks = std::move(names);
        }
    }
    if (const json* n = r.object(ads, "adNetwork", "")) {
        r.behaviour(*n, s.adNetwork, "adNetwork.");
        r.text(*n, "currency", s.adNetworkCurrency, "adNetwork.");
        r.text(*n, "appId", s.adAppId, "adNetwork.");
        r.text(*n, "bannerUnitId", s.adBannerUnitId, "adNetwork.");
        r.text(*n, "interstitialUnitId", s.adInterstitialUnitId, "adNetwork.");
        r.text(*n, "rewardedUnitId", s.adRewardedUnitId, "adNetwork.");
        r.text(*n, "appOpenUnitId", s.adAppOpenUnitId, "adNetwork.");
    }
    if (auto it = ads.find("houseAds"); it != ads.end()) {
        std::vector<HouseAd> list;
        bool ok = it->is_array();
        if (ok)
            for (const json& h : *it) {
                // One bad entry discards the whole list, unlike the scalar fields, which fail one
                // by one.
                if (!h.is_object() || !h.contains("title") || !h["title"].is_string() ||
                    !h.contains("text") || !h["text"].is_string()) {
                    ok = false;
                    break;
                }
                list.push_back({h["title"].get<std::string>(), h["text"].get<std::string>()});
            }
        // An empty list is refused as well, so the result has at least one house ad, from the file
        // or from the defaults.
        if (ok && !list.empty())
            s.houseAds = std::move(list);
        else
            r.bad.push_back("houseAds");
    }
    if (!r.bad.empty()) {
        std::string names;
        for (const std::string& b : r.bad) names += (names.empty() ? "" : ", ") + b;
        MR_LOG_WARN("ADS: settings.json \"ads\" has malformed fields (%s); their defaults are used",
                    names.c_str());
    }
    return s;
}

}  // namespace mr

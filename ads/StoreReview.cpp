/*
 * Supplies the review flow and page opening through one engine system, created on first use.
 * Requests and launches are queued with a frame count and completed in beforeUpdate, so callers
 * poll the request or wait for the callback and never get an answer inside the call. The flags
 * requestFails and launchFails choose the outcome, and opening a page or the rating sheet only
 * writes to the log.
 */
#include "ads/StoreReview.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace mr {

namespace {

void readPages(const nlohmann::json& raw, StorePages& pages) {
    const auto section = raw.find("pages");
    if (section == raw.end() || !section->is_object()) return;
    auto take = [&](const char* key, std::string& into) {
        auto it = section->find(key);
        if (it == section->end()) return;
        if (it->is_string())
            into = it->get<std::string>();
        else
            MR_LOG_WARN("ADS: settings pages.%s should be a string; keeping %s", key, into.c_str());
    };
    take("store", pages.store);
    take("privacy", pages.privacyPolicy);
}

}  // namespace

StoreReview& StoreReview::of(Engine& engine) {
    if (auto* s = engine.system<StoreReview>()) return *s;
    auto& store = engine.addSystem<StoreReview>(engine);
    // Settings are read once, at creation; without Services the pages keep their initial values.
    if (auto* services = engine.system<Services>()) readPages(services->settings().raw, store.pages);
    return store;
}

std::shared_ptr<ReviewRequest> StoreReview::RequestReviewFlow() {
    log.push_back("RequestReviewFlow");
    auto request = std::make_shared<ReviewRequest>();
    pending_.push_back({request, nullptr, answerAfterFrames});
    return request;
}

void StoreReview::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info, std::function<void(bool)> done) {
    log.push_back("LaunchReviewFlow");
    // Missing information fails the launch just as launchFails does, and the error still reaches
    // the callback through the queue.
    const bool error = !info || launchFails;
    if (!error) MR_LOG_INFO("REVIEW: the store's rating sheet would open here (desktop stand-in)");
    pending_.push_back({nullptr,
                        [done = std::move(done), error] {
                            if (done) done(error);
                        },
                        answerAfterFrames});
}

bool StoreReview::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        MR_LOG_WARN("URL: refusing to open '%s'; only https addresses are opened (check the settings)",
                    url.c_str());
        return false;
    }
    log.push_back("OpenURL " + url);
    MR_LOG_INFO("URL: would open %s in the browser (desktop stand-in)", url.c_str());
    return true;
}

void StoreReview::beforeUpdate() {
    if (pending_.empty()) return;
    // Due entries are moved out first: a callback may queue another flow, and growing pending_
    // during the walk would invalidate the iterator.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A count of 3 fires on the third update; 1 or less fires on the next one.
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        if (p.request) {
            if (p.request->cancelled) continue;
            p.request->done = true;
            p.request->failed = requestFails;
            if (!requestFails) p.request->result = std::make_shared<ReviewInfo>(ReviewInfo{nextInfo_++});
        } else if (p.launchDone) {
            p.launchDone();
        }
    }
}

}  // namespace mr

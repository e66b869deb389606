#pragma once
// The store's in-app review flow and the store and privacy pages. The desktop stand-in answers on
// the main thread a few frames later, logs what a phone would show, and never starts a program:
// pages are only logged (and only https addresses are accepted).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace mr {

struct ReviewInfo {
    int id = 0;
};

// A running review-information request; cancel() drops its answer.
struct ReviewRequest {
    bool done = false;
    bool cancelled = false;
    bool failed = false;
    std::shared_ptr<ReviewInfo> result;
    void cancel() { cancelled = true; }
};

// From the "pages" section of the settings: "store" (the app's details page, ?id=<app id>) and
// "privacy".
struct StorePages {
    std::string store = "https://play.google.com/store/apps/details?id=com.example.morphrally";
    std::string privacyPolicy = "https://example.com/morphrally/privacy";
    const std::string& appPage() const { return store; }
};

class StoreReview : public EngineSystem {
public:
    explicit StoreReview(Engine& engine) : engine_(engine) {}

    // The engine's store service, made on first use with the pages of the service settings.
    static StoreReview& of(Engine& engine);

    // Asks the store for review information; the request completes a few frames later.
    virtual std::shared_ptr<ReviewRequest> RequestReviewFlow();
    // Shows the review flow; done(error) runs on the main thread when the store is finished with it.
    virtual void LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info,
                                  std::function<void(bool error)> done);
    // Opens an external page; false (with a log line) for anything but an https address.
    virtual bool OpenURL(const std::string& url);

    void beforeUpdate() override;

    StorePages pages;
    // Stand-in knobs for tests and the settings file.
    bool requestFails = false;
    bool launchFails = false;
    int answerAfterFrames = 3;

    std::vector<std::string> log;  // "RequestReviewFlow", "LaunchReviewFlow", "OpenURL <url>"

private:
    struct Pending {
        std::shared_ptr<ReviewRequest> request;
        std::function<void()> launchDone;
        int framesLeft;
    };
    Engine& engine_;
    std::vector<Pending> pending_;
    int nextInfo_ = 1;
};

}  // namespace mr

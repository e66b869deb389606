/*
 * Collects a star rating and runs the store's review flow for high ones. start asks for the review
 * information early, infoRequest stores it on the popup, and OnClickStar goes straight on to
 * Submit, which hides the popup. reviewSequence then launches the flow with that information, or
 * requests it afresh if it has not arrived.
 */
#include "ads/RateUsPopUp.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/schedule/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace mr {

namespace {

// Owned by the engine, not the popup: it goes on after the popup has hidden itself. It keeps the
// popup only as a weak handle and works on its own copies of the store and the review information.
Routine reviewSequence(StoreReview* store, Ref<RateUsPopUp> popup, std::shared_ptr<ReviewInfo> info,
                       std::shared_ptr<ReviewRequest> running) {
    // No information yet: the early request is cancelled, which ends infoRequest's wait, and a new
    // one is made that does not depend on the popup.
    if (!info) {
        if (running) running->cancel();
        auto request = store->RequestReviewFlow();
        if (RateUsPopUp* p = popup.get()) p->runningRequest = request;
        auto answered = [request] { return request->done || request->cancelled; };
        co_await waitUntil(answered);
        // A failed or cancelled request leaves this null, and the launch then reports an error,
        // which leads to the store page.
        info = request->result;
    }
    struct Outcome {
        bool finished = false;
        bool error = false;
    };
    // Shared with the callback, so the result stays valid whichever of the two ends first.
    auto outcome = std::make_shared<Outcome>();
    store->LaunchReviewFlow(info, [outcome](bool failed) {
        outcome->error = failed;
        outcome->finished = true;
    });
    auto finished = [outcome] { return outcome->finished; };
    co_await waitUntil(finished);
    if (RateUsPopUp* p = popup.get()) p->_playReviewInfo = nullptr;
    if (outcome->error) {
        MR_LOG_INFO("REVIEW: the review flow could not start; opening the store page");
        store->OpenURL(store->pages.appPage());
    }
}

Routine infoRequest(Ref<RateUsPopUp> popup, std::shared_ptr<ReviewRequest> request) {
    // StoreReview never completes a cancelled request, so waiting for done alone would not end.
    auto answered = [request] { return request->done || request->cancelled; };
    co_await waitUntil(answered);
    RateUsPopUp* p = popup.get();
    if (p && !request->cancelled && !request->failed) p->_playReviewInfo = request->result;
}

}  // namespace

void RateUsPopUp::start() {
    RateAndReview();
    if (SubmitBtn) SubmitBtn->interactable = false;
}

void RateUsPopUp::RateAndReview() {
    if (!_reviewManager) _reviewManager = &StoreReview::of(engine());
    runningRequest = _reviewManager->RequestReviewFlow();
    startRoutine(infoRequest(ref<RateUsPopUp>(), runningRequest));
}

void RateUsPopUp::OnClickStar(int index) {
    // Index 3 turns stars 0 to 3 golden, a four-star rating and the lowest that Submit sends on to
    // the store; the rest go back to basic.
    for (size_t i = 0; i < stars.size(); ++i)
        if (ui::Image* star = stars[i].get())
            star->sprite = static_cast<int>(i) <= index ? StarGoldenSprite : StarbasicSprite;
    rating = index;
    if (SubmitBtn) SubmitBtn->interactable = true;
    Submit();
}

void RateUsPopUp::Submit() {
    if (rating > 2) {
        if (!_reviewManager) _reviewManager = &StoreReview::of(engine());
        engine().scheduler().start(
            nullptr, reviewSequence(_reviewManager, ref<RateUsPopUp>(), _playReviewInfo, runningRequest));
    }
    if (auto* prefs = engine().system<PrefsStore>()) prefs->setInt(kRatedKey, 1);
    hide();
}

void RateUsPopUp::OnClickNotNow() {
    hide();
}

void RateUsPopUp::hide() {
    gameObject().setActive(false);
    if (onClosed) onClosed();
}

}  // namespace mr

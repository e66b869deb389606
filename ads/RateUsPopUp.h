#pragma once
// The five-star rating popup. Four or five stars start the store's in-app review flow (the store
// page opens if the flow fails); any choice closes the popup and marks the game as rated.

#include <functional>
#include <memory>
#include <vector>

#include "ads/StoreReview.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Image.h"

namespace mr {

namespace ui {
class Button;
class Image;
}  // namespace ui

class RateUsPopUp : public Component {
public:
    static inline const char* const kRatedKey = "IsGameRated";

    std::vector<Ref<ui::Image>> stars;  // first star at index 0
    std::shared_ptr<const Image> StarGoldenSprite;
    std::shared_ptr<const Image> StarbasicSprite;
    Ref<ui::Button> SubmitBtn;
    int rating = -1;  // index of the chosen star
    StoreReview* _reviewManager = nullptr;
    std::shared_ptr<ReviewInfo> _playReviewInfo;
    std::shared_ptr<ReviewRequest> runningRequest;

    // Runs when the popup hides itself (the results screen goes on from there).
    std::function<void()> onClosed;

    void OnClickStar(int index);
    void Submit();
    void OnClickNotNow();
    void RateAndReview();

    void start() override;

private:
    void hide();
};

}  // namespace mr

#include "ads/DestroyAdsLoadPannel.h"

#include "platform/core/GameObject.h"

namespace mr {

void DestroyAdsLoadPannel::onEnable() {
    // Unscaled: the overlay may come up over a paused game.
    invoke(
        "DestroyPanel", 0.3f, [this] { gameObject().destroy(); }, true);
}

}  // namespace mr

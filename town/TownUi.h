#pragma once
// The town's screen: coin counter, exit, island buttons, boost timer, joystick, reward panels, the
// first-visit dialogue and one price display per construction pad.

#include <array>
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace mr {

class Scene;

struct TownUi {
    Ref<GameObject> canvas;
    Ref<ui::Text> coinsText;
    Ref<GameObject> exitButton;
    std::array<Ref<GameObject>, 3> islandButtons;
    Ref<GameObject> timer;
    Ref<ui::Text> timerText;
    std::array<Ref<GameObject>, 3> rewardPanels;  // free cash, rolling shoes, skateboard
    std::vector<Ref<GameObject>> adIcons;
    std::vector<Ref<GameObject>> hud;  // the standing controls the price displays keep clear of
    Ref<GameObject> startDialogue;
    Ref<GameObject> loading;          // loads the main menu when shown
    Ref<GameObject> deliveryGate;     // the way to the delivery district
    Ref<GameObject> loadingDelivery;  // loads the district when shown
};

// What the controls call; the scene binds them to the town's components.
struct TownUiActions {
    std::function<void()> exit;
    std::function<void(int)> moveToIsland;
    std::function<void()> cashReward, rollingShoes, skateBoard;
    std::function<void()> closeStartDialogue;
    std::function<void()> goToDelivery;
};

TownUi buildTownUi(Scene& scene, const TownUiActions& actions);

struct PriceDisplay {
    Ref<GameObject> root;  // the pad's `Canvas`
    Ref<ui::Image> fill;
    Ref<ui::Text> percent, amount;
};
namespace townui {
// The town's bold outlined label, shrinking to fit.
ui::Text& label(GameObject& parent, const std::string& name, const ui::RectDef& rect, const std::string& text,
                float size, glm::vec4 color = glm::vec4(1.0f));
// The gold coin of the coin counter.
GameObject& coin(GameObject& parent, const ui::RectDef& rect);
}  // namespace townui

// A price display over a world point, under the town canvas.
PriceDisplay buildPriceDisplay(GameObject& canvas, int index, const std::string& title, glm::vec3 worldPoint,
                               const Ref<GameObject>& walker);

}  // namespace mr

/*
 * Builds the loading screen as a full-screen image under the given parent, with either the
 * start-up titles or a plain heading, then a bar, a percentage label and a hint. A Loading
 * component is added to the same panel and given references to the bar and label, so it can drive
 * them while the scene loads. Its settings are copied from the definition before the panel's
 * active state is applied, and the caller gets the component back.
 */
#include "flow/FlowLook.h"
#include "flow/FlowScreens.h"
#include "flow/Loading.h"
#include "platform/core/Engine.h"

namespace mr {

using flowlook::title;
using ui::RectDef;

Loading& buildLoadingPanel(GameObject& parent, const LoadingPanelDef& def, bool active) {
    Engine& engine = parent.engine();
    auto& back = ui::createImage(parent, "Loading", RectDef::fill(), {.color = palette::kNight});
    GameObject& panel = back.gameObject();
    // Diagonal bands give the plain background some motion and depth.
    for (int i = 0; i < 6; ++i) {
        // Six bands sit 260 units apart, from x = -600 for the first to x = 700 for the last. They
        // ignore pointer hits.
        auto& band = ui::createImage(panel, "Band" + std::to_string(i),
                                     {.position = {-600.0f + 260.0f * i, 0.0f}, .size = {120.0f, 2600.0f}},
                                     {.color = ui::rgba(0xFFFFFF08), .raycastTarget = false});
        band.transform().setLocalEulerAngles({0.0f, 0.0f, 24.0f});
    }
    if (def.splash) {
        title(panel, "Title", {.position = {0.0f, 420.0f}, .size = {960.0f, 220.0f}}, "MORPH", 200.0f,
              palette::kGold);
        title(panel, "Title2", {.position = {0.0f, 230.0f}, .size = {960.0f, 200.0f}}, "RALLY", 190.0f,
              palette::kOrange);
        ui::createText(
            panel, "Tagline", {.position = {0.0f, 80.0f}, .size = {900.0f, 80.0f}},
            {.text = "Shift shape. Win the race.", .fontSize = 52.0f, .color = ui::rgba(0xFFFFFFC0)});
    } else {
        title(panel, "Title", {.position = {0.0f, 160.0f}, .size = {900.0f, 160.0f}}, "LOADING", 130.0f,
              palette::kGold);
    }
    // The bar only displays progress: it takes no input and has no handle. A radius of 32 is half
    // its height of 64, which rounds the ends fully.
    auto& slider = ui::createSlider(panel, "Progress", {.position = {0.0f, -420.0f}, .size = {820.0f, 64.0f}},
                                    {.interactable = false,
                                     .handle = false,
                                     .trackColor = ui::rgba(0x00000070),
                                     .fillColor = palette::kGold,
                                     .cornerRadius = 32.0f});
    auto& percent =
        ui::createText(panel, "Percentage", {.position = {0.0f, -520.0f}, .size = {600.0f, 90.0f}},
                       {.text = "00.00", .fontSize = 64.0f, .color = palette::kWhite, .bold = true});
    ui::createText(panel, "Hint", {.position = {0.0f, -760.0f}, .size = {960.0f, 140.0f}},
                   {.text = "Tip: switch to the boat before the water!",
                    .fontSize = 44.0f,
                    .color = ui::rgba(0xFFFFFFA0)});
    (void)engine;
    auto& loading = panel.addComponent<Loading>();
    loading.Percentage = percent.gameObject().ref();
    loading.Progress = refOf(&slider);
    loading.target = def.target;
    loading.startDelay = def.startDelay;
    loading.ShowAppOpen = def.ShowAppOpen;
    loading.SplashEvent = def.SplashEvent;
    // Activation is what starts a load, so the target, delay and ad flags have to be filled before
    // this call.
    panel.setActive(active);
    return loading;
}

}  // namespace mr

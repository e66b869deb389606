/*
 * Builds the star-rating popup and returns it hidden, ready for its owner to activate. The
 * RateUsPopUp component sits on the full-screen shade, so switching that one object shows or hides
 * the whole popup. Taps on the stars, on submit and on the decline text all go to that component
 * through a weak handle.
 */
#include "ads/RateUsPopUp.h"
#include "flow/FlowLook.h"
#include "flow/FlowScreens.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/BackKey.h"
#include "ui/GameArt.h"

namespace mr {

using flowlook::button;
using flowlook::textButton;
using flowlook::title;
using ui::RectDef;

RateUsPopUp& buildRatePopup(GameObject& parent) {
    Engine& engine = parent.engine();
    auto& shade =
        ui::createImage(parent, "rateUsPopUpPanel", RectDef::fill(), {.color = palette::kShadeBlack});
    GameObject& panel = shade.gameObject();
    auto& card = ui::createImage(panel, "Card", {.size = {920.0f, 880.0f}},
                                 {.color = palette::kWhite,
                                  .cornerRadius = 56.0f,
                                  .shadowColor = ui::rgba(0x00000060),
                                  .shadowOffset = {0.0f, -16.0f}});
    GameObject& c = card.gameObject();
    title(c, "Title", RectDef::pinned({0.5f, 1.0f}, {0.0f, -120.0f}, {800.0f, 130.0f}), "ENJOYING THE RACE?",
          74.0f, palette::kOrange);
    ui::createText(
        c, "Message", {.position = {0.0f, 130.0f}, .size = {800.0f, 160.0f}},
        {.text = "Tap a star to rate Morph Rally!", .fontSize = 48.0f, .color = palette::kInkDark});
    auto& popup = panel.addComponent<RateUsPopUp>();
    // Both sprites must be set before the loop below, which gives each star the basic one as its
    // starting look.
    popup.StarGoldenSprite = gameArt(engine, art::kStar);
    popup.StarbasicSprite = gameArt(engine, art::kStarBasic);
    // The button callbacks hold this handle instead of a reference, so a tap that arrives after
    // the popup is gone does nothing.
    Ref<RateUsPopUp> self = refOf(&popup);
    // Stars stand 160 apart and centred, at x -320, -160, 0, 160 and 320. The callback copies i,
    // so the leftmost star reports 0 and the rightmost 4.
    for (int i = 0; i < 5; ++i) {
        auto& star = ui::createImage(c, "OnClickStar_" + std::to_string(i),
                                     {.position = {-320.0f + 160.0f * i, -40.0f}, .size = {140.0f, 140.0f}},
                                     {.sprite = popup.StarbasicSprite, .preserveAspect = true});
        star.gameObject().addComponent<ui::Button>().onClick.addListener([self, i] {
            if (self) self->OnClickStar(i);
        });
        // Pushed in creation order, so stars[i] is the star that reports i.
        popup.stars.push_back(refOf(&star));
    }
    auto& submit = button(c, "Submit", {.position = {0.0f, -250.0f}, .size = {560.0f, 130.0f}}, "SUBMIT",
                          palette::kGreen, [self] {
                              if (self) self->Submit();
                          });
    popup.SubmitBtn = refOf(&submit);
    // The back key acts on this button, so it declines and does not submit.
    textButton(c, "OnClickNotNow", {.position = {0.0f, -370.0f}, .size = {400.0f, 80.0f}}, "Not now",
               ui::rgb(0x7A8499), 44.0f,
               [self] {
                   if (self) self->OnClickNotNow();
               })
        .gameObject()
        .addComponent<ui::BackKey>();
    panel.setActive(false);
    return popup;
}

}  // namespace mr

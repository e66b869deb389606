/*
 * Builds the privacy question as a card over a full-size shade and puts the PrivacyPolicy
 * component that answers it on the shade's own object. The builder gives that component two
 * handles, the panel and the startUp component passed in by the caller. The three buttons then do
 * nothing but forward to PP, PrivacyPolicyAccepted or Rejected. The panel is returned active, so
 * the question shows as soon as its owner does.
 */
#include "ads/PrivacyPolicy.h"
#include "flow/FlowLook.h"
#include "flow/FlowScreens.h"

namespace mr {

using flowlook::button;
using flowlook::textButton;
using flowlook::title;
using ui::RectDef;

// startUp is taken as a plain Component, so this builder needs to know nothing of the loader
// behind it. The start-up scene passes its disabled Loading here.
PrivacyPolicy& buildConsentPanel(GameObject& owner, Component& startUp) {
    auto& shade = ui::createImage(owner, "ConsentPanel", RectDef::fill(), {.color = palette::kShadeBlack});
    GameObject& panel = shade.gameObject();
    auto& card = ui::createImage(panel, "Card", {.position = {0.0f, 0.0f}, .size = {940.0f, 1080.0f}},
                                 {.color = palette::kWhite,
                                  .cornerRadius = 56.0f,
                                  .shadowColor = ui::rgba(0x00000060),
                                  .shadowOffset = {0.0f, -16.0f}});
    GameObject& c = card.gameObject();
    auto& header =
        ui::createImage(c, "Header", RectDef::pinned({0.5f, 1.0f}, {0.0f, -90.0f}, {940.0f, 180.0f}),
                        {.color = palette::kBlue, .cornerRadius = 56.0f, .raycastTarget = false});
    title(header.gameObject(), "Title", RectDef::fill({30, 30, 20, 20}), "YOUR PRIVACY", 76.0f);
    ui::createText(
        c, "Message", {.position = {0.0f, 80.0f}, .size = {820.0f, 360.0f}},
        {.text = "We use your data to show ads that fit you and to make the game better. "
                 "You can play either way: without consent you still see ads, just not personalised ones.",
         .fontSize = 46.0f,
         .color = palette::kInkDark,
         .alignment = ui::TextAnchor::MiddleCenter,
         .lineSpacing = 1.1f});
    // The component sits on the shade, not on the card, so the object it lives on and its panel
    // field are the same one.
    auto& policy = panel.addComponent<PrivacyPolicy>();
    policy.panel = panel.ref();
    policy.startUp = refOf(&startUp);
    // The click handlers hold this Ref by value and test it first, so a tap that comes after the
    // component is gone does nothing.
    Ref<PrivacyPolicy> p = refOf(&policy);
    textButton(c, "PP", {.position = {0.0f, -120.0f}, .size = {600.0f, 80.0f}}, "Read the Privacy Policy",
               palette::kBlue, 44.0f, [p] {
                   if (p) p->PP();
               });
    button(c, "PrivacyPolicyAccepted", {.position = {0.0f, -270.0f}, .size = {700.0f, 150.0f}}, "ACCEPT",
           palette::kGreen, [p] {
               if (p) p->PrivacyPolicyAccepted();
           });
    ui::createButton(c, "Rejected", {.position = {0.0f, -420.0f}, .size = {700.0f, 100.0f}},
                     {.label = "No, thanks",
                      .color = ui::rgb(0xD9DEE8),
                      .labelColor = palette::kInkSoft,  // dark enough on the grey face to need no halo
                      .fontSize = 46.0f,
                      .cornerRadius = 40.0f,
                      .raisedEdge = false,
                      .onClick = [p] {
                          if (p) p->Rejected();
                      }});
    return policy;
}

}  // namespace mr

/*
 * Builds the weapon-progress part of the results screen in one pass, hidden, and stores handles in
 * MissionEnd for the pieces that change later. Labels and fill amounts set here are only starting
 * values; no game state is read except to register icons. Control comes back through the callbacks
 * made by ResultsBuild, which end in OnContinueProgression with true for the claim and false for
 * the other two buttons. The weapon pictures are loaded last, once their icons have had a chance
 * to be registered.
 */
#include <cmath>

#include "flow/FlowLook.h"
#include "flow/ResultsBuild.h"
#include "platform/resources/Resources.h"
#include "platform/ui/BackKey.h"
#include "profile/Controller.h"
#include "profile/Icons.h"
#include "ui/AdBadge.h"
#include "ui/GameArt.h"

namespace mr {

using flowlook::button;
using flowlook::hidden;
using flowlook::textButton;
using flowlook::title;
using ui::RectDef;

// Run this once per MissionEnd: progressionParticles and ProgressionRenders are appended to, not
// reset, so a second run would double both lists.
void buildProgressionPanel(GameObject& root, ResultsBuild& b) {
    MissionEnd& end = b.end;
    auto& panel = ui::createElement(root, "progressionObj", RectDef::fill());
    GameObject& p = panel;
    title(p, "Title", {.position = {0.0f, 660.0f}, .size = {1000.0f, 160.0f}}, "NEW WEAPON", 112.0f,
          palette::kGold);
    auto& rays = ui::createImage(p, "flare", {.position = {0.0f, 250.0f}, .size = {900.0f, 900.0f}},
                                 {.sprite = gameArt(b.engine, art::kRays), .raycastTarget = false});
    // The flare is hidden separately from the panel, so showing the panel does not bring up the
    // rays with it. The stars, sparks and buttons below follow the same rule.
    end.flare = hidden(rays.gameObject()).ref();
    auto& card = ui::createImage(p, "WeaponCard", {.position = {0.0f, 250.0f}, .size = {620.0f, 620.0f}},
                                 {.color = palette::kPanel,
                                  .cornerRadius = 80.0f,
                                  .raycastTarget = false,
                                  .shadowColor = ui::rgba(0x0A1226FF),
                                  .shadowOffset = {0.0f, -18.0f}});
    auto& back =
        ui::createImage(card.gameObject(), "progressionBackAnima", RectDef::fill(ui::RectOffset::all(70.0f)),
                        {.color = ui::rgba(0x0B1530FF), .preserveAspect = true, .raycastTarget = false});
    // Same inset as the back picture, so the two overlap exactly: 620 less 70 on each side leaves
    // 480 by 480. With a vertical fill that starts at 0, the front covers nothing at first and
    // more of the back as fillAmount grows.
    auto& front =
        ui::createImage(card.gameObject(), "progressionFrontAnima", RectDef::fill(ui::RectOffset::all(70.0f)),
                        {.type = ui::ImageType::Filled,
                         .fillMethod = ui::FillMethod::Vertical,
                         .fillAmount = 0.0f,
                         .preserveAspect = true,
                         .raycastTarget = false});
    // Neither picture has a sprite yet; only the handles are set here.
    end.progressionBackAnima = refOf(&back);
    end.progressionFrontAnima = refOf(&front);
    auto& stars = ui::createElement(p, "shinyStars", {.position = {0.0f, 250.0f}, .size = {700.0f, 700.0f}});
    auto starArt = gameArt(b.engine, art::kStar);
    // Around the card, clear of the title above it and the line below it.
    const glm::vec3 spots[] = {
        {-330, 280, 90}, {310, 300, 70}, {-300, -260, 60}, {330, -230, 80}, {0, 300, 56}};
    // In spots, x and y are offsets from the centre of the stars element and z is the side of the
    // square star. The count is written out, so it must change together with the rows of spots.
    for (int i = 0; i < 5; ++i)
        ui::createImage(stars, "Star" + std::to_string(i),
                        {.position = {spots[i].x, spots[i].y}, .size = {spots[i].z, spots[i].z}},
                        {.sprite = starArt, .raycastTarget = false});
    end.shinyStars = hidden(stars).ref();
    auto& burst = ui::createElement(p, "particles", {.position = {0.0f, 250.0f}, .size = {10.0f, 10.0f}});
    // Eight sparks at steps of 0.785 radians, about 45 degrees, make one full turn. The radii
    // differ, 380 across and 300 up, so the ring is an ellipse: spark 0 sits at (380, 0) and spark
    // 2 close to (0, 300).
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785f;
        ui::createImage(burst, "Spark" + std::to_string(i),
                        {.position = {380.0f * std::cos(a), 300.0f * std::sin(a)}, .size = {28.0f, 28.0f}},
                        {.color = palette::kGold, .cornerRadius = 14.0f, .raycastTarget = false});
    }
    end.particles = hidden(burst).ref();
    // A centred row with x at -240, -80, 80 and 240. The stars are pushed from left to right, so
    // the list index matches the number in the name.
    for (int i = 0; i < 4; ++i) {
        auto& s = ui::createImage(p, "progressionParticle" + std::to_string(i),
                                  {.position = {-240.0f + 160.0f * i, -110.0f}, .size = {70.0f, 70.0f}},
                                  {.sprite = starArt, .raycastTarget = false});
        end.progressionParticles.push_back(hidden(s.gameObject()).ref());
    }
    auto& next = ui::createText(p, "NextAnimalText", {.position = {0.0f, -190.0f}, .size = {960.0f, 170.0f}},
                                {.text = "Next weapon",
                                 .fontSize = 62.0f,
                                 .color = palette::kWhite,
                                 .bold = true,
                                 .lineSpacing = 1.05f});
    end.NextAnimalText = next.gameObject().ref();
    auto& holder = ui::createElement(p, "BarHolder", {.position = {0.0f, -330.0f}, .size = {760.0f, 80.0f}});
    auto& fill = ui::createBar(holder, "Bar", RectDef::fill(),
                               {.fillAmount = 0.0f,
                                .trackColor = ui::rgba(0x00000070),
                                .fillColor = palette::kGreen,
                                .cornerRadius = 40.0f,
                                .inset = 8.0f});
    end.progressionFillBar = refOf(&fill);
    // The text starts in step with the bar, whose fillAmount is also 0.
    auto& percent = title(p, "progressionPercentage", {.position = {0.0f, -430.0f}, .size = {500.0f, 100.0f}},
                          "0%", 70.0f);
    end.progressionPercentage = percent.gameObject().ref();
    auto& contin =
        button(p, "OnContinueProgression_false", {.position = {0.0f, -620.0f}, .size = {620.0f, 160.0f}},
               "CONTINUE", palette::kGreen, b.call(&MissionEnd::OnContinueProgression, false));
    end.progressionContinBtn = hidden(contin.gameObject()).ref();
    // Claim has exactly the same place and size as continue, so only one of them should be visible
    // at a time. Both start hidden.
    auto& claim =
        button(p, "OnContinueProgression_true", {.position = {0.0f, -620.0f}, .size = {620.0f, 160.0f}},
               "CLAIM", palette::kOrange, b.call(&MissionEnd::OnContinueProgression, true));
    addAdBadge(claim.gameObject());
    end.progressionClaimBtn = hidden(claim.gameObject()).ref();
    // Named after its field: the continue button already carries the operation's name.
    auto& skip = textButton(p, "progressionNoThanksBtn",
                            {.position = {0.0f, -780.0f}, .size = {420.0f, 90.0f}}, "No, thanks",
                            ui::rgba(0xFFFFFFB0), 48.0f, b.call(&MissionEnd::OnContinueProgression, false));
    // The back key belongs to the declining button, so leaving that way passes false and does not
    // claim.
    skip.gameObject().addComponent<ui::BackKey>();
    end.progressionNoThanksBtn = hidden(skip.gameObject()).ref();
    end.progressionObj = hidden(p).ref();
    // The presence of Weapons/2 stands for the whole set: if it is there, registration is skipped.
    // Without a Controller there is no catalogue to register from, and the loads below still run.
    if (!b.engine.resources().exists("Weapons/2") && Controller::Instance)
        registerCatalogueIcons(b.engine.resources(), Controller::Instance->data);
    // Loads ids 2 to 7 in order, so a weapon's index in the list is its id minus 2: weapon 5 lands
    // at index 3.
    for (int id = 2; id < 8; ++id)
        end.ProgressionRenders.push_back(b.engine.resources().loadImage("Weapons/" + std::to_string(id)));
}

}  // namespace mr

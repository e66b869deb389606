/*
 * Builds the garage screen, where the player starts the race, upgrades the three shapes or moves
 * on to levels, modes and guns. build lays out the screen and calls upgradeRow once per shape.
 * Each row stores Refs to its level, price, bar and ad button in the UIScreenHandler's fields,
 * through which the handler can reach them later. The upgrades panel starts hidden, and
 * ShownWhileHidden keeps a hint in its place until it opens.
 */
#include "menus/MenuBuild.h"
#include "menus/MenuCommon.h"
#include "menus/MenuScreens.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiBuild.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;

// Shows one object exactly while another is hidden (a hint standing in for a closed panel).
class ShownWhileHidden : public Component {
public:
    Ref<GameObject> shown, other;
    void update() override {
        GameObject* o = other.get();
        // Tests the other object's own active flag, not whether its parents are active. If the
        // other object is gone, the first one stays shown.
        if (GameObject* s = shown.get()) s->setActive(!o || !o->activeSelf());
    }
};

class GarageScreen : public MenuBuild {
public:
    // Each upgrade row's items sit directly in the panel: the bar's track and then the panel are
    // the two levels above each fill bar.
    void upgradeRow(GameObject& panelObj, int i, const std::string& key, const std::string& title,
                    void (UIScreenHandler::*fn)(bool), Ref<ui::Text>& level, Ref<ui::Text>& price,
                    Ref<ui::Image>& bar, Ref<GameObject>& watchAd) {
        // Rows are 195 apart and 180 tall, which leaves a gap of 15: y is -130, -325 and -520 for
        // i = 0, 1 and 2. Every item of a row is placed relative to y, so moving a row only takes
        // a change here.
        const float y = -130.0f - 195.0f * static_cast<float>(i);
        ui::createImage(panelObj, key + "Row", RectDef::pinned({0.5f, 1}, {0, y}, {880, 180}),
                        {.color = palette::kCardSoft, .cornerRadius = 36});
        label(panelObj, key + "Title", RectDef::pinned({0, 1}, {70, y - 18}, {420, 60}), title, 44,
              palette::kInk, true, TextAnchor::MiddleLeft);
        label(panelObj, key + "LevelCaption", RectDef::pinned({0, 1}, {70, y - 100}, {70, 50}), "LV", 34,
              palette::kMuted, true, TextAnchor::MiddleLeft);
        // level, price, bar and watchAd are outputs: the caller passes handler fields and this
        // method fills them. "1", "200" and the empty bar are only starting values.
        level = refOf(&label(panelObj, key + "NextLvl", RectDef::pinned({0, 1}, {135, y - 100}, {80, 50}),
                             "1", 40, palette::kInk, true, TextAnchor::MiddleLeft));
        bar = refOf(&ui::createBar(
            panelObj, key + "fillBar", RectDef::pinned({0, 1}, {220, y - 105}, {300, 40}),
            {.fillAmount = 0.0f, .fillColor = palette::kOrange, .cornerRadius = 16, .inset = 5}));
        // Paying and watching an ad share one handler method: this button passes false, and the
        // FREE button below passes true. The object name records the argument, such as
        // OnClickDamageUpgrade_false.
        auto& buy =
            ui::createButton(panelObj, std::string("OnClick") + key + "Upgrade_false",
                             RectDef::pinned({1, 1}, {-60, y - 25}, {300, 130}),
                             {.color = palette::kGold, .cornerRadius = 44, .onClick = callBool(fn, false)});
        ui::createImage(
            buy.gameObject(), "Coin", RectDef::pinned({0, 0.5f}, {16, 0}, {80, 80}),
            {.sprite = gameArt(engine, art::kGold), .preserveAspect = true, .raycastTarget = false});
        price = refOf(&label(buy.gameObject(), key + "ReqCoins", RectDef::fill({100, 16, 10, 10}), "200", 50,
                             palette::kNavy, true, TextAnchor::MiddleLeft));
        // Takes the same position and size as the buy button, so it covers that button when
        // active. It is a separate holder that starts hidden, and its Ref lets the handler switch
        // the ad offer on and off for this row alone.
        GameObject& ad =
            ui::createElement(panelObj, key + "WatchAd", RectDef::pinned({1, 1}, {-60, y - 25}, {300, 130}));
        auto& adButton = ui::createButton(ad, std::string("OnClick") + key + "Upgrade_true", RectDef::fill(),
                                          {.label = "FREE",
                                           .color = palette::kPurple,
                                           .fontSize = 50,
                                           .cornerRadius = 44,
                                           .onClick = callBool(fn, true)});
        // Each row adds its ad icon to the shared list, so the handler can treat the icons of the
        // rows together.
        h.AdIcons.push_back(adIcon(adButton.gameObject()).ref());
        ad.setActive(false);
        watchAd = ad.ref();
    }

    // What the player taps after PLAY: the selected level with the race button, the shape upgrades,
    // and the ways to another level, mode or weapon beside the road rather than on it.
    void build() {
        GameObject& s = screen("Weapon", Type::Weapon, true, false, "whoosh");
        title(s, "GARAGE");
        auto& badge = ui::createImage(s, "LevelBadge", RectDef::pinned({0.5f, 1}, {0, -450}, {380, 84}),
                                      {.color = palette::kNavy, .cornerRadius = 42});
        // The level number is read at this point, while the screen is being built.
        label(badge.gameObject(), "LevelText", RectDef::fill({10, 10, 6, 6}),
              "LEVEL " + std::to_string(selectedLevelNumber()), 48, palette::kWhite);
        // The three buttons are 300 wide with centres at -330, 0 and 330. That leaves gaps of 30
        // and a total width of 960, the same as the upgrades panel below.
        const auto way = [](float x) { return RectDef::pinned({0.5f, 1}, {x, -560}, {300, 120}); };
        button(s, "OnLevelButton", way(-330), "LEVELS", palette::kBlue, call(&UIScreenHandler::OnLevelButton),
               50);
        button(
            s, "SetScreen_Mode", way(0), "MODES", palette::kPurple,
            [x = self] {
                if (UIScreenHandler* hh = x.get()) {
                    menuClick(0);
                    hh->SetScreen(Type::Mode);
                }
            },
            50);
        button(s, "OnWeaponButton", way(330), "GUNS", palette::kNavy, call(&UIScreenHandler::OnWeaponButton),
               50);

        auto& up = panel(s, "ShapeUpgrades", RectDef::pinned({0.5f, 0}, {0, 480}, {960, 720}));
        label(up.gameObject(), "UpgradesTitle", RectDef::pinned({0.5f, 1}, {0, -20}, {800, 80}),
              "SHAPE UPGRADES", 54, palette::kNavy);
        // The key (Damage, Zoom, Plane) names the objects and matches the handler's fields, while
        // the title is what the player reads. Runner Power is therefore the Damage upgrade, Car
        // Speed is Zoom and Glider Lift is Plane. A title can change freely, but the method and
        // the four fields of a row must belong to the same upgrade.
        upgradeRow(up.gameObject(), 0, "Damage", "Runner Power", &UIScreenHandler::OnClickDamageUpgrade,
                   h.DamageNextLvl, h.DamageReqCoins, h.DamagefillBar, h.DamageWatchAd);
        upgradeRow(up.gameObject(), 1, "Zoom", "Car Speed", &UIScreenHandler::OnClickZoomUpgrade,
                   h.ZoomNextLvl, h.ZoomReqCoins, h.ZoomfillBar, h.ZoomWatchAd);
        upgradeRow(up.gameObject(), 2, "Plane", "Glider Lift", &UIScreenHandler::OnClickPlaneUpgrade,
                   h.PlaneNextLvl, h.PlaneReqCoins, h.PlanefillBar, h.PlaneWatchAd);
        up.gameObject().setActive(false);
        // Above the animal on the podium, and only while the upgrades are still closed.
        auto& hint = ui::createImage(s, "Hint", RectDef::pinned({0.5f, 1}, {0, -720}, {760, 84}),
                                     {.color = palette::kNavy, .cornerRadius = 42, .raycastTarget = false});
        label(hint.gameObject(), "HintText", RectDef::fill({24, 24, 6, 6}), "Upgrades open after level 2", 40,
              palette::kWhite, false);
        // Placed on the screen and not on the hint, so that it can bring the hint back after
        // hiding it.
        auto& swap = s.addComponent<ShownWhileHidden>();
        swap.shown = hint.gameObject().ref();
        swap.other = up.gameObject().ref();
        auto& effect = ui::createImage(s, "UiPowerUpEffect", {.size = {220, 220}},
                                       {.sprite = gameArt(engine, art::kStar), .raycastTarget = false});
        // Hidden until the handler, which gets the Ref, has a use for it.
        effect.gameObject().setActive(false);
        h.UiPowerUpEffect = effect.gameObject().ref();
        // A child of the screen and not of the upgrades panel, so racing is possible while the
        // upgrades are still closed.
        auto& race = ui::createButton(s, "OnLoadingButton", RectDef::pinned({0.5f, 0}, {0, 110}, {640, 190}),
                                      {.label = "RACE!",
                                       .color = palette::kGreen,
                                       .fontSize = 100,
                                       .cornerRadius = 70,
                                       .onClick = call(&UIScreenHandler::OnLoadingButton)});
        pulse(race.gameObject(), 1.04f);
    }
};

}  // namespace

// The builder only lives for this call. What must last is kept in the object tree and in the
// handler's Refs.
void buildGarageScreen(MenuBuild& b) {
    GarageScreen{b}.build();
}

}  // namespace mr

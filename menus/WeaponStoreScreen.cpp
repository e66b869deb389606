/*
 * Builds the weapon store once as a tree of UI objects and hands references to its changing parts
 * to one InventoryUI component. The builder lays out a model area, an info panel, a row of weapon
 * slots, a stats panel and the buttons, but leaves most texts blank or at placeholder values. The
 * slots come from the weapons the Controller's profile lists at build time, and a tap on one goes
 * back through InventoryUI::Instance. A small component on the screen's root hides the shared
 * character preview while the screen is enabled and restores it afterwards.
 */
#include "menus/InventoryDrag.h"
#include "menus/InventoryModel.h"
#include "menus/InventoryUI.h"
#include "menus/InventoryUpgradeUI.h"
#include "menus/MenuBuild.h"
#include "menus/MenuCommon.h"
#include "menus/MenuScreens.h"
#include "menus/UICharacters.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiBuild.h"
#include "profile/Controller.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;

// Keeps the character preview out of the way of a screen that shows its own model.
class PreviewHider : public Component {
public:
    // If there is no preview or it has no group, wasShown_ stays false and onDisable has nothing
    // to restore.
    void onEnable() override {
        if (UICharacters::Instance && UICharacters::Instance->group) {
            // The state is read before OnCurrent(false); read afterwards, it could no longer tell
            // whether the preview had been visible.
            wasShown_ = UICharacters::Instance->group->activeSelf();
            UICharacters::Instance->OnCurrent(false);
        }
    }
    void onDisable() override {
        if (wasShown_ && UICharacters::Instance) UICharacters::Instance->OnCurrent(true);
        // Cleared so that each restore answers exactly one hide; a preview that was already hidden
        // on entry stays hidden on exit.
        wasShown_ = false;
    }

private:
    // True only between an onEnable that found the preview active and the next onDisable.
    bool wasShown_ = false;
};

// Lives only for the duration of buildWeaponStoreScreen, so listeners attached here must not
// capture this; the slot listener captures nothing but an id.
class WeaponStoreScreen : public MenuBuild {
public:
    // Builds one stat line and writes the reference to its InventoryUpgradeUI into out, which
    // build passes as a field of InventoryUI. The index i sets both the row's height on the panel
    // and its effect delay.
    void statRow(GameObject& parent, int i, const char* title, Ref<InventoryUpgradeUI>& out) {
        // Rows are 62 high at a pitch of 64, leaving gaps of 2: row 0 sits at -100 and row 4 at
        // -356, still inside the 420 high panel.
        const float y = -100.0f - 64.0f * static_cast<float>(i);
        GameObject& row = ui::createElement(parent, std::string(title) + "Row",
                                            RectDef::pinned({0.5f, 1}, {0, y}, {860, 62}));
        auto& glow =
            ui::createImage(row, "upgradeEffect", RectDef::fill(),
                            {.color = ui::rgba(0x43C46555), .cornerRadius = 30, .raycastTarget = false});
        // The glow starts switched off; the component gets its object as upgradeEffect below.
        glow.gameObject().setActive(false);
        label(row, "Title", RectDef::pinned({0, 0.5f}, {30, 0}, {380, 66}), title, 44, palette::kMuted, true,
              TextAnchor::MiddleLeft);
        auto& value = label(row, "Value", RectDef::pinned({1, 0.5f}, {-190, 0}, {200, 66}), "0", 46,
                            palette::kInk, true, TextAnchor::MiddleRight);
        auto& gain = label(row, "UpgradeValue", RectDef::pinned({1, 0.5f}, {-20, 0}, {150, 66}), "", 44,
                           palette::kGreenDeep, true, TextAnchor::MiddleLeft);
        auto& ui = row.addComponent<InventoryUpgradeUI>();
        ui.Value = refOf(&value);
        ui.UpgradeValue = refOf(&gain);
        ui.upgradeEffect = glow.gameObject().ref();
        // The delay grows by a tenth per row, from 0 for Power to 0.4 for Infrared, so the effects
        // are staggered down the panel.
        ui.effectDelay = 0.1f * static_cast<float>(i);
        out = refOf(&ui);
    }

    // InventoryUI has to exist before the widgets, because each widget is stored into one of its
    // fields as soon as it is created. The model is passed by reference and must outlive the
    // screen's use of it.
    void build(InventoryModel& model) {
        GameObject& s = screen("WeaponStore", Type::WeaponStore, true, false, "whoosh");
        s.addComponent<PreviewHider>();
        // The turning sound of the model.
        auto& turning = s.addComponent<AudioSource>();
        turning.clip = Audio::of(engine).clip("zoom");
        turning.volume = 0.6f;
        auto& inv = s.addComponent<InventoryUI>();
        inv.ivModel = refOf(&model);
        // An alpha of 1 out of 255 makes the area practically invisible. Unlike the decorative
        // images on this screen it does not turn raycastTarget off, since it is there to receive
        // drags.
        auto& area = ui::createImage(s, "ModelArea", RectDef::pinned({0.5f, 1}, {0, -260}, {1080, 560}),
                                     {.color = ui::rgba(0xFFFFFF01)});
        inv.drag = refOf(&area.gameObject().addComponent<InventoryDrag>());
        auto& swipe =
            ui::createButton(s, "Swipe", RectDef::pinned({1, 1}, {-30, -520}, {130, 130}),
                             {.label = "+", .color = palette::kNavy, .fontSize = 80, .cornerRadius = 65});
        inv.Swipe = refOf(&swipe);

        auto& info = panel(s, "WeaponInfo", RectDef::pinned({0.5f, 0.5f}, {0, 90}, {960, 180}),
                           ui::rgba(0x1D3557D8), 44);
        inv.Name = refOf(&label(info.gameObject(), "Name", RectDef::pinned({0, 1}, {40, -16}, {520, 90}), "",
                                70, palette::kWhite, true, TextAnchor::MiddleLeft));
        inv.Type = refOf(&label(info.gameObject(), "Type", RectDef::pinned({0, 0}, {40, 16}, {260, 60}),
                                "Primary", 40, ui::rgba(0xFFFFFFB0), false, TextAnchor::MiddleLeft));
        // The gold badge is only a background; the grade text inside it starts empty and is
        // reached through inv.UpgradeStatus.
        auto& grade =
            ui::createImage(info.gameObject(), "Grade", RectDef::pinned({1, 1}, {-30, -24}, {330, 70}),
                            {.color = palette::kGold, .cornerRadius = 35});
        inv.UpgradeStatus = refOf(&label(grade.gameObject(), "UpgradeStatus", RectDef::fill({10, 10, 6, 6}),
                                         "", 42, palette::kNavy));
        label(info.gameObject(), "LevelCaption", RectDef::pinned({1, 0}, {-150, 18}, {200, 60}), "LEVEL", 40,
              ui::rgba(0xFFFFFFB0), true, TextAnchor::MiddleRight);
        inv.UpgradeLevel =
            refOf(&label(info.gameObject(), "UpgradeLevel", RectDef::pinned({1, 0}, {-40, 18}, {100, 60}),
                         "1", 52, palette::kWhite, true, TextAnchor::MiddleRight));

        GameObject& slots =
            ui::createElement(s, "WeaponList", RectDef::pinned({0.5f, 0.5f}, {0, -140}, {1020, 170}));
        auto& row = slots.addComponent<ui::HorizontalLayoutGroup>();
        row.spacing = 12;
        row.childAlignment = TextAnchor::MiddleCenter;
        // Without a Controller the count is 0 and the row stays empty. Slots are made only here,
        // so a weapon added to the profile later gets none until the screen is built again.
        Controller* p = Controller::Instance;
        const size_t count = p ? p->data.Weapons.size() : 0;
        for (size_t i = 0; i < count; ++i) {
            const int id = p->data.Weapons[i].ID;
            // The object name carries the weapon's ID, not its position in the list: a weapon with
            // ID 7 gets "Show_7" even if it comes first. Icon and Name are created without a
            // sprite or text.
            auto& slot = ui::createImage(slots, "Show_" + std::to_string(id), {.size = {158, 165}},
                                         {.color = palette::kCard, .cornerRadius = 30});
            // Highlight and Icon cover much of the slot, so both let raycasts through; otherwise
            // they could take the taps meant for the button on the slot itself.
            ui::createImage(slot.gameObject(), "Highlight", RectDef::fill(),
                            {.color = ui::rgba(0xFFC93C90), .cornerRadius = 30, .raycastTarget = false});
            ui::createImage(slot.gameObject(), "Icon", RectDef::pinned({0.5f, 1}, {0, -10}, {120, 110}),
                            {.preserveAspect = true, .raycastTarget = false});
            label(slot.gameObject(), "Name", RectDef::pinned({0.5f, 0}, {0, 8}, {150, 44}), "", 30,
                  palette::kInk);
            auto& b = slot.gameObject().addComponent<ui::Button>();
            // The id is captured by value because the loop variable is gone by the time of a tap.
            // InventoryUI is looked up at that moment, so a tap without an instance only makes the
            // click.
            b.onClick.addListener([id] {
                menuClick(0);
                if (InventoryUI::Instance) InventoryUI::Instance->Show(id);
            });
            // Same order as the profile's weapon list, one entry per weapon.
            inv.WeaponList.push_back(slot.gameObject().ref());
        }
        auto& stats = panel(s, "Stats", RectDef::pinned({0.5f, 0}, {0, 296}, {960, 420}));
        label(stats.gameObject(), "StatsTitle", RectDef::pinned({0.5f, 1}, {0, -14}, {600, 70}), "STATS", 48,
              palette::kNavy);
        // The index fixes the order on screen, and the last argument is the InventoryUI field that
        // statRow fills. Two rows given the same index would lie on top of each other.
        statRow(stats.gameObject(), 0, "Power", inv.Power);
        statRow(stats.gameObject(), 1, "Zoom", inv.Zoom);
        statRow(stats.gameObject(), 2, "Stability", inv.Stability);
        statRow(stats.gameObject(), 3, "Clip", inv.Clip);
        statRow(stats.gameObject(), 4, "Infrared", inv.Infrared);

        // Buy and Upgrade share one rectangle, as do PriceTag and Next. With both of a pair active
        // they would overlap, so a change to one position has to be made to its partner too.
        auto& buy =
            ui::createButton(s, "Buy", RectDef::pinned({0.5f, 0}, {-250, 110}, {460, 170}),
                             {.label = "BUY", .color = palette::kOrange, .fontSize = 70, .cornerRadius = 60});
        inv.Buy = refOf(&buy);
        auto& tag = ui::createImage(s, "PriceTag", RectDef::pinned({0.5f, 0}, {250, 110}, {460, 170}),
                                    {.color = ui::rgba(0x1D3557D8), .cornerRadius = 60});
        ui::createImage(
            tag.gameObject(), "Cash", RectDef::pinned({0, 0.5f}, {20, 0}, {110, 110}),
            {.sprite = gameArt(engine, art::kCash), .preserveAspect = true, .raycastTarget = false});
        // The left inset of 140 keeps the digits clear of the cash icon, which starts at 20 and is
        // 110 wide, so ends at 130.
        inv.Price = refOf(&label(tag.gameObject(), "Price", RectDef::fill({140, 20, 20, 20}), "0", 64,
                                 palette::kWhite, true, TextAnchor::MiddleLeft));
        // The upgrade says what it costs: the caption over the cash price of the next step.
        auto& upgrade = ui::createButton(s, "Upgrade", RectDef::pinned({0.5f, 0}, {-250, 110}, {460, 170}),
                                         {.color = palette::kBlueDeep, .cornerRadius = 60, .glossy = false});
        // The insets split the 170 high button in two: the caption leaves 84 free at the bottom
        // and the price leaves 86 free at the top, so each gets a band of 72 and they meet without
        // overlapping.
        label(upgrade.gameObject(), "Label", RectDef::fill({20, 20, 14, 84}), "UPGRADE", 56, palette::kWhite);
        ui::createImage(
            upgrade.gameObject(), "Cash", RectDef::pinned({0, 0}, {70, 14}, {80, 70}),
            {.sprite = gameArt(engine, art::kCash), .preserveAspect = true, .raycastTarget = false});
        inv.UpgradePrice =
            refOf(&label(upgrade.gameObject(), "UpgradePrice", RectDef::fill({160, 40, 86, 12}), "", 50,
                         palette::kWhite, true, TextAnchor::MiddleLeft));
        inv.Upgrade = refOf(&upgrade);
        auto& next = ui::createButton(
            s, "Next", RectDef::pinned({0.5f, 0}, {250, 110}, {460, 170}),
            {.label = "RACE!", .color = palette::kGreen, .fontSize = 76, .cornerRadius = 60});
        inv.Next = refOf(&next);
        auto& level = ui::createImage(s, "LevelEffect", {.position = {0, 70}, .size = {300, 300}},
                                      {.sprite = gameArt(engine, art::kStar), .raycastTarget = false});
        // The star starts hidden; the reference is taken from the object itself, so it can be
        // reached while inactive.
        level.gameObject().setActive(false);
        inv.LevelEffect = level.gameObject().ref();
    }
};

}  // namespace

// Builds the screen through a temporary made from b; the objects it creates belong to the scene
// and stay after it is gone.
void buildWeaponStoreScreen(MenuBuild& b, InventoryModel& model) {
    WeaponStoreScreen{b}.build(model);
}

}  // namespace mr

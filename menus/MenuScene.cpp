#include "menus/MenuScene.h"

#include <algorithm>
#include <string>

#include "ads/Adscaller_Quenlark.h"
#include "menus/DialogBox.h"
#include "menus/InventoryDrag.h"
#include "menus/InventoryModel.h"
#include "menus/InventoryUI.h"
#include "menus/InventoryUpgradeUI.h"
#include "menus/MenuCommon.h"
#include "menus/MenuModels.h"
#include "menus/MissionUI.h"
#include "menus/RewardPanels.h"
#include "menus/UICard.h"
#include "menus/UICharacters.h"
#include "menus/UIScreenHandler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiBuild.h"
#include "profile/Controller.h"
#include "profile/SceneRoad.h"
#include "sound/SoundController.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"
#include "ui/Shown.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;
using Type = UIScreenHandler::ScreenType;

// Once the menu is up: brings in the selected level's map behind the stage (after the menu's own
// load has settled, so the scene handler keeps track of it) and shows the level's featured animal.
class MenuStage : public Component {
public:
    void start() override {
        Controller* p = Controller::Instance;
        if (!p || p->data.Modes.empty()) return;
        SceneRoad::of(engine()).loadMap(p->selectedEnvironment());
        if (!UICharacters::Instance) return;
        UICharacters::Instance->OnSelection(p->getCurrentLevel(p->SelectedMode, p->SelectedLevel()).Card);
    }
};

// Keeps the character preview out of the way of a screen that shows its own model.
class PreviewHider : public Component {
public:
    void onEnable() override {
        if (UICharacters::Instance && UICharacters::Instance->group) {
            wasShown_ = UICharacters::Instance->group->activeSelf();
            UICharacters::Instance->OnCurrent(false);
        }
    }
    void onDisable() override {
        if (wasShown_ && UICharacters::Instance) UICharacters::Instance->OnCurrent(true);
        wasShown_ = false;
    }

private:
    bool wasShown_ = false;
};

// Whenever the level screen opens: the preview shows the selected level's animal, and the list
// scrolls that level's card into view.
class LevelStage : public Component {
public:
    Ref<ui::ScrollRect> list;
    void onEnable() override {
        // The content has its length only after a layout pass, so the scroll waits two frames.
        pending_ = 2;
        Controller* p = Controller::Instance;
        UICharacters* preview = UICharacters::Instance;
        if (p && preview && !p->data.Modes.empty() && preview->group && preview->group->activeSelf())
            preview->OnSelection(p->getCurrentLevel(p->SelectedMode, p->SelectedLevel()).Card);
    }
    void lateUpdate() override {
        if (pending_ == 0 || --pending_ > 0) return;
        ui::ScrollRect* l = list.get();
        Controller* p = Controller::Instance;
        if (!l || !p || !l->content) return;
        const size_t count = l->content->gameObject().childCount();
        if (count < 2) return;
        const float at = static_cast<float>(p->SelectedLevel()) / static_cast<float>(count - 1);
        l->stopMovement();
        l->setHorizontalNormalizedPosition(std::clamp(at, 0.0f, 1.0f));
    }

private:
    int pending_ = 0;
};

// Shows one object exactly while another is hidden (a hint standing in for a closed panel).
class ShownWhileHidden : public Component {
public:
    Ref<GameObject> shown, other;
    void update() override {
        GameObject* o = other.get();
        if (GameObject* s = shown.get()) s->setActive(!o || !o->activeSelf());
    }
};

// A dialog's panel pops in with a sound each time the dialog opens.
class PanelPop : public Component {
public:
    Ref<GameObject> panel;
    void onEnable() override {
        GameObject* p = panel.get();
        if (!p) return;
        tween::kill(*p);
        p->transform().setLocalScale(glm::vec3(0.75f));
        tween::scale(*p, glm::vec3(1.0f), 0.28f).setEase(Ease::OutBack).setUpdate(true);
        if (SoundController::Instance) SoundController::Instance->PlaySound(std::string("popupOpen"));
    }
};

ui::Text& label(GameObject& parent, const std::string& name, const RectDef& rect, const std::string& text,
                float size, glm::vec4 color = palette::kInk, bool bold = true,
                TextAnchor align = TextAnchor::MiddleCenter) {
    return ui::createText(parent, name, rect,
                          {.text = text,
                           .fontSize = size,
                           .color = color,
                           .alignment = align,
                           .bold = bold,
                           .bestFit = true,
                           .minSize = size * 0.5f});
}

ui::Image& panel(GameObject& parent, const std::string& name, const RectDef& rect,
                 glm::vec4 color = palette::kCard, float radius = 48.0f) {
    return ui::createImage(parent, name, rect,
                           {.color = color,
                            .cornerRadius = radius,
                            .shadowColor = ui::rgba(0x1B3A5C55),
                            .shadowOffset = {0, -12}});
}

ui::Button& button(GameObject& parent, const std::string& name, const RectDef& rect, const std::string& text,
                   glm::vec4 color, std::function<void()> onClick, float fontSize = 52.0f) {
    // Yellow faces take navy captions: white on yellow does not read.
    return ui::createButton(parent, name, rect,
                            {.label = text,
                             .color = color,
                             .labelColor = color == palette::kGold ? palette::kNavy : palette::kWhite,
                             .fontSize = fontSize,
                             .cornerRadius = rect.size.y * 0.35f,
                             .onClick = std::move(onClick)});
}

// A screen's title over the sky: white with a dark halo, so it reads over any colour behind it.
ui::Text& title(GameObject& screen, const std::string& text) {
    return ui::createText(screen, "Title", RectDef::pinned({0.5f, 1}, {0, -300}, {900, 130}),
                          {.text = text,
                           .fontSize = 100,
                           .color = palette::kWhite,
                           .bold = true,
                           .bestFit = true,
                           .minSize = 50,
                           .outlineColor = palette::kNavy,
                           .outlineWidth = 6});
}

// A small "AD" mark on a reward button.
GameObject& adIcon(GameObject& parent) {
    auto& badge = ui::createImage(parent, "AdIcon", RectDef::pinned({1, 1}, {22, 22}, {86, 54}),
                                  {.color = palette::kRedDeep, .cornerRadius = 27, .raycastTarget = false});
    badge.transform().setLocalEulerAngles({0, 0, -12});
    label(badge.gameObject(), "Text", RectDef::fill(), "AD", 34, palette::kWhite);
    return badge.gameObject();
}

struct Builder {
    Engine& engine;
    UIScreenHandler& h;
    GameObject& canvas;
    Ref<UIScreenHandler> self;

    std::function<void()> call(void (UIScreenHandler::*fn)()) const {
        return [s = self, fn] {
            if (UIScreenHandler* x = s.get()) (x->*fn)();
        };
    }
    std::function<void()> callBool(void (UIScreenHandler::*fn)(bool), bool v) const {
        return [s = self, fn, v] {
            if (UIScreenHandler* x = s.get()) (x->*fn)(v);
        };
    }

    // activeSound names a synthesised clip played as the screen opens ("" for none).
    GameObject& screen(const std::string& name, Type type, bool topbar, bool rankBar,
                       const char* activeSound = "") {
        GameObject& root = ui::createElement(canvas, name, RectDef::fill());
        root.addComponent<ui::CanvasGroup>().alpha = 0.0f;
        root.setActive(false);
        std::shared_ptr<AudioClip> sound;
        if (*activeSound) sound = Audio::of(engine).clip(activeSound);
        h.Screens.push_back({.Name = name,
                             .Type = type,
                             .HasTopbar = topbar,
                             .HasRankInfobar = rankBar,
                             ._Object = root.ref(),
                             .activeSound = sound,
                             .elementSound = {}});
        return root;
    }

    // A currency pill: icon, value label; returns the label.
    ui::Text& pill(GameObject& parent, const std::string& name, const RectDef& rect, const char* icon,
                   const std::string& textName) {
        auto& bg = ui::createImage(parent, name, rect,
                                   {.color = ui::rgba(0x1D355799), .cornerRadius = rect.size.y * 0.5f});
        ui::createImage(bg.gameObject(), "Icon",
                        RectDef::pinned({0, 0.5f}, {-14, 0}, {rect.size.y + 16, rect.size.y + 16}),
                        {.sprite = gameArt(engine, icon), .preserveAspect = true, .raycastTarget = false});
        return label(bg.gameObject(), textName, RectDef::fill({rect.size.y + 10, 24, 0, 0}), "0", 46,
                     palette::kWhite, true, TextAnchor::MiddleLeft);
    }

    void topBar() {
        GameObject& top = ui::createElement(canvas, "topBar",
                                            {.anchorMin = {0, 1},
                                             .anchorMax = {1, 1},
                                             .pivot = {0.5f, 1},
                                             .position = {0, -36},
                                             .size = {-60, 230}});
        h.topBar = top.ref();
        h.cashText =
            refOf(&pill(top, "Cash", RectDef::pinned({1, 1}, {-320, -8}, {280, 92}), art::kCash, "cashText"));
        h.goldText =
            refOf(&pill(top, "Gold", RectDef::pinned({1, 1}, {-10, -8}, {280, 92}), art::kGold, "goldText"));
        auto& energy = ui::createImage(top, "Energy", RectDef::pinned({1, 1}, {-10, -122}, {280, 80}),
                                       {.color = ui::rgba(0x1D355799), .cornerRadius = 40});
        ui::createImage(
            energy.gameObject(), "Icon", RectDef::pinned({0, 0.5f}, {-14, 0}, {96, 96}),
            {.sprite = gameArt(engine, art::kBolt), .preserveAspect = true, .raycastTarget = false});
        h.energyProgress =
            refOf(&ui::createBar(energy.gameObject(), "energyProgress", RectDef::fill({92, 20, 22, 22}),
                                 {.fillAmount = 0.0f,
                                  .trackColor = ui::rgba(0x00000050),
                                  .fillColor = palette::kGold,
                                  .cornerRadius = 18,
                                  .inset = 5}));
        energy.gameObject().addComponent<Animator>().addClip("Use", 0.3f, ClipMotion::Punch);

        auto& rank = ui::createImage(top, "Rank", RectDef::pinned({0, 1}, {10, -8}, {370, 150}),
                                     {.color = ui::rgba(0x1D355799), .cornerRadius = 44});
        h.Rank = rank.gameObject().ref();
        auto& star = ui::createImage(
            rank.gameObject(), "RankStar", RectDef::pinned({0, 0.5f}, {-10, 0}, {150, 150}),
            {.sprite = gameArt(engine, art::kStar), .preserveAspect = true, .raycastTarget = false});
        h.rankText = refOf(
            &label(star.gameObject(), "rankText", RectDef::fill({30, 30, 44, 30}), "1", 50, palette::kNavy));
        h.xpsText = refOf(&label(rank.gameObject(), "xpsText", RectDef::pinned({0, 1}, {148, -18}, {205, 56}),
                                 "XPS :00/00", 34, palette::kWhite, true, TextAnchor::MiddleLeft));
        h.xpsProgress = refOf(&ui::createBar(rank.gameObject(), "xpsProgress",
                                             RectDef::pinned({0, 0}, {148, 26}, {200, 40}),
                                             {.fillAmount = 0.0f,
                                              .trackColor = ui::rgba(0x00000050),
                                              .fillColor = palette::kGreen,
                                              .cornerRadius = 16,
                                              .inset = 5}));

        auto& back = ui::createButton(top, "backBtn", RectDef::pinned({0, 1}, {10, -8}, {140, 140}),
                                      {.label = "<",
                                       .color = palette::kOrange,
                                       .fontSize = 80,
                                       .cornerRadius = 46,
                                       .onClick = call(&UIScreenHandler::OnBackButton)});
        back.gameObject().addComponent<ui::BackKey>();
        h.backBtn = back.gameObject().ref();
    }

    void mainScreen() {
        GameObject& s = screen("Main", Type::Main, true, true);
        auto& ribbon = ui::createImage(s, "TitleRibbon", RectDef::pinned({0.5f, 1}, {0, -300}, {820, 190}),
                                       {.color = palette::kOrange,
                                        .cornerRadius = 60,
                                        .shadowColor = ui::rgb(0xC85A1A),
                                        .shadowOffset = {0, -12}});
        ui::createText(ribbon.gameObject(), "Title", RectDef::fill({20, 20, 16, 16}),
                       {.text = "MORPH RALLY",
                        .fontSize = 110,
                        .color = palette::kWhite,
                        .bold = true,
                        .bestFit = true,
                        .outlineColor = ui::rgb(0xB34A12),
                        .outlineWidth = 4});
        Controller* p = Controller::Instance;
        const int level = p ? p->SelectedLevel() + 1 : 1;
        // The level the race button will load; a tap picks another (not on the way to the race).
        button(s, "OnLevelButton", RectDef::pinned({0.5f, 1}, {0, -520}, {380, 84}),
               "LEVEL " + std::to_string(level), palette::kNavy, call(&UIScreenHandler::OnLevelButton), 48);

        GameObject& left =
            ui::createElement(s, "LeftColumn", RectDef::pinned({0, 0.5f}, {30, 120}, {230, 560}));
        auto& col = left.addComponent<ui::VerticalLayoutGroup>();
        col.spacing = 34;
        auto& cash = button(left, "OnFreeCash", {.size = {230, 170}}, "FREE\nCASH", palette::kGreen,
                            call(&UIScreenHandler::OnFreeCash), 44);
        h.AdIcons.push_back(adIcon(cash.gameObject()).ref());
        auto& gold = button(left, "OnFreeGold", {.size = {230, 170}}, "FREE\nGOLD", palette::kBlue,
                            call(&UIScreenHandler::OnFreeGold), 44);
        h.AdIcons.push_back(adIcon(gold.gameObject()).ref());
        auto& meta = button(
            left, "MetaButton", {.size = {230, 170}}, "TOWN", palette::kPurple,
            [s = self] {
                UIScreenHandler* x = s.get();
                const UIScreenHandler::Screen* loading = x ? x->screen(Type::Loading) : nullptr;
                GameObject* screen = loading ? loading->_Object.get() : nullptr;
                if (!screen) return;
                menuClick(1);
                SceneRoad::of(x->engine()).setLoadingTarget(*screen, "Meta");
                x->SetScreen(Type::Loading);
                x->EnvironmentLoaded();
            },
            48);
        h.MetaButton = meta.gameObject().ref();

        GameObject& right =
            ui::createElement(s, "RightColumn", RectDef::pinned({1, 0.5f}, {-30, 120}, {230, 560}));
        auto& rcol = right.addComponent<ui::VerticalLayoutGroup>();
        rcol.spacing = 34;
        button(right, "OnStoreButton", {.size = {230, 170}}, "SHOP", palette::kGold,
               call(&UIScreenHandler::OnStoreButton), 50);
        button(right, "OnWeaponButton", {.size = {230, 170}}, "GUNS", palette::kNavy,
               call(&UIScreenHandler::OnWeaponButton), 50);
        button(right, "OnSettingsButton", {.size = {230, 170}}, "SETUP", ui::rgb(0x5A6B80),
               call(&UIScreenHandler::OnSettingsButton), 46);

        auto& play = ui::createButton(s, "OnPlayButton", RectDef::pinned({0.5f, 0}, {0, 250}, {640, 210}),
                                      {.label = "PLAY",
                                       .color = palette::kGreen,
                                       .fontSize = 120,
                                       .cornerRadius = 80,
                                       .onClick = call(&UIScreenHandler::OnPlayButton)});
        tween::scale(play.gameObject(), glm::vec3(1.05f), 0.7f)
            .setEase(Ease::InOutSine)
            .setLoops(-1, LoopType::Yoyo);
        button(s, "OnRemoveAdsButton", RectDef::pinned({0.5f, 0}, {0, 100}, {360, 100}), "NO ADS",
               palette::kRed, call(&UIScreenHandler::OnRemoveAdsButton), 44);
    }

    // Each upgrade row's items sit directly in the panel: the bar's track and then the panel are
    // the two levels above each fill bar.
    void upgradeRow(GameObject& panelObj, int i, const std::string& key, const std::string& title,
                    void (UIScreenHandler::*fn)(bool), Ref<ui::Text>& level, Ref<ui::Text>& price,
                    Ref<ui::Image>& bar, Ref<GameObject>& watchAd) {
        const float y = -130.0f - 195.0f * static_cast<float>(i);
        ui::createImage(panelObj, key + "Row", RectDef::pinned({0.5f, 1}, {0, y}, {880, 180}),
                        {.color = palette::kCardSoft, .cornerRadius = 36});
        label(panelObj, key + "Title", RectDef::pinned({0, 1}, {70, y - 18}, {420, 60}), title, 44,
              palette::kInk, true, TextAnchor::MiddleLeft);
        label(panelObj, key + "LevelCaption", RectDef::pinned({0, 1}, {70, y - 100}, {70, 50}), "LV", 34,
              palette::kMuted, true, TextAnchor::MiddleLeft);
        level = refOf(&label(panelObj, key + "NextLvl", RectDef::pinned({0, 1}, {135, y - 100}, {80, 50}),
                             "1", 40, palette::kInk, true, TextAnchor::MiddleLeft));
        bar = refOf(&ui::createBar(
            panelObj, key + "fillBar", RectDef::pinned({0, 1}, {220, y - 105}, {300, 40}),
            {.fillAmount = 0.0f, .fillColor = palette::kOrange, .cornerRadius = 16, .inset = 5}));
        auto& buy =
            ui::createButton(panelObj, std::string("OnClick") + key + "Upgrade_false",
                             RectDef::pinned({1, 1}, {-60, y - 25}, {300, 130}),
                             {.color = palette::kGold, .cornerRadius = 44, .onClick = callBool(fn, false)});
        ui::createImage(
            buy.gameObject(), "Coin", RectDef::pinned({0, 0.5f}, {16, 0}, {80, 80}),
            {.sprite = gameArt(engine, art::kGold), .preserveAspect = true, .raycastTarget = false});
        price = refOf(&label(buy.gameObject(), key + "ReqCoins", RectDef::fill({100, 16, 10, 10}), "200", 50,
                             palette::kNavy, true, TextAnchor::MiddleLeft));
        GameObject& ad =
            ui::createElement(panelObj, key + "WatchAd", RectDef::pinned({1, 1}, {-60, y - 25}, {300, 130}));
        auto& adButton = ui::createButton(ad, std::string("OnClick") + key + "Upgrade_true", RectDef::fill(),
                                          {.label = "FREE",
                                           .color = palette::kPurple,
                                           .fontSize = 50,
                                           .cornerRadius = 44,
                                           .onClick = callBool(fn, true)});
        h.AdIcons.push_back(adIcon(adButton.gameObject()).ref());
        ad.setActive(false);
        watchAd = ad.ref();
    }

    // What the player taps after PLAY: the selected level with the race button, the shape upgrades,
    // and the ways to another level, mode or weapon beside the road rather than on it.
    void garageScreen() {
        GameObject& s = screen("Weapon", Type::Weapon, true, false, "whoosh");
        title(s, "GARAGE");
        Controller* p = Controller::Instance;
        const int level = p ? p->SelectedLevel() + 1 : 1;
        auto& badge = ui::createImage(s, "LevelBadge", RectDef::pinned({0.5f, 1}, {0, -450}, {380, 84}),
                                      {.color = palette::kNavy, .cornerRadius = 42});
        label(badge.gameObject(), "LevelText", RectDef::fill({10, 10, 6, 6}),
              "LEVEL " + std::to_string(level), 48, palette::kWhite);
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
        auto& swap = s.addComponent<ShownWhileHidden>();
        swap.shown = hint.gameObject().ref();
        swap.other = up.gameObject().ref();
        auto& effect = ui::createImage(s, "UiPowerUpEffect", {.size = {220, 220}},
                                       {.sprite = gameArt(engine, art::kStar), .raycastTarget = false});
        effect.gameObject().setActive(false);
        h.UiPowerUpEffect = effect.gameObject().ref();
        auto& race = ui::createButton(s, "OnLoadingButton", RectDef::pinned({0.5f, 0}, {0, 110}, {640, 190}),
                                      {.label = "RACE!",
                                       .color = palette::kGreen,
                                       .fontSize = 100,
                                       .cornerRadius = 70,
                                       .onClick = call(&UIScreenHandler::OnLoadingButton)});
        tween::scale(race.gameObject(), glm::vec3(1.04f), 0.7f)
            .setEase(Ease::InOutSine)
            .setLoops(-1, LoopType::Yoyo);
    }

    // Mode cards dark enough for white text.
    static glm::vec4 face(size_t mode) { return mode == 0 ? palette::kGreenDeep : palette::kPurpleDeep; }

    void modeScreen() {
        GameObject& s = screen("Mode", Type::Mode, true, false, "whoosh");
        title(s, "CHOOSE MODE");
        Controller* p = Controller::Instance;
        const size_t count = p && !p->data.Modes.empty() ? p->data.Modes.size() : 2;
        for (size_t i = 0; i < count; ++i) {
            // Clear of the level list the tap opens, where the unlock-by-ad control sits.
            const float y = 310.0f - 490.0f * static_cast<float>(i);
            auto& mode = ui::createImage(s, "OnModeClick_" + std::to_string(i),
                                         {.position = {0, y}, .size = {900, 420}},
                                         {.color = face(i),
                                          .cornerRadius = 70,
                                          .shadowColor = ui::rgba(0x1B3A5C66),
                                          .shadowOffset = {0, -16}});
            GameObject& m = mode.gameObject();
            auto& glow =
                ui::createImage(m, "Highlight", RectDef::fill({-18, -18, -18, -18}),
                                {.color = palette::kGold, .cornerRadius = 86, .raycastTarget = false});
            glow.gameObject().setSiblingIndex(0);
            ui::createImage(m, "Face", RectDef::fill(),
                            {.color = face(i), .cornerRadius = 70, .raycastTarget = false});
            const std::string name =
                p && i < p->data.Modes.size() ? p->data.Modes[i].Name : (i == 0 ? "Classic" : "Dino");
            const bool lockable = i == 1;
            // A locked mode: the lock shades the card under the name, beside it, not over it.
            GameObject* lock = nullptr;
            if (lockable) {
                lock = &ui::createImage(m, "DinoUnlock", RectDef::fill(),
                                        {.color = ui::rgba(0x0B1530C8), .cornerRadius = 70})
                            .gameObject();
                ui::createImage(*lock, "Lock", RectDef::pinned({0, 1}, {50, -60}, {150, 150}),
                                {.sprite = gameArt(engine, art::kLock), .raycastTarget = false});
            }
            label(m, "Name", RectDef::fill({210, 210, 50, 180}), name, 120, palette::kWhite);
            label(m, "Levels",
                  lockable ? RectDef::fill({60, 470, 290, 40}) : RectDef::fill({40, 40, 290, 40}),
                  std::to_string(p && i < p->data.Modes.size() ? p->data.Modes[i].Levels.size() : 0) +
                      " LEVELS",
                  54, palette::kWhite, true, lockable ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
            auto& b = m.addComponent<ui::Button>();
            const int id = static_cast<int>(i);
            b.onClick.addListener([x = self, id] {
                UIScreenHandler* hh = x.get();
                // The locked card opens only through its unlock offer.
                if (hh && id == 1 && isShown(hh->DinoUnlock)) return;
                if (hh) hh->OnModeClick(id);
            });
            h.Modes.push_back(m.ref());
            if (lock) {
                Ref<GameObject> lockRef = lock->ref();
                auto& unlock = button(
                    *lock, "OnWatchVideoUnlockDinoMode", RectDef::pinned({1, 0}, {-40, 36}, {360, 120}),
                    "UNLOCK", palette::kGold,
                    [x = self, lockRef] {
                        if (UIScreenHandler* hh = x.get()) hh->OnWatchVideoUnlockDinoMode(lockRef.get());
                    },
                    56);
                h.AdIcons.push_back(adIcon(unlock.gameObject()).ref());
                h.DinoUnlock = lockRef;
            }
        }
    }

    void storeScreen() {
        GameObject& s = screen("Store", Type::Store, true, false, "whoosh");
        title(s, "SHOP");
        // The list starts below the SHOP button's spot, so a quick second tap on it lands on no
        // offer.
        buildStorePacks(s, RectDef::fill({60, 60, 860, 120}));
    }

    void settingRow(GameObject& p, int i, const std::string& title, const std::string& name,
                    void (UIScreenHandler::*fn)(bool), Ref<ui::Text>& value) {
        const float y = -170.0f - 150.0f * static_cast<float>(i);
        label(p, title + "Label", RectDef::pinned({0, 1}, {70, y}, {400, 120}), title, 56, palette::kInk,
              true, TextAnchor::MiddleLeft);
        auto& b = ui::createButton(
            p, name, RectDef::pinned({1, 1}, {-70, y}, {300, 120}),
            {.color = palette::kCardSoft, .cornerRadius = 40, .onClick = callBool(fn, true)});
        value = refOf(&label(b.gameObject(),
                             title == "MUSIC"   ? "musicText"
                             : title == "SOUND" ? "soundText"
                                                : "qualityText",
                             RectDef::fill({10, 10, 10, 10}), "ON", 52));
    }

    void settingsScreen() {
        GameObject& s = screen("Settings", Type::Settings, true, false, "popupOpen");
        auto& p = panel(s, "SettingsPanel", {.position = {0, -60}, .size = {940, 1240}});
        label(p.gameObject(), "Title", RectDef::pinned({0.5f, 1}, {0, -40}, {800, 110}), "SETTINGS", 84,
              palette::kNavy);
        settingRow(p.gameObject(), 0, "MUSIC", "OnMusicButton_true", &UIScreenHandler::OnMusicButton,
                   h.musicText);
        settingRow(p.gameObject(), 1, "SOUND", "OnSoundButton_true", &UIScreenHandler::OnSoundButton,
                   h.soundText);
        settingRow(p.gameObject(), 2, "QUALITY", "OnQualityButton_true", &UIScreenHandler::OnQualityButton,
                   h.qualityText);
        button(p.gameObject(), "OnRateUsClick", RectDef::pinned({0.5f, 0}, {0, 420}, {760, 130}), "RATE US",
               palette::kGold, call(&UIScreenHandler::OnRateUsClick), 54);
        button(p.gameObject(), "OnMoreGamesButton", RectDef::pinned({0.5f, 0}, {0, 260}, {760, 130}),
               "MORE GAMES", palette::kBlue, call(&UIScreenHandler::OnMoreGamesButton), 54);
        button(p.gameObject(), "OnPrivacyPolicyButton", RectDef::pinned({0.5f, 0}, {0, 100}, {760, 130}),
               "PRIVACY POLICY", ui::rgb(0x5A6B80), call(&UIScreenHandler::OnPrivacyPolicyButton), 50);
    }

    void exitScreen() {
        GameObject& s = screen("Exit", Type::Exit, false, false, "popupOpen");
        ui::createImage(s, "Shade", RectDef::fill(), {.color = palette::kShade});
        auto& p = panel(s, "ExitPanel", {.size = {900, 620}});
        label(p.gameObject(), "Title", RectDef::pinned({0.5f, 1}, {0, -60}, {800, 110}), "LEAVING ALREADY?",
              72, palette::kNavy);
        label(p.gameObject(), "Msg", RectDef::pinned({0.5f, 1}, {0, -200}, {780, 120}),
              "Your racers will miss you!", 48, palette::kMuted, false);
        button(p.gameObject(), "OnExitButtonYes", RectDef::pinned({0, 0}, {60, 70}, {360, 150}), "QUIT",
               palette::kRed, call(&UIScreenHandler::OnExitButtonYes), 60);
        auto& stay = button(p.gameObject(), "OnBackButton", RectDef::pinned({1, 0}, {-60, 70}, {360, 150}),
                            "PLAY ON", palette::kGreen, call(&UIScreenHandler::OnBackButton), 60);
        stay.gameObject().addComponent<ui::BackKey>();
    }

    GameObject& levelScreen() {
        GameObject& s = screen("Level", Type::Level, true, false, "whoosh");
        s.addComponent<MissionUI>();
        auto& scroller = s.addComponent<LevelStage>();
        Controller* p = Controller::Instance;
        title(s, "SELECT LEVEL");
        ui::ScrollRect& list =
            ui::createScrollList(s, "LevelList", RectDef::pinned({0.5f, 0}, {0, 120}, {1080, 560}),
                                 {.vertical = false,
                                  .spacing = 28,
                                  .padding = {60, 60, 40, 40},
                                  .childAlignment = TextAnchor::MiddleLeft,
                                  .stretchChildren = false});
        GameObject& content = list.content->gameObject();
        content.setName("Cards");
        scroller.list = refOf(&list);
        size_t count = 0;
        if (p)
            for (const Mode& m : p->data.Modes) count = std::max(count, m.Levels.size());
        if (count == 0) count = 30;
        std::shared_ptr<const Image> dinoIcon;
        if (p && !p->data.Cards.empty()) dinoIcon = p->GetCard(CardType::Dinosaur).Icon();

        GameObject& unlock = ui::createElement(s, "WatchVideoToUnlockLevel", {.size = {260, 110}});
        auto& ub = button(unlock, "OnWatchVideoUnlockNextLevel", RectDef::fill(), "UNLOCK", palette::kPurple,
                          call(&UIScreenHandler::OnWatchVideoUnlockNextLevel), 44);
        h.AdIcons.push_back(adIcon(ub.gameObject()).ref());
        unlock.setActive(false);

        for (size_t i = 0; i < count; ++i) {
            auto& bg = ui::createImage(content, "Level" + std::to_string(i + 1), {.size = {320, 460}},
                                       {.color = palette::kCard,
                                        .cornerRadius = 44,
                                        .shadowColor = ui::rgba(0x1B3A5C55),
                                        .shadowOffset = {0, -10}});
            GameObject& c = bg.gameObject();
            auto& card = c.addComponent<UICard>();
            auto& selector =
                ui::createImage(c, "selector", RectDef::fill({-14, -14, -14, -14}),
                                {.color = palette::kGold, .cornerRadius = 56, .raycastTarget = false});
            selector.gameObject().setSiblingIndex(0);
            auto& block =
                ui::createImage(c, "blockBG", RectDef::pinned({0.5f, 1}, {0, -16}, {288, 110}),
                                {.color = palette::kOrange, .cornerRadius = 34, .raycastTarget = false});
            auto& number = label(block.gameObject(), "LevelText", RectDef::fill({10, 10, 8, 8}),
                                 std::to_string(i + 1), 80, palette::kWhite);
            GameObject& holder =
                ui::createElement(c, "IconHolder", RectDef::pinned({0.5f, 0.5f}, {-80, 10}, {160, 160}));
            holder.transform().setLocalScale(glm::vec3(1.25f));
            // The authored picture, kept for the dinosaur levels.
            auto& icon =
                ui::createImage(holder, "CardIcon", RectDef::pinned({0, 0.5f}, {64, 0}, {128, 128}),
                                {.sprite = dinoIcon, .preserveAspect = true, .raycastTarget = false});
            auto& name =
                label(c, "CardName", RectDef::pinned({0.5f, 0}, {0, 90}, {290, 60}), "", 44, palette::kInk);
            auto& map = label(c, "MapName", RectDef::pinned({0.5f, 0}, {0, 36}, {290, 50}), "", 34,
                              palette::kInkSoft, false);
            auto& lock = ui::createImage(
                c, "locked", RectDef::fill({0, 0, 130, 160}),  // over the picture, not the names
                {.color = ui::rgba(0x1D3557C0), .cornerRadius = 44, .raycastTarget = false});
            ui::createImage(lock.gameObject(), "Lock", RectDef::pinned({0.5f, 0.5f}, {0, 0}, {150, 150}),
                            {.sprite = gameArt(engine, art::kLock), .raycastTarget = false});
            card.CardName = refOf(&name);
            card.LevelText = refOf(&number);
            card.MapName = refOf(&map);
            card.CardIcon = refOf(&icon);
            card.locked = lock.gameObject().ref();
            card.selector = selector.gameObject().ref();
            card.WatchVideoToUnlockLevel = unlock.ref();
            card.mainBG = refOf(&bg);
            card.blockBG = refOf(&block);
            card.mainSelectedColor = ui::rgb(0xFFF7E0);
            card.mainCompletedColor = palette::kCard;
            card.mainLockedColor = ui::rgb(0xDDE3EA);
            // Deep enough for the white level number.
            card.blockSelectedColor = palette::kOrangeDeep;
            card.blockCompletedColor = palette::kGreenDeep;
            card.blockLockedColor = palette::kMuted;
            auto& b = c.addComponent<ui::Button>();
            b.onClick.addListener([cr = refOf(&card)] {
                if (UICard* x = cr.get()) x->OnLevelClick();
            });
        }
        return s;
    }

    void statRow(GameObject& parent, int i, const char* title, Ref<InventoryUpgradeUI>& out) {
        const float y = -100.0f - 64.0f * static_cast<float>(i);
        GameObject& row = ui::createElement(parent, std::string(title) + "Row",
                                            RectDef::pinned({0.5f, 1}, {0, y}, {860, 62}));
        auto& glow =
            ui::createImage(row, "upgradeEffect", RectDef::fill(),
                            {.color = ui::rgba(0x43C46555), .cornerRadius = 30, .raycastTarget = false});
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
        ui.effectDelay = 0.1f * static_cast<float>(i);
        out = refOf(&ui);
    }

    void weaponStore(InventoryModel& model) {
        GameObject& s = screen("WeaponStore", Type::WeaponStore, true, false, "whoosh");
        s.addComponent<PreviewHider>();
        // The turning sound of the model.
        auto& turning = s.addComponent<AudioSource>();
        turning.clip = Audio::of(engine).clip("zoom");
        turning.volume = 0.6f;
        auto& inv = s.addComponent<InventoryUI>();
        inv.ivModel = refOf(&model);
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
        Controller* p = Controller::Instance;
        const size_t count = p ? p->data.Weapons.size() : 0;
        for (size_t i = 0; i < count; ++i) {
            const int id = p->data.Weapons[i].ID;
            auto& slot = ui::createImage(slots, "Show_" + std::to_string(id), {.size = {158, 165}},
                                         {.color = palette::kCard, .cornerRadius = 30});
            ui::createImage(slot.gameObject(), "Highlight", RectDef::fill(),
                            {.color = ui::rgba(0xFFC93C90), .cornerRadius = 30, .raycastTarget = false});
            ui::createImage(slot.gameObject(), "Icon", RectDef::pinned({0.5f, 1}, {0, -10}, {120, 110}),
                            {.preserveAspect = true, .raycastTarget = false});
            label(slot.gameObject(), "Name", RectDef::pinned({0.5f, 0}, {0, 8}, {150, 44}), "", 30,
                  palette::kInk);
            auto& b = slot.gameObject().addComponent<ui::Button>();
            b.onClick.addListener([id] {
                menuClick(0);
                if (InventoryUI::Instance) InventoryUI::Instance->Show(id);
            });
            inv.WeaponList.push_back(slot.gameObject().ref());
        }
        auto& stats = panel(s, "Stats", RectDef::pinned({0.5f, 0}, {0, 296}, {960, 420}));
        label(stats.gameObject(), "StatsTitle", RectDef::pinned({0.5f, 1}, {0, -14}, {600, 70}), "STATS", 48,
              palette::kNavy);
        statRow(stats.gameObject(), 0, "Power", inv.Power);
        statRow(stats.gameObject(), 1, "Zoom", inv.Zoom);
        statRow(stats.gameObject(), 2, "Stability", inv.Stability);
        statRow(stats.gameObject(), 3, "Clip", inv.Clip);
        statRow(stats.gameObject(), 4, "Infrared", inv.Infrared);

        auto& buy =
            ui::createButton(s, "Buy", RectDef::pinned({0.5f, 0}, {-250, 110}, {460, 170}),
                             {.label = "BUY", .color = palette::kOrange, .fontSize = 70, .cornerRadius = 60});
        inv.Buy = refOf(&buy);
        auto& tag = ui::createImage(s, "PriceTag", RectDef::pinned({0.5f, 0}, {250, 110}, {460, 170}),
                                    {.color = ui::rgba(0x1D3557D8), .cornerRadius = 60});
        ui::createImage(
            tag.gameObject(), "Cash", RectDef::pinned({0, 0.5f}, {20, 0}, {110, 110}),
            {.sprite = gameArt(engine, art::kCash), .preserveAspect = true, .raycastTarget = false});
        inv.Price = refOf(&label(tag.gameObject(), "Price", RectDef::fill({140, 20, 20, 20}), "0", 64,
                                 palette::kWhite, true, TextAnchor::MiddleLeft));
        // The upgrade says what it costs: the caption over the cash price of the next step.
        auto& upgrade = ui::createButton(s, "Upgrade", RectDef::pinned({0.5f, 0}, {-250, 110}, {460, 170}),
                                         {.color = palette::kBlueDeep, .cornerRadius = 60, .glossy = false});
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
        level.gameObject().setActive(false);
        inv.LevelEffect = level.gameObject().ref();
    }

    DialogBox& dialog(const std::string& name) {
        GameObject& d = ui::createElement(canvas, name, RectDef::fill());
        ui::createImage(d, "Shade", RectDef::fill(), {.color = palette::kShade});
        auto& p = panel(d, "Panel", {.size = {920, 860}});
        auto& box = d.addComponent<DialogBox>();
        auto& icon = ui::createImage(p.gameObject(), "Icon", RectDef::pinned({0.5f, 1}, {0, 110}, {260, 260}),
                                     {.preserveAspect = true, .raycastTarget = false});
        box.Icon = refOf(&icon);
        box.Title = refOf(&label(p.gameObject(), "Title", RectDef::pinned({0.5f, 1}, {0, -170}, {840, 110}),
                                 "", 72, palette::kNavy));
        auto& msg = ui::createText(p.gameObject(), "Msg", RectDef::pinned({0.5f, 1}, {0, -300}, {820, 300}),
                                   {.text = "", .fontSize = 50, .color = palette::kInk, .lineSpacing = 1.1f});
        box.Msg = refOf(&msg);
        auto& b = ui::createButton(
            p.gameObject(), "OnButtonCall_true", RectDef::pinned({0.5f, 0}, {0, 60}, {700, 160}),
            {.label = "OK", .color = palette::kGreen, .fontSize = 64, .cornerRadius = 60});
        if (GameObject* caption = b.gameObject().find("Label")) {
            caption->setName("ButtonTitle");
            box.ButtonTitle = refOf(caption->getComponent<ui::Text>());
            // A long caption ("Watch Video AD") shrinks on one line rather than wrapping.
            box.ButtonTitle->wordWrap = false;
        }
        b.onClick.addListener([br = refOf(&box)] {
            if (DialogBox* x = br.get()) x->OnButtonCall(true);
        });
        // The close control declines; the back key does the same, and nothing while the dialog closes.
        auto& close = ui::createButton(
            p.gameObject(), "OnButtonCall_false", RectDef::pinned({1, 1}, {-24, -24}, {110, 110}),
            {.label = "X", .color = palette::kNavy, .fontSize = 56, .cornerRadius = 55});
        close.onClick.addListener([br = refOf(&box)] {
            if (DialogBox* x = br.get(); x && !x->closing()) x->OnButtonCall(false);
        });
        close.gameObject().addComponent<ui::BackKey>();
        box.coinsIcon = gameArt(engine, art::kGold);
        box.cashIcon = gameArt(engine, art::kCash);
        box.LevelsIcon = gameArt(engine, art::kTrophy);
        d.addComponent<Animator>().addClip("Quit", 0.25f, ClipMotion::Shrink);
        d.addComponent<PanelPop>().panel = p.gameObject().ref();
        d.setActive(false);
        return box;
    }
};

void buildStage(Scene& scene, UICharacters*& characters, InventoryModel*& model) {
    GameObject& cam = scene.createObject("Main Camera");
    cam.setTag(kMainCameraTag);
    cam.transform().setPosition({0.0f, 1.5f, -6.0f});
    cam.transform().lookAt({0.0f, 1.2f, 0.0f});
    cam.addComponent<Camera>().clearColor = palette::kSky;
    GameObject& sun = scene.createObject("Directional Light");
    sun.transform().setEulerAngles({50.0f, 30.0f, 0.0f});
    sun.addComponent<Light>();

    GameObject& podium = scene.createObject("Podium");
    podium.transform().setPosition({0.0f, -0.55f, 0.0f});
    podium.addComponent<MeshRenderer>(MeshFactory::cylinder(1.5f, 0.4f, 24),
                                      makeMaterial(colorFromHex(0xFFFFFF)));
    GameObject& rim = podium.createChild("Rim");
    rim.transform().setLocalPosition({0.0f, -0.15f, 0.0f});
    rim.addComponent<MeshRenderer>(MeshFactory::cylinder(1.7f, 0.3f, 24),
                                   makeMaterial(colorFromHex(0xFF8A3D)));

    GameObject& preview = scene.createObject("UICharacters");
    GameObject& group = preview.createChild("CharacterPreview");
    group.transform().setLocalPosition({0.0f, -0.35f, 0.0f});
    group.transform().setLocalEulerAngles({0.0f, 35.0f, 0.0f});
    auto& chars = preview.addComponent<UICharacters>();
    chars.group = group.ref();
    for (int t = 0; t < kCardTypeCount; ++t) {
        GameObject& m = buildAnimalModel(group, static_cast<CardType>(t));
        m.setActive(false);
        chars.models.push_back({.Name = m.name(), .Type = t, ._Object = m.ref()});
    }
    preview.addComponent<MenuStage>();
    characters = &chars;

    GameObject& stage = scene.createObject("WeaponStage");
    stage.transform().setPosition({0.0f, 0.75f, -2.6f});
    GameObject& pivot = stage.createChild("WeaponPivot");
    auto& viewer = stage.addComponent<InventoryModel>();
    viewer.pivot = pivot.ref();
    for (int t = 0; t < kWeaponTypeCount; ++t) {
        GameObject& w = buildWeaponModel(pivot, static_cast<WeaponType>(t));
        w.setActive(false);
        viewer.weapons.push_back({.name = w.name(), .type = static_cast<WeaponType>(t), .model = w.ref()});
    }
    viewer.Idle = {
        .Positon = {0.0f, 1.0f, 0.0f}, .Rotation = {0.0f, -25.0f, 8.0f}, .Scale = glm::vec3(0.55f)};
    viewer.Zoom = {
        .Positon = {0.0f, 0.95f, -0.7f}, .Rotation = {0.0f, -10.0f, 0.0f}, .Scale = glm::vec3(0.62f)};
    viewer.Upgrade = {
        .Positon = {0.0f, 1.05f, -0.6f}, .Rotation = {10.0f, 20.0f, 14.0f}, .Scale = glm::vec3(0.62f)};
    pivot.setActive(false);
    model = &viewer;
}

void buildMenu(Scene& scene) {
    Engine& engine = scene.engine();
    registerGameArt(engine.resources());
    Engine::BuildScope build(engine);

    UICharacters* characters = nullptr;
    InventoryModel* model = nullptr;
    buildStage(scene, characters, model);

    ui::Canvas& canvas = ui::createCanvas(scene, {.name = "MenuCanvas", .sortOrder = 10});
    auto& handler = canvas.gameObject().addComponent<UIScreenHandler>();
    handler.myCanvas = refOf(&canvas);
    Builder b{engine, handler, canvas.gameObject(), refOf(&handler)};
    b.mainScreen();
    b.garageScreen();
    b.modeScreen();
    b.storeScreen();
    b.settingsScreen();
    b.levelScreen();
    b.weaponStore(*model);
    GameObject& loading = SceneRoad::of(engine).buildLoadingScreen(canvas.gameObject(), kRaceSceneName);
    loading.addComponent<ui::CanvasGroup>().alpha = 0.0f;
    handler.Screens.push_back({.Name = "Loading",
                               .Type = Type::Loading,
                               .HasTopbar = false,
                               .HasRankInfobar = false,
                               ._Object = loading.ref(),
                               .activeSound = {},
                               .elementSound = {}});
    b.exitScreen();
    b.topBar();
    handler.GetDialogBox = refOf(&b.dialog("GetDialogBox"));
    handler.NotEnoughCash = refOf(&b.dialog("NotEnoughCash"));
    if (const UIScreenHandler::Screen* main = handler.screen(Type::Main); main && main->_Object)
        installRewardPanels(canvas.gameObject(), *main->_Object);
    GameObject& ad = canvas.gameObject().createChild("InterstetialAd");
    ad.setActive(false);
    ad.addComponent<Adscaller_Quenlark>();  // not forced: shows only for profiles with IsAllAds
    handler.InterstetialAd = ad.ref();
    installMenuTutorial(canvas.gameObject());
    auto& blocker =
        ui::createImage(canvas.gameObject(), "blocker", RectDef::fill(), {.color = ui::rgba(0x00000001)});
    handler.blocker = blocker.gameObject().ref();
    (void)characters;
}

}  // namespace

void registerMenuScenes(Engine& engine) {
    engine.scenes().registerScene(kMenuScene, buildMenu);
}

void installMenuAutomation(Engine& engine, AutomationDriver& driver) {
    (void)engine;
    driver.addCommand("menu", [](const nlohmann::json&) {
        UIScreenHandler* h = UIScreenHandler::Instance;
        if (!h) throw AutomationError("no main menu is loaded; load the scene \"MainMenu\" first");
        return nlohmann::json{{"ok", true},
                              {"screen", UIScreenHandler::screenName(h->currentScreen)},
                              {"previous", UIScreenHandler::screenName(h->prevScreen)},
                              {"ready", h->started()},
                              {"energy", h->energyProgress ? h->energyProgress->fillAmount : 0.0f},
                              {"xps", h->xpsProgress ? h->xpsProgress->fillAmount : 0.0f}};
    });
}

}  // namespace mr

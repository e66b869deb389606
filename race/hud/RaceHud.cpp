#include "race/hud/RaceHud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiBuild.h"
#include "profile/IconsCanvas.h"
#include "race/AIController.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/hud/GameplayUI.h"
#include "race/hud/ShapeIcons.h"
#include "race/hud/ShapeShiftButtons.h"
#include "sound/VibrationController.h"
#include "ui/GameArt.h"
#include "ui/LabelCopy.h"
#include "ui/Palette.h"
#include "ui/SliderGlide.h"

namespace mr {

using glm::vec2;
using ui::RectDef;
using ui::rgb;
using ui::rgba;

void RaceProgressPanel::onEnable() {
    GameController* gc = GameController::instanceOrNull(engine());
    if (!gc || !gc->isBonusLevel()) return;
    for (int row = 1; row <= 3; ++row)
        if (GameObject* r = gameObject().find("Row" + std::to_string(row))) r->setActive(false);
    if (auto* rt = getComponent<ui::RectTransform>()) rt->sizeDelta.y = 90.0f;
}

namespace {

GameObject* findIn(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (auto& c : root.children())
        if (GameObject* f = findIn(*c, name)) return f;
    return nullptr;
}

// The object the race made, or a new one under parent when it did not make it.
GameObject& existing(GameObject& root, GameObject& parent, const std::string& name) {
    if (GameObject* o = findIn(root, name)) return *o;
    return parent.createChild(name);
}

ui::RectTransform& rectOn(GameObject& o, const RectDef& r) {
    auto* rt = o.getComponent<ui::RectTransform>();
    if (!rt) rt = &o.addComponent<ui::RectTransform>();
    r.applyTo(*rt);
    return *rt;
}

// A drop shadow or an outline, when its colour shows at all.
template <class Effect>
void addEffect(GameObject& o, glm::vec4 color, glm::vec2 distance) {
    if (color.a <= 0.0f) return;
    auto& e = o.addComponent<Effect>();
    e.effectColor = color;
    e.effectDistance = distance;
}

ui::Text& textOn(GameObject& o, const RectDef& r, const ui::TextDef& d) {
    rectOn(o, r);
    auto* t = o.getComponent<ui::Text>();
    if (!t) t = &o.addComponent<ui::Text>();
    if (!d.text.empty()) t->text = d.text;
    t->fontSize = d.fontSize;
    t->maxSize = d.fontSize;
    t->minSize = d.minSize;
    t->bestFit = d.bestFit;
    t->color = d.color;
    t->alignment = d.alignment;
    t->bold = d.bold;
    t->wordWrap = d.wordWrap;
    t->raycastTarget = false;
    addEffect<ui::Shadow>(o, d.shadowColor, d.shadowOffset);
    addEffect<ui::Outline>(o, d.outlineColor, {d.outlineWidth, -d.outlineWidth});
    return *t;
}

ui::Image& imageOn(GameObject& o, const RectDef& r, const ui::ImageDef& d) {
    rectOn(o, r);
    auto* img = o.getComponent<ui::Image>();
    if (!img) img = &o.addComponent<ui::Image>();
    img->color = d.color;
    img->sprite = d.sprite;
    img->cornerRadius = d.cornerRadius;
    img->preserveAspect = d.preserveAspect;
    img->raycastTarget = d.raycastTarget;
    img->type = d.type;
    img->gradientTop = d.gradientTop;
    addEffect<ui::Shadow>(o, d.shadowColor, d.shadowOffset);
    return *img;
}

glm::vec4 darker(glm::vec4 c, float f) {
    return {glm::vec3(c) * f, c.a};
}
glm::vec4 lighter(glm::vec4 c, float f) {
    return {glm::mix(glm::vec3(c), glm::vec3(1.0f), f), c.a};
}

// The looks of a button on o: the race's own control when it made one, else a new one.
ui::Button& buttonOn(GameObject& o, const RectDef& r, glm::vec4 color, const std::string& label,
                     float fontSize, float radius = 40.0f) {
    ui::Image& img = imageOn(o, r,
                             {.color = color,
                              .cornerRadius = radius,
                              .shadowColor = darker(color, 0.65f),
                              .shadowOffset = {0.0f, -10.0f},
                              .gradientTop = lighter(color, 0.3f)});
    auto* b = o.getComponent<ui::Button>();
    if (!b) b = &o.addComponent<ui::Button>();
    b->targetGraphic = refOf<ui::Graphic>(&img);
    if (!label.empty()) {
        GameObject& l = o.find("Label") ? *o.find("Label") : o.createChild("Label");
        textOn(l, RectDef::fill({12, 12, 6, 6}),
               {.text = label,
                .fontSize = fontSize,
                .color = palette::kWhite,
                .bold = true,
                .bestFit = true,
                .minSize = 18,
                .shadowColor = darker(color, 0.5f)});
    }
    return *b;
}

// A control of our own: the button that calls onClick, with its looks.
ui::Button& control(GameObject& parent, const std::string& name, const RectDef& r, glm::vec4 color,
                    const std::string& label, float fontSize, std::function<void()> onClick,
                    float radius = 40.0f) {
    GameObject& o = existing(parent, parent, name);
    auto* b = o.getComponent<ui::Button>();
    if (!b) b = &o.addComponent<ui::Button>();
    b->onClick.removeAllListeners();
    b->onClick.addListener(std::move(onClick));
    return buttonOn(o, r, color, label, fontSize, radius);
}

GameObject& screen(GameObject& canvas, const std::string& name, bool active) {
    GameObject& o = existing(canvas, canvas, name);
    rectOn(o, RectDef::fill());
    o.setActive(active);
    return o;
}

// A full-screen shade with a white rounded card in the middle; returns the card.
GameObject& modal(GameObject& parent, vec2 size, float shade = 0.6f) {
    imageOn(parent, RectDef::fill(), {.color = {0.03f, 0.06f, 0.14f, shade}});
    return ui::createImage(parent, "Card", {.size = size},
                           {.color = palette::kWhite,
                            .cornerRadius = 56,
                            .shadowColor = palette::kShadow,
                            .shadowOffset = {0, -16}})
        .gameObject();
}

std::shared_ptr<const mr::Image> registered(Engine& engine, const std::string& path,
                                            std::function<mr::Image()> draw) {
    if (!engine.resources().exists(path)) engine.resources().registerSharedImage(path, std::move(draw));
    return engine.resources().loadImage(path);
}

mr::Image drawGear() {
    IconsCanvas c(96);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * i);
        c.fill(IconShape::circle({0.5f + 0.33f * std::cos(a), 0.5f + 0.33f * std::sin(a)}, 0.1f), 0xFFFFFFFF);
    }
    c.fill(IconShape::circle({0.5f, 0.5f}, 0.31f), 0xFFFFFFFF);
    c.fill(IconShape::circle({0.5f, 0.5f}, 0.12f), 0x3B4F7AFF);
    return c.take();
}

mr::Image drawPause() {
    IconsCanvas c(96);
    c.fill(IconShape::box({0.36f, 0.5f}, {0.08f, 0.26f}, 0.04f), 0xFFFFFFFF);
    c.fill(IconShape::box({0.64f, 0.5f}, {0.08f, 0.26f}, 0.04f), 0xFFFFFFFF);
    return c.take();
}

mr::Image drawHand() {
    IconsCanvas c(128);
    const uint32_t glove = 0xFFFFFFFF, edge = 0x1B2A4AFF;
    for (uint32_t col : {edge, glove}) {
        const float g = col == edge ? 0.035f : 0.0f;
        c.fill(IconShape::capsule({0.44f, 0.10f}, {0.44f, 0.55f}, 0.075f + g), col);  // pointing finger
        c.fill(IconShape::box({0.55f, 0.66f}, {0.22f + g, 0.2f + g}, 0.12f), col);
        for (float x : {0.56f, 0.68f}) c.fill(IconShape::capsule({x, 0.46f}, {x, 0.58f}, 0.065f + g), col);
        c.fill(IconShape::capsule({0.34f, 0.62f}, {0.26f, 0.50f}, 0.06f + g), col);  // thumb
    }
    return c.take();
}

// A pill with an icon at its left and a number; returns the number label.
void counter(GameObject& pill, GameObject& label, const RectDef& r, std::shared_ptr<const mr::Image> icon) {
    label.setParent(&pill, false);
    imageOn(pill, r, {.color = rgba(0x0D1B3ACC), .cornerRadius = 40, .raycastTarget = false});
    ui::createImage(pill, "Icon", RectDef::pinned({0.0f, 0.5f}, {6, 0}, {76, 76}),
                    {.sprite = std::move(icon), .preserveAspect = true, .raycastTarget = false});
    textOn(label, RectDef::fill({90, 24, 4, 4}),
           {.fontSize = 46,
            .color = palette::kWhite,
            .alignment = ui::TextAnchor::MiddleLeft,
            .bold = true,
            .bestFit = true,
            .minSize = 20});
}

// One progress row: a name and a bar whose handle is a dot of the racer's colour.
GameObject& progressRow(GameObject& panel, int row, const std::string& name, glm::vec4 color,
                        GameObject* barObject) {
    const float y = -18.0f - row * 62.0f;
    GameObject& rowObject = ui::createElement(panel, "Row" + std::to_string(row),
                                              RectDef::pinned({0.5f, 1.0f}, {0, y}, {760, 56}));
    GameObject& label = rowObject.createChild(name);
    textOn(label, RectDef::pinned({0.0f, 0.5f}, {0, 0}, {210, 56}),
           {.text = name == "PlayerName" ? "YOU" : "",
            .fontSize = 36,
            .color = palette::kWhite,
            .alignment = ui::TextAnchor::MiddleLeft,
            .bold = true,
            .bestFit = true,
            .minSize = 18,
            .shadowColor = palette::kShadow,
            .shadowOffset = {0, -3}});
    GameObject& bar = barObject ? *barObject : rowObject.createChild("PositionSlider");
    bar.setParent(&rowObject, false);
    imageOn(bar, RectDef::pinned({1.0f, 0.5f}, {0, 0}, {530, 26}),
            {.color = rgba(0x00000055), .cornerRadius = 13, .raycastTarget = false});
    auto* slider = bar.getComponent<ui::Slider>();
    if (!slider) slider = &bar.addComponent<ui::Slider>();
    slider->interactable = false;
    GameObject& area = ui::createElement(bar, "Fill Area", RectDef::fill(ui::RectOffset::all(4.0f)));
    ui::Image& fill = ui::createImage(area, "Fill", RectDef::fill(),
                                      {.color = color, .cornerRadius = 9, .raycastTarget = false});
    slider->fillRect = refOf(fill.getComponent<ui::RectTransform>());
    GameObject& slide = ui::createElement(bar, "Handle Slide Area", RectDef::fill());
    ui::Image& handle = ui::createImage(slide, "Handle", {.size = {48, 48}},
                                        {.color = color,
                                         .cornerRadius = 24,
                                         .raycastTarget = false,
                                         .shadowColor = rgba(0x00000070),
                                         .shadowOffset = {0, -4}});
    ui::createImage(handle.gameObject(), "Ring", RectDef::fill(ui::RectOffset::all(9)),
                    {.color = palette::kWhite, .cornerRadius = 15, .raycastTarget = false});
    handle.getComponent<ui::RectTransform>()->sizeDelta = {48, 48 - 26};
    slider->handleRect = refOf(handle.getComponent<ui::RectTransform>());
    bar.addComponent<SliderGlide>().target = slider->value();
    return label;
}

void dressShapeButtons(Engine& engine, ShapeShiftButtons& buttons) {
    registerShapeIcons(engine);
    buttons.shapesSprites = loadShapeIcons(engine);
    buttons.SelectedShape = engine.resources().loadImage("ShapeButtons/Selected");
    buttons.NotSelectedShape = engine.resources().loadImage("ShapeButtons/NotSelected");
    if (!buttons._vibrationController)
        buttons._vibrationController = refOf(&buttons.gameObject().addComponent<VibrationController>());
    auto& spin = buttons.gameObject().addComponent<AudioSource>();
    spin.clip = Audio::of(engine).clip("typing");
    spin.loop = true;
    spin.pitch = 1.6f;
    spin.volume = 0.6f;
    buttons.AS = refOf(&spin);

    GameObject& row = buttons.gameObject();
    rectOn(row, RectDef{.anchorMin = {0, 0},
                        .anchorMax = {1, 0},
                        .pivot = {0.5f, 0},
                        .position = {0, 70},
                        .size = {0, 330}});
    // The shown buttons sit centred in a row, however many the level offers.
    auto& layout = row.addComponent<ui::HorizontalLayoutGroup>();
    layout.childAlignment = ui::TextAnchor::MiddleCenter;
    layout.spacing = 30.0f;
    std::vector<Ref<ui::Image>> second;
    buttons.TargetImages.clear();
    auto hand = registered(engine, "RaceHud/Hand", drawHand);
    for (int i = 0; i < 3; ++i) {
        GameObject& b = existing(row, row, "OnClickShape" + std::to_string(i + 1));
        if (!b.getComponent<ui::Button>()) {
            Ref<ShapeShiftButtons> self = buttons.ref<ShapeShiftButtons>();
            b.addComponent<ui::Button>().onClick.addListener([self, i] {
                if (!self) return;
                if (i == 0) self->OnClickShape1();
                if (i == 1) self->OnClickShape2();
                if (i == 2) self->OnClickShape3();
            });
            buttons.BgImages.push_back(b.getComponent<ui::Button>()->ref<ui::Button>());
        }
        ui::Button& control = buttonOn(b, {.size = {300, 300}}, palette::kWhite, "", 0);
        ui::Image& bg = *b.getComponent<ui::Image>();
        bg.sprite = buttons.NotSelectedShape;
        bg.type = ui::ImageType::Sliced;
        bg.sliceBorder = glm::vec4(36.0f);
        bg.sliceScale = 1.0f;
        bg.cornerRadius = 0.0f;
        bg.gradientTop = glm::vec4(0.0f);
        if (auto* s = b.getComponent<ui::Shadow>()) s->effectColor = rgba(0x00000070);
        control.colors.pressed = {0.85f, 0.85f, 0.85f, 1.0f};
        second.push_back(refOf(
            &ui::createImage(b, "IconShadow", {.position = {8, -10}, .size = {220, 220}},
                             {.color = rgba(0x1B2A4A55), .preserveAspect = true, .raycastTarget = false})));
        buttons.TargetImages.push_back(refOf(&ui::createImage(
            b, "Icon", {.size = {220, 220}}, {.preserveAspect = true, .raycastTarget = false})));
        GameObject& key =
            ui::createImage(b, "Key", RectDef::pinned({0.0f, 1.0f}, {14, -14}, {58, 58}),
                            {.color = rgba(0x1B2A4AE0), .cornerRadius = 29, .raycastTarget = false})
                .gameObject();
        ui::createText(
            key, "Label", RectDef::fill(),
            {.text = std::to_string(i + 1), .fontSize = 34, .color = palette::kWhite, .bold = true});
        GameObject& hint = existing(b, b, "handHint");
        const bool hintActive = hint.activeSelf();
        // The hand points onto the icon from the lower right, over everything on the button.
        imageOn(hint, {.position = {85, -55}, .size = {175, 175}},
                {.sprite = hand,
                 .preserveAspect = true,
                 .raycastTarget = false,
                 .shadowColor = rgba(0x00000050),
                 .shadowOffset = {0, -6}});
        hint.setSiblingIndex(b.childCount() - 1);
        hint.setActive(hintActive);
        tween::scale(hint, 1.15f, 0.45f)
            .setLoops(-1, LoopType::Yoyo)
            .setEase(Ease::InOutSine)
            .setUpdate(true);
    }
    for (auto& s : second) buttons.TargetImages.push_back(s);
}

struct HudArt {
    std::shared_ptr<const mr::Image> coin, gem, star;
};

// The intro: the level, the mission card and its rewards, tap anywhere to play.
GameObject& dressStart(GameController& gc, GameplayUI* ui, GameObject& canvas, const HudArt& art) {
    GameObject& start =
        screen(canvas, "Start",
               ui->current == GameplayUI::ScreenName::Start || ui->current == GameplayUI::ScreenName::None);
    ui::createImage(start, "Shade", RectDef{.anchorMin = {0, 0}, .anchorMax = {1, 0.55f}, .size = {0, 0}},
                    {.color = rgba(0x0B1630B0), .raycastTarget = false, .gradientTop = rgba(0x0B163001)});
    if (GameObject* levelText = gc.LevelText.get()) {
        GameObject& ribbon =
            ui::createImage(start, "LevelRibbon", RectDef::pinned({0.5f, 1.0f}, {0, -170}, {620, 150}),
                            {.color = palette::kFlame,
                             .cornerRadius = 75,
                             .raycastTarget = false,
                             .shadowColor = palette::kFlameDark,
                             .shadowOffset = {0, -12},
                             .gradientTop = palette::kFlameLight})
                .gameObject();
        levelText->setParent(&ribbon, false);
        textOn(*levelText, RectDef::fill({20, 20, 10, 10}),
               {.fontSize = 84,
                .color = palette::kWhite,
                .bold = true,
                .bestFit = true,
                .minSize = 30,
                .shadowColor = palette::kFlameDark});
    }
    GameObject& card =
        ui::createImage(start, "MissionCard", RectDef::pinned({0.5f, 0.0f}, {0, 430}, {900, 480}),
                        {.color = rgba(0xFFFFFFF2),
                         .cornerRadius = 56,
                         .raycastTarget = false,
                         .shadowColor = palette::kShadow,
                         .shadowOffset = {0, -14}})
            .gameObject();
    if (GameObject* t = findIn(start, "titleText")) {
        t->setParent(&card, false);
        textOn(*t, RectDef::pinned({0.5f, 1.0f}, {0, -40}, {820, 110}),
               {.fontSize = 66, .color = palette::kInkDark, .bold = true, .bestFit = true, .minSize = 30});
    }
    if (GameObject* m = findIn(start, "messageText")) {
        m->setParent(&card, false);
        textOn(*m, RectDef::pinned({0.5f, 1.0f}, {0, -160}, {800, 150}),
               {.fontSize = 44,
                .color = palette::kInkSoft,
                .alignment = ui::TextAnchor::UpperCenter,
                .bestFit = true,
                .minSize = 24});
    }
    GameObject& rewards =
        ui::createElement(card, "Rewards", RectDef::pinned({0.5f, 0.0f}, {0, 50}, {820, 110}));
    if (GameObject* cashReward = findIn(start, "cashRewardText")) {
        GameObject& pill = rewards.createChild("CashReward");
        counter(pill, *cashReward, RectDef::pinned({0.0f, 0.5f}, {20, 0}, {360, 96}), art.coin);
    }
    if (GameObject* goldReward = findIn(start, "goldRewardText")) {
        GameObject& pill = rewards.createChild("XpReward");
        counter(pill, *goldReward, RectDef::pinned({1.0f, 0.5f}, {-20, 0}, {360, 96}), art.star);
    }
    if (GameObject* tap = findIn(start, "OnTapToPlay")) {
        buttonOn(*tap, RectDef::fill(), glm::vec4(0.0f), "", 0, 0);
        tap->getComponent<ui::Image>()->gradientTop = glm::vec4(0.0f);
        if (auto* s = tap->getComponent<ui::Shadow>()) s->effectColor = glm::vec4(0.0f);
        tap->getComponent<ui::Button>()->pressedScale = 1.0f;
        tap->getComponent<ui::Button>()->colors.pressed = glm::vec4(1.0f);
        ui::Text& prompt =
            ui::createText(start, "TapToPlay", RectDef::pinned({0.5f, 0.0f}, {0, 200}, {900, 140}),
                           {.text = "TAP TO PLAY",
                            .fontSize = 96,
                            .color = palette::kWhite,
                            .bold = true,
                            .outlineColor = rgba(0x0B1630CC),
                            .outlineWidth = 5});
        tween::scale(prompt.gameObject(), 1.08f, 0.6f)
            .setLoops(-1, LoopType::Yoyo)
            .setEase(Ease::InOutSine)
            .setUpdate(true);
        tap->setSiblingIndex(0);
    }

    return start;
}

// The race: top bar, progress, mission, shape buttons.
GameObject& dressHud(Engine& engine, GameController& gc, GameplayUI* ui, GameObject& canvas,
                     const HudArt& art) {
    Ref<GameplayUI> uiRef = ui->ref<GameplayUI>();
    GameObject& hud = screen(canvas, "HUD", ui->current == GameplayUI::ScreenName::HUD);
    GameObject& top =
        ui::createImage(
            hud, "TopBar",
            RectDef{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 560}},
            {.color = rgba(0x0B163000), .raycastTarget = false})
            .gameObject();
    top.getComponent<ui::Image>()->color = rgba(0x0B163000);
    top.getComponent<ui::Image>()->gradientTop = rgba(0x0B1630A0);
    control(
        hud, "OnPauseButton", RectDef::pinned({0.0f, 1.0f}, {36, -48}, {130, 130}), palette::kSlate, "", 0,
        [uiRef] {
            if (uiRef) uiRef->OnPauseButton();
        },
        36);
    ui::createImage(*findIn(hud, "OnPauseButton"), "Icon", RectDef::fill(ui::RectOffset::all(22)),
                    {.sprite = registered(engine, "RaceHud/Pause", drawPause), .raycastTarget = false});
    GameObject& settings = gc.SettingsButton ? *gc.SettingsButton : hud.createChild("SettingsButton");
    if (!gc.SettingsButton) gc.SettingsButton = settings.ref();
    if (!settings.getComponent<ui::Button>())
        settings.addComponent<ui::Button>().onClick.addListener([uiRef] {
            if (uiRef) uiRef->OnPauseButton();
        });
    buttonOn(settings, RectDef::pinned({1.0f, 1.0f}, {-36, -48}, {130, 130}), palette::kSlate, "", 0, 36);
    ui::createImage(settings, "Icon", RectDef::fill(ui::RectOffset::all(22)),
                    {.sprite = registered(engine, "RaceHud/Gear", drawGear), .raycastTarget = false});

    GameObject& levelPill =
        ui::createImage(hud, "LevelPill", RectDef::pinned({0.5f, 1.0f}, {0, -54}, {420, 118}),
                        {.color = palette::kFlame,
                         .cornerRadius = 59,
                         .raycastTarget = false,
                         .shadowColor = palette::kFlameDark,
                         .shadowOffset = {0, -8},
                         .gradientTop = palette::kFlameLight})
            .gameObject();
    GameObject& hudLevel = levelPill.createChild("HudLevelText");
    textOn(hudLevel, RectDef::fill({16, 16, 6, 6}),
           {.fontSize = 60,
            .color = palette::kWhite,
            .bold = true,
            .bestFit = true,
            .minSize = 24,
            .shadowColor = palette::kFlameDark});
    hudLevel.addComponent<LabelCopy>().source = gc.LevelText;

    if (GameObject* cash = ui->cash.get()) {
        cash->setParent(&hud, false);
        GameObject& cashTxt = ui->cashTxt ? *ui->cashTxt : cash->createChild("cashTxt");
        if (!ui->cashTxt) ui->cashTxt = cashTxt.ref();
        const bool on = cash->activeSelf();
        // Shown on bonus levels only, below their single progress row.
        counter(*cash, cashTxt, RectDef::pinned({1.0f, 1.0f}, {-36, -300}, {260, 100}), art.coin);
        cash->setActive(on);
    }
    if (GameObject* gems = ui->gems.get()) {
        const bool on = gems->activeSelf();
        GameObject& gemTxt = existing(*gems, *gems, "gemsTxt");
        counter(*gems, gemTxt, RectDef::pinned({0.0f, 1.0f}, {186, -62}, {230, 100}), art.gem);
        gems->setActive(on);
    }

    // Progress: the player and the three computer racers in their colours.
    GameObject& progress =
        ui::createImage(hud, "Progress", RectDef::pinned({0.5f, 1.0f}, {0, -196}, {820, 270}),
                        {.color = rgba(0x0B163080), .cornerRadius = 36, .raycastTarget = false})
            .gameObject();
    ShapeShiftButtons* buttons = gc.shapeShiftButtons.get();
    PlayerController* player = buttons ? buttons->_playerController.get() : nullptr;
    GameObject* playerBar =
        player && player->PositionSlider ? &player->PositionSlider->gameObject() : nullptr;
    GameObject& you = progressRow(progress, 0, "PlayerName", palette::kAmber, playerBar);
    you.getComponent<ui::Text>()->color = palette::kAmber;
    if (player && !player->PositionSlider)
        player->PositionSlider = refOf(
            findIn(you.parent() ? *you.parent() : progress, "PositionSlider")->getComponent<ui::Slider>());
    struct AiRow {
        const char* name;
        glm::vec4 color;
        AIController* ai;
        std::vector<Ref<ui::Text>>* labels;
    };
    const AiRow rows[] = {
        {"_aiBlueTexts", palette::kRoyalBlue, buttons ? buttons->_AiBlueController.get() : nullptr,
         buttons ? &buttons->_aiBlueTexts : nullptr},
        {"_aiGreenTexts", palette::kLeafGreen, buttons ? buttons->_AiGreenController.get() : nullptr,
         buttons ? &buttons->_aiGreenTexts : nullptr},
        {"_aiRedTexts", palette::kCoral, buttons ? buttons->_AiRedController.get() : nullptr,
         buttons ? &buttons->_aiRedTexts : nullptr}};
    for (int i = 0; i < 3; ++i) {
        GameObject& label = progressRow(progress, i + 1, rows[i].name, rows[i].color, nullptr);
        label.getComponent<ui::Text>()->color = lighter(rows[i].color, 0.35f);
        if (rows[i].labels) rows[i].labels->push_back(refOf(label.getComponent<ui::Text>()));
        if (rows[i].ai)
            rows[i].ai->PositionSlider =
                refOf(findIn(*label.parent(), "PositionSlider")->getComponent<ui::Slider>());
    }
    progress.addComponent<RaceProgressPanel>();

    GameObject& mission =
        ui::createElement(hud, "Mission", RectDef::pinned({0.5f, 1.0f}, {0, -480}, {900, 130}));
    if (GameObject* t = ui->missionTitle.get()) {
        t->setParent(&mission, false);
        textOn(*t, RectDef::pinned({0.5f, 1.0f}, {0, 0}, {900, 64}),
               {.fontSize = 48,
                .color = palette::kWhite,
                .bold = true,
                .bestFit = true,
                .minSize = 22,
                .outlineColor = rgba(0x0B1630B0)});
    }
    if (GameObject* d = ui->missionDescription.get()) {
        d->setParent(&mission, false);
        textOn(*d, RectDef::pinned({0.5f, 1.0f}, {0, -64}, {900, 64}),
               {.fontSize = 34,
                .color = rgba(0xFFFFFFE6),
                .bestFit = true,
                .minSize = 18,
                .outlineColor = rgba(0x0B1630A0)});
    }

    if (buttons) dressShapeButtons(engine, *buttons);
    if (GameObject* boost = gc.superSpeed.get()) {
        const bool on = boost->activeSelf();
        rectOn(*boost, RectDef::pinned({1.0f, 0.0f}, {-36, 440}, {280, 120}));
        if (GameObject* b = findIn(*boost, "SwitchToSuperSpeed")) {
            buttonOn(*b, RectDef::fill(), rgb(0x7C4DFF), "", 0, 60);
            ui::createImage(*b, "Icon", RectDef::pinned({0.0f, 0.5f}, {10, 0}, {100, 100}),
                            {.sprite = engine.resources().loadImage(shapeIconPath(Shapes::HoverBoard)),
                             .preserveAspect = true,
                             .raycastTarget = false});
            ui::createText(*b, "Label", RectDef::fill({110, 10, 6, 6}),
                           {.text = "BOOST",
                            .fontSize = 46,
                            .color = palette::kWhite,
                            .bold = true,
                            .bestFit = true,
                            .minSize = 20});
        }
        boost->setActive(on);
    }
    if (GameObject* hint = findIn(hud, "canvasHint")) {
        const bool on = hint->activeSelf();
        textOn(*hint, RectDef::pinned({0.5f, 0.0f}, {0, 460}, {900, 100}),
               {.text = "Swipe to steer",
                .fontSize = 56,
                .color = palette::kWhite,
                .bold = true,
                .outlineColor = rgba(0x0B1630B0)});
        hint->setActive(on);
    }

    return hud;
}

}  // namespace

void dressRaceHud(Scene& scene, GameController& gc) {
    Engine& engine = scene.engine();
    GameplayUI* ui = gc.gameUI.get();
    if (!ui) {
        MR_LOG_WARN("RACE: the race has no GameplayUI to dress; build the HUD screens before dressRaceHud");
        return;
    }
    GameObject& canvas = ui->gameObject();
    if (findIn(canvas, "OnResumeButton")) return;  // dressed already
    if (!canvas.getComponent<ui::Canvas>()) {
        rectOn(canvas, RectDef::fill());
        canvas.addComponent<ui::Canvas>().sortOrder = 10;
    }
    const HudArt icons{gameArt(engine, art::kCoin), gameArt(engine, art::kGem), gameArt(engine, art::kStar)};
    Ref<GameplayUI> uiRef = ui->ref<GameplayUI>();

    GameObject& start = dressStart(gc, ui, canvas, icons);
    GameObject& hud = dressHud(engine, gc, ui, canvas, icons);

    // ---- End: the results screen builds itself there.
    GameObject& end = screen(canvas, "End", ui->current == GameplayUI::ScreenName::End);

    // ---- Paused: the pause menu.
    GameObject& paused = screen(canvas, "Paused", false);
    GameObject& pauseCard = modal(paused, {820, 900});
    ui::createText(pauseCard, "Title", RectDef::pinned({0.5f, 1.0f}, {0, -60}, {700, 130}),
                   {.text = "PAUSED", .fontSize = 96, .color = palette::kInkDark, .bold = true});
    control(pauseCard, "OnResumeButton", {.position = {0, 110}, .size = {600, 150}}, palette::kGreen,
            "RESUME", 64, [uiRef] {
                if (uiRef) uiRef->OnResumeButton();
            });
    control(pauseCard, "OnHomeButton", {.position = {0, -80}, .size = {600, 150}}, palette::kRoyalBlue,
            "HOME", 64, [uiRef] {
                if (uiRef) uiRef->OnHomeButton();
            });
    control(pauseCard, "OnMetaButtonClick", {.position = {0, -270}, .size = {600, 150}}, rgb(0xFF9800),
            "MY TOWN", 64, [uiRef] {
                if (uiRef) uiRef->OnMetaButtonClick();
            });

    // ---- Loading.
    GameObject& loading = screen(canvas, "Loading", false);
    imageOn(loading, RectDef::fill(), {.color = rgb(0x16264A), .gradientTop = palette::kRoyalBlue});
    ui::createText(loading, "LoadingText", RectDef::pinned({0.5f, 0.5f}, {0, 0}, {900, 160}),
                   {.text = "Loading...", .fontSize = 90, .color = palette::kWhite, .bold = true});

    auto has = [&](GameplayUI::ScreenName n) {
        for (auto& s : ui->Screens)
            if (s.Name == n) return true;
        return false;
    };
    const std::pair<GameplayUI::ScreenName, GameObject*> all[] = {
        {GameplayUI::ScreenName::Start, &start},
        {GameplayUI::ScreenName::HUD, &hud},
        {GameplayUI::ScreenName::End, &end},
        {GameplayUI::ScreenName::Paused, &paused},
        {GameplayUI::ScreenName::Loading, &loading}};
    for (auto [n, o] : all)
        if (!has(n)) ui->Screens.push_back({screenNameText(n), n, o->ref()});

    if (GameObject* panel = gc.superCharacterPanel.get()) {
        const bool on = panel->activeSelf();
        rectOn(*panel, RectDef::fill());
        GameObject& c = modal(*panel, {820, 1000});
        ui::createText(c, "Title", RectDef::pinned({0.5f, 1.0f}, {0, -50}, {740, 120}),
                       {.text = "SUPER RUNNER!",
                        .fontSize = 80,
                        .color = palette::kInkDark,
                        .bold = true,
                        .bestFit = true,
                        .minSize = 30});
        if (GameObject* cardImage = findIn(*panel, "superCharacterCard")) {
            cardImage->setParent(&c, false);
            // The card keeps the sprite the race gives it; a frame behind it, a runner when it has none.
            std::shared_ptr<const mr::Image> sprite;
            if (auto* shown = cardImage->getComponent<ui::Image>()) sprite = shown->sprite;
            imageOn(*cardImage, {.position = {0, 60}, .size = {420, 520}},
                    {.color = sprite ? palette::kWhite : rgb(0xFFB300),
                     .sprite = sprite,
                     .cornerRadius = sprite ? 0.0f : 40.0f,
                     .preserveAspect = sprite != nullptr,
                     .raycastTarget = false});
            if (!sprite)
                ui::createImage(*cardImage, "Runner", {.size = {340, 340}},
                                {.sprite = engine.resources().loadImage(shapeIconPath(Shapes::Human)),
                                 .preserveAspect = true,
                                 .raycastTarget = false});
        }
        if (GameObject* watch = findIn(*panel, "OnClickSuperCharacterWatchVideo")) {
            watch->setParent(&c, false);
            buttonOn(*watch, {.position = {0, -315}, .size = {620, 150}}, palette::kGreen, "WATCH AD", 64);
        }
        if (GameObject* skip = findIn(*panel, "OnClickSuperCharacterNoThanks")) {
            skip->setParent(&c, false);
            buttonOn(*skip, {.position = {0, -450}, .size = {420, 90}}, rgb(0x8A94A8), "NO THANKS", 44);
            skip->addComponent<ui::BackKey>();
        }
        panel->setActive(on);
    }

    // ---- No internet: over every screen until OK finds the device online.
    GameObject& offline = existing(canvas, canvas, "NoInternetPanel");
    rectOn(offline, RectDef::fill());
    GameObject& offCard = modal(offline, {860, 640}, 0.75f);
    ui::createText(offCard, "Title", RectDef::pinned({0.5f, 1.0f}, {0, -50}, {760, 120}),
                   {.text = "No Internet", .fontSize = 84, .color = palette::kInkDark, .bold = true});
    ui::createText(
        offCard, "Message", RectDef::pinned({0.5f, 1.0f}, {0, -190}, {740, 180}),
        {.text = "Please check your connection and try again.", .fontSize = 46, .color = palette::kInkSoft});
    control(offCard, "OnOkInternetConnectionPanel", RectDef::pinned({0.5f, 0.0f}, {0, 60}, {420, 140}),
            palette::kGreen, "OK", 64, [uiRef] {
                if (uiRef) uiRef->OnOkInternetConnectionPanel();
            });
    offline.setActive(false);
    ui->NoInternetPanel = offline.ref();

    if (!ui->adsCaller) {
        GameObject& ads = canvas.createChild("adsCaller");
        ads.setActive(false);
        ui->adsCaller = ads.ref();
    }
}

}  // namespace mr

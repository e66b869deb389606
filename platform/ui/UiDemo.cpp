/*
 * Builds a sample screen that shows the UI builders at work: currency pills, a titled panel, rich
 * text, a bar, a timer, a slider, a toggle, a scrolling list and a row of buttons. registerUiDemo
 * hands build to the scene manager under kUiDemoScene. The widgets are created first and then
 * linked, by callbacks that write to text labels and by a DemoMotion component that animates the
 * bar and the timer. These links outlive build, so they hold Refs and test get() before each use.
 */
#include "platform/ui/UiDemo.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiBuild.h"

namespace mr::ui {
namespace {
// Keeps the demo moving: the radial timer runs down and the bar breathes.
class DemoMotion : public Component {
public:
    // build fills these in after adding the component; update skips one that is empty or whose
    // target is gone.
    Ref<Image> timer;
    Ref<Text> timerText;
    Ref<Image> bar;
    void update() override {
        // Unscaled time keeps the animation running at its normal pace when game time is slowed or
        // paused.
        t_ += engine().time().unscaledDeltaTime();
        // Counts from 10 down to just above 0 and starts again. At 3.2 seconds 6.8 remain, so the
        // disc is 0.68 full and the text rounds up to 7; rounding up means the text goes from 10
        // to 1 and does not show 0.
        const float remaining = 10.0f - std::fmod(t_, 10.0f);
        if (Image* i = timer.get()) i->fillAmount = remaining / 10.0f;
        if (Text* tx = timerText.get()) tx->text = std::to_string(static_cast<int>(std::ceil(remaining)));
        // Swings between 0.45 and 0.65, once in about 4.2 seconds.
        if (Image* b = bar.get()) b->fillAmount = 0.55f + 0.1f * std::sin(t_ * 1.5f);
    }

private:
    float t_ = 0.0f;
};

// position is the offset of the pill's left edge from the parent's left edge, centred vertically.
// The icon is 96 high on a pill of 86, so it overhangs by 5 above and below. It starts at -6 and
// ends at 90, which is why the value is inset by 100.
void pill(GameObject& parent, const std::string& name, glm::vec2 position, uint32_t iconColor,
          const std::string& value) {
    Image& bg = createImage(parent, name, RectDef::pinned({0.0f, 0.5f}, position, {300, 86}),
                            {.color = rgba(0x1B3A5C99), .cornerRadius = 43});
    createImage(bg.gameObject(), "Icon", RectDef::pinned({0.0f, 0.5f}, {-6, 0}, {96, 96}),
                {.color = rgb(iconColor),
                 .cornerRadius = 48,
                 .raycastTarget = false,
                 .shadowColor = rgba(0x00000040),
                 .shadowOffset = {0, -5}});
    createText(bg.gameObject(), "Value", RectDef::fill({100, 24, 0, 0}),
               {.text = value,
                .fontSize = 44,
                .color = glm::vec4(1.0f),
                .alignment = TextAnchor::MiddleLeft,
                .bold = true});
}

void build(Scene& scene) {
    Canvas& canvas = createCanvas(scene, {.name = "UiDemoCanvas"});
    GameObject& root = canvas.gameObject();
    Text* status = nullptr;

    createImage(root, "Background", RectDef::fill(), {.color = rgb(0x8ED6FA), .gradientTop = rgb(0x3C9BE8)});
    createImage(root, "Glow", RectDef::pinned({0.5f, 0.0f}, {0, -500}, {2000, 1400}),
                {.color = rgba(0xFFFFFF2A), .cornerRadius = 700, .raycastTarget = false});

    // Stretched across the canvas but 80 narrower, which leaves 40 on each side; the pivot on the
    // top edge makes position.y the gap above the bar.
    GameObject& top = createElement(root, "TopBar",
                                    {.anchorMin = {0, 1},
                                     .anchorMax = {1, 1},
                                     .pivot = {0.5f, 1},
                                     .position = {0, -40},
                                     .size = {-80, 100}});
    pill(top, "Cash", {40, 0}, 0x4CD964, "12,450");
    pill(top, "Gold", {400, 0}, 0xFFC928, "1,000");

    Image& panel = createImage(root, "Panel", {.position = {0, -60}, .size = {940, 1500}},
                               {.color = rgb(0xFFFFFF),
                                .cornerRadius = 60,
                                .shadowColor = rgba(0x1B3A5C55),
                                .shadowOffset = {0, -16}});
    GameObject& p = panel.gameObject();

    // The pivot is the ribbon's top edge, raised 60 above the panel's, so 60 of its 140 units
    // stick out over the panel.
    Image& ribbon = createImage(p, "Ribbon", RectDef::pinned({0.5f, 1.0f}, {0, 60}, {700, 140}),
                                {.color = rgb(0xFF7A2E),
                                 .cornerRadius = 48,
                                 .shadowColor = rgb(0xC85A1A),
                                 .shadowOffset = {0, -10},
                                 .gradientTop = rgb(0xFFB15C)});
    createText(ribbon.gameObject(), "Title", RectDef::fill({20, 20, 10, 10}),
               {.text = "MORPH RALLY",
                .fontSize = 72,
                .color = glm::vec4(1.0f),
                .bold = true,
                .bestFit = true,
                .outlineColor = rgb(0xB34A12),
                .outlineWidth = 3});

    // Exercises the markup forms side by side: a quoted colour name, a hex colour, bare colour
    // names, bold and a line break.
    createText(p, "RichLine", RectDef::pinned({0.5f, 1.0f}, {0, -130}, {860, 130}),
               {.text = "You Got <color=\"green\">1000</color> Cash and <color=#FF8800>5</color> <b>gems</b>"
                        "\n<color=red>Hurry</color>, the <color=blue>race</color> starts soon!",
                .fontSize = 44});

    // Experience bar and a radial timer side by side.
    createText(p, "XpLabel", RectDef::pinned({0.0f, 1.0f}, {60, -290}, {560, 50}),
               {.text = "XPS :05/224",
                .fontSize = 38,
                .color = rgb(0x355070),
                .alignment = TextAnchor::MiddleLeft,
                .bold = true});
    Image& bar =
        createBar(p, "XpBar", RectDef::pinned({0.0f, 1.0f}, {60, -350}, {560, 64}), {.fillAmount = 0.6f});
    // Corner radii of half the size turn the squares into circles: 85 for the 170 disc, and 75 for
    // the timer, which is 150 after its inset of 10. The hole is inset by 36, which leaves a ring
    // 26 wide.
    Image& disc = createImage(p, "TimerBack", RectDef::pinned({1.0f, 1.0f}, {-70, -270}, {170, 170}),
                              {.color = rgb(0xE6EEF5), .cornerRadius = 85});
    // The fill of 0.7 and the text 7 only hold until DemoMotion's first update overwrites them.
    Image& timer = createImage(disc.gameObject(), "Timer", RectDef::fill(RectOffset::all(10)),
                               {.color = rgb(0xFF5A5F),
                                .cornerRadius = 75,
                                .type = ImageType::Filled,
                                .fillMethod = FillMethod::Radial360,
                                .fillOrigin = 2,
                                .fillAmount = 0.7f,
                                .raycastTarget = false});
    createImage(disc.gameObject(), "Hole", RectDef::fill(RectOffset::all(36)),
                {.color = rgb(0xFFFFFF), .cornerRadius = 50, .raycastTarget = false});
    Text& timerText = createText(disc.gameObject(), "TimerText", RectDef::fill(),
                                 {.text = "7", .fontSize = 56, .color = rgb(0x355070), .bold = true});

    createText(p, "VolumeLabel", RectDef::pinned({0.0f, 1.0f}, {60, -470}, {300, 50}),
               {.text = "Volume",
                .fontSize = 38,
                .color = rgb(0x355070),
                .alignment = TextAnchor::MiddleLeft,
                .bold = true});
    // The text is written out to match the slider's starting value of 0.4, because the slider does
    // not call its listener while it is being built.
    Text& volumeValue = createText(
        p, "VolumeValue", RectDef::pinned({1.0f, 1.0f}, {-60, -470}, {200, 50}),
        {.text = "40 %", .fontSize = 38, .color = rgb(0x355070), .alignment = TextAnchor::MiddleRight});
    Ref<Text> volumeRef = refOf(&volumeValue);
    // Rounds to the nearest percent: 0.426 shows as 43 %, where a plain cast would give 42.
    createSlider(p, "Volume", RectDef::pinned({0.5f, 1.0f}, {0, -560}, {800, 44}),
                 {.value = 0.4f, .onValueChanged = [volumeRef](float v) {
                      if (Text* t = volumeRef.get())
                          t->text = std::to_string(static_cast<int>(std::lround(v * 100))) + " %";
                  }});
    createToggle(p, "Music", RectDef::pinned({0.0f, 1.0f}, {60, -640}, {400, 70}),
                 {.isOn = true, .label = "Music"});

    ScrollRect& list = createScrollList(p, "LevelList", RectDef::pinned({0.5f, 1.0f}, {0, -740}, {820, 420}),
                                        {.background = rgb(0xEEF3F8), .cornerRadius = 32});
    GameObject& content = list.content->gameObject();
    // A row's width of 0 is replaced by the list's width, and only the height of 110 counts.
    // Twelve rows, eleven gaps of 16 and 16 of padding at each end make 1528 units in a view of
    // 420, so the list has plenty to scroll.
    for (int i = 1; i <= 12; ++i) {
        Image& row = createImage(content, "Level" + std::to_string(i), {.size = {0, 110}},
                                 {.color = i % 2 ? rgb(0xFFFFFF) : rgb(0xF7FAFD),
                                  .cornerRadius = 26,
                                  .shadowColor = rgba(0x1B3A5C22),
                                  .shadowOffset = {0, -5}});
        // The right inset of 240 keeps the name clear of the button, which takes up 190 plus a
        // margin of 24.
        createText(row.gameObject(), "Name", RectDef::fill({40, 240, 0, 0}),
                   {.text = "Level " + std::to_string(i) + (i <= 3 ? "  <color=orange>★★★</color>" : ""),
                    .fontSize = 40,
                    .color = rgb(0x355070),
                    .alignment = TextAnchor::MiddleLeft,
                    .bold = true});
        // Levels 1 to 4 can be played; the rest get a grey button that is not interactable.
        createButton(row.gameObject(), "Play", RectDef::pinned({1.0f, 0.5f}, {-24, 4}, {190, 78}),
                     {.label = i <= 4 ? "PLAY" : "LOCKED",
                      .color = i <= 4 ? rgb(0x43C465) : rgb(0xB8C2CC),
                      .fontSize = 34,
                      .cornerRadius = 39,
                      .interactable = i <= 4});
    }

    Text& statusText = createText(p, "Status", RectDef::pinned({0.5f, 0.0f}, {0, 250}, {820, 60}),
                                  {.text = "Tap a button", .fontSize = 36, .color = rgb(0x7A8CA0)});
    status = &statusText;
    Ref<Text> statusRef = refOf(status);
    // Makes a click handler that writes the given text to the status line. The inner lambda copies
    // both the ref and the string, since it runs after build has returned and its locals are gone.
    auto say = [statusRef](std::string s) {
        return [statusRef, s] {
            if (Text* t = statusRef.get()) t->text = s;
        };
    };
    // The layout group places the buttons, so they are given sizes but no positions. Their widths
    // and two gaps, 360 + 240 + 180 + 60, fill the 840 exactly; a wider button or another one
    // needs a wider row.
    GameObject& buttons = createElement(p, "Buttons", RectDef::pinned({0.5f, 0.0f}, {0, 70}, {840, 150}));
    auto& row = buttons.addComponent<HorizontalLayoutGroup>();
    row.spacing = 30;
    row.childAlignment = TextAnchor::MiddleCenter;
    createButton(buttons, "OnPlayButton", {.size = {360, 140}},
                 {.label = "PLAY", .onClick = say("Tapped PLAY")});
    createButton(buttons, "OnStoreButton", {.size = {240, 140}},
                 {.label = "SHOP", .color = rgb(0x3DA5F5), .onClick = say("Tapped SHOP")});
    createButton(buttons, "Locked", {.size = {180, 140}},
                 {.label = "SOON", .color = rgb(0xB8C2CC), .interactable = false});

    // Added last because it needs the finished widgets, and to the canvas root so that it shares
    // the screen's lifetime.
    auto& motion = root.addComponent<DemoMotion>();
    motion.timer = refOf(&timer);
    motion.timerText = refOf(&timerText);
    motion.bar = refOf(&bar);
}
}  // namespace

void registerUiDemo(Engine& engine) {
    engine.scenes().registerScene(kUiDemoScene, build);
}

}  // namespace mr::ui

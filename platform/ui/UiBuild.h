#pragma once
// Builders for screens in code: each takes the parent, a name (the object's, which scripts and tests
// find it by), a RectDef and a small definition struct with defaults, and returns the component.
//
//   Canvas& canvas = ui::createCanvas(scene);
//   auto& panel = ui::createImage(canvas.gameObject(), "Panel", ui::RectDef::fill({40, 40, 200, 200}),
//                                 {.color = ui::rgb(0xFFFFFF), .cornerRadius = 48});
//   ui::createButton(panel.gameObject(), "OnPlayButton", {.position = {0, -300}, .size = {480, 150}},
//                    {.label = "PLAY", .onClick = [&] { ... }});

#include <functional>
#include <memory>
#include <string>

#include "platform/resources/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace mr {
class Scene;
}

namespace mr::ui {

struct RectDef {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};  // anchoredPosition
    glm::vec2 size{100.0f};    // sizeDelta

    // Stretched over the parent, inset by margins.
    static RectDef fill(const RectOffset& inset = {});
    // A fixed size pinned to a point of the parent (0..1 each way), the pivot on that point.
    static RectDef pinned(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    void applyTo(RectTransform& rt) const;
};

struct CanvasDef {
    std::string name = "Canvas";
    int sortOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    bool expand = false;
};

struct ImageDef {
    glm::vec4 color{1.0f};
    std::shared_ptr<const mr::Image> sprite{};
    float cornerRadius = 0.0f;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    bool raycastTarget = true;
    glm::vec4 shadowColor{0.0f};  // alpha above 0 adds a drop shadow
    glm::vec2 shadowOffset{0.0f, -10.0f};
    glm::vec4 gradientTop{0.0f};  // alpha above 0 blends color into it towards the top
};

struct TextDef {
    std::string text{};
    float fontSize = 40.0f;
    glm::vec4 color{0.196f, 0.196f, 0.196f, 1.0f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wordWrap = true;
    bool bestFit = false;
    float minSize = 10.0f;  // best fit between minSize and fontSize
    float lineSpacing = 1.0f;
    bool raycastTarget = false;
    glm::vec4 outlineColor{0.0f};  // alpha above 0 adds an outline
    float outlineWidth = 3.0f;
    glm::vec4 shadowColor{0.0f};
    glm::vec2 shadowOffset{0.0f, -4.0f};
};

struct ButtonDef {
    std::string label{};
    glm::vec4 color = rgb(0x43C465);
    glm::vec4 labelColor{1.0f};
    float fontSize = 52.0f;
    bool bold = true;
    float cornerRadius = 40.0f;
    std::shared_ptr<const mr::Image> sprite{};  // drawn instead of the rounded colour
    bool raisedEdge = true;                     // a darker lip under the button
    bool glossy = true;                         // a lighter top, like a lit candy button
    bool interactable = true;
    std::function<void()> onClick{};
};

struct SliderDef {
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    bool handle = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    glm::vec4 trackColor = rgba(0x00000040);
    glm::vec4 fillColor = rgb(0xFFB300);
    glm::vec4 handleColor{1.0f};
    float cornerRadius = 24.0f;
    std::function<void(float)> onValueChanged{};
};

// A track with a rounded fill image set to fillAmount; returns the fill image.
struct BarDef {
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    glm::vec4 trackColor = rgba(0x00000040);
    glm::vec4 fillColor = rgb(0x3DA5F5);
    float cornerRadius = 24.0f;
    float inset = 6.0f;
};

struct ToggleDef {
    bool isOn = false;
    std::string label{};
    glm::vec4 boxColor = rgb(0xDDE5EE);
    glm::vec4 checkColor = rgb(0x43C465);
    std::function<void(bool)> onValueChanged{};
};

struct ScrollDef {
    bool vertical = true;  // false scrolls sideways
    float spacing = 16.0f;
    RectOffset padding = RectOffset::all(16.0f);
    glm::vec4 background{0.0f, 0.0f, 0.0f, 0.0f};
    float cornerRadius = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperCenter;
    bool stretchChildren = true;  // children take the view's width (or height)
};

Canvas& createCanvas(Scene& scene, const CanvasDef& def = {});
Canvas& createCanvas(Engine& engine, const CanvasDef& def = {});
GameObject& createElement(GameObject& parent, const std::string& name, const RectDef& rect = {});
Image& createImage(GameObject& parent, const std::string& name, const RectDef& rect,
                   const ImageDef& def = {});
Text& createText(GameObject& parent, const std::string& name, const RectDef& rect, const TextDef& def = {});
// The label is the child "Label".
Button& createButton(GameObject& parent, const std::string& name, const RectDef& rect,
                     const ButtonDef& def = {});
// Children "Fill Area/Fill" and "Handle Slide Area/Handle".
Slider& createSlider(GameObject& parent, const std::string& name, const RectDef& rect,
                     const SliderDef& def = {});
Image& createBar(GameObject& parent, const std::string& name, const RectDef& rect, const BarDef& def = {});
Toggle& createToggle(GameObject& parent, const std::string& name, const RectDef& rect,
                     const ToggleDef& def = {});
// A clipped scroll view; add rows under scroll.content->gameObject(), the layout stacks them.
ScrollRect& createScrollList(GameObject& parent, const std::string& name, const RectDef& rect,
                             const ScrollDef& def = {});

}  // namespace mr::ui

/*
 * Turns small definition structs into live UI objects. The element builders go through
 * createElement, which makes the child and applies its rect; createImage and createText add one
 * graphic to it, and the composite controls are assembled from those pieces and wired together
 * with refs. Initial values are set before the caller's value listeners are attached, so building
 * a control does not call them. Optional parts follow one convention: a colour with zero alpha or
 * an empty label means that the part is not created.
 */
#include "platform/ui/UiBuild.h"

#include <algorithm>
#include <cmath>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"

namespace mr::ui {
namespace {
// Both createCanvas overloads end here; they differ only in whether the scene or the engine
// creates the object.
Canvas& setUpCanvas(GameObject& o, const CanvasDef& def) {
    o.addComponent<RectTransform>();
    Canvas& c = o.addComponent<Canvas>();
    c.sortOrder = def.sortOrder;
    c.referenceResolution = def.referenceResolution;
    c.matchWidthOrHeight = def.matchWidthOrHeight;
    c.expand = def.expand;
    return c;
}

void addShadow(GameObject& o, const glm::vec4& color, glm::vec2 offset) {
    // Zero alpha is the default in the definitions, so an object gets the extra component only
    // when a shadow was asked for.
    if (color.a <= 0.0f) return;
    Shadow& s = o.addComponent<Shadow>();
    s.effectColor = color;
    s.effectDistance = offset;
}

// Scales the colour channels and keeps alpha: with f = 0.7 a channel of 0.5 becomes 0.35.
glm::vec4 darker(const glm::vec4& c, float f) {
    return {glm::vec3(c) * f, c.a};
}
// Moves the colour channels towards white by the fraction f and keeps alpha: with f = 0.3 a
// channel of 0.5 becomes 0.65.
glm::vec4 lighter(const glm::vec4& c, float f) {
    return {glm::mix(glm::vec3(c), glm::vec3(1.0f), f), c.a};
}
// WCAG contrast between two opaque colours.
float contrast(const glm::vec4& a, const glm::vec4& b) {
    // Relative luminance: each channel is made linear before the weights apply. The weights add up
    // to 1, so white gives 1 and black gives 0.
    auto lum = [](const glm::vec4& c) {
        auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    // Taking the larger luminance on top makes the argument order irrelevant. The result runs from
    // 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
    const float la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
}  // namespace

RectDef RectDef::fill(const RectOffset& inset) {
    RectDef d;
    d.anchorMin = glm::vec2(0.0f);
    d.anchorMax = glm::vec2(1.0f);
    // With the anchors on the parent's corners, size is a difference from the parent's size, hence
    // the minus signs, and position shifts the centre when the margins differ. Left 40 and right
    // 240 give a width of -280 and an x of -100: in a parent 820 wide the rect is 540 wide and
    // runs from 40 to 580. This relies on the default centred pivot.
    d.size = {-(inset.left + inset.right), -(inset.top + inset.bottom)};
    d.position = {(inset.left - inset.right) * 0.5f, (inset.bottom - inset.top) * 0.5f};
    return d;
}

RectDef RectDef::pinned(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectDef d;
    // Sharing one value makes the rect's own matching edge or corner meet the parent's. Anchor {1,
    // 1} puts top right on top right, so negative positions move the rect inwards.
    d.anchorMin = d.anchorMax = d.pivot = anchor;
    d.position = position;
    d.size = size;
    return d;
}

void RectDef::applyTo(RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
}

Canvas& createCanvas(Scene& scene, const CanvasDef& def) {
    return setUpCanvas(scene.createObject(def.name), def);
}
Canvas& createCanvas(Engine& engine, const CanvasDef& def) {
    return setUpCanvas(engine.createObject(def.name), def);
}

GameObject& createElement(GameObject& parent, const std::string& name, const RectDef& rect) {
    GameObject& o = parent.createChild(name);
    // The layer is copied once, at creation, so the parent's layer has to be set before children
    // are built.
    o.setLayer(parent.layer());
    rect.applyTo(o.addComponent<RectTransform>());
    return o;
}

Image& createImage(GameObject& parent, const std::string& name, const RectDef& rect, const ImageDef& def) {
    GameObject& o = createElement(parent, name, rect);
    Image& img = o.addComponent<Image>();
    img.color = def.color;
    img.sprite = def.sprite;
    img.cornerRadius = def.cornerRadius;
    img.type = def.type;
    img.fillMethod = def.fillMethod;
    img.fillOrigin = def.fillOrigin;
    img.fillAmount = def.fillAmount;
    img.preserveAspect = def.preserveAspect;
    img.raycastTarget = def.raycastTarget;
    img.gradientTop = def.gradientTop;
    addShadow(o, def.shadowColor, def.shadowOffset);
    return img;
}

Text& createText(GameObject& parent, const std::string& name, const RectDef& rect, const TextDef& def) {
    GameObject& o = createElement(parent, name, rect);
    Text& t = o.addComponent<Text>();
    t.text = def.text;
    t.fontSize = def.fontSize;
    t.color = def.color;
    t.alignment = def.alignment;
    t.bold = def.bold;
    t.wordWrap = def.wordWrap;
    t.bestFit = def.bestFit;
    t.minSize = def.minSize;
    // The requested font size is the ceiling for best fit, so long text shrinks but short text
    // does not grow past it.
    t.maxSize = def.fontSize;
    t.lineSpacing = def.lineSpacing;
    t.raycastTarget = def.raycastTarget;
    addShadow(o, def.shadowColor, def.shadowOffset);
    if (def.outlineColor.a > 0.0f) {
        Outline& s = o.addComponent<Outline>();
        s.effectColor = def.outlineColor;
        s.effectDistance = {def.outlineWidth, -def.outlineWidth};
    }
    return t;
}

Button& createButton(GameObject& parent, const std::string& name, const RectDef& rect, const ButtonDef& def) {
    // A sprite replaces the whole flat look: the tint turns white so the picture keeps its
    // colours, and the corner radius, raised edge and gloss are switched off. Without one, the
    // raised edge is simply a shadow in the face colour at 70 percent, 10 units down.
    Image& img =
        createImage(parent, name, rect,
                    {.color = def.sprite ? glm::vec4(1.0f) : def.color,
                     .sprite = def.sprite,
                     .cornerRadius = def.sprite ? 0.0f : def.cornerRadius,
                     .preserveAspect = def.sprite != nullptr,
                     .shadowColor = def.raisedEdge && !def.sprite ? darker(def.color, 0.7f) : glm::vec4(0.0f),
                     .shadowOffset = {0.0f, -10.0f},
                     .gradientTop = def.glossy && !def.sprite ? lighter(def.color, 0.3f) : glm::vec4(0.0f)});
    GameObject& o = img.gameObject();
    Button& b = o.addComponent<Button>();
    b.interactable = def.interactable;
    b.targetGraphic = refOf<Graphic>(&img);
    // An empty std::function throws when called, so it is not added as a listener.
    if (def.onClick) b.onClick.addListener(def.onClick);
    // A caption too close to its face (white on a bright colour) gets a dark halo round its letters,
    // so it reads 4.5:1 whatever the face.
    const bool halo =
        !def.sprite && (contrast(def.labelColor, def.color) < 4.5f ||
                        (def.glossy && contrast(def.labelColor, lighter(def.color, 0.3f)) < 4.5f));
    // The halo and the soft shadow exclude each other, and a sprite button gets neither. The
    // default white caption on the default green comes to about 2.3:1, so it gets the halo; a
    // glossy face is also tested at its lighter top. The minimum size is capped by the font size,
    // so a 16 unit caption has the range 16 to 16 and not an inverted one from 20.
    if (!def.label.empty())
        createText(o, "Label", RectDef::fill({16, 16, 8, 8}),
                   {.text = def.label,
                    .fontSize = def.fontSize,
                    .color = def.labelColor,
                    .bold = def.bold,
                    .bestFit = true,
                    .minSize = std::min(def.fontSize, 20.0f),
                    .outlineColor = halo ? darker(def.color, 0.4f) : glm::vec4(0.0f),
                    .outlineWidth = 4.0f,
                    .shadowColor = def.sprite || halo ? glm::vec4(0.0f) : glm::vec4(darker(def.color, 0.55f)),
                    .shadowOffset = {0.0f, -4.0f}});
    return b;
}

Slider& createSlider(GameObject& parent, const std::string& name, const RectDef& rect, const SliderDef& def) {
    Image& track =
        createImage(parent, name, rect, {.color = def.trackColor, .cornerRadius = def.cornerRadius});
    GameObject& o = track.gameObject();
    Slider& s = o.addComponent<Slider>();
    s.minValue = def.minValue;
    s.maxValue = def.maxValue;
    s.wholeNumbers = def.wholeNumbers;
    s.interactable = def.interactable;
    s.direction = def.direction;
    GameObject& area = createElement(o, "Fill Area", RectDef::fill(RectOffset::all(6.0f)));
    // The corner radius shrinks by the same 6 units as the inset, 24 to 18 by default, so the
    // fill's curve stays parallel to the track's; the clamp covers tracks with smaller corners.
    // The fill takes no touches, which leaves them to the track, the object that holds the Slider.
    Image& fill = createImage(area, "Fill", RectDef::fill(),
                              {.color = def.fillColor,
                               .cornerRadius = std::max(0.0f, def.cornerRadius - 6.0f),
                               .raycastTarget = false});
    s.fillRect = refOf(fill.getComponent<RectTransform>());
    if (def.handle) {
        GameObject& slide = createElement(o, "Handle Slide Area", RectDef::fill());
        // The handle stands 24 units taller than the track: 44 gives a circle of 68. A rect with
        // no positive height, such as a stretched one, falls back to 72.
        const float d = rect.size.y > 0 ? rect.size.y + 24.0f : 72.0f;
        Image& handle = createImage(slide, "Handle", {.size = {d, d}},
                                    {.color = def.handleColor,
                                     .cornerRadius = d * 0.5f,
                                     .raycastTarget = false,
                                     .shadowColor = rgba(0x00000050),
                                     .shadowOffset = {0.0f, -6.0f}});
        // The height is given as the excess over the track, 68 - 44 = 24 in that example, which
        // makes the full 68 once the anchors span the slide area's height.
        handle.getComponent<RectTransform>()->sizeDelta = {d, d - rect.size.y};
        s.handleRect = refOf(handle.getComponent<RectTransform>());
    }
    // The value comes after the range, the direction and the rects, which it depends on, and
    // before the listener, so the caller does not hear about the starting value.
    s.setValue(def.value, false);
    if (def.onValueChanged) s.onValueChanged.addListener(def.onValueChanged);
    return s;
}

Image& createBar(GameObject& parent, const std::string& name, const RectDef& rect, const BarDef& def) {
    Image& track =
        createImage(parent, name, rect, {.color = def.trackColor, .cornerRadius = def.cornerRadius});
    // The track stays reachable as the parent of the returned image. The fill's radius is reduced
    // by the inset, down to zero, to follow the track's curve.
    return createImage(track.gameObject(), "Fill", RectDef::fill(RectOffset::all(def.inset)),
                       {.color = def.fillColor,
                        .cornerRadius = std::max(0.0f, def.cornerRadius - def.inset),
                        .type = ImageType::Filled,
                        .fillMethod = def.fillMethod,
                        .fillAmount = def.fillAmount,
                        .raycastTarget = false});
}

Toggle& createToggle(GameObject& parent, const std::string& name, const RectDef& rect, const ToggleDef& def) {
    GameObject& o = createElement(parent, name, rect);
    // The box, the check and the caption all scale from the row height, so rect must carry a real
    // height here and not a stretch difference. A height of 70 gives a 70 unit box, a check inset
    // by 14 and a caption size of 38.5.
    const float box = rect.size.y;
    Image& hit = o.addComponent<Image>();
    hit.color = glm::vec4(0.0f);  // the whole row takes the tap
    Image& frame = createImage(o, "Background", RectDef::pinned({0.0f, 0.5f}, {0.0f, 0.0f}, {box, box}),
                               {.color = def.boxColor,
                                .cornerRadius = box * 0.25f,
                                .raycastTarget = false,
                                .shadowColor = rgba(0x00000040),
                                .shadowOffset = {0.0f, -5.0f}});
    Image& check =
        createImage(frame.gameObject(), "Checkmark", RectDef::fill(RectOffset::all(box * 0.2f)),
                    {.color = def.checkColor, .cornerRadius = box * 0.15f, .raycastTarget = false});
    // Moving the centre right by 0.6 of the box and narrowing by 1.2 leaves the right edge in
    // place and starts the text at 1.2 boxes: 84 for a box of 70, a gap of 14.
    if (!def.label.empty())
        createText(
            o, "Label",
            {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {box * 0.6f, 0}, .size = {-box * 1.2f, 0}},
            {.text = def.label,
             .fontSize = box * 0.55f,
             .color = rgb(0x333333),
             .alignment = TextAnchor::MiddleLeft});
    Toggle& t = o.addComponent<Toggle>();
    t.targetGraphic = refOf<Graphic>(&frame);
    t.pressedScale = 1.0f;
    // The check must be assigned before setIsOn, which shows or hides it. Passing false keeps that
    // first change silent.
    t.checkmark = check.gameObject().ref();
    t.setIsOn(def.isOn, false);
    check.gameObject().setActive(def.isOn);
    if (def.onValueChanged) t.onValueChanged.addListener(def.onValueChanged);
    return t;
}

ScrollRect& createScrollList(GameObject& parent, const std::string& name, const RectDef& rect,
                             const ScrollDef& def) {
    // The default background is fully transparent, yet the image remains a raycast target, so a
    // touch in a gap between rows still lands on the view.
    Image& view =
        createImage(parent, name, rect, {.color = def.background, .cornerRadius = def.cornerRadius});
    GameObject& o = view.gameObject();
    o.addComponent<Mask>();
    ScrollRect& s = o.addComponent<ScrollRect>();
    s.vertical = def.vertical;
    s.horizontal = !def.vertical;
    RectDef contentRect;
    // The content hangs from the edge where the list starts, with its pivot there too, so added
    // rows extend it down (or to the right) while the first row stays put. Its length starts at 0
    // and comes from the layout group's fitContent.
    if (def.vertical)
        contentRect = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}};
    else
        contentRect = {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {0, 0}};
    GameObject& content = createElement(o, "Content", contentRect);
    // Both arms of the conditional need a common type; casting one to the base lets the other
    // convert.
    LinearLayoutGroup* group =
        def.vertical ? static_cast<LinearLayoutGroup*>(&content.addComponent<VerticalLayoutGroup>())
                     : &content.addComponent<HorizontalLayoutGroup>();
    group->spacing = def.spacing;
    group->padding = def.padding;
    group->childAlignment = def.childAlignment;
    group->fitContent = true;
    // Only the axis across the scroll direction is controlled. In a vertical list the rows take
    // the view's width but keep the height they were built with.
    group->controlChildWidth = def.vertical && def.stretchChildren;
    group->controlChildHeight = !def.vertical && def.stretchChildren;
    s.content = refOf(content.getComponent<RectTransform>());
    s.viewport = refOf(o.getComponent<RectTransform>());
    return s;
}

}  // namespace mr::ui

/*
 * Dresses HUD objects in place, on top of what the race already has. The helpers that work on an
 * object first look for the component they need, add it when it is missing, and then write the
 * definition's values over it. They build on each other: buttonOn goes through imageOn and textOn,
 * and both of those set the rectangle through rectOn. The larger pieces, such as control, modal,
 * counter and levelBadge, combine these into finished widgets, while registered keeps code-drawn
 * pictures under a path in the engine's resources.
 */
#include "race/hud/HudKit.h"

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "ui/Palette.h"

namespace mr::hud {

using ui::RectDef;

// Searches depth first, root included, and returns the first match in child order, or null. With
// two objects of one name, the one in the earlier branch wins, so callers narrow the root when
// names repeat.
GameObject* findIn(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (auto& c : root.children())
        if (GameObject* f = findIn(*c, name)) return f;
    return nullptr;
}

// The search covers the whole tree under root, so a match may sit deeper than parent and is left
// where it is. Only a newly made object is certain to be a child of parent.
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

namespace {

// A drop shadow or an outline, when its colour shows at all.
template <class Effect>
void addEffect(GameObject& o, glm::vec4 color, glm::vec2 distance) {
    // A colour with zero alpha means no effect, so no component is added for it.
    if (color.a <= 0.0f) return;
    auto& e = o.addComponent<Effect>();
    e.effectColor = color;
    e.effectDistance = distance;
}

}  // namespace

ui::Text& textOn(GameObject& o, const RectDef& r, const ui::TextDef& d) {
    rectOn(o, r);
    auto* t = o.getComponent<ui::Text>();
    if (!t) t = &o.addComponent<ui::Text>();
    // An empty text in the definition keeps the words already there, so a counter can be styled
    // without wiping the number the race wrote.
    if (!d.text.empty()) t->text = d.text;
    t->fontSize = d.fontSize;
    // The upper limit is the font size itself, so best fit can shrink a label but not enlarge it:
    // a counter's label stays between 20 and 46.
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

// Scales the colour channels and keeps alpha: with f = 0.65 a channel of 0.8 becomes 0.52.
glm::vec4 darker(glm::vec4 c, float f) {
    return {glm::vec3(c) * f, c.a};
}
// Moves each colour channel towards white by the share f and keeps alpha: with f = 0.3 a channel
// of 0.4 becomes 0.4 + 0.6 * 0.3 = 0.58.
glm::vec4 lighter(glm::vec4 c, float f) {
    return {glm::mix(glm::vec3(c), glm::vec3(1.0f), f), c.a};
}

ui::Button& buttonOn(GameObject& o, const RectDef& r, glm::vec4 color, const std::string& label,
                     float fontSize, float radius) {
    // Shadow and upper gradient are both derived from the one face colour, so a caller picks a
    // single colour. Since darker keeps alpha, a fully transparent face gets no shadow either.
    ui::Image& img = imageOn(o, r,
                             {.color = color,
                              .cornerRadius = radius,
                              .shadowColor = darker(color, 0.65f),
                              .shadowOffset = {0.0f, -10.0f},
                              .gradientTop = lighter(color, 0.3f)});
    auto* b = o.getComponent<ui::Button>();
    if (!b) b = &o.addComponent<ui::Button>();
    b->targetGraphic = refOf<ui::Graphic>(&img);
    // Icon buttons pass an empty label and get no Label child. Otherwise a Label that is already
    // there is restyled instead of doubled.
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

ui::Button& control(GameObject& parent, const std::string& name, const RectDef& r, glm::vec4 color,
                    const std::string& label, float fontSize, std::function<void()> onClick, float radius) {
    GameObject& o = existing(parent, parent, name);
    auto* b = o.getComponent<ui::Button>();
    if (!b) b = &o.addComponent<ui::Button>();
    // Old listeners go first, so dressing the same control twice still leaves one action per tap.
    b->onClick.removeAllListeners();
    b->onClick.addListener(std::move(onClick));
    // buttonOn finds the Button added above and reuses it, so the listener just set stays on the
    // control that is returned.
    return buttonOn(o, r, color, label, fontSize, radius);
}

GameObject& screen(GameObject& canvas, const std::string& name, bool active) {
    GameObject& o = existing(canvas, canvas, name);
    rectOn(o, RectDef::fill());
    o.setActive(active);
    return o;
}

GameObject& modal(GameObject& parent, glm::vec2 size, float shade) {
    // The shade is the parent's own image, not a child, so hiding the parent hides shade and card
    // together.
    imageOn(parent, RectDef::fill(), {.color = {0.03f, 0.06f, 0.14f, shade}});
    return ui::createImage(parent, "Card", {.size = size},
                           {.color = palette::kWhite,
                            .cornerRadius = 56,
                            .shadowColor = palette::kShadow,
                            .shadowOffset = {0, -16}})
        .gameObject();
}

// The path alone identifies the picture: size and draw count only while nothing exists under it,
// so two different drawings need two different paths.
std::shared_ptr<const mr::Image> registered(Engine& engine, const std::string& path, int size,
                                            std::function<mr::Image()> draw) {
    if (!engine.resources().exists(path))
        engine.resources().registerSharedImage(path, size, size, std::move(draw));
    return engine.resources().loadImage(path);
}

void counter(GameObject& pill, GameObject& label, const RectDef& r, std::shared_ptr<const mr::Image> icon) {
    label.setParent(&pill, false);
    imageOn(pill, r, {.color = ui::rgba(0x0D1B3ACC), .cornerRadius = 40, .raycastTarget = false});
    // The icon spans 6 to 82 from the left edge (6 + 76), and the label's left inset of 90 leaves
    // a gap of 8 beside it.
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

GameObject& levelBadge(GameObject& parent, const std::string& name, const RectDef& r, GameObject& label,
                       float fontSize, float minSize) {
    // Radius, shadow and label insets follow the height, so the badge keeps its proportions at
    // other sizes. At a height of 118 the radius is 59, which makes the ends half circles, and the
    // side insets are about 16.
    const float h = r.size.y;
    GameObject& badge = ui::createImage(parent, name, r,
                                        {.color = palette::kFlame,
                                         .cornerRadius = h / 2,
                                         .raycastTarget = false,
                                         .shadowColor = palette::kFlameDark,
                                         .shadowOffset = {0, -h * 0.08f},
                                         .gradientTop = palette::kFlameLight})
                            .gameObject();
    label.setParent(&badge, false);
    // The label keeps clear of the rounded ends.
    textOn(label, RectDef::fill({h * 0.135f, h * 0.135f, h * 0.06f, h * 0.06f}),
           {.fontSize = fontSize,
            .color = palette::kWhite,
            .bold = true,
            .bestFit = true,
            .minSize = minSize,
            .shadowColor = palette::kFlameDark});
    return badge;
}

}  // namespace mr::hud

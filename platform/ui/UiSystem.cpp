/*
 * Runs the UI's frame over the object trees below the root canvases. Layout goes from parent to
 * child and stores rectangles and matrices in the RectTransforms; hit tests and drawing read them,
 * so it has to come before both. Drawing walks canvases and siblings forwards while raycasts walk
 * them backwards, so the element painted last is tested first. Touches become handler calls
 * through a PointerState per finger, kept from press to release, which remembers the objects that
 * took the press and the drag.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMesh.h"

namespace mr::ui {
namespace {
// Returns the first match in component order that is enabled and not destroyed, so a disabled one
// does not hide a later one of the same type.
template <class T>
T* enabledComponent(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->enabled() && !c->isDestroyed())
            if (auto* t = c->template as<T>()) return t;
    return nullptr;
}

// Filters a pointer from UiParts, which may be null, disabled or already destroyed.
template <class T>
T* live(T* part) {
    return part && part->enabled() && !part->isDestroyed() ? part : nullptr;
}

// A DragHandler can turn the role down through acceptsDrag, in which case handlerFor goes on
// looking further up.
template <class H>
bool handles(Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    H* h = c.as<H>();
    if (!h) return false;
    if constexpr (std::is_same_v<H, DragHandler>) return h->acceptsDrag();
    return true;
}

// The first object from o upwards with a live component taking H (or, with H2, either).
template <class H, class H2 = H>
GameObject* handlerFor(GameObject* o) {
    for (; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (handles<H>(*c) || handles<H2>(*c)) return o;
        if (o->getComponent<Canvas>() && !o->parent()) break;
    }
    return nullptr;
}

// Sends to every component of o taking H; the list is copied first, since handlers may add components.
template <class H, class Fn>
void sendTo(GameObject* o, Fn&& fn) {
    if (!o || o->isDestroyed()) return;
    std::vector<Component*> targets;
    for (const auto& c : o->components())
        if (handles<H>(*c)) targets.push_back(c.get());
    // Checked again just before each call, because an earlier handler in this loop may have
    // disabled the component or deactivated its object.
    for (Component* c : targets)
        if (c->isActiveAndEnabled()) fn(*c->as<H>());
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::of(Engine& engine) {
    if (UiSystem* s = engine.system<UiSystem>()) return *s;
    return engine.addSystem<UiSystem>(engine);
}

// Created on first use: a library handed over by takeOpened for this folder is preferred, and a
// new one is built only when there is none.
FontLibrary& UiSystem::fonts() {
    if (!fonts_) {
        const auto folder = engine_.resources().file("fonts");
        fonts_ = FontLibrary::takeOpened(folder);
        if (!fonts_) fonts_ = std::make_unique<FontLibrary>(folder);
    }
    return *fonts_;
}

uint64_t UiSystem::textureVersion(const std::shared_ptr<const mr::Image>& sprite, uint64_t spriteVersion) {
    SpriteSerial& entry = sprites_[sprite.get()];
    // Serial 0 marks an entry just created by the lookup. An expired or different owner means the
    // address now belongs to another picture, which needs a fresh serial.
    if (entry.serial == 0 || entry.image.expired() || entry.image.lock() != sprite) {
        entry.image = sprite;
        entry.serial = nextSpriteSerial_++;
    }
    // The serial fills the upper 32 bits: serial 3 with version 5 gives 3 * 2^32 + 5. Versions
    // below 2^32 leave the serial's bits untouched.
    return (entry.serial << 32) ^ spriteVersion;
}

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

// A canvas with another canvas among its ancestors is left out, even if that ancestor is disabled.
// The stable sort keeps canvases of equal sortOrder in the order they were added.
std::vector<Canvas*> UiSystem::rootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        const GameObject* p = c->gameObject().parent();
        while (p && !p->getComponent<Canvas>()) p = p->parent();
        if (!p) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

void UiSystem::layout() {
    for (Canvas* c : rootCanvases()) layoutCanvas(*c);
}

void UiSystem::layoutCanvas(Canvas& canvas) {
    GameObject& o = canvas.gameObject();
    auto* rt = o.getComponent<RectTransform>();
    if (!rt) rt = &o.addComponent<RectTransform>();
    const Screen& screen = engine_.screen();
    const float s = canvas.scaleFactor();
    const float reserved = canvas.reservedBottomPixels();
    // The reserved strip pushes the centre up by half its height: with a height of 1000 and 100
    // reserved, y is 550, the middle of 100 to 1000.
    const glm::vec2 centre(screen.width * 0.5f, (screen.height + reserved) * 0.5f);
    const glm::vec2 size = canvas.size();
    // The canvas object sits at the screen centre scaled to pixels, so the Transforms of its elements
    // read in screen pixels too.
    Transform& t = o.transform();
    // Only a canvas without a parent has its Transform written, and only when the value differs.
    if (!o.parent()) {
        if (glm::vec2(t.localPosition()) != centre) t.setLocalPosition({centre, 0.0f});
        if (t.localScale() != glm::vec3(s, s, 1.0f)) t.setLocalScale({s, s, 1.0f});
    }
    rt->sizeDelta = size;
    rt->anchoredPosition = glm::vec2(0.0f);
    // Built from the screen values and not from the object's Transform, so the placement does not
    // depend on any parent's position or scale.
    const glm::mat4 world =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f)), glm::vec3(s, s, 1.0f));
    // The canvas rectangle is centred on its own origin, matching the translation to the screen
    // centre in the matrix.
    rt->placeAsCanvas(Rect{-size * 0.5f, size * 0.5f}, world, &canvas);
    for (const auto& child : o.children()) layoutNode(*child, rt->rect(), world, &canvas);
}

void UiSystem::layoutNode(GameObject& o, const Rect& parentRect, const glm::mat4& parentWorld,
                          Canvas* canvas) {
    // The whole subtree is skipped, so its rectangles keep whatever the last layout gave them.
    if (!o.activeSelf() || o.isDestroyed()) return;
    auto* rt = o.getComponent<RectTransform>();
    if (!rt) {
        // A plain object inside a canvas groups its children without a rectangle of its own.
        const Transform& t = o.transform();
        // Children still get the parent's rectangle for their anchors, but their matrix includes
        // this object's move, rotation and scale.
        glm::mat4 m = glm::translate(parentWorld, t.localPosition()) * glm::mat4_cast(t.localRotation());
        m = glm::scale(m, t.localScale());
        for (const auto& child : o.children()) layoutNode(*child, parentRect, m, canvas);
        return;
    }
    // A layout group works on the direct children that are active and have a RectTransform; they
    // are gathered before anything is placed, since fitting needs them too.
    auto* group = live(rt->parts().layout);
    std::vector<RectTransform*> laidOut;
    if (group) {
        for (const auto& child : o.children())
            if (child->activeSelf())
                if (auto* crt = child->getComponent<RectTransform>()) laidOut.push_back(crt);
        if (group->fitContent) {
            // The part of the size that comes from the anchors. The full size is span plus
            // sizeDelta, so fitting 300 units under a stretched span of 400 needs a sizeDelta of
            // -100.
            const glm::vec2 span = (rt->anchorMax - rt->anchorMin) * parentRect.size();
            int axis = 1;
            float length = 0.0f;
            if (group->fittedLength(span + rt->sizeDelta, laidOut, axis, length))
                rt->sizeDelta[axis] = length - span[axis];
        }
    }
    // The order matters: the group is arranged once its own rectangle is known, and the children
    // are placed after that, so that they pick up what the group set on them.
    rt->place(parentRect, parentWorld, canvas);
    if (group) group->arrange(*rt, laidOut);
    for (const auto& child : o.children()) layoutNode(*child, rt->rect(), rt->worldMatrix(), canvas);
}

void UiSystem::buildDrawList(DrawList2D& out) {
    layout();
    FontLibrary& f = fonts();
    // Text met for the first time may grow the atlas mid-list, which moves the uv of everything
    // drawn from it before; one more pass then finds every glyph in place.
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass starts from an empty list, so nothing from a pass with outdated uvs remains.
        out.clear();
        const int height = f.atlas().height;
        const uint64_t generation = f.generation();
        UiMesh mesh(out);
        for (Canvas* c : rootCanvases())
            for (const auto& child : c->gameObject().children()) drawNode(*child, mesh, 1.0f, false, {});
        // An unchanged height and generation mean that no glyph moved during this pass, so its uvs
        // hold and the second pass is not needed.
        if (f.atlas().height == height && f.generation() == generation) {
            // Glyphs only ever join the atlas, so the whole list draws from its final pixels: one
            // upload a frame instead of one per glyph met, and neighbouring text batches as one draw.
            for (DrawCommand2D& c : out.commands)
                if (c.texture == &f.atlas()) c.textureVersion = f.version();
            break;
        }
    }
}

// Draws the object before its children, so they cover it. Alpha, clip and outline are passed by
// value, so a change made here reaches the descendants but not the siblings.
void UiSystem::drawNode(GameObject& o, UiMesh& mesh, float alpha, bool clip, Rect clipRect,
                        const TextOutline* textOutline) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    auto* rt = o.getComponent<RectTransform>();
    const UiParts parts = rt ? rt->parts() : UiParts{.group = enabledComponent<CanvasGroup>(o)};
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. A group with ignoreParentGroups starts
    // again from its own alpha, but is only reached if no ancestor has already ended the walk at
    // zero.
    if (auto* g = live(parts.group)) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.0f) return;
    // The nearest live outline replaces one inherited from further up.
    if (auto* outline = live(parts.textOutline)) textOutline = outline;
    if (rt) {
        auto* mask = live(parts.mask);
        Graphic* graphic = live(parts.graphic);
        const Rect bounds = rt->worldRect();
        const Rect screen{
            {0.0f, 0.0f},
            {static_cast<float>(engine_.screen().width), static_cast<float>(engine_.screen().height)}};
        // Graphics wholly outside the clip, or the screen when nothing clips, emit no vertices.
        // Their children are still visited, since they may lie elsewhere.
        const bool visible =
            graphic && !rt->screenBounds(graphic->localBounds()).intersect(clip ? clipRect : screen).empty();
        // A mask with showMaskGraphic off is not drawn itself but still clips its children below.
        if (graphic && visible && !(mask && !mask->showMaskGraphic)) {
            mesh.setTransform(rt->worldMatrix());
            mesh.setClip(clip, clipRect);
            const glm::vec4 tint(1.0f, 1.0f, 1.0f, alpha);
            FontLibrary& f = fonts();
            // Each effect emits shifted copies of the graphic in the effect's colour first, so
            // they lie underneath the real one.
            for (const auto& c : o.components()) {
                if (!parts.effects) break;
                auto* effect = c->as<Shadow>();
                if (!effect || !effect->enabled() || effect->isDestroyed()) continue;
                for (glm::vec2 offset : effect->offsets()) {
                    mesh.setOffset(offset);
                    graphic->populate(mesh, f, tint, &effect->effectColor);
                }
            }
            // An inherited outline applies only to Text on an object without effects of its own.
            // It draws four copies, one towards each diagonal.
            if (textOutline && !parts.effects && graphic->as<Text>()) {
                const float w = textOutline->width;
                for (glm::vec2 offset :
                     {glm::vec2(w, -w), glm::vec2(w, w), glm::vec2(-w, -w), glm::vec2(-w, w)}) {
                    mesh.setOffset(offset);
                    graphic->populate(mesh, f, tint, &textOutline->effectColor);
                }
            }
            // The mesh keeps its offset between calls, so it must return to zero or the graphic
            // itself would be drawn shifted.
            mesh.setOffset(glm::vec2(0.0f));
            graphic->populate(mesh, f, tint, nullptr);
        }
        if (mask) {
            // Done after the mask's own graphic is emitted, so that graphic is cut only by outer
            // masks. Nested masks narrow the rectangle to their overlap, and an empty overlap ends
            // the subtree.
            clipRect = clip ? clipRect.intersect(bounds) : bounds;
            clip = true;
            if (clipRect.empty()) return;
        }
    }
    for (const auto& child : o.children()) drawNode(*child, mesh, alpha, clip, clipRect, textOutline);
}

GameObject* UiSystem::raycast(glm::vec2 p) const {
    const auto roots = rootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        const auto& children = (*it)->gameObject().children();
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            if (GameObject* hit = raycastNode(**c, p, 1.0f)) return hit;
    }
    return nullptr;
}

// Applies the same alpha rules as drawNode, so a fully faded subtree takes no touches.
GameObject* UiSystem::raycastNode(GameObject& o, glm::vec2 p, float alpha) const {
    if (!o.activeSelf() || o.isDestroyed()) return nullptr;
    auto* rt = o.getComponent<RectTransform>();
    const UiParts parts = rt ? rt->parts() : UiParts{.group = enabledComponent<CanvasGroup>(o)};
    if (auto* g = live(parts.group)) {
        // This takes the entire subtree out, including any nested group that ignores its parents.
        if (!g->blocksRaycasts) return nullptr;
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    }
    if (alpha <= 0.0f) return nullptr;
    // Outside a mask its children are clipped away, so none of them may be hit there.
    if (rt && live(parts.mask) && !rt->contains(p)) return nullptr;
    const auto& children = o.children();
    // Children come before the object itself because they are drawn over it. Without a mask, a
    // child reaching outside its parent's rectangle can still be hit.
    for (auto c = children.rbegin(); c != children.rend(); ++c)
        if (GameObject* hit = raycastNode(**c, p, alpha)) return hit;
    if (rt)
        if (Graphic* g = live(parts.graphic); g && g->raycastTarget && rt->contains(p)) return &o;
    return nullptr;
}

// Layout precedes the pointers so that raycasts test current rectangles; in on-demand mode without
// a renderer, it is skipped on frames without touches.
void UiSystem::beforeUpdate() {
    if (!engine_.config().uiOnDemand || Renderer::of(engine_) || !engine_.input().touches().empty()) layout();
    processPointers();
    BackKey::route(engine_);
}

void UiSystem::processPointers() {
    const Input& input = engine_.input();
    // The threshold grows with density but never shrinks: the default 10 becomes 20 pixels at 320
    // dpi and stays 10 at 120 dpi.
    const float threshold = dragThreshold * std::max(1.0f, engine_.screen().dpi / 160.0f);
    std::vector<int> seen;
    for (const Touch& t : input.touches()) {
        seen.push_back(t.fingerId);
        PointerState& st = pointers_[t.fingerId];
        PointerEvent e;
        e.pointerId = t.fingerId;
        e.position = t.position;
        if (t.phase == TouchPhase::Began) {
            // Clears anything left from an earlier touch with the same finger id.
            st = PointerState{};
            st.pressPosition = st.last = t.position;
            e.pressPosition = t.position;
            e.hit = raycast(t.position);
            GameObject* press = handlerFor<PointerDownHandler, PointerClickHandler>(e.hit);
            // A second finger on what another finger holds is the same press, not a second tap.
            for (const auto& [id, other] : pointers_)
                if (press && id != t.fingerId && other.press.get() == press) press = nullptr;
            st.press = press ? press->ref() : Ref<GameObject>();
            // Press and drag targets are looked up separately, so a button inside a scroll view
            // takes the press while the scroll view waits for a drag.
            GameObject* drag = handlerFor<DragHandler>(e.hit);
            st.drag = drag ? drag->ref() : Ref<GameObject>();
            sendTo<DragHandler>(drag, [&](DragHandler& h) { h.onPotentialDrag(e); });
            sendTo<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.onPointerDown(e); });
            continue;
        }
        e.pressPosition = st.pressPosition;
        e.delta = t.position - st.last;
        e.dragging = st.dragging;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Measured from the press point and not from the last frame, so a slow movement adds up
        // until it counts as a drag.
        if (!st.dragging && st.drag && glm::length(t.position - st.pressPosition) >= threshold) {
            e.hit = raycast(t.position);
            st.dragging = e.dragging = true;
            sendTo<DragHandler>(st.drag.get(), [&](DragHandler& h) { h.onBeginDrag(e); });
            // A drag taken by another element (a scroll view behind a button) ends the press.
            if (st.press && st.press.get() != st.drag.get()) {
                sendTo<PointerUpHandler>(st.press.get(), [&](PointerUpHandler& h) { h.onPointerUp(e); });
                st.press.reset();
            }
            // A started drag rules out the click, even when one object holds both the press and
            // the drag.
            st.eligibleForClick = false;
        }
        // Also runs on the frame the drag begins, so that frame's movement is delivered right
        // after onBeginDrag. The raycast made there is reused if it hit something.
        if (st.dragging && e.delta != glm::vec2(0.0f)) {
            if (!e.hit) e.hit = raycast(t.position);
            sendTo<DragHandler>(st.drag.get(), [&](DragHandler& h) { h.onDrag(e); });
        }
        st.last = t.position;
        if (!ended) continue;
        // The element under the finger at release decides the click, so the hit is looked up
        // afresh.
        e.hit = raycast(t.position);
        if (GameObject* press = st.press.get()) {
            sendTo<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(e); });
            // A click needs a finger lifted normally over the object that took the press, or over
            // a descendant that leads up to it. A canceled touch gets only onPointerUp.
            if (t.phase == TouchPhase::Ended && st.eligibleForClick &&
                handlerFor<PointerClickHandler>(e.hit) == press)
                sendTo<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(e); });
        }
        if (st.dragging) sendTo<DragHandler>(st.drag.get(), [&](DragHandler& h) { h.onEndDrag(e); });
        // This ends the life of the state st refers to, so it has to stay the last step for the
        // finger.
        pointers_.erase(t.fingerId);
    }
    // Drops the states of fingers that no longer appear among this frame's touches.
    std::erase_if(pointers_, [&](const auto& kv) {
        return std::find(seen.begin(), seen.end(), kv.first) == seen.end();
    });
}

// Runs after the late updates, so changes made by components this frame are laid out before
// drawing. With a renderer, buildDrawList does that layout itself.
void UiSystem::afterLateUpdate() {
    Renderer* renderer = Renderer::of(engine_);
    if (!renderer) {
        if (!engine_.config().uiOnDemand) layout();
        return;
    }
    buildDrawList(drawList_);
    renderer->submitOverlay(drawList_);
}

}  // namespace mr::ui

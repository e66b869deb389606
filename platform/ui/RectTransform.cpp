/*
 * Turns anchors, pivot and offsets into a local rectangle and a matrix to screen pixels. place and
 * placeAsCanvas store both, and the corner, bounds and hit-test queries read what was stored last,
 * so a changed anchor or size shows only after the next placement. A parent has to be placed
 * before its children, because place takes the parent's rectangle and matrix as input.
 */
#include "platform/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"

namespace mr::ui {

const UiParts& RectTransform::parts() {
    const auto& components = gameObject().components();
    // Unchanged while the count is the same and the last one is still the last one alive: a removal
    // shortens the list, an addition appends, and both at once leave another component last.
    if (components.size() == partsCount_ && !components.empty() && !partsLast_.expired() &&
        partsLast_.lock() == components.back())
        return parts_;
    // Starting from empty drops pointers to components that have since been removed. In the scan
    // below the first component of each kind wins.
    parts_ = {};
    for (const auto& c : components) {
        Component* p = c.get();
        if (!parts_.graphic) parts_.graphic = p->as<Graphic>();
        if (!parts_.group) parts_.group = p->as<CanvasGroup>();
        if (!parts_.mask) parts_.mask = p->as<Mask>();
        if (!parts_.layout) parts_.layout = p->as<LayoutGroup>();
        if (p->as<Shadow>()) parts_.effects = true;
        if (!parts_.textOutline) parts_.textOutline = p->as<TextOutline>();
    }
    partsCount_ = components.size();
    // A weak reference expires with its component, so a new component that happens to reuse the
    // old address can't pass for it.
    partsLast_ = components.empty() ? std::weak_ptr<Component>() : components.back();
    return parts_;
}

void RectTransform::stretch(const RectOffset& inset) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    // The offsets of the corners from the anchors are (left, bottom) and (-right, -top).
    sizeDelta = {-(inset.left + inset.right), -(inset.top + inset.bottom)};
    // Insets of 10 left and 30 right with a centred pivot give sizeDelta.x -40 and
    // anchoredPosition.x 5 - 15 = -10. In a parent 200 wide that spans 10 to 170.
    anchoredPosition = {inset.left * (1.0f - pivot.x) - inset.right * pivot.x,
                        inset.bottom * (1.0f - pivot.y) - inset.top * pivot.y};
}

void RectTransform::setSize(glm::vec2 size) {
    glm::vec2 parentSize(0.0f);
    if (GameObject* p = gameObject().parent())
        if (auto* prt = p->getComponent<RectTransform>()) parentSize = prt->size();
    // Solves the size formula in place for sizeDelta: anchors 0 to 1 in a parent 400 wide need
    // -300 for a size of 100. It uses the current anchors and the parent's last laid out size, so
    // set the anchors first.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

std::array<glm::vec2, 4> RectTransform::worldCorners() const {
    return screenCorners(rect_);
}

std::array<glm::vec2, 4> RectTransform::screenCorners(const Rect& local) const {
    const glm::vec2 corners[4] = {
        local.min, {local.min.x, local.max.y}, local.max, {local.max.x, local.min.y}};
    std::array<glm::vec2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = localToScreen(corners[i]);
    return out;
}

Rect RectTransform::worldRect() const {
    return screenBounds(rect_);
}

Rect RectTransform::screenBounds(const Rect& local) const {
    const auto c = screenCorners(local);
    Rect r{c[0], c[0]};
    // Under rotation any of the four corners can be the extreme one, so all are compared.
    for (const auto& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

bool RectTransform::contains(glm::vec2 screenPoint) const {
    // Testing in local units makes a rotated element hit by its real outline, not by its screen
    // bounds.
    return rect_.contains(screenToLocal(screenPoint));
}

glm::vec2 RectTransform::screenToLocal(glm::vec2 p) const {
    if (inverseStale_) {
        inverse_ = glm::inverse(world_);
        inverseStale_ = false;
    }
    return glm::vec2(inverse_ * glm::vec4(p, 0.0f, 1.0f));
}

glm::vec2 RectTransform::localToScreen(glm::vec2 p) const {
    return glm::vec2(world_ * glm::vec4(p, 0.0f, 1.0f));
}

void RectTransform::place(const Rect& parentRect, const glm::mat4& parentWorld, Canvas* canvas) {
    Transform& t = transform();
    // Read before the new position is written, since the difference from written_ is the outside
    // move. If the last pass wrote x 100 and a tween left 130, anchoredPosition.x grows by 30.
    const glm::vec3 local = t.localPosition();
    // Someone moved the object through its Transform since the last pass: keep that move, unless
    // anchoredPosition was set since, which then says where the element goes.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y) &&
        anchoredPosition == laidOutPosition_)
        anchoredPosition += glm::vec2(local) - written_;

    const glm::vec2 lo = parentRect.min + anchorMin * parentRect.size();
    const glm::vec2 hi = parentRect.min + anchorMax * parentRect.size();
    const glm::vec2 size = (hi - lo) + sizeDelta;
    const glm::vec2 pos = lo + (hi - lo) * pivot + anchoredPosition;
    // The rectangle is relative to the pivot, so the rotation and scale below turn around the
    // pivot.
    rect_ = {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
    if (pos.x != local.x || pos.y != local.y) t.setLocalPosition({pos, local.z});
    written_ = pos;
    hasWritten_ = true;
    // Stored after any outside move was taken over, so the next pass sees a difference only if
    // anchoredPosition is set again.
    laidOutPosition_ = anchoredPosition;
    canvas_ = canvas;

    glm::mat4 m = glm::translate(parentWorld, glm::vec3(pos, 0.0f));
    m *= glm::mat4_cast(t.localRotation());
    // feedbackScale enters only the matrix. Writing it to the Transform would make it part of the
    // element's own scale.
    m = glm::scale(m, t.localScale() * feedbackScale);
    world_ = m;
    inverseStale_ = true;
}

void RectTransform::placeAsCanvas(const Rect& rect, const glm::mat4& world, Canvas* canvas) {
    rect_ = rect;
    world_ = world;
    inverseStale_ = true;
    canvas_ = canvas;
    laidOutPosition_ = anchoredPosition;
}

}  // namespace mr::ui

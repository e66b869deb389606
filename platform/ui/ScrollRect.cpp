/*
 * Slides a content rectangle inside a view by rewriting its anchoredPosition, driven by drag
 * events, a per-frame glide or pull back, and normalised setters. bounds() measures content and
 * view in one space, and offsetFor() turns that into the move that closes a gap at an edge. While
 * dragging_ is set, lateUpdate() estimates velocity_; after release it spends it. onDrag() does
 * nothing unless onBeginDrag() came first.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mr::ui {
namespace {
// Softens an overshoot: the result keeps the sign of overStretch and approaches viewSize without
// passing it. With a view of 400, an overshoot of 100 gives (1 - 1 / 1.1375) * 400, about 48.
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of current to target (the usual engine's SmoothDamp, unlimited speed).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step went past the target from either side; landing on it prevents
    // oscillation. The division needs a non-zero dt, which lateUpdate() ensures.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

bool ScrollRect::bounds(Rect& c, Rect& v) const {
    RectTransform* ct = content.get();
    RectTransform* vt = view();
    if (!ct || !vt) return false;
    v = vt->rect();
    const auto corners = ct->worldCorners();
    c = {vt->screenToLocal(corners[0]), vt->screenToLocal(corners[0])};
    for (const auto& p : corners) {
        const glm::vec2 l = vt->screenToLocal(p);
        c.min = glm::min(c.min, l);
        c.max = glm::max(c.max, l);
    }
    // The corners date from the last layout, so moves made since are added; a second move in one
    // frame would otherwise start from the old place.
    const glm::vec2 moved = ct->anchoredPosition - ct->laidOutPosition();
    c.min += moved;
    c.max += moved;
    // Content smaller than the view behaves as if it filled it, around its pivot.
    const glm::vec2 excess = glm::max(v.size() - c.size(), glm::vec2(0.0f));
    // Content 300 wide in a view of 500 with pivot 0.25 grows 50 to the left and 150 to the right.
    c.min -= excess * ct->pivot;
    c.max += excess * (glm::vec2(1.0f) - ct->pivot);
    return true;
}

// The move that makes content cover the view again after a trial move by delta. For a view of
// 0..100 and content at -50..150, a delta of 70 leaves a gap of 20 at the low side, so the result
// is -20.
glm::vec2 ScrollRect::offsetFor(glm::vec2 delta) const {
    Rect c, v;
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !bounds(c, v)) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        const float lo = c.min[axis] + delta[axis], hi = c.max[axis] + delta[axis];
        if (lo > v.min[axis])
            offset[axis] = v.min[axis] - lo;
        else if (hi < v.max[axis])
            offset[axis] = v.max[axis] - hi;
    }
    return offset;
}

void ScrollRect::setContentPosition(glm::vec2 p) {
    RectTransform* ct = content.get();
    if (!ct) return;
    if (!horizontal) p.x = ct->anchoredPosition.x;
    if (!vertical) p.y = ct->anchoredPosition.y;
    if (p == ct->anchoredPosition) return;
    ct->anchoredPosition = p;
    onValueChanged.invoke(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Rect c, v;
    if (!bounds(c, v)) return glm::vec2(0.0f);
    glm::vec2 n(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = c.size()[axis] - v.size()[axis];
        // Content at -50..250 in a view of 0..100 hides 200 units and reads 50 / 200 = 0.25. Past
        // an end the value leaves 0..1.
        n[axis] =
            hidden > 1e-3f ? (v.min[axis] - c.min[axis]) / hidden : (v.min[axis] > c.min[axis] ? 1.0f : 0.0f);
    }
    return n;
}

// Inverse of normalizedPosition() for one axis; value is not clamped. Speed is dropped even when
// the position stays, so an old glide can't carry the content away.
void ScrollRect::setNormalizedAxis(int axis, float value) {
    Rect c, v;
    RectTransform* ct = content.get();
    if (!ct || !bounds(c, v)) return;
    const float hidden = c.size()[axis] - v.size()[axis];
    const float wantMin = v.min[axis] - value * hidden;
    glm::vec2 p = ct->anchoredPosition;
    p[axis] += wantMin - c.min[axis];
    if (p != ct->anchoredPosition) {
        ct->anchoredPosition = p;
        onValueChanged.invoke(normalizedPosition());
    }
    velocity_[axis] = 0.0f;
}

void ScrollRect::setNormalizedPosition(glm::vec2 n) {
    setNormalizedAxis(0, n.x);
    setNormalizedAxis(1, n.y);
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

// A finger on the list catches it.
void ScrollRect::onPotentialDrag(const PointerEvent&) {
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    RectTransform* vt = view();
    if (!vt || !content) return;
    dragging_ = true;
    // From the press, so the content stays under the finger through the drag threshold.
    pointerStart_ = vt->screenToLocal(e.pressPosition);
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::onDrag(const PointerEvent& e) {
    RectTransform* vt = view();
    RectTransform* ct = content.get();
    if (!dragging_ || !vt || !ct) return;
    // Measured from the drag's start, not the last event, so the rubber resistance doesn't
    // accumulate.
    glm::vec2 p = contentStart_ + (vt->screenToLocal(e.position) - pointerStart_);
    const glm::vec2 offset = offsetFor(p - ct->anchoredPosition);
    p += offset;
    // p now rests at the edge. Elastic gives back a softened share of the overshoot; offset points
    // inwards, hence the subtraction.
    if (movementType == MovementType::Elastic) {
        const Rect v = vt->rect();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) p[axis] -= rubberDelta(offset[axis], v.size()[axis]);
    }
    setContentPosition(p);
}

void ScrollRect::onEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::lateUpdate() {
    RectTransform* ct = content.get();
    if (!ct) {
        if (!warned_)
            MR_LOG_WARN(
                "UI: scroll view '%s' has no content to move; set its content to a child's RectTransform",
                gameObject().path().c_str());
        warned_ = true;
        return;
    }
    const float dt = engine().time().unscaledDeltaTime();
    if (dt <= 0.0f) return;
    const glm::vec2 offset = offsetFor(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 p = ct->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                p[axis] = smoothDamp(p[axis], p[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The power of dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 becomes 135 after one second.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                p[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) p += offsetFor(p - ct->anchoredPosition);
        setContentPosition(p);
    }
    if (dragging_ && inertia) {
        // Moves a sixth of the way to the latest speed at 60 frames per second, so one jerky frame
        // doesn't decide the fling.
        const glm::vec2 v = (ct->anchoredPosition - prevPosition_) / dt;
        velocity_ += (v - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    // Stored after the moves, dragging or not, so the next difference covers one step only.
    prevPosition_ = ct->anchoredPosition;
}

}  // namespace mr::ui

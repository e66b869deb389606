/*
 * Writes the anchors, position and size of the children of a row, column or grid. Both group kinds
 * offer the same two steps: fittedLength reports how long the element must be for its content, and
 * arrange reads self.rect() and hands each child to placeChild. The element's own rectangle
 * therefore has to be laid out before arrange runs. Each kind measures through one helper in both
 * steps, contentLength or grid, so the fitted length and the arranged children agree.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace mr::ui {

// With both anchors on one point the anchor span is zero, so sizeDelta is the full size. topLeft
// is relative to the parent's top-left corner with y pointing up, so lower means more negative. A
// child of 100 by 40 at (10, -20) with a centred pivot gets anchoredPosition (60, -40).
void LayoutGroup::placeChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    child.anchorMin = child.anchorMax = glm::vec2(0.0f, 1.0f);
    child.sizeDelta = size;
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x,
                              topLeft.y - (1.0f - child.pivot.y) * size.y};
}

// The result includes the padding. Three children of 50 with spacing 10 and padding 5 + 5 give 150
// + 20 + 10 = 180.
float LinearLayoutGroup::contentLength(const std::vector<RectTransform*>& children) const {
    float total = 0.0f;
    for (const RectTransform* c : children) total += c->sizeDelta[axis_];
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total + (axis_ == 0 ? padding.left + padding.right : padding.top + padding.bottom);
}

bool LinearLayoutGroup::fittedLength(glm::vec2, const std::vector<RectTransform*>& children, int& axis,
                                     float& length) const {
    axis = axis_;
    length = contentLength(children);
    return fitContent;
}

void LinearLayoutGroup::arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    const Rect r = self.rect();
    // Positions relative to the parent's top-left corner, which is where child anchors (0, 1) sit.
    const glm::vec2 inner{r.width() - padding.left - padding.right,
                          r.height() - padding.top - padding.bottom};
    const glm::vec2 align = anchorFraction(childAlignment);
    // The padding comes out again because inner already excludes it.
    const float length =
        contentLength(children) - (axis_ == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    // The free space is shared out by alignment: inner 300, length 180 and fraction 0.5 start at
    // 60. The vertical fraction counts from the bottom but the cursor runs down from the top,
    // hence 1 - align.y.
    float cursor = axis_ == 0 ? (inner.x - length) * align.x : (inner.y - length) * (1.0f - align.y);
    // Content longer than the group starts at the leading padding and overflows at the far end
    // only.
    cursor = std::max(0.0f, cursor);
    for (RectTransform* c : children) {
        glm::vec2 size = c->sizeDelta;
        if (controlChildWidth && axis_ == 1) size.x = inner.x;
        if (controlChildHeight && axis_ == 0) size.y = inner.y;
        glm::vec2 topLeft;
        if (axis_ == 0) {
            topLeft = {padding.left + cursor, -padding.top - (inner.y - size.y) * (1.0f - align.y)};
            cursor += size.x + spacing;
        } else {
            topLeft = {padding.left + (inner.x - size.x) * align.x, -padding.top - cursor};
            cursor += size.y + spacing;
        }
        placeChild(*c, topLeft, size);
    }
}

glm::ivec2 GridLayoutGroup::grid(float innerWidth, size_t count) const {
    const int n = static_cast<int>(count);
    // In the flexible case n columns need n * step - spacing, so the spacing is added to the width
    // before dividing: (320 + 10) / 110 = 3. The small epsilon keeps rounding from losing a column
    // that fits exactly.
    int cols = 1;
    if (constraint == Constraint::FixedColumnCount)
        cols = std::max(1, constraintCount);
    else if (constraint == Constraint::FixedRowCount)
        cols = std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    else if (const float step = cellSize.x + spacing.x; step > 0.0f)
        cols = static_cast<int>(std::clamp(std::floor((innerWidth + spacing.x) / step + 1e-4f), 1.0f,
                                           static_cast<float>(std::max(1, n))));
    else
        cols = std::max(1, n);  // cells without width all fit on one row
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return {cols, rows};
}

bool GridLayoutGroup::fittedLength(glm::vec2 selfSize, const std::vector<RectTransform*>& children, int& axis,
                                   float& length) const {
    const glm::ivec2 g = grid(selfSize.x - padding.left - padding.right, children.size());
    axis = 1;
    length = g.y * cellSize.y + std::max(0, g.y - 1) * spacing.y + padding.top + padding.bottom;
    return fitContent;
}

void GridLayoutGroup::arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    const Rect r = self.rect();
    const glm::vec2 inner{r.width() - padding.left - padding.right,
                          r.height() - padding.top - padding.bottom};
    const glm::ivec2 g = grid(inner.x, children.size());
    // Alignment counts only the columns in use: two children under a fixed count of five are
    // centred as a block of two.
    const int usedCols = std::min<int>(g.x, static_cast<int>(children.size()));
    const glm::vec2 block{usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
                          g.y * cellSize.y + std::max(0, g.y - 1) * spacing.y};
    const glm::vec2 align = anchorFraction(childAlignment);
    const glm::vec2 start{padding.left + std::max(0.0f, inner.x - block.x) * align.x,
                          -padding.top - std::max(0.0f, inner.y - block.y) * (1.0f - align.y)};
    for (size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % g.x, row = static_cast<int>(i) / g.x;
        placeChild(*children[i],
                   start + glm::vec2(col * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y)),
                   cellSize);
    }
}

}  // namespace mr::ui

#pragma once
// Arranges the active children of an element in a row, a column or a grid. Children keep their own
// sizes (sizeDelta) unless the group controls them; fitContent makes the element itself as long as
// its children need (scroll view contents). Applied at every UI pass, before the children are placed.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace mr::ui {

class RectTransform;

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;

    // Called by the UI pass. With fitContent: the length the element needs along axis, given the
    // size it would have; then arrange sets the children's rectangles.
    virtual bool fittedLength(glm::vec2 selfSize, const std::vector<RectTransform*>& children, int& axis,
                              float& length) const = 0;
    virtual void arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;

protected:
    static void placeChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
};

// A row (horizontal) or a column (vertical, top to bottom).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    // Stretch each child across the group's other axis.
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    bool fittedLength(glm::vec2 selfSize, const std::vector<RectTransform*>& children, int& axis,
                      float& length) const override;
    void arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    float contentLength(const std::vector<RectTransform*>& children) const;
    int axis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    bool fittedLength(glm::vec2 selfSize, const std::vector<RectTransform*>& children, int& axis,
                      float& length) const override;
    void arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

private:
    glm::ivec2 grid(float innerWidth, size_t count) const;  // columns, rows
};

}  // namespace mr::ui

#pragma once
// The root of a UI tree: a rectangle of reference resolution (1080x1920 by default) scaled to the
// screen, drawn over the 3D scene in sortOrder (higher on top). A canvas below another canvas acts
// as a plain element of the outer one. The UI pass puts a root canvas's object at the screen centre
// scaled to pixels, so its elements' Transforms read in screen pixels; keep canvases at the root of
// their scene.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace mr::ui {

class Canvas : public Component {
public:
    int sortOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales by the width ratio, 1 by the height ratio, in between on a logarithmic blend.
    float matchWidthOrHeight = 0.5f;
    // Scales by the smaller ratio instead, so the whole reference rectangle fits whatever the
    // window's shape: a layout made for it never runs into itself, the spare room goes to the edges.
    bool expand = false;
    // Set on canvases that draw over the whole window (ads, toasts); others leave the strip at the
    // bottom that a showing banner takes (UiSystem::bottomReserved) free.
    bool ignoreReservedArea = false;

    // Screen pixels per canvas unit for the part of the screen the canvas may use.
    float scaleFactor() const;
    // The canvas rectangle in canvas units (the screen, less any reserved strip, divided by the scale
    // factor).
    glm::vec2 size() const;
    // Screen pixels at the bottom of the window this canvas leaves free.
    float reservedBottomPixels() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace mr::ui

#pragma once
// The UI's engine system, made by the first canvas: it lays out every canvas, turns this frame's
// touches into pointer events for the top-most element under each finger (beforeUpdate), and after
// the late updates builds one DrawList2D of all canvases for the renderer (afterLateUpdate).
// Canvases draw by sortOrder, elements depth-first in sibling order (the last sibling on top).
// An engine made with EngineConfig::uiOnDemand and no renderer lays out only on frames with
// touches and when layout() is called.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/UiTypes.h"

namespace mr {
struct Image;
}

namespace mr::ui {

class Canvas;
class FontLibrary;
class TextOutline;
class UiMesh;

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    static UiSystem& of(Engine& engine);

    void beforeUpdate() override;
    void afterLateUpdate() override;

    // Places every element of every active canvas now (the frame does it twice on its own).
    void layout();
    // Lays out, then fills out with every active canvas, bottom canvas first.
    void buildDrawList(DrawList2D& out);
    // The list built by the last frame (empty without a renderer).
    const DrawList2D& drawList() const { return drawList_; }
    // The top-most raycast target under a screen point (pixels, bottom-left origin), or nullptr.
    GameObject* raycast(glm::vec2 screenPoint) const;
    // Whether a screen point is over a UI element that takes touches (game input can ignore it).
    bool isOverUi(glm::vec2 screenPoint) const { return raycast(screenPoint) != nullptr; }
    // Root canvases in draw order.
    std::vector<Canvas*> rootCanvases() const;
    FontLibrary& fonts();

    // The texture version the renderer gets for a sprite: its own version, plus a serial that changes
    // when a new picture turns up at the address of one that is gone (the renderer keys by address).
    uint64_t textureVersion(const std::shared_ptr<const mr::Image>& sprite, uint64_t spriteVersion);

    // Pixels at 160 dpi a pointer moves from its press before a drag begins (more on denser screens).
    float dragThreshold = 10.0f;
    // Share of the window height kept free at the bottom (a banner ad's strip); 0 when none.
    float bottomReserved = 0.0f;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    struct PointerState {
        Ref<GameObject> press;
        Ref<GameObject> drag;
        glm::vec2 pressPosition{0.0f}, last{0.0f};
        bool dragging = false;
        bool eligibleForClick = true;
    };
    void layoutCanvas(Canvas& canvas);
    void layoutNode(GameObject& o, const Rect& parentRect, const glm::mat4& parentWorld, Canvas* canvas);
    void drawNode(GameObject& o, UiMesh& mesh, float alpha, bool clip, Rect clipRect,
                  const TextOutline* textOutline = nullptr);
    GameObject* raycastNode(GameObject& o, glm::vec2 p, float alpha) const;
    void processPointers();

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::unique_ptr<FontLibrary> fonts_;
    DrawList2D drawList_;
    std::unordered_map<int, PointerState> pointers_;
    struct SpriteSerial {
        std::weak_ptr<const mr::Image> image;
        uint64_t serial = 0;
    };
    std::unordered_map<const mr::Image*, SpriteSerial> sprites_;
    uint64_t nextSpriteSerial_ = 1;
};

}  // namespace mr::ui

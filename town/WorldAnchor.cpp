#include "town/WorldAnchor.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace mr {

void WorldAnchor::lateUpdate() {
    Camera* cam = Camera::main(engine());
    auto* rt = getComponent<ui::RectTransform>();
    if (!cam || !rt) return;
    const glm::vec3 screen = cam->worldToScreenPoint(worldPoint);
    const Screen& s = engine().screen();
    const bool ownerShown = !owner || owner->activeInHierarchy();
    const bool visible = ownerShown && screen.z > 0.0f && screen.x > -200.0f && screen.y > -200.0f &&
                         screen.x < static_cast<float>(s.width) + 200.0f &&
                         screen.y < static_cast<float>(s.height) + 200.0f;
    float scale = 1.0f, reserved = 0.0f;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* canvas = o->getComponent<ui::Canvas>()) {
            scale = canvas->scaleFactor();
            reserved = canvas->reservedBottomPixels();
            break;
        }
    // The display's bottom centre in screen pixels, moved down out from under the controls above
    // it; hidden where its point is behind a control or no room is left below one.
    glm::vec2 at(screen);
    bool covered = false;
    const glm::vec2 size = rt->sizeDelta * scale;
    const float gap = 16.0f * scale;
    // A move down may land under a control already passed: go round until nothing moves.
    for (size_t pass = 0, moved = 1; moved && !covered && pass <= keepClearOf.size(); ++pass) {
        moved = 0;
        for (const Ref<GameObject>& control : keepClearOf) {
            GameObject* c = control.get();
            auto* crt = c && c->activeInHierarchy() ? c->getComponent<ui::RectTransform>() : nullptr;
            if (!crt) continue;
            const ui::Rect r = crt->worldRect();
            const ui::Rect mine{{at.x - size.x * 0.5f, at.y}, {at.x + size.x * 0.5f, at.y + size.y}};
            const ui::Rect both = mine.intersect(r);
            if (both.width() <= 0.0f || both.height() <= 0.0f) continue;
            if (screen.y < r.min.y && r.min.y - gap - size.y >= reserved) {
                at.y = r.min.y - gap - size.y;
                moved = 1;
            } else {
                covered = true;
            }
        }
    }
    // Pinned to the canvas's bottom-left corner, which sits on the banner's strip while one shows.
    rt->anchoredPosition = (at - glm::vec2(0.0f, reserved)) / scale;
    if (content) content->transform().setLocalScale(visible && !covered ? glm::vec3(1.0f) : glm::vec3(0.0f));
    if (!content || !avoid) return;
    auto* group = content->getComponent<ui::CanvasGroup>();
    if (!group) return;
    // The walker's middle, in the same canvas units as the display's centre.
    const glm::vec2 walker =
        (glm::vec2(cam->worldToScreenPoint(avoid->transform().position() + glm::vec3(0, 1, 0))) -
         glm::vec2(0.0f, reserved)) /
        scale;
    const glm::vec2 half = rt->sizeDelta * 0.5f + glm::vec2(20.0f);
    const glm::vec2 centre = rt->anchoredPosition + glm::vec2(0.0f, rt->sizeDelta.y * (0.5f - rt->pivot.y));
    const glm::vec2 d = glm::abs(walker - centre);
    group->alpha = d.x < half.x && d.y < half.y ? 0.3f : 1.0f;
}

}  // namespace mr

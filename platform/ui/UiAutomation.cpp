/*
 * Tells an automation driver where a finger would reach an object and what text that object shows.
 * installUiAutomation gives the driver two lambdas that forward to locateTap and readText; the
 * first holds the engine by reference, so the engine must stay alive while the driver can call it.
 * locateTap checks the object's own state, then its ancestors, then the screen, and ends with a
 * real raycast. The earlier checks let it name a precise reason before the raycast gives the final
 * word.
 */
#include "platform/ui/UiAutomation.h"

#include <cstdio>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace mr::ui {
namespace {
std::string quoted(const GameObject& o) {
    return "'" + o.path() + "'";
}

std::string at(glm::vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " at (%.0f, %.0f)", p.x, p.y);
    return buf;
}
}  // namespace

std::optional<glm::vec2> locateTap(Engine& engine, GameObject& o, std::string& error) {
    UiSystem& ui = UiSystem::of(engine);
    // Layout runs first, so the rects read below include changes made earlier in the same frame.
    ui.layout();
    if (!o.activeInHierarchy()) {
        error = quoted(o) + " is hidden (inactive)";
        return std::nullopt;
    }
    auto* rt = o.getComponent<RectTransform>();
    if (!rt || !rt->canvas() || !rt->canvas()->isActiveAndEnabled()) {
        error = quoted(o) + " is not a UI element on an active canvas";
        return std::nullopt;
    }
    float alpha = 1.0f;
    // Alpha multiplies up the chain: 0.5 inside 0.5 gives 0.25 and still passes, since only a
    // product of zero or less counts as hidden. A group with ignoreParentGroups ends the walk
    // after its own values have counted.
    for (GameObject* p = &o; p; p = p->parent()) {
        auto* g = p->getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->blocksRaycasts) {
            error = quoted(o) + " does not take touches (the canvas group on " + quoted(*p) +
                    " lets them through)";
            return std::nullopt;
        }
        alpha *= g->alpha;
        if (alpha <= 0.0f) {
            error = quoted(o) + " is hidden (faded out by the canvas group on " + quoted(*p) + ")";
            return std::nullopt;
        }
        if (g->ignoreParentGroups) break;
    }
    const glm::vec2 centre = rt->localToScreen(rt->rect().center());
    // The walk starts at the parent because a mask clips what is below it. Only the centre is
    // tested, so a half-clipped row passes while its centre is inside.
    for (GameObject* p = o.parent(); p; p = p->parent()) {
        auto* mask = p->getComponent<Mask>();
        auto* mrt = p->getComponent<RectTransform>();
        if (mask && mask->enabled() && mrt && !mrt->contains(centre)) {
            error = quoted(o) + " is scrolled out of view of " + quoted(*p) + at(centre);
            return std::nullopt;
        }
    }
    const Screen& screen = engine.screen();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.width || centre.y > screen.height) {
        error = quoted(o) + " lies outside the screen" + at(centre);
        return std::nullopt;
    }
    GameObject* hit = ui.raycast(centre);
    if (!hit) {
        error =
            quoted(o) + " takes no touches: nothing under its centre" + at(centre) + " is a raycast target";
        return std::nullopt;
    }
    // A hit on a descendant counts as reaching the element. Otherwise the message tells a
    // surrounding ancestor from an unrelated object on top.
    if (!hit->isChildOf(o)) {
        error = o.isChildOf(*hit) ? quoted(o) + " takes no touches itself; tap " + quoted(*hit) + " around it"
                                  : quoted(o) + " is covered by " + quoted(*hit) + at(centre);
        return std::nullopt;
    }
    return centre;
}

std::optional<std::string> readText(GameObject& o) {
    Text* t = o.getComponent<Text>();
    if (!t) t = o.getComponentInChildren<Text>(false);
    if (!t) t = o.getComponentInChildren<Text>(true);
    // No Text at all gives nullopt, which is distinct from a label that is empty.
    if (!t) return std::nullopt;
    return t->visibleText();
}

void installUiAutomation(Engine& engine, AutomationDriver& driver) {
    driver.setTapLocator(
        [&engine](GameObject& o, std::string& error) { return locateTap(engine, o, error); });
    driver.setTextReader([](GameObject& o) { return readText(o); });
}

}  // namespace mr::ui

/*
 * Answers the "inspect" automation command with a JSON description of one object. The handler
 * picks a camera and resolves the requested object, then one function builds the reply: the
 * transform first, then extra keys for whichever components the object carries, and last the
 * scene's fog, ambient and sky colours. A key is left out when its component is absent, so a
 * script can tell a missing slider from one at zero.
 */
#include "app/ObjectReport.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "race/CameraFollow.h"

namespace mr {

namespace {

using nlohmann::json;

json vec(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

json colour(glm::vec4 c) {
    return {c.r, c.g, c.b, c.a};
}

// The alpha the element is drawn with: its colour's times every canvas group above it.
float drawnAlpha(const GameObject& o, float own) {
    float alpha = own;
    // The walk starts at the object itself, so its own group counts too. An image with alpha 0.5
    // in a group at 0.5 under a group at 0.8 is reported as 0.2.
    for (const GameObject* p = &o; p; p = p->parent()) {
        auto* g = p->getComponent<ui::CanvasGroup>();
        // A disabled group is skipped whole: neither its alpha nor its ignoreParentGroups has an
        // effect.
        if (!g || !g->enabled()) continue;
        alpha *= g->alpha;
        // Stops only after this group's alpha is multiplied in; just the groups above it are left
        // out.
        if (g->ignoreParentGroups) break;
    }
    return alpha;
}

json inspect(Engine& engine, GameObject& o, Camera* through) {
    const Transform& t = o.transform();
    json out = {{"ok", true},
                {"path", o.path()},
                {"active", o.activeInHierarchy()},
                {"position", vec(t.position())},
                {"rotation", vec(t.eulerAngles())},
                {"scale", vec(t.lossyScale())},
                {"localScale", vec(t.localScale())}};
    float alpha = 1.0f;
    if (auto* text = o.getComponent<ui::Text>()) {
        out["text"] = text->text;  // as written, markup included
        out["visibleText"] = text->visibleText();
        out["color"] = colour(text->color);
        alpha = text->color.a;
    }
    // On an object with both a text and an image, the image's colour and alpha replace the text's,
    // so "color" and "alpha" describe the same component.
    if (auto* image = o.getComponent<ui::Image>()) {
        out["color"] = colour(image->color);
        out["fillAmount"] = image->fillAmount;
        out["sprite"] =
            image->sprite ? json(engine.resources().imageName(image->sprite.get())) : json(nullptr);
        alpha = image->color.a;
    }
    // Where it shows, in screen pixels from the bottom-left: a script can check a picture there.
    if (auto* rt = o.getComponent<ui::RectTransform>()) {
        // A headless run lays out only on demand: place the elements as the next frame would.
        if (auto* ui = engine.system<ui::UiSystem>()) ui->layout();
        const ui::Rect r = rt->worldRect();
        out["screenRect"] = {r.min.x, r.min.y, r.max.x, r.max.y};
    } else if (through) {
        const glm::vec3 p = through->worldToScreenPoint(t.position());
        // A point behind the camera still projects to some x and y, which would mislead a script,
        // so the key is left out unless the depth is positive.
        if (p.z > 0.0f) out["screenPoint"] = {p.x, p.y};
    }
    if (auto* slider = o.getComponent<ui::Slider>()) out["value"] = slider->value();
    if (auto* control = o.getComponent<ui::Selectable>()) out["interactable"] = control->interactable;
    // Only a text or an image sets "color"; without one there is no alpha of its own to start
    // from.
    if (out.contains("color")) out["alpha"] = drawnAlpha(o, alpha);
    if (auto* cam = o.getComponent<Camera>()) {
        json c = {{"fieldOfView", cam->fieldOfView},
                  {"clearColor", colour(cam->clearColor)},
                  {"orthographic", cam->orthographic}};
        if (auto* follow = o.getComponent<CameraFollow>()) {
            c["target"] = follow->target ? json(follow->target->path()) : json(nullptr);
            c["offset"] = vec(follow->offset);
            c["following"] = follow->isFollowing;
        }
        out["camera"] = c;
    }
    const RenderSettings& rs = RenderSettings::of(engine);
    out["scene"] = {{"fog", rs.fog},
                    {"fogColor", colour(rs.fogColor)},
                    {"fogStart", rs.fogStart},
                    {"fogEnd", rs.fogEnd},
                    {"ambientColor", colour(rs.ambientColor)}};
    // The sky comes from the main camera even when the request named another one for the
    // projection.
    if (Camera* main = Camera::main(engine)) out["scene"]["skyColor"] = colour(main->clearColor);
    return out;
}

}  // namespace

void installInspectCommand(Engine& engine, AutomationDriver& driver) {
    // The handler keeps references to the engine and the driver, so both must outlive the command.
    driver.addCommand("inspect", [&engine, &driver](const json& request) {
        Camera* through = Camera::main(engine);
        if (request.contains("camera")) {
            through = driver.require(request, "camera").getComponent<Camera>();
            if (!through) throw AutomationError("\"camera\" names an object without a camera");
        }
        return inspect(engine, driver.require(request), through);
    });
}

}  // namespace mr

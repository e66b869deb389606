#pragma once
// What every race HUD screen is dressed with: the race's own objects found by name (or made when
// the race did not make them), their rectangles, labels, images and buttons in the HUD's looks, the
// shaded card of a dialog, counters with an icon, and the flame-orange level badge.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/resources/Image.h"
#include "platform/ui/UiBuild.h"

namespace mr {

class Engine;

namespace hud {

// The shared pictures the HUD screens show beside their numbers.
struct HudArt {
    std::shared_ptr<const mr::Image> coin, gem, star;
};

GameObject* findIn(GameObject& root, const std::string& name);
// The object the race made, or a new one under parent when it did not make it.
GameObject& existing(GameObject& root, GameObject& parent, const std::string& name);

ui::RectTransform& rectOn(GameObject& o, const ui::RectDef& r);
ui::Text& textOn(GameObject& o, const ui::RectDef& r, const ui::TextDef& d);
ui::Image& imageOn(GameObject& o, const ui::RectDef& r, const ui::ImageDef& d);

glm::vec4 darker(glm::vec4 c, float f);
glm::vec4 lighter(glm::vec4 c, float f);

// The looks of a button on o: the race's own control when it made one, else a new one.
ui::Button& buttonOn(GameObject& o, const ui::RectDef& r, glm::vec4 color, const std::string& label,
                     float fontSize, float radius = 40.0f);
// A control of our own: the button that calls onClick, with its looks.
ui::Button& control(GameObject& parent, const std::string& name, const ui::RectDef& r, glm::vec4 color,
                    const std::string& label, float fontSize, std::function<void()> onClick,
                    float radius = 40.0f);

// A screen of the HUD canvas, stretched over it.
GameObject& screen(GameObject& canvas, const std::string& name, bool active);
// A full-screen shade with a white rounded card in the middle; returns the card.
GameObject& modal(GameObject& parent, glm::vec2 size, float shade = 0.6f);

// The size x size picture under path, drawn once when first shown and shared from then on.
std::shared_ptr<const mr::Image> registered(Engine& engine, const std::string& path, int size,
                                            std::function<mr::Image()> draw);

// A pill with an icon at its left and the number label on its right.
void counter(GameObject& pill, GameObject& label, const ui::RectDef& r,
             std::shared_ptr<const mr::Image> icon);

// The flame-orange badge the level number sits on, with that label inside it.
GameObject& levelBadge(GameObject& parent, const std::string& name, const ui::RectDef& r, GameObject& label,
                       float fontSize, float minSize);

}  // namespace hud
}  // namespace mr

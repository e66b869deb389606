#pragma once
// What every menu screen is built with: the menu canvas, its screen handler (controls call into
// it), the screen list the handler switches between, and the menu's look for texts, cards,
// buttons, titles and AD marks. Each screen's builder derives from it.

#include <functional>
#include <memory>
#include <string>

#include "menus/UIScreenHandler.h"
#include "platform/ui/UiBuild.h"
#include "ui/Palette.h"

namespace mr {

class Engine;

class MenuBuild {
public:
    using Type = UIScreenHandler::ScreenType;

    Engine& engine;
    UIScreenHandler& h;
    GameObject& canvas;
    Ref<UIScreenHandler> self;

    // A control's click: the handler's operation, skipped once the handler is gone.
    std::function<void()> call(void (UIScreenHandler::*fn)()) const;
    std::function<void()> callBool(void (UIScreenHandler::*fn)(bool), bool v) const;

    // A new, hidden and transparent full-canvas screen in the handler's list; activeSound names a
    // synthesised clip played as the screen opens ("" for none).
    GameObject& screen(const std::string& name, Type type, bool topbar, bool rankBar,
                       const char* activeSound = "") const;
    // Puts a screen built elsewhere (the loading screen) in the handler's list.
    void addScreen(GameObject& root, const std::string& name, Type type, bool topbar, bool rankBar,
                   std::shared_ptr<AudioClip> activeSound = {}) const;
    // The number the player reads for the selected level (1 without a profile).
    static int selectedLevelNumber();

    static ui::Text& label(GameObject& parent, const std::string& name, const ui::RectDef& rect,
                           const std::string& text, float size, glm::vec4 color = palette::kInk,
                           bool bold = true, ui::TextAnchor align = ui::TextAnchor::MiddleCenter);
    static ui::Image& panel(GameObject& parent, const std::string& name, const ui::RectDef& rect,
                            glm::vec4 color = palette::kCard, float radius = 48.0f);
    static ui::Button& button(GameObject& parent, const std::string& name, const ui::RectDef& rect,
                              const std::string& text, glm::vec4 color, std::function<void()> onClick,
                              float fontSize = 52.0f);
    // A screen's title over the sky: white with a dark halo, so it reads over any colour behind it.
    static ui::Text& title(GameObject& screen, const std::string& text);
    // The slow breathing of the control that leads on towards the race, to scale grow and back.
    static void pulse(GameObject& control, float grow);
    // A small "AD" mark on a reward button's corner.
    static GameObject& adIcon(GameObject& parent);
};

}  // namespace mr

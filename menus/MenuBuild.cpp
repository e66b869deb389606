/*
 * Supplies the shared pieces the screen builders are assembled from. screen() creates a root and
 * registers it through addScreen(), after which a builder fills that root using the static helpers
 * for texts, panels and buttons. Click handlers come from call() and callBool(), which bind a
 * handler method to a guarded reference, so they do not depend on the builder's lifetime.
 */
#include "menus/MenuBuild.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "profile/Controller.h"
#include "ui/OutlinedText.h"

namespace mr {

using ui::RectDef;
using ui::TextAnchor;

// Copies self into the lambda instead of capturing this: builders are short-lived, while the click
// can come much later.
std::function<void()> MenuBuild::call(void (UIScreenHandler::*fn)()) const {
    return [s = self, fn] {
        if (UIScreenHandler* x = s.get()) (x->*fn)();
    };
}

// The value v is fixed when the control is built, so an on and an off button need one call each.
std::function<void()> MenuBuild::callBool(void (UIScreenHandler::*fn)(bool), bool v) const {
    return [s = self, fn, v] {
        if (UIScreenHandler* x = s.get()) (x->*fn)(v);
    };
}

// activeSound must not be null, because its first character is read to tell an empty name from a
// clip name.
GameObject& MenuBuild::screen(const std::string& name, Type type, bool topbar, bool rankBar,
                              const char* activeSound) const {
    GameObject& root = ui::createElement(canvas, name, RectDef::fill());
    // The handler's screen switch works with this group's alpha and the active flag, so a fresh
    // screen starts with both off.
    root.addComponent<ui::CanvasGroup>().alpha = 0.0f;
    root.setActive(false);
    addScreen(root, name, type, topbar, rankBar,
              *activeSound ? Audio::of(engine).clip(activeSound) : nullptr);
    return root;
}

// Stores a reference to root and does not change its visibility, so the caller decides the state
// it starts in.
void MenuBuild::addScreen(GameObject& root, const std::string& name, Type type, bool topbar, bool rankBar,
                          std::shared_ptr<AudioClip> activeSound) const {
    h.Screens.push_back({.Name = name,
                         .Type = type,
                         .HasTopbar = topbar,
                         .HasRankInfobar = rankBar,
                         ._Object = root.ref(),
                         .activeSound = std::move(activeSound),
                         .elementSound = {}});
}

// Profile levels count from 0, so index 0 reads as level 1.
int MenuBuild::selectedLevelNumber() {
    const Controller* p = Controller::Instance;
    return p ? p->SelectedLevel() + 1 : 1;
}

// Text that does not fit may shrink to half its size, so 34 goes down to 17 at the lowest.
ui::Text& MenuBuild::label(GameObject& parent, const std::string& name, const RectDef& rect,
                           const std::string& text, float size, glm::vec4 color, bool bold,
                           TextAnchor align) {
    return ui::createText(parent, name, rect,
                          {.text = text,
                           .fontSize = size,
                           .color = color,
                           .alignment = align,
                           .bold = bold,
                           .bestFit = true,
                           .minSize = size * 0.5f});
}

ui::Image& MenuBuild::panel(GameObject& parent, const std::string& name, const RectDef& rect, glm::vec4 color,
                            float radius) {
    return ui::createImage(parent, name, rect,
                           {.color = color,
                            .cornerRadius = radius,
                            .shadowColor = ui::rgba(0x1B3A5C55),
                            .shadowOffset = {0, -12}});
}

// The corner radius follows the height: a button 170 high gets 59.5. The caption test compares
// exact colours, so a yellow that differs slightly from kGold still gets white text.
ui::Button& MenuBuild::button(GameObject& parent, const std::string& name, const RectDef& rect,
                              const std::string& text, glm::vec4 color, std::function<void()> onClick,
                              float fontSize) {
    // Yellow faces take navy captions: white on yellow does not read.
    return ui::createButton(parent, name, rect,
                            {.label = text,
                             .color = color,
                             .labelColor = color == palette::kGold ? palette::kNavy : palette::kWhite,
                             .fontSize = fontSize,
                             .cornerRadius = rect.size.y * 0.35f,
                             .onClick = std::move(onClick)});
}

// Sits at the same height on each screen that uses it, 300 below the top edge.
ui::Text& MenuBuild::title(GameObject& screen, const std::string& text) {
    return outlinedText(screen, "Title", RectDef::pinned({0.5f, 1}, {0, -300}, {900, 130}), text, 100,
                        palette::kWhite, {.outline = palette::kNavy, .width = 6});
}

// A radius of 27 is half the height of 54, which makes the ends fully round. The badge is no
// raycast target, so it does not take taps meant for the button beneath.
GameObject& MenuBuild::adIcon(GameObject& parent) {
    auto& badge = ui::createImage(parent, "AdIcon", RectDef::pinned({1, 1}, {22, 22}, {86, 54}),
                                  {.color = palette::kRedDeep, .cornerRadius = 27, .raycastTarget = false});
    badge.transform().setLocalEulerAngles({0, 0, -12});
    label(badge.gameObject(), "Text", RectDef::fill(), "AD", 34, palette::kWhite);
    return badge.gameObject();
}

// Each direction lasts 0.7 s, so a full breath takes 1.4 s. The loop count of -1 repeats without
// end.
void MenuBuild::pulse(GameObject& control, float grow) {
    tween::scale(control, glm::vec3(grow), 0.7f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
}

}  // namespace mr

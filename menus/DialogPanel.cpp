/*
 * Builds a message dialog under the canvas and hands back its DialogBox, with the texts, icon and
 * sprites that DialogBox::Show fills in already linked. Both buttons end in OnButtonCall, with
 * true for the main button and false for the close control. PanelPop handles the opening effect
 * and the Animator's clip the closing one. The dialog is left inactive until Show is called.
 */
#include "menus/DialogBox.h"
#include "menus/MenuBuild.h"
#include "menus/MenuScreens.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/UiBuild.h"
#include "sound/SoundController.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;

// A dialog's panel pops in with a sound each time the dialog opens.
class PanelPop : public Component {
public:
    Ref<GameObject> panel;
    void onEnable() override {
        GameObject* p = panel.get();
        if (!p) return;
        // A tween still running from an earlier opening would fight over the scale, so it is
        // stopped before the panel is set to 0.75. OutBack then overshoots 1.0 slightly and
        // settles there.
        tween::kill(*p);
        p->transform().setLocalScale(glm::vec3(0.75f));
        tween::scale(*p, glm::vec3(1.0f), 0.28f).setEase(Ease::OutBack).setUpdate(true);
        if (SoundController::Instance) SoundController::Instance->PlaySound(std::string("popupOpen"));
    }
};

class DialogPanel : public MenuBuild {
public:
    DialogBox& build(const std::string& name) {
        GameObject& d = ui::createElement(canvas, name, RectDef::fill());
        ui::createImage(d, "Shade", RectDef::fill(), {.color = palette::kShade});
        auto& p = panel(d, "Panel", {.size = {920, 860}});
        auto& box = d.addComponent<DialogBox>();
        auto& icon = ui::createImage(p.gameObject(), "Icon", RectDef::pinned({0.5f, 1}, {0, 110}, {260, 260}),
                                     {.preserveAspect = true, .raycastTarget = false});
        box.Icon = refOf(&icon);
        box.Title = refOf(&label(p.gameObject(), "Title", RectDef::pinned({0.5f, 1}, {0, -170}, {840, 110}),
                                 "", 72, palette::kNavy));
        auto& msg = ui::createText(p.gameObject(), "Msg", RectDef::pinned({0.5f, 1}, {0, -300}, {820, 300}),
                                   {.text = "", .fontSize = 50, .color = palette::kInk, .lineSpacing = 1.1f});
        box.Msg = refOf(&msg);
        auto& b = ui::createButton(
            p.gameObject(), "OnButtonCall_true", RectDef::pinned({0.5f, 0}, {0, 60}, {700, 160}),
            {.label = "OK", .color = palette::kGreen, .fontSize = 64, .cornerRadius = 60});
        // The caption is the child that createButton names "Label". If it is not found,
        // ButtonTitle stays empty and DialogBox::Show skips the caption.
        if (GameObject* caption = b.gameObject().find("Label")) {
            caption->setName("ButtonTitle");
            box.ButtonTitle = refOf(caption->getComponent<ui::Text>());
            // A long caption ("Watch Video AD") shrinks on one line rather than wrapping.
            box.ButtonTitle->wordWrap = false;
        }
        b.onClick.addListener([br = refOf(&box)] {
            if (DialogBox* x = br.get()) x->OnButtonCall(true);
        });
        // The close control declines; the back key does the same, and nothing while the dialog closes.
        auto& close = ui::createButton(
            p.gameObject(), "OnButtonCall_false", RectDef::pinned({1, 1}, {-24, -24}, {110, 110}),
            {.label = "X", .color = palette::kNavy, .fontSize = 56, .cornerRadius = 55});
        close.onClick.addListener([br = refOf(&box)] {
            if (DialogBox* x = br.get(); x && !x->closing()) x->OnButtonCall(false);
        });
        close.gameObject().addComponent<ui::BackKey>();
        box.coinsIcon = gameArt(engine, art::kGold);
        box.cashIcon = gameArt(engine, art::kCash);
        box.LevelsIcon = gameArt(engine, art::kTrophy);
        // The clip name must match the one DialogBox looks up, or the dialog closes at once
        // without the effect. DialogBox::update hides it one frame ahead of the clip's end: with
        // 0.02 s frames and 0.25 s, the 12th update has 0.24 elapsed, and 0.24 + 0.02 passes the
        // length.
        d.addComponent<Animator>().addClip("Quit", 0.25f, ClipMotion::Shrink);
        // The panel is assigned after the component is added. Until then PanelPop::onEnable finds
        // no panel and returns, without pop or sound.
        d.addComponent<PanelPop>().panel = p.gameObject().ref();
        d.setActive(false);
        return box;
    }
};

}  // namespace

// The builder is a temporary made from b and is gone after this call. The returned box lives on
// the dialog's object, and the button handlers hold a Ref to the box instead of the builder.
DialogBox& buildDialogPanel(MenuBuild& b, const std::string& name) {
    return DialogPanel{b}.build(name);
}

}  // namespace mr

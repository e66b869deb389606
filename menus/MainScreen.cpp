/*
 * Builds the menu's home screen: title, level button, two side columns, the race button and the
 * ad-removal button. Most controls are wired through call() to an operation of the screen handler,
 * so the layout holds no game logic; the town button alone carries its own sequence, because it
 * must prepare a scene change. The ad marks and the town button are also handed to the handler,
 * which can then reach them later.
 */
#include "menus/MenuBuild.h"
#include "menus/MenuCommon.h"
#include "menus/MenuScreens.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiBuild.h"
#include "profile/SceneRoad.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;

// Adds no state of its own to MenuBuild; it exists to use the inherited helpers without a prefix.
class MainScreen : public MenuBuild {
public:
    // Captions are composed once, here: a selected level index of 4 puts "LEVEL 5" on the level
    // button, and no profile gives "LEVEL 1".
    void build() {
        GameObject& s = screen("Main", Type::Main, true, true);
        auto& ribbon = ui::createImage(s, "TitleRibbon", RectDef::pinned({0.5f, 1}, {0, -300}, {820, 190}),
                                       {.color = palette::kOrange,
                                        .cornerRadius = 60,
                                        .shadowColor = ui::rgb(0xC85A1A),
                                        .shadowOffset = {0, -12}});
        ui::createText(ribbon.gameObject(), "Title", RectDef::fill({20, 20, 16, 16}),
                       {.text = "MORPH RALLY",
                        .fontSize = 110,
                        .color = palette::kWhite,
                        .bold = true,
                        .bestFit = true,
                        .outlineColor = ui::rgb(0xB34A12),
                        .outlineWidth = 4});
        // The level the race button will load; a tap picks another (not on the way to the race).
        button(s, "OnLevelButton", RectDef::pinned({0.5f, 1}, {0, -520}, {380, 84}),
               "LEVEL " + std::to_string(selectedLevelNumber()), palette::kNavy,
               call(&UIScreenHandler::OnLevelButton), 48);

        GameObject& left =
            ui::createElement(s, "LeftColumn", RectDef::pinned({0, 0.5f}, {30, 120}, {230, 560}));
        // The layout group places the buttons, which is why they give only a size and no anchor.
        auto& col = left.addComponent<ui::VerticalLayoutGroup>();
        col.spacing = 34;
        auto& cash = button(left, "OnFreeCash", {.size = {230, 170}}, "FREE\nCASH", palette::kGreen,
                            call(&UIScreenHandler::OnFreeCash), 44);
        // The handler keeps a reference to the mark, not to the button that carries it.
        h.AdIcons.push_back(adIcon(cash.gameObject()).ref());
        auto& gold = button(left, "OnFreeGold", {.size = {230, 170}}, "FREE\nGOLD", palette::kBlue,
                            call(&UIScreenHandler::OnFreeGold), 44);
        h.AdIcons.push_back(adIcon(gold.gameObject()).ref());
        // The loading screen is looked up at the tap, not during the build, so it may be
        // registered after this screen. If it is absent the tap does nothing, not even the click.
        auto& meta = button(
            left, "MetaButton", {.size = {230, 170}}, "TOWN", palette::kPurple,
            [s = self] {
                UIScreenHandler* x = s.get();
                const UIScreenHandler::Screen* loading = x ? x->screen(Type::Loading) : nullptr;
                GameObject* screen = loading ? loading->_Object.get() : nullptr;
                if (!screen) return;
                menuClick(1);
                // The target is set before the switch, so the loading screen already knows its
                // destination when it opens.
                SceneRoad::of(x->engine()).setLoadingTarget(*screen, "Meta");
                x->SetScreen(Type::Loading);
                x->EnvironmentLoaded();
            },
            48);
        h.MetaButton = meta.gameObject().ref();

        // Mirrors the left column: anchored to the right edge, with the horizontal offset negated.
        GameObject& right =
            ui::createElement(s, "RightColumn", RectDef::pinned({1, 0.5f}, {-30, 120}, {230, 560}));
        auto& rcol = right.addComponent<ui::VerticalLayoutGroup>();
        rcol.spacing = 34;
        button(right, "OnStoreButton", {.size = {230, 170}}, "SHOP", palette::kGold,
               call(&UIScreenHandler::OnStoreButton), 50);
        button(right, "OnWeaponButton", {.size = {230, 170}}, "GUNS", palette::kNavy,
               call(&UIScreenHandler::OnWeaponButton), 50);
        button(right, "OnSettingsButton", {.size = {230, 170}}, "SETUP", ui::rgb(0x5A6B80),
               call(&UIScreenHandler::OnSettingsButton), 46);

        // Made directly instead of through button(), which would derive a corner radius of 210 *
        // 0.35 = 73.5 and offers no way to ask for 80.
        auto& play = ui::createButton(s, "OnPlayButton", RectDef::pinned({0.5f, 0}, {0, 250}, {640, 210}),
                                      {.label = "PLAY",
                                       .color = palette::kGreen,
                                       .fontSize = 120,
                                       .cornerRadius = 80,
                                       .onClick = call(&UIScreenHandler::OnPlayButton)});
        // At its widest the button grows from 640 to 672 units.
        pulse(play.gameObject(), 1.05f);
        button(s, "OnRemoveAdsButton", RectDef::pinned({0.5f, 0}, {0, 100}, {360, 100}), "NO ADS",
               palette::kRed, call(&UIScreenHandler::OnRemoveAdsButton), 44);
    }
};

}  // namespace

// The temporary builder copies b's references and may die at once, since the click handlers hold
// their own reference to the screen handler and none to the builder.
void buildMainScreen(MenuBuild& b) {
    MainScreen{b}.build();
}

}  // namespace mr

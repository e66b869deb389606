/*
 * Builds the settings popup: a panel with three rows for music, sound and quality, and three link
 * buttons below them. Taps are forwarded to UIScreenHandler methods. The rows' value texts are
 * handed to the handler's references, through which it can reach them after the build.
 */
#include "menus/MenuBuild.h"
#include "menus/MenuScreens.h"
#include "platform/ui/UiBuild.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;

class SettingsScreen : public MenuBuild {
public:
    // The method pointer fn is what the row's button calls, and value is an output that receives
    // the row's text.
    void settingRow(GameObject& p, int i, const std::string& title, const std::string& name,
                    void (UIScreenHandler::*fn)(bool), Ref<ui::Text>& value) {
        // Rows 0, 1 and 2 lie at -170, -320 and -470; the pitch of 150 leaves 30 between the 120
        // tall buttons.
        const float y = -170.0f - 150.0f * static_cast<float>(i);
        label(p, title + "Label", RectDef::pinned({0, 1}, {70, y}, {400, 120}), title, 56, palette::kInk,
              true, TextAnchor::MiddleLeft);
        // The handler gets true on each tap, not the row's current state.
        auto& b = ui::createButton(
            p, name, RectDef::pinned({1, 1}, {-70, y}, {300, 120}),
            {.color = palette::kCardSoft, .cornerRadius = 40, .onClick = callBool(fn, true)});
        // The object's name is picked by title, and a title other than MUSIC or SOUND falls
        // through to "qualityText". "ON" is just the text at build time, the same for the three
        // rows.
        value = refOf(&label(b.gameObject(),
                             title == "MUSIC"   ? "musicText"
                             : title == "SOUND" ? "soundText"
                                                : "qualityText",
                             RectDef::fill({10, 10, 10, 10}), "ON", 52));
    }

    void build() {
        GameObject& s = screen("Settings", Type::Settings, true, false, "popupOpen");
        auto& p = panel(s, "SettingsPanel", {.position = {0, -60}, .size = {940, 1240}});
        label(p.gameObject(), "Title", RectDef::pinned({0.5f, 1}, {0, -40}, {800, 110}), "SETTINGS", 84,
              palette::kNavy);
        settingRow(p.gameObject(), 0, "MUSIC", "OnMusicButton_true", &UIScreenHandler::OnMusicButton,
                   h.musicText);
        settingRow(p.gameObject(), 1, "SOUND", "OnSoundButton_true", &UIScreenHandler::OnSoundButton,
                   h.soundText);
        settingRow(p.gameObject(), 2, "QUALITY", "OnQualityButton_true", &UIScreenHandler::OnQualityButton,
                   h.qualityText);
        // Measured from the panel's bottom edge, unlike the rows: offsets 420, 260 and 100 leave
        // 30 between the 130 tall buttons.
        button(p.gameObject(), "OnRateUsClick", RectDef::pinned({0.5f, 0}, {0, 420}, {760, 130}), "RATE US",
               palette::kGold, call(&UIScreenHandler::OnRateUsClick), 54);
        button(p.gameObject(), "OnMoreGamesButton", RectDef::pinned({0.5f, 0}, {0, 260}, {760, 130}),
               "MORE GAMES", palette::kBlue, call(&UIScreenHandler::OnMoreGamesButton), 54);
        button(p.gameObject(), "OnPrivacyPolicyButton", RectDef::pinned({0.5f, 0}, {0, 100}, {760, 130}),
               "PRIVACY POLICY", ui::rgb(0x5A6B80), call(&UIScreenHandler::OnPrivacyPolicyButton), 50);
    }
};

}  // namespace

void buildSettingsScreen(MenuBuild& b) {
    SettingsScreen{b}.build();
}

}  // namespace mr

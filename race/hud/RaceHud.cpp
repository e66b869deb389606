/*
 * Puts the race HUD together on the GameplayUI's canvas: the builders make the screens, which are
 * then entered in the Screens list, and the panels and the ads object follow. It needs gc.gameUI
 * to be set and does nothing but warn without it. A second call finds the pause menu's resume
 * button and returns early.
 */
#include "race/hud/RaceHud.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "race/GameController.h"
#include "race/hud/GameplayUI.h"
#include "race/hud/HudScreens.h"
#include "ui/GameArt.h"

namespace mr {

void dressRaceHud(Scene& scene, GameController& gc) {
    using namespace hud;
    Engine& engine = scene.engine();
    GameplayUI* ui = gc.gameUI.get();
    if (!ui) {
        MR_LOG_WARN("RACE: the race has no GameplayUI to dress; build the HUD screens before dressRaceHud");
        return;
    }
    GameObject& canvas = ui->gameObject();
    if (findIn(canvas, "OnResumeButton")) return;  // dressed already
    if (!canvas.getComponent<ui::Canvas>()) {
        rectOn(canvas, ui::RectDef::fill());
        canvas.addComponent<ui::Canvas>().sortOrder = 10;
    }
    const HudArt icons{gameArt(engine, art::kCoin), gameArt(engine, art::kGem), gameArt(engine, art::kStar)};

    GameObject& start = dressStart(gc, *ui, canvas, icons);
    GameObject& hud = dressHud(engine, gc, *ui, canvas, icons);
    // The results screen builds itself there.
    GameObject& end = screen(canvas, "End", ui->current == GameplayUI::ScreenName::End);
    GameObject& paused = dressPaused(*ui, canvas);
    GameObject& loading = dressLoading(canvas);

    // A screen name that is already listed keeps its entry, so the race's own registration wins
    // and no name is added twice.
    auto has = [&](GameplayUI::ScreenName n) {
        for (auto& s : ui->Screens)
            if (s.Name == n) return true;
        return false;
    };
    const std::pair<GameplayUI::ScreenName, GameObject*> all[] = {
        {GameplayUI::ScreenName::Start, &start},
        {GameplayUI::ScreenName::HUD, &hud},
        {GameplayUI::ScreenName::End, &end},
        {GameplayUI::ScreenName::Paused, &paused},
        {GameplayUI::ScreenName::Loading, &loading}};
    for (auto [n, o] : all)
        if (!has(n)) ui->Screens.push_back({screenNameText(n), n, o->ref()});

    dressSuperCharacterPanel(gc);
    dressNoInternet(*ui, canvas);

    // GameplayUI gets an inactive object for this field when the race set none, so the reference
    // is filled but nothing starts out active.
    if (!ui->adsCaller) {
        GameObject& ads = canvas.createChild("adsCaller");
        ads.setActive(false);
        ui->adsCaller = ads.ref();
    }
}

}  // namespace mr

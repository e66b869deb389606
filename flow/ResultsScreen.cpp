/*
 * Assembles the whole results screen under a given parent and wires it to one MissionEnd component
 * on its root. Each part is created hidden or idle and leaves its handle in MissionEnd, which
 * decides later what to show. The ResultsBuild helper carries the engine and that component
 * through the panel builders, so MissionEnd has to exist before any of them runs. The gold counter
 * works on its own by polling the profile.
 */
#include <cmath>

#include "ads/Adscaller_Quenlark.h"
#include "ads/RateUsPopUp.h"
#include "flow/CashCollectionControll.h"
#include "flow/FlowLook.h"
#include "flow/FlowScreens.h"
#include "flow/Loading.h"
#include "flow/ResultsBuild.h"
#include "flow/SaveCoinStartingPos.h"
#include "platform/resources/Resources.h"
#include "profile/Controller.h"
#include "ui/GameArt.h"

namespace mr {

using flowlook::hidden;
using ui::RectDef;

namespace {

// Keeps a label on the profile's gold, grouped by thousands.
class GoldCounter : public Component {
public:
    // Runs each frame, so the label follows any change of gold without being told. Without a
    // Controller the text stays as it was, at first the "0" it was built with.
    void lateUpdate() override {
        if (!Controller::Instance) return;
        if (auto* label = getComponent<ui::Text>()) label->text = Controller::Instance->GetGold();
    }
};

void cashFlight(GameObject& parent, MissionEnd& end, Engine& engine, GameObject& counterIcon) {
    // The coins burst out of the reward card's coin and fly up to the counter.
    auto& flight = ui::createElement(parent, "CashCollectionControll",
                                     {.position = {-200.0f, -140.0f}, .size = {10.0f, 10.0f}});
    auto& cash = flight.addComponent<CashCollectionControll>();
    auto coin = gameArt(engine, art::kCoin);
    // Ten coins at steps of 0.628 radians, a tenth of a turn, on three radii: 70, 98 and 126. Coin
    // 4 has 4 % 3 = 1, so its radius is 98 and it sits near (-79, 58).
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 0.628f;
        const float r = 70.0f + 28.0f * static_cast<float>(i % 3);
        auto& icon =
            ui::createImage(flight, "Coin" + std::to_string(i),
                            {.position = {r * std::cos(angle), r * std::sin(angle)}, .size = {90.0f, 90.0f}},
                            {.sprite = coin, .raycastTarget = false});
        // The coin already has its position here and is then hidden, so each later activation
        // records where it sits at that moment.
        icon.gameObject().addComponent<SaveCoinStartingPos>();
        hidden(icon.gameObject());
    }
    cash.TargetPosition = counterIcon.ref();
    end.cashCollectionControll = refOf(&cash);
}

}  // namespace

MissionEnd& buildResultsScreen(GameObject& parent, Loading* loading) {
    Engine& engine = parent.engine();
    auto& canvas = ui::createCanvas(engine, {.name = "ResultsCanvas", .sortOrder = 100});
    GameObject& root = canvas.gameObject();
    root.setParent(&parent, false);
    // Under the HUD's own canvas this canvas is a plain element: it fills the End screen.
    if (auto* rect = root.getComponent<ui::RectTransform>()) rect->stretch();
    auto& end = root.addComponent<MissionEnd>();
    // This helper lives only until the function returns. That is fine for the buttons, because
    // their callbacks copy the weak handle and not the helper or its references.
    ResultsBuild b{engine, end, refOf(&end)};

    // The results own the screen: a night-blue sky, brighter towards the top.
    end.Backdrop = ui::createImage(root, "Backdrop", RectDef::fill(),
                                   {.color = ui::rgb(0x0B1530), .gradientTop = ui::rgb(0x23407A)})
                       .gameObject()
                       .ref();

    // Gold counter at the top: the cash flight lands here.
    auto& pill =
        ui::createImage(root, "GoldCounter", RectDef::pinned({0.5f, 1.0f}, {0.0f, -110.0f}, {420.0f, 110.0f}),
                        {.color = ui::rgba(0x00000080), .cornerRadius = 55.0f, .raycastTarget = false});
    auto& coinIcon = ui::createImage(pill.gameObject(), "CoinIcon",
                                     RectDef::pinned({0.0f, 0.5f}, {55.0f, 0.0f}, {96.0f, 96.0f}),
                                     {.sprite = gameArt(engine, art::kCoin), .raycastTarget = false});
    // The anchors span the pill, so the negative width is relative: 420 less 120 leaves 300. The
    // shift of 40 to the right keeps the left end for the coin.
    auto& goldText = ui::createText(
        pill.gameObject(), "GoldText",
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {40.0f, 0.0f}, .size = {-120.0f, 0.0f}},
        {.text = "0", .fontSize = 60.0f, .color = palette::kWhite, .bold = true});
    goldText.gameObject().addComponent<GoldCounter>();

    buildProgressionPanel(root, b);

    // Win and lose share this parent, which is hidden as well as the win panel inside it. Both
    // must be active before anything of the win panel is seen.
    auto& panels = ui::createElement(root, "ResultPanels", RectDef::fill());
    buildWinPanel(panels, b);
    buildLosePanel(panels, b);
    hidden(panels);

    cashFlight(root, end, engine, coinIcon.gameObject());
    GameObject& levelAd = hidden(ui::createElement(root, "LevelCompleteAd", {.size = {1.0f, 1.0f}}));
    // The after-level interstitial: shown after every level the level rules allow.
    auto& levelTrigger = levelAd.addComponent<Adscaller_Quenlark>();
    // The object was hidden before the component was added, so both flags are in place before it
    // is first shown.
    levelTrigger.forceAd = true;
    levelTrigger.isLevelAd = true;
    end.LevelCompleteAd = levelAd.ref();
    end.rateUsPopUpPanel = buildRatePopup(root).gameObject().ref();
    // A loading panel passed by the caller is reused; with null the screen builds its own, which
    // leads to MainMenu.
    end.loading = refOf(loading ? loading : &buildLoadingPanel(root, {.target = "MainMenu"}));
    return end;
}

}  // namespace mr

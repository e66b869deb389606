/*
 * Builds the flow's big panels in code: the loading screen, the consent card, the rating popup and
 * the results screen. Each builder creates its elements under a parent, adds the component that
 * drives them and stores Refs to them in that component's fields. For the results, MissionEnd is
 * created first and handed through a chain of helpers, each of which fills in its own share of the
 * fields. Parts that appear later start inactive, and they show when both they and their parents
 * are activated. Buttons reach their component through a Ref that is tested at the click.
 */
#include "flow/FlowScreens.h"

#include "ads/Adscaller_Quenlark.h"
#include "ads/PrivacyPolicy.h"
#include "ads/RateUsPopUp.h"
#include "flow/CashCollectionControll.h"
#include "flow/Loading.h"
#include "flow/MissionEnd.h"
#include "flow/SaveCoinStartingPos.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/UiBuild.h"
#include "profile/Controller.h"
#include "profile/Icons.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr {

using ui::RectDef;

namespace {

// Best fit may shrink the text down to half the given size before it overflows its rect: a title
// of 200 can go down to 100.
ui::Text& title(GameObject& parent, const std::string& name, const RectDef& rect, const std::string& text,
                float size, glm::vec4 color = palette::kWhite) {
    return ui::createText(parent, name, rect,
                          {.text = text,
                           .fontSize = size,
                           .color = color,
                           .bold = true,
                           .bestFit = true,
                           .minSize = size * 0.5f,
                           .outlineColor = ui::rgba(0x0B1530C0),
                           .outlineWidth = 4.0f,
                           .shadowColor = ui::rgba(0x00000070),
                           .shadowOffset = {0.0f, -6.0f}});
}

ui::Button& button(GameObject& parent, const std::string& name, const RectDef& rect, const std::string& label,
                   glm::vec4 color, std::function<void()> onClick, float fontSize = 60.0f) {
    // Corners are rounded by 0.32 of the height, so the 170 high buttons of the results get 54.4
    // and lower ones stay in proportion.
    return ui::createButton(parent, name, rect,
                            {.label = label,
                             .color = color,
                             .fontSize = fontSize,
                             .cornerRadius = rect.size.y * 0.32f,
                             .onClick = std::move(onClick)});
}

// A small "watch an ad" badge on a button's corner.
void adBadge(GameObject& button) {
    // Pinned to the button's top left corner, so it keeps its place whatever the button's size. It
    // takes no raycasts, since a tap on the badge is meant for the button under it.
    auto& badge =
        ui::createImage(button, "AdBadge", RectDef::pinned({0.0f, 1.0f}, {18.0f, -14.0f}, {86.0f, 60.0f}),
                        {.color = palette::kRed,
                         .cornerRadius = 20.0f,
                         .raycastTarget = false,
                         .shadowColor = ui::rgba(0x00000050)});
    ui::createText(badge.gameObject(), "Text", RectDef::fill(),
                   {.text = "AD", .fontSize = 34.0f, .color = palette::kWhite, .bold = true});
}

// Keeps a label on the profile's gold, grouped by thousands.
class GoldCounter : public Component {
public:
    // Reads the profile anew each frame, so the label follows gold paid out anywhere without being
    // told. With no profile, the text it was built with stays.
    void lateUpdate() override {
        if (!Controller::Instance) return;
        if (auto* label = getComponent<ui::Text>()) label->text = Controller::Instance->GetGold();
    }
};

GameObject& hidden(GameObject& object) {
    object.setActive(false);
    return object;
}

}  // namespace

// Returns the loader, not the panel. Callers that want to show or hide the screen go through
// loading.gameObject(), which is the panel itself.
Loading& buildLoadingPanel(GameObject& parent, const LoadingPanelDef& def, bool active) {
    Engine& engine = parent.engine();
    auto& back = ui::createImage(parent, "Loading", RectDef::fill(), {.color = palette::kNight});
    GameObject& panel = back.gameObject();
    // Diagonal bands give the plain background some motion and depth.
    for (int i = 0; i < 6; ++i) {
        auto& band = ui::createImage(panel, "Band" + std::to_string(i),
                                     {.position = {-600.0f + 260.0f * i, 0.0f}, .size = {120.0f, 2600.0f}},
                                     {.color = ui::rgba(0xFFFFFF08), .raycastTarget = false});
        // The bands stand 260 apart, from x = -600 to 700, and lean by 24 degrees. At 2600 high
        // they still run past the top and bottom of the screen when tilted.
        band.transform().setLocalEulerAngles({0.0f, 0.0f, 24.0f});
    }
    // splash chooses the heading and nothing else. What the loader does at start-up is set by
    // ShowAppOpen and SplashEvent, which are separate fields, so a splash look alone changes no
    // behaviour.
    if (def.splash) {
        title(panel, "Title", {.position = {0.0f, 420.0f}, .size = {960.0f, 220.0f}}, "MORPH", 200.0f,
              palette::kGold);
        title(panel, "Title2", {.position = {0.0f, 230.0f}, .size = {960.0f, 200.0f}}, "RALLY", 190.0f,
              palette::kOrange);
        ui::createText(
            panel, "Tagline", {.position = {0.0f, 80.0f}, .size = {900.0f, 80.0f}},
            {.text = "Shift shape. Win the race.", .fontSize = 52.0f, .color = ui::rgba(0xFFFFFFC0)});
    } else {
        title(panel, "Title", {.position = {0.0f, 160.0f}, .size = {900.0f, 160.0f}}, "LOADING", 130.0f,
              palette::kGold);
    }
    // A slider used purely as a display: without handle and interaction the player cannot drag the
    // progress.
    auto& slider = ui::createSlider(panel, "Progress", {.position = {0.0f, -420.0f}, .size = {820.0f, 64.0f}},
                                    {.interactable = false,
                                     .handle = false,
                                     .trackColor = ui::rgba(0x00000070),
                                     .fillColor = palette::kGold,
                                     .cornerRadius = 32.0f});
    auto& percent =
        ui::createText(panel, "Percentage", {.position = {0.0f, -520.0f}, .size = {600.0f, 90.0f}},
                       {.text = "00.00", .fontSize = 64.0f, .color = palette::kWhite, .bold = true});
    ui::createText(panel, "Hint", {.position = {0.0f, -760.0f}, .size = {960.0f, 140.0f}},
                   {.text = "Tip: switch to the boat before the water!",
                    .fontSize = 44.0f,
                    .color = ui::rgba(0xFFFFFFA0)});
    (void)engine;
    // The loader sits on the panel's root object. Code that is handed the panel relies on this, as
    // it looks for the loader with getComponent on that object.
    auto& loading = panel.addComponent<Loading>();
    loading.Percentage = percent.gameObject().ref();
    loading.Progress = refOf(&slider);
    loading.target = def.target;
    loading.startDelay = def.startDelay;
    loading.ShowAppOpen = def.ShowAppOpen;
    loading.SplashEvent = def.SplashEvent;
    // Comes after the fields are filled, so a panel that is switched on later finds its target,
    // delay and text handles in place.
    panel.setActive(active);
    return loading;
}

// Takes the caller's component as startUp and leaves the panel active; hiding it again is up to
// the PrivacyPolicy component, which gets the panel's handle for that.
PrivacyPolicy& buildConsentPanel(GameObject& owner, Component& startUp) {
    auto& shade = ui::createImage(owner, "ConsentPanel", RectDef::fill(), {.color = palette::kShadeBlack});
    GameObject& panel = shade.gameObject();
    auto& card = ui::createImage(panel, "Card", {.position = {0.0f, 0.0f}, .size = {940.0f, 1080.0f}},
                                 {.color = palette::kWhite,
                                  .cornerRadius = 56.0f,
                                  .shadowColor = ui::rgba(0x00000060),
                                  .shadowOffset = {0.0f, -16.0f}});
    GameObject& c = card.gameObject();
    // Pinned to the top edge with its centre 90 below it. As the header is 180 high, it fills the
    // card's top exactly, with the same corner radius as the card.
    auto& header =
        ui::createImage(c, "Header", RectDef::pinned({0.5f, 1.0f}, {0.0f, -90.0f}, {940.0f, 180.0f}),
                        {.color = palette::kBlue, .cornerRadius = 56.0f, .raycastTarget = false});
    title(header.gameObject(), "Title", RectDef::fill({30, 30, 20, 20}), "YOUR PRIVACY", 76.0f);
    ui::createText(
        c, "Message", {.position = {0.0f, 80.0f}, .size = {820.0f, 360.0f}},
        {.text = "We use your data to show ads that fit you and to make the game better. "
                 "You can play either way: without consent you still see ads, just not personalised ones.",
         .fontSize = 46.0f,
         .color = palette::kInkDark,
         .alignment = ui::TextAnchor::MiddleCenter,
         .lineSpacing = 1.1f});
    auto& policy = panel.addComponent<PrivacyPolicy>();
    policy.panel = panel.ref();
    policy.startUp = refOf(&startUp);
    // Taken once the component exists and copied into the three handlers below. It is tested at
    // each tap, because the buttons may outlast the component.
    Ref<PrivacyPolicy> p = refOf(&policy);
    ui::createButton(c, "PP", {.position = {0.0f, -120.0f}, .size = {600.0f, 80.0f}},
                     {.label = "Read the Privacy Policy",
                      .color = glm::vec4(0.0f),
                      .labelColor = palette::kBlue,
                      .fontSize = 44.0f,
                      .raisedEdge = false,
                      .onClick = [p] {
                          if (p) p->PP();
                      }});
    button(c, "PrivacyPolicyAccepted", {.position = {0.0f, -270.0f}, .size = {700.0f, 150.0f}}, "ACCEPT",
           palette::kGreen, [p] {
               if (p) p->PrivacyPolicyAccepted();
           });
    ui::createButton(c, "Rejected", {.position = {0.0f, -420.0f}, .size = {700.0f, 100.0f}},
                     {.label = "No, thanks",
                      .color = ui::rgb(0xD9DEE8),
                      .labelColor = ui::rgb(0x5A6478),
                      .fontSize = 46.0f,
                      .cornerRadius = 40.0f,
                      .raisedEdge = false,
                      .onClick = [p] {
                          if (p) p->Rejected();
                      }});
    return policy;
}

// Returns the popup's component with its panel hidden. The component lies on the panel, so
// popup.gameObject() is what a caller activates to show it.
RateUsPopUp& buildRatePopup(GameObject& parent) {
    Engine& engine = parent.engine();
    auto& shade =
        ui::createImage(parent, "rateUsPopUpPanel", RectDef::fill(), {.color = palette::kShadeBlack});
    GameObject& panel = shade.gameObject();
    auto& card = ui::createImage(panel, "Card", {.size = {920.0f, 880.0f}},
                                 {.color = palette::kWhite,
                                  .cornerRadius = 56.0f,
                                  .shadowColor = ui::rgba(0x00000060),
                                  .shadowOffset = {0.0f, -16.0f}});
    GameObject& c = card.gameObject();
    title(c, "Title", RectDef::pinned({0.5f, 1.0f}, {0.0f, -120.0f}, {800.0f, 130.0f}), "ENJOYING THE RACE?",
          74.0f, palette::kOrange);
    ui::createText(
        c, "Message", {.position = {0.0f, 130.0f}, .size = {800.0f, 160.0f}},
        {.text = "Tap a star to rate Morph Rally!", .fontSize = 48.0f, .color = palette::kInkDark});
    auto& popup = panel.addComponent<RateUsPopUp>();
    // Both pictures are loaded before the loop, since the stars are created with the basic one.
    // The golden one is kept for the component to swap in.
    popup.StarGoldenSprite = gameArt(engine, art::kStar);
    popup.StarbasicSprite = gameArt(engine, art::kStarBasic);
    Ref<RateUsPopUp> self = refOf(&popup);
    // Stars are 140 wide and 160 apart, which centres them on x = -320, -160, 0, 160 and 320. The
    // index goes from 0 to 4, so the first star reports 0 and not 1.
    for (int i = 0; i < 5; ++i) {
        auto& star = ui::createImage(c, "OnClickStar_" + std::to_string(i),
                                     {.position = {-320.0f + 160.0f * i, -40.0f}, .size = {140.0f, 140.0f}},
                                     {.sprite = popup.StarbasicSprite, .preserveAspect = true});
        // i is captured by value, as the loop variable is gone by the time of the tap. The star's
        // place in popup.stars is the same number, so the index passed on also finds its image.
        star.gameObject().addComponent<ui::Button>().onClick.addListener([self, i] {
            if (self) self->OnClickStar(i);
        });
        popup.stars.push_back(refOf(&star));
    }
    auto& submit = button(c, "Submit", {.position = {0.0f, -250.0f}, .size = {560.0f, 130.0f}}, "SUBMIT",
                          palette::kGreen, [self] {
                              if (self) self->Submit();
                          });
    // Kept so that the component can reach the button itself, for instance apart from the stars;
    // the handler above needs no such handle.
    popup.SubmitBtn = refOf(&submit);
    // The back key goes on this button and not on SUBMIT, so leaving by it counts as declining.
    ui::createButton(c, "OnClickNotNow", {.position = {0.0f, -370.0f}, .size = {400.0f, 80.0f}},
                     {.label = "Not now",
                      .color = glm::vec4(0.0f),
                      .labelColor = ui::rgb(0x7A8499),
                      .fontSize = 44.0f,
                      .raisedEdge = false,
                      .onClick =
                          [self] {
                              if (self) self->OnClickNotNow();
                          }})
        .gameObject()
        .addComponent<ui::BackKey>();
    panel.setActive(false);
    return popup;
}

namespace {

// Carries what the results helpers share while the screen is built. It holds references and lives
// on the stack of buildResultsScreen, so nothing that runs later may capture it.
struct ResultsBuild {
    Engine& engine;
    MissionEnd& end;
    Ref<MissionEnd> self;

    // Turns a MissionEnd method into a click handler. The lambda copies the Ref and the method
    // pointer and not this struct, so it stays valid after the build; with the MissionEnd gone it
    // does nothing.
    std::function<void()> call(void (MissionEnd::*op)()) {
        return [s = self, op] {
            if (MissionEnd* m = s.get()) (m->*op)();
        };
    }
    // The same for methods with a flag. The flag is fixed at build time, which lets two buttons
    // share one method: CLAIM passes true to OnContinueProgression and CONTINUE passes false.
    std::function<void()> call(void (MissionEnd::*op)(bool), bool arg) {
        return [s = self, op, arg] {
            if (MissionEnd* m = s.get()) (m->*op)(arg);
        };
    }
};

void headlines(GameObject& panel, std::initializer_list<const char*> texts, glm::vec4 color) {
    // The titles share this one rect and start hidden, so one of them can be shown without moving
    // anything. The holder itself stays active and follows the win or lose panel around it.
    GameObject& holder =
        ui::createElement(panel, "Headlines", {.position = {0.0f, 600.0f}, .size = {1000.0f, 200.0f}});
    for (const char* t : texts) hidden(title(holder, t, RectDef::fill(), t, 140.0f, color).gameObject());
}

// The place badge: a big disc with the place and its suffix, and the reward it pays.
void placeBadge(GameObject& panel, MissionEnd& end, Engine& engine) {
    // A corner radius of 165 is half the side of 330, which turns the square image into a disc.
    // The inner one is inset by 26 and so 278 wide, for which 140 is again half.
    auto& disc = ui::createImage(panel, "PlaceBadge", {.position = {0.0f, 300.0f}, .size = {330.0f, 330.0f}},
                                 {.color = palette::kGold,
                                  .cornerRadius = 165.0f,
                                  .raycastTarget = false,
                                  .shadowColor = ui::rgba(0xC98A10FF),
                                  .shadowOffset = {0.0f, -14.0f}});
    GameObject& d = disc.gameObject();
    ui::createImage(d, "Inner", RectDef::fill(ui::RectOffset::all(26.0f)),
                    {.color = ui::rgb(0xFFE07A), .cornerRadius = 140.0f, .raycastTarget = false});
    auto& place = title(d, "positionText", {.position = {-30.0f, 0.0f}, .size = {220.0f, 220.0f}}, "1",
                        200.0f, palette::kWhite);
    auto& suffix = title(d, "positionAcronym", {.position = {92.0f, 40.0f}, .size = {120.0f, 90.0f}}, "ST",
                         70.0f, palette::kWhite);
    // MissionEnd gets handles to the number, its suffix and the reward. The texts "1", "ST" and
    // "600" are what these show until something writes to them.
    end.positionText = place.gameObject().ref();
    end.positionAcronym = suffix.gameObject().ref();
    auto& row =
        ui::createElement(panel, "PlaceRewardRow", {.position = {0.0f, 70.0f}, .size = {700.0f, 90.0f}});
    ui::createText(row, "Caption", {.position = {-130.0f, 0.0f}, .size = {420.0f, 90.0f}},
                   {.text = "PLACE REWARD",
                    .fontSize = 44.0f,
                    .color = ui::rgba(0xFFFFFFB0),
                    .alignment = ui::TextAnchor::MiddleRight,
                    .bold = true,
                    .wordWrap = false});
    ui::createImage(row, "Coin", {.position = {130.0f, 0.0f}, .size = {70.0f, 70.0f}},
                    {.sprite = gameArt(engine, art::kCoin), .raycastTarget = false});
    auto& reward =
        ui::createText(row, "positionReward", {.position = {260.0f, 0.0f}, .size = {180.0f, 90.0f}},
                       {.text = "600",
                        .fontSize = 60.0f,
                        .color = palette::kGold,
                        .alignment = ui::TextAnchor::MiddleLeft,
                        .bold = true});
    end.positionReward = reward.gameObject().ref();
}

// The needle bar: five zones 2x | 3x | 5x | 3x | 2x matching the multiplier's bounds.
void luckBar(GameObject& panel, MissionEnd& end) {
    auto& bar = ui::createImage(panel, "LuckBar", {.position = {0.0f, -400.0f}, .size = {700.0f, 110.0f}},
                                {.color = ui::rgb(0x0E1A33),
                                 .cornerRadius = 30.0f,
                                 .raycastTarget = false,
                                 .shadowColor = ui::rgba(0x00000060)});
    GameObject& b = bar.gameObject();
    struct Zone {
        float from, to;
        glm::vec4 color;
        const char* label;
    };
    // Positions are relative to the bar's centre. The bar reaches from -350 to 350, so the zones
    // leave 20 free at either end. The bounds have to change together with the ones the multiplier
    // is taken from, or the needle would point at one value and pay another.
    const Zone zones[] = {{-330, -240, palette::kBlue, "x2"},
                          {-240, -75, palette::kGreen, "x3"},
                          {-75, 75, palette::kOrange, "x5"},
                          {75, 240, palette::kGreen, "x3"},
                          {240, 330, palette::kBlue, "x2"}};
    int i = 0;
    for (const Zone& z : zones) {
        // The image is centred between the bounds and 6 narrower than the zone, which makes the
        // gaps. For -240 to -75 the centre is -157.5 and the width 159. A needle in a gap still
        // belongs to one of its neighbours.
        auto& zone = ui::createImage(
            b, "Zone" + std::to_string(i++),
            {.position = {(z.from + z.to) * 0.5f, 0.0f}, .size = {z.to - z.from - 6.0f, 86.0f}},
            {.color = z.color, .cornerRadius = 18.0f, .raycastTarget = false});
        ui::createText(zone.gameObject(), "Text", RectDef::fill(),
                       {.text = z.label,
                        .fontSize = 46.0f,
                        .color = palette::kWhite,
                        .bold = true,
                        .shadowColor = ui::rgba(0x00000060)});
    }
    // A slim pointer standing over the bar, so the zone labels stay readable under it.
    auto& needle =
        ui::createElement(b, "NeddleTransforms", {.position = {0.0f, 20.0f}, .size = {14.0f, 150.0f}});
    ui::createImage(needle, "Pin", RectDef::fill(),
                    {.color = palette::kWhite,
                     .cornerRadius = 7.0f,
                     .raycastTarget = false,
                     .shadowColor = ui::rgba(0x00000090),
                     .shadowOffset = {3.0f, -3.0f}});
    ui::createImage(needle, "Tip", RectDef::pinned({0.5f, 1.0f}, {0.0f, 18.0f}, {56.0f, 56.0f}),
                    {.color = palette::kRed,
                     .cornerRadius = 28.0f,
                     .raycastTarget = false,
                     .shadowColor = ui::rgba(0x00000070),
                     .shadowOffset = {0.0f, -4.0f}});
    // The swing is one clip of 1.1 seconds on the needle itself. MissionEnd gets both the object,
    // to read or set its place, and the animator, to run it.
    auto& animator = needle.addComponent<Animator>();
    animator.addClip("Swing", 1.1f);
    end.NeddleTransforms = needle.ref();
    end.Neddle = refOf(&animator);
    end.LuckBar = b.ref();
    // The bar is hidden on its own and not just through the win panel, so the win panel can show
    // without it.
    hidden(b);
}

void cashFlight(GameObject& parent, MissionEnd& end, Engine& engine, GameObject& counterIcon) {
    // The coins burst out of the reward card's coin and fly up to the counter.
    auto& flight = ui::createElement(parent, "CashCollectionControll",
                                     {.position = {-200.0f, -140.0f}, .size = {10.0f, 10.0f}});
    auto& cash = flight.addComponent<CashCollectionControll>();
    auto coin = gameArt(engine, art::kCoin);
    // A step of 0.628 is a tenth of a full turn, and the radius cycles through 70, 98 and 126, so
    // the coins look scattered but are the same each time. Coin 4 has the angle 2.512 and the
    // radius 98, which puts it at about (-79, 58).
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 0.628f;
        const float r = 70.0f + 28.0f * static_cast<float>(i % 3);
        auto& icon =
            ui::createImage(flight, "Coin" + std::to_string(i),
                            {.position = {r * std::cos(angle), r * std::sin(angle)}, .size = {90.0f, 90.0f}},
                            {.sprite = coin, .raycastTarget = false});
        // The effect takes the children of its object as its icons and counts them. Nothing but
        // coins may be parented here, or it would fly to the counter too.
        icon.gameObject().addComponent<SaveCoinStartingPos>();
        hidden(icon.gameObject());
    }
    // The coins fly to the counter's icon while the icon's parent pulses, so the icon has to stay
    // a direct child of the gold counter's pill.
    cash.TargetPosition = counterIcon.ref();
    end.cashCollectionControll = refOf(&cash);
}

// Builds the weapon progress page. Its pieces are hidden one by one as well as through the page
// itself, so they can be revealed in steps after the page has opened.
void progressionPanel(GameObject& root, ResultsBuild& b) {
    MissionEnd& end = b.end;
    auto& panel = ui::createElement(root, "progressionObj", RectDef::fill());
    GameObject& p = panel;
    title(p, "Title", {.position = {0.0f, 660.0f}, .size = {1000.0f, 160.0f}}, "NEW WEAPON", 112.0f,
          palette::kGold);
    auto& rays = ui::createImage(p, "flare", {.position = {0.0f, 250.0f}, .size = {900.0f, 900.0f}},
                                 {.sprite = gameArt(b.engine, art::kRays), .raycastTarget = false});
    end.flare = hidden(rays.gameObject()).ref();
    auto& card = ui::createImage(p, "WeaponCard", {.position = {0.0f, 250.0f}, .size = {620.0f, 620.0f}},
                                 {.color = palette::kPanel,
                                  .cornerRadius = 80.0f,
                                  .raycastTarget = false,
                                  .shadowColor = ui::rgba(0x0A1226FF),
                                  .shadowOffset = {0.0f, -18.0f}});
    // Back and front have the same inset of 70 in the card and cover each other exactly. The front
    // one is a vertical fill that starts at 0, so raising its fillAmount uncovers the picture over
    // the dark one behind.
    auto& back =
        ui::createImage(card.gameObject(), "progressionBackAnima", RectDef::fill(ui::RectOffset::all(70.0f)),
                        {.color = ui::rgba(0x0B1530FF), .preserveAspect = true, .raycastTarget = false});
    auto& front =
        ui::createImage(card.gameObject(), "progressionFrontAnima", RectDef::fill(ui::RectOffset::all(70.0f)),
                        {.type = ui::ImageType::Filled,
                         .fillMethod = ui::FillMethod::Vertical,
                         .fillAmount = 0.0f,
                         .preserveAspect = true,
                         .raycastTarget = false});
    end.progressionBackAnima = refOf(&back);
    end.progressionFrontAnima = refOf(&front);
    auto& stars = ui::createElement(p, "shinyStars", {.position = {0.0f, 250.0f}, .size = {700.0f, 700.0f}});
    auto starArt = gameArt(b.engine, art::kStar);
    // x and y are the star's position and z is its size, used for width and height alike.
    const glm::vec3 spots[] = {
        {-330, 280, 90}, {310, 300, 70}, {-300, -260, 60}, {330, -230, 80}, {0, 360, 56}};
    for (int i = 0; i < 5; ++i)
        ui::createImage(stars, "Star" + std::to_string(i),
                        {.position = {spots[i].x, spots[i].y}, .size = {spots[i].z, spots[i].z}},
                        {.sprite = starArt, .raycastTarget = false});
    end.shinyStars = hidden(stars).ref();
    auto& burst = ui::createElement(p, "particles", {.position = {0.0f, 250.0f}, .size = {10.0f, 10.0f}});
    // Eight sparks on a circle of radius 380, 0.785 or about an eighth of a turn apart. They are
    // shown and hidden together through their parent.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785f;
        ui::createImage(burst, "Spark" + std::to_string(i),
                        {.position = {380.0f * std::cos(a), 380.0f * std::sin(a)}, .size = {28.0f, 28.0f}},
                        {.color = palette::kGold, .cornerRadius = 14.0f, .raycastTarget = false});
    }
    end.particles = hidden(burst).ref();
    // Unlike the sparks, these four are hidden and handed over one at a time, in order from left
    // to right, so each can be switched by itself.
    for (int i = 0; i < 4; ++i) {
        auto& s = ui::createImage(p, "progressionParticle" + std::to_string(i),
                                  {.position = {-240.0f + 160.0f * i, -110.0f}, .size = {70.0f, 70.0f}},
                                  {.sprite = starArt, .raycastTarget = false});
        end.progressionParticles.push_back(hidden(s.gameObject()).ref());
    }
    auto& next = ui::createText(p, "NextAnimalText", {.position = {0.0f, -190.0f}, .size = {960.0f, 170.0f}},
                                {.text = "Next weapon",
                                 .fontSize = 62.0f,
                                 .color = palette::kWhite,
                                 .bold = true,
                                 .lineSpacing = 1.05f});
    end.NextAnimalText = next.gameObject().ref();
    auto& holder = ui::createElement(p, "BarHolder", {.position = {0.0f, -330.0f}, .size = {760.0f, 80.0f}});
    auto& fill = ui::createBar(holder, "Bar", RectDef::fill(),
                               {.fillAmount = 0.0f,
                                .trackColor = ui::rgba(0x00000070),
                                .fillColor = palette::kGreen,
                                .cornerRadius = 40.0f,
                                .inset = 8.0f});
    end.progressionFillBar = refOf(&fill);
    auto& percent = title(p, "progressionPercentage", {.position = {0.0f, -430.0f}, .size = {500.0f, 100.0f}},
                          "0%", 70.0f);
    end.progressionPercentage = percent.gameObject().ref();
    // CONTINUE and CLAIM have the same place and size. They are meant as alternatives, and both
    // start hidden; showing the two together would leave one covering the other.
    auto& contin =
        button(p, "OnContinueProgression_false", {.position = {0.0f, -620.0f}, .size = {620.0f, 160.0f}},
               "CONTINUE", palette::kGreen, b.call(&MissionEnd::OnContinueProgression, false));
    end.progressionContinBtn = hidden(contin.gameObject()).ref();
    auto& claim =
        button(p, "OnContinueProgression_true", {.position = {0.0f, -620.0f}, .size = {620.0f, 160.0f}},
               "CLAIM", palette::kOrange, b.call(&MissionEnd::OnContinueProgression, true));
    adBadge(claim.gameObject());
    end.progressionClaimBtn = hidden(claim.gameObject()).ref();
    // Named after its field: the continue button already carries the operation's name.
    auto& skip =
        ui::createButton(p, "progressionNoThanksBtn", {.position = {0.0f, -780.0f}, .size = {420.0f, 90.0f}},
                         {.label = "No, thanks",
                          .color = glm::vec4(0.0f),
                          .labelColor = ui::rgba(0xFFFFFFB0),
                          .fontSize = 48.0f,
                          .raisedEdge = false,
                          .onClick = b.call(&MissionEnd::OnContinueProgression, false)});
    // The back key does what "No, thanks" does and continues with false, so it does not claim.
    skip.gameObject().addComponent<ui::BackKey>();
    end.progressionNoThanksBtn = hidden(skip.gameObject()).ref();
    end.progressionObj = hidden(p).ref();
    // "Weapons/2" stands for the whole set: if it is missing, the icons are registered from the
    // profile's catalogue. This has to come before the loop, which loads them by name.
    if (!b.engine.resources().exists("Weapons/2") && Controller::Instance)
        registerCatalogueIcons(b.engine.resources(), Controller::Instance->data);
    // Loads ids 2 to 7, so the list is shifted by two: entry 0 is weapon 2 and entry 5 is weapon
    // 7.
    for (int id = 2; id < 8; ++id)
        end.ProgressionRenders.push_back(b.engine.resources().loadImage("Weapons/" + std::to_string(id)));
}

}  // namespace

// Builds the results under parent and returns their MissionEnd. A null loading is allowed and
// makes the function build its own loader.
MissionEnd& buildResultsScreen(GameObject& parent, Loading* loading) {
    Engine& engine = parent.engine();
    auto& canvas = ui::createCanvas(engine, {.name = "ResultsCanvas", .sortOrder = 100});
    GameObject& root = canvas.gameObject();
    // The canvas is made on its own first and moved under the parent afterwards. It then needs the
    // stretch below to take on the parent's size.
    root.setParent(&parent, false);
    // Under the HUD's own canvas this canvas is a plain element: it fills the End screen.
    if (auto* rect = root.getComponent<ui::RectTransform>()) rect->stretch();
    // Created before the other pieces, because the helpers write their handles straight into it
    // and the click handlers need its Ref.
    auto& end = root.addComponent<MissionEnd>();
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
    // This icon is the target of the cash flight further down, which is why it is kept in a
    // variable.
    auto& coinIcon = ui::createImage(pill.gameObject(), "CoinIcon",
                                     RectDef::pinned({0.0f, 0.5f}, {55.0f, 0.0f}, {96.0f, 96.0f}),
                                     {.sprite = gameArt(engine, art::kCoin), .raycastTarget = false});
    // With both anchors stretched, the size is a difference: 420 - 120 leaves a width of 300.
    // Moved right by 40, the text begins 100 in from the pill's left end, about where the coin
    // icon ends.
    auto& goldText = ui::createText(
        pill.gameObject(), "GoldText",
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {40.0f, 0.0f}, .size = {-120.0f, 0.0f}},
        {.text = "0", .fontSize = 60.0f, .color = palette::kWhite, .bold = true});
    goldText.gameObject().addComponent<GoldCounter>();

    progressionPanel(root, b);

    // Win and lose lie in a holder that is hidden at the end, as they are themselves. To see
    // either, both the holder and the panel have to be active.
    auto& panels = ui::createElement(root, "ResultPanels", RectDef::fill());
    // Win.
    auto& win = ui::createElement(panels, "winObject", RectDef::fill());
    headlines(win, {"AWESOME!", "GREAT RACE!", "YOU ROCK!"}, palette::kGold);
    placeBadge(win, end, engine);
    // The card's position is also the starting point of the cash flight, which works out the
    // coin's place from the same numbers.
    auto& goldCard =
        ui::createImage(win, "RewardCard", {.position = {0.0f, -150.0f}, .size = {760.0f, 240.0f}},
                        {.color = palette::kPanel,
                         .cornerRadius = 50.0f,
                         .raycastTarget = false,
                         .shadowColor = ui::rgba(0x0A1226FF),
                         .shadowOffset = {0.0f, -12.0f}});
    ui::createText(goldCard.gameObject(), "Caption",
                   RectDef::pinned({0.5f, 1.0f}, {0.0f, -10.0f}, {700.0f, 56.0f}),
                   {.text = "YOU EARNED", .fontSize = 40.0f, .color = ui::rgba(0xFFFFFF90), .bold = true});
    ui::createImage(goldCard.gameObject(), "Coin", {.position = {-200.0f, 10.0f}, .size = {120.0f, 120.0f}},
                    {.sprite = gameArt(engine, art::kCoin), .raycastTarget = false});
    auto& bonus = title(goldCard.gameObject(), "bonusReward",
                        {.position = {60.0f, 10.0f}, .size = {360.0f, 130.0f}}, "00", 110.0f, palette::kGold);
    // The title starts as "00" and the line under it as an empty text; both are handed to
    // MissionEnd to be filled in.
    end.bonusReward = bonus.gameObject().ref();
    auto& desc = ui::createText(goldCard.gameObject(), "description",
                                {.position = {0.0f, -85.0f}, .size = {700.0f, 60.0f}},
                                {.text = "", .fontSize = 38.0f, .color = ui::rgba(0xFFFFFFB0)});
    end.description = desc.gameObject().ref();
    luckBar(win, end);
    // The label is left empty because the face is put together from three children: the caption
    // from -280 to -20, the coin from 0 to 80 and the amount from 80 to 280. The amount is
    // left-aligned, so it stays next to the coin however many digits it has.
    auto& x2 = button(win, "RewardMutiplyed", {.position = {0.0f, -620.0f}, .size = {680.0f, 170.0f}}, "",
                      palette::kOrange, b.call(&MissionEnd::RewardMutiplyed));
    adBadge(x2.gameObject());
    ui::createText(x2.gameObject(), "Caption", {.position = {-150.0f, 0.0f}, .size = {260.0f, 100.0f}},
                   {.text = "CLAIM",
                    .fontSize = 60.0f,
                    .color = palette::kWhite,
                    .bold = true,
                    .shadowColor = ui::rgba(0x00000050)});
    ui::createImage(x2.gameObject(), "Coin", {.position = {40.0f, 0.0f}, .size = {80.0f, 80.0f}},
                    {.sprite = gameArt(engine, art::kCoin), .raycastTarget = false});
    auto& coins =
        ui::createText(x2.gameObject(), "RewardCoins", {.position = {180.0f, 0.0f}, .size = {200.0f, 100.0f}},
                       {.text = "0",
                        .fontSize = 64.0f,
                        .color = palette::kWhite,
                        .alignment = ui::TextAnchor::MiddleLeft,
                        .bold = true,
                        .shadowColor = ui::rgba(0x00000050)});
    end.RewardCoins = coins.gameObject().ref();
    // Hidden separately, like the luck bar and "No, thanks", so the win panel can open with the
    // reward alone and offer the choices afterwards.
    end.Reward2X = hidden(x2.gameObject()).ref();
    auto& noThanks =
        ui::createButton(win, "OnNextLevel_false", {.position = {0.0f, -790.0f}, .size = {420.0f, 90.0f}},
                         {.label = "No, thanks",
                          .color = glm::vec4(0.0f),
                          .labelColor = ui::rgba(0xFFFFFFB0),
                          .fontSize = 50.0f,
                          .raisedEdge = false,
                          .onClick = b.call(&MissionEnd::OnNextLevel, false)});
    // Leaving by the back key takes the same path as "No, thanks": OnNextLevel with false.
    noThanks.gameObject().addComponent<ui::BackKey>();
    end.NoThanks = hidden(noThanks.gameObject()).ref();
    end.winObject = hidden(win).ref();

    // Loss.
    auto& lose = ui::createElement(panels, "loseObject", RectDef::fill());
    headlines(lose, {"SO CLOSE!", "TRY AGAIN!", "NEARLY THERE!"}, palette::kRed);
    // Nothing inside the lose panel is hidden apart from the headlines, so its card and three
    // buttons appear as soon as the panel does.
    auto& loseCard = ui::createImage(lose, "LoseCard", {.position = {0.0f, 300.0f}, .size = {800.0f, 420.0f}},
                                     {.color = palette::kPanel,
                                      .cornerRadius = 60.0f,
                                      .raycastTarget = false,
                                      .shadowColor = ui::rgba(0x0A1226FF),
                                      .shadowOffset = {0.0f, -12.0f}});
    title(loseCard.gameObject(), "Caption", {.position = {0.0f, 80.0f}, .size = {700.0f, 140.0f}},
          "RACE LOST", 100.0f, palette::kWhite);
    ui::createText(loseCard.gameObject(), "Tip", {.position = {0.0f, -80.0f}, .size = {700.0f, 150.0f}},
                   {.text = "Pick the right shape for each stretch of track!",
                    .fontSize = 44.0f,
                    .color = ui::rgba(0xFFFFFFC0)});
    // Skipping is the choice that carries the ad badge; RETRY and HOME below it have none.
    auto& skipLevel = button(lose, "LevelSkipped", {.position = {0.0f, -120.0f}, .size = {680.0f, 170.0f}},
                             "SKIP LEVEL", palette::kOrange, b.call(&MissionEnd::LevelSkipped));
    adBadge(skipLevel.gameObject());
    button(lose, "OnRestartLevel", {.position = {0.0f, -330.0f}, .size = {680.0f, 170.0f}}, "RETRY",
           palette::kGreen, b.call(&MissionEnd::OnRestartLevel));
    // On the lose panel the back key belongs to HOME, so it leads out of the race and does not
    // restart it.
    ui::createButton(lose, "OnHomeButtonClick_false", {.position = {0.0f, -520.0f}, .size = {420.0f, 100.0f}},
                     {.label = "HOME",
                      .color = palette::kBlue,
                      .fontSize = 50.0f,
                      .cornerRadius = 36.0f,
                      .onClick = b.call(&MissionEnd::OnHomeButtonClick, false)})
        .gameObject()
        .addComponent<ui::BackKey>();
    end.loseObject = hidden(lose).ref();
    hidden(panels);

    // A child of the root and not of the win panel, so the coins are not tied to that panel being
    // active. It needs the counter icon and therefore comes after the pill.
    cashFlight(root, end, engine, coinIcon.gameObject());
    // An object of one unit with nothing to see, there to carry the trigger. It is deactivated
    // before the component is added, so both flags are set before anything can switch it on.
    GameObject& levelAd = hidden(ui::createElement(root, "LevelCompleteAd", {.size = {1.0f, 1.0f}}));
    // The after-level interstitial: shown after every level the level rules allow.
    auto& levelTrigger = levelAd.addComponent<Adscaller_Quenlark>();
    levelTrigger.forceAd = true;
    levelTrigger.isLevelAd = true;
    end.LevelCompleteAd = levelAd.ref();
    // MissionEnd keeps the popup's panel object and not its component. The panel is still hidden
    // at this point.
    end.rateUsPopUpPanel = buildRatePopup(root).gameObject().ref();
    // The loader passed in wins. The fallback leads to "MainMenu" and is built just when none was
    // given, so a second loading panel does not lie under the results for nothing.
    end.loading = refOf(loading ? loading : &buildLoadingPanel(root, {.target = "MainMenu"}));
    return end;
}

}  // namespace mr

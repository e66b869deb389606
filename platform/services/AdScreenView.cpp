#include "platform/services/AdScreenView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AdScreen.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSystem.h"

namespace mr {

using ui::RectDef;

namespace {
// Each house ad gets its own colours so the cards read as different ads.
constexpr uint32_t kCardColours[] = {0x3DA5F5, 0x43C465, 0xFFB300, 0xB06CF0};
// The source tag's pill: its distance from the left edge, the room it keeps from the screen's middle,
// and the card it keeps round its words.
constexpr float kTagMargin = 60.0f, kTagGap = 20.0f, kTagPad = 28.0f;
// The toast's size and the height over the bottom edge it takes when nothing is in its way.
constexpr float kToastWidth = 900.0f, kToastHeight = 120.0f, kToastBottom = 330.0f;

// The letters of every label a player sees under o, in screen pixels (what masks hide left out).
void collectInk(GameObject& o, float alpha, ui::Rect clip, std::vector<ui::Rect>& out) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    if (auto* g = o.getComponent<ui::CanvasGroup>(); g && g->enabled())
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.0f) return;
    if (auto* rt = o.getComponent<ui::RectTransform>()) {
        if (auto* t = o.getComponent<ui::Text>();
            t && t->enabled() && alpha * t->color.a >= 0.05f && !t->visibleText().empty()) {
            const ui::Rect ink = rt->screenBounds(t->layout().ink).intersect(clip);
            if (!ink.empty()) out.push_back(ink);
        }
        if (o.getComponent<ui::Mask>()) clip = clip.intersect(rt->worldRect());
    }
    for (const auto& child : o.children()) collectInk(*child, alpha, clip, out);
}
}  // namespace

AdScreenView::AdScreenView(Engine& engine, std::function<void()> onClose)
    : engine_(engine), onClose_(std::move(onClose)) {}

void AdScreenView::build() {
    if (!engine_.scenes().activeScene()) return;
    ui::Canvas& canvas = ui::createCanvas(engine_, {.name = "AdScreen", .sortOrder = 30000});
    canvas.ignoreReservedArea = true;
    GameObject& root = canvas.gameObject();
    engine_.scenes().dontDestroyOnLoad(root);
    root_ = root.ref();

    // Full-screen ad: a dark cover that takes every touch, and the card on it.
    auto& cover = ui::createImage(root, "FullScreenAd", RectDef::fill(), {.color = ui::rgba(0x101820F2)});
    fullScreen_ = cover.gameObject().ref();
    // The back key belongs to the ad while it covers the game: it closes the ad once the close
    // control is up and does nothing before; the screens behind never see it.
    cover.gameObject().addComponent<ui::BackKey>().action = [this] {
        if (closeable_ && onClose_) onClose_();
    };
    auto& card = ui::createImage(cover.gameObject(), "AdCard", {.size = {900, 1320}},
                                 {.color = ui::rgb(0xFFFFFF),
                                  .cornerRadius = 56,
                                  .shadowColor = ui::rgba(0x00000080),
                                  .shadowOffset = {0, -16}});
    auto& art = ui::createImage(
        card.gameObject(), "AdArt", RectDef::pinned({0.5f, 1.0f}, {0, -60}, {780, 520}),
        {.color = ui::rgb(kCardColours[0]), .cornerRadius = 40, .gradientTop = ui::rgb(0xFFFFFF)});
    art_ = refOf(&art);
    // A wheel-like emblem on the art: the game's shapes on a ring.
    auto& ring = ui::createImage(art.gameObject(), "AdEmblem", {.position = {0, -10}, .size = {300, 300}},
                                 {.color = ui::rgba(0xFFFFFFD0), .cornerRadius = 150});
    ring_ = refOf(&ring);
    ui::createText(ring.gameObject(), "AdEmblemText", RectDef::fill(),
                   {.text = "MORPH\nRALLY", .fontSize = 64, .color = ui::rgb(0x22324F), .bold = true});
    auto& title = ui::createText(
        card.gameObject(), "AdTitle", RectDef::pinned({0.5f, 1.0f}, {0, -610}, {820, 110}),
        {.text = "", .fontSize = 68, .color = ui::rgb(0x22324F), .bold = true, .bestFit = true});
    title_ = refOf(&title);
    // The body text ends well above the button: a long line wraps downwards, never under it.
    auto& text = ui::createText(
        card.gameObject(), "AdText", RectDef::pinned({0.5f, 1.0f}, {0, -740}, {800, 240}),
        {.text = "", .fontSize = 46, .color = ui::rgb(0x44506A), .bestFit = true, .minSize = 30});
    text_ = refOf(&text);
    ui::createButton(card.gameObject(), "PlayNowAd", RectDef::pinned({0.5f, 0.0f}, {0, 90}, {560, 150}),
                     {.label = "PLAY NOW", .color = ui::rgb(0x43C465), .onClick = [] {}});
    // The top row: the source tag in the left half, the count-down in the right, so they never meet.
    auto& countdown = ui::createText(cover.gameObject(), "AdCountdown",
                                     RectDef::pinned({1.0f, 1.0f}, {-60, -70}, {560, 110}),
                                     {.text = "",
                                      .fontSize = 52,
                                      .color = ui::rgb(0xFFFFFF),
                                      .alignment = ui::TextAnchor::MiddleRight,
                                      .bold = true,
                                      .bestFit = true,
                                      .minSize = 30,
                                      .shadowColor = ui::rgba(0x000000A0)});
    countdown.rectTransform()->anchorMin = {0.5f, 1.0f};
    countdown.rectTransform()->sizeDelta = {-(kTagMargin + kTagGap), 110};
    countdown_ = refOf(&countdown);
    auto& tag = ui::createImage(cover.gameObject(), "AdBadge",
                                RectDef::pinned({0.0f, 1.0f}, {kTagMargin, -80}, {420, 90}),
                                {.color = ui::rgb(0xFFD54F), .cornerRadius = 45, .raycastTarget = false});
    tag_ = tag.gameObject().ref();
    auto& badge = ui::createText(tag.gameObject(), "AdBadgeText", RectDef::fill({kTagPad, kTagPad, 10, 10}),
                                 {.text = "",
                                  .fontSize = 40,
                                  .color = ui::rgb(0x22324F),
                                  .alignment = ui::TextAnchor::MiddleCenter,
                                  .bold = true,
                                  .wordWrap = false,
                                  .bestFit = true,
                                  .minSize = 24});
    badge_ = refOf(&badge);
    auto& close = ui::createButton(
        cover.gameObject(), "CloseAd", RectDef::pinned({1.0f, 1.0f}, {-100, -200}, {130, 130}),
        {.label = "X", .color = ui::rgb(0xE5484D), .fontSize = 64, .cornerRadius = 65, .onClick = [this] {
             if (onClose_) onClose_();
         }});
    close_ = close.gameObject().ref();
    cover.gameObject().setActive(false);

    // The banner strip, pinned to the bottom; its height is set on sync.
    auto& banner = ui::createImage(root, "BannerAd", RectDef::pinned({0.5f, 0.0f}, {0, 0}, {1080, 150}),
                                   {.color = ui::rgb(0x000000)});
    banner.rectTransform()->anchorMin = {0.0f, 0.0f};
    banner.rectTransform()->anchorMax = {1.0f, 0.0f};
    banner.rectTransform()->pivot = {0.5f, 0.0f};
    banner.rectTransform()->sizeDelta = {0.0f, 150.0f};
    banner_ = banner.gameObject().ref();
    auto& strip =
        ui::createImage(banner.gameObject(), "BannerCard", RectDef::fill(ui::RectOffset::all(10)),
                        {.color = ui::rgb(0xFFB300), .cornerRadius = 18, .gradientTop = ui::rgb(0xFFE082)});
    // The badge is a pill of its own with clear card between it and the words.
    auto& badgePill =
        ui::createImage(strip.gameObject(), "BannerBadge", RectDef::pinned({0.0f, 0.5f}, {24, 0}, {120, 76}),
                        {.color = ui::rgb(0x22324F), .cornerRadius = 20});
    ui::createText(badgePill.gameObject(), "BannerBadgeText", RectDef::fill(),
                   {.text = "AD", .fontSize = 42, .color = ui::rgb(0xFFFFFF), .bold = true});
    auto& bannerLabel = ui::createText(strip.gameObject(), "BannerText", RectDef::fill({184, 30, 12, 12}),
                                       {.text = "",
                                        .fontSize = 44,
                                        .color = ui::rgb(0x22324F),
                                        .bold = true,
                                        .wordWrap = false,
                                        .bestFit = true});
    bannerLabel_ = refOf(&bannerLabel);
    banner.gameObject().setActive(false);

    // The toast: a dark pill above the bottom edge that takes no touches.
    auto& toast = ui::createImage(
        root, "Toast", RectDef::pinned({0.5f, 0.0f}, {0, kToastBottom}, {kToastWidth, kToastHeight}),
        {.color = ui::rgba(0x202020E6), .cornerRadius = 60, .raycastTarget = false});
    toast_ = toast.gameObject().ref();
    auto& toastLabel =
        ui::createText(toast.gameObject(), "ToastText", RectDef::fill({30, 10, 30, 10}),
                       {.text = "", .fontSize = 42, .color = ui::rgb(0xFFFFFF), .bestFit = true});
    toastLabel_ = refOf(&toastLabel);
    toast.gameObject().setActive(false);
}

void AdScreenView::sync(const AdScreen& screen) {
    const bool wanted = screen.showing() || screen.bannerVisible() || screen.toastShowing();
    if (!root_) {
        if (!wanted) return;
        build();
        if (!root_) return;
    }
    if (GameObject* cover = fullScreen_.get()) {
        if (cover->activeSelf() != screen.showing()) cover->setActive(screen.showing());
        if (screen.showing()) {
            const FullScreenAd& ad = screen.current();
            const HouseAd& house = screen.houseAd();
            if (title_) title_->text = house.title;
            if (text_) text_->text = house.text;
            const bool rewarded = ad.format == AdFormat::Rewarded;
            // Whole seconds left; frame times summed in float leave 5.0000002 where 5 s remain.
            const int left = static_cast<int>(std::ceil(screen.remaining() - 1e-3f));
            if (countdown_)
                countdown_->text = screen.closeable() ? (rewarded ? "Reward earned!" : "")
                                                      : (rewarded ? "Reward in " : "Close in ") +
                                                            std::to_string(left) + " s";
            if (badge_) {
                badge_->text = std::string("AD  ") + ad.sdk;
                // The pill grows with its words up to the screen's middle; longer ones shrink to fit.
                auto* canvas = root_->getComponent<ui::Canvas>();
                auto* rt = tag_ ? tag_->getComponent<ui::RectTransform>() : nullptr;
                if (canvas && rt) {
                    const float room = canvas->size().x * 0.5f - kTagMargin - kTagGap;
                    const float words = badge_->preferredSize().x + 2.0f * kTagPad;
                    rt->sizeDelta.x = std::min(words, room);
                }
            }
            closeable_ = screen.closeable();
            if (GameObject* c = close_.get(); c && c->activeSelf() != screen.closeable())
                c->setActive(screen.closeable());
            if (art_) {
                const size_t n = std::size(kCardColours);
                size_t pick = 0;
                for (size_t i = 0; i < n; ++i)
                    if (house.title.size() % n == i) pick = i;
                art_->color = ui::rgb(kCardColours[pick]);
            }
        }
    }
    if (GameObject* banner = banner_.get()) {
        if (banner->activeSelf() != screen.bannerVisible()) banner->setActive(screen.bannerVisible());
        // Exactly the strip the other canvases leave free, whatever the window's shape.
        auto* rt = banner->getComponent<ui::RectTransform>();
        auto* canvas = root_->getComponent<ui::Canvas>();
        auto* uiSystem = engine_.system<ui::UiSystem>();
        if (rt && canvas && uiSystem && screen.bannerVisible()) {
            const float pixels = uiSystem->bottomReserved * static_cast<float>(engine_.screen().height);
            rt->sizeDelta = {0.0f, pixels / canvas->scaleFactor()};
        }
        if (bannerLabel_) bannerLabel_->text = "MORPH RALLY: new levels every week!";
    }
    if (GameObject* toast = toast_.get()) {
        const bool fresh =
            screen.toastShowing() && (!toast->activeSelf() || toastText_ != screen.toastText());
        if (toast->activeSelf() != screen.toastShowing()) toast->setActive(screen.toastShowing());
        if (toastLabel_) toastLabel_->text = screen.toastText();
        toastText_ = screen.toastText();
        if (fresh) placeToast();
    }
}

void AdScreenView::placeToast() {
    auto* rt = toast_ ? toast_->getComponent<ui::RectTransform>() : nullptr;
    auto* canvas = root_ ? root_->getComponent<ui::Canvas>() : nullptr;
    auto* uiSystem = engine_.system<ui::UiSystem>();
    if (!rt || !canvas || !uiSystem) return;
    std::vector<ui::Rect> ink;
    for (ui::Canvas* c : uiSystem->rootCanvases())
        if (&c->gameObject() != root_.get())
            collectInk(c->gameObject(), 1.0f, ui::Rect{{-1e9f, -1e9f}, {1e9f, 1e9f}}, ink);
    // Nearest to its usual place, the toast goes where it lies over no label: read over PLAY or a
    // price, it would hide what the player was about to tap.
    const float scale = canvas->scaleFactor();
    const float width = static_cast<float>(engine_.screen().width);
    const float lowest =
        uiSystem->bottomReserved * static_cast<float>(engine_.screen().height) / scale + 20.0f;
    const float highest = canvas->size().y - kToastHeight - 40.0f;
    const float clearance = 6.0f;  // pixels
    auto clear = [&](float bottom) {
        const ui::Rect r{{width * 0.5f - kToastWidth * 0.5f * scale - clearance, bottom * scale - clearance},
                         {width * 0.5f + kToastWidth * 0.5f * scale + clearance,
                          (bottom + kToastHeight) * scale + clearance}};
        for (const ui::Rect& i : ink) {
            const ui::Rect o = r.intersect(i);
            if (o.width() > 0.0f && o.height() > 0.0f) return false;
        }
        return true;
    };
    const float home = std::max(kToastBottom, lowest);
    float place = home;
    for (float step = 0.0f; home + step <= highest || home - step >= lowest; step += 10.0f) {
        if (home - step >= lowest && clear(home - step)) {
            place = home - step;
            break;
        }
        if (home + step <= highest && clear(home + step)) {
            place = home + step;
            break;
        }
    }
    rt->anchoredPosition = {0.0f, place};
}

}  // namespace mr

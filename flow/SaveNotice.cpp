/*
 * Shows a timed banner for save trouble, fed from two sides of PrefsStore: its warning is read
 * once at start, and its write notice is polled each frame. Both end in Show, where the newest
 * text replaces the one on screen.
 */
#include "flow/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiBuild.h"
#include "ui/Label.h"
#include "ui/Palette.h"
#include "ui/Shown.h"

namespace mr {

void SaveNotice::awake() {
    Instance = this;
}

void SaveNotice::onDestroy() {
    // A later notice may have taken over Instance, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void SaveNotice::start() {
    PrefsStore* prefs = engine().system<PrefsStore>();
    if (!prefs || prefs->startupWarning().empty()) return;
    std::string text = prefs->startupWarning();
    // rfind with position 0 matches only at the very start; the tag is 7 characters long.
    if (text.rfind("PREFS: ", 0) == 0) text.erase(0, 7);  // the log's tag means nothing to a player
    // The start-up warning stays twice as long, 8 seconds by default.
    Show(text, showSeconds * 2.0f);
}

void SaveNotice::update() {
    PrefsStore* prefs = engine().system<PrefsStore>();
    if (prefs && prefs->takeSaveNotice()) Show(kWriteFailed, showSeconds);
}

void SaveNotice::Show(const std::string& text, float seconds) {
    setLabel(message, text);
    setShown(banner, true);
    // Drops the timer of an earlier message. Otherwise a text shown at second 5 for 4 seconds
    // would vanish at second 8, when an 8-second one from second 0 runs out.
    cancelInvoke("Hide");
    invoke(
        "Hide", seconds, [this] { setShown(banner, false); }, true);
}

std::string SaveNotice::shown() const {
    return banner && banner->activeInHierarchy() ? labelOf(message) : std::string();
}

SaveNotice& buildSaveNotice(Engine& engine) {
    GameObject& root = ui::createCanvas(engine, {.name = "SaveNotice", .sortOrder = 32100}).gameObject();
    auto& notice = root.addComponent<SaveNotice>();
    ui::Image& banner =
        ui::createImage(root, "banner", ui::RectDef::pinned({0.5f, 1.0f}, {0.0f, -50.0f}, {980.0f, 200.0f}),
                        {.color = ui::rgba(0x1B1B2FE6), .cornerRadius = 40.0f, .raycastTarget = false});
    ui::createText(banner.gameObject(), "message", ui::RectDef::fill({36, 36, 16, 16}),
                   {.text = "",
                    .fontSize = 46.0f,
                    .color = palette::kWhite,
                    .bold = true,
                    .bestFit = true,
                    .minSize = 24.0f});
    notice.banner = banner.gameObject().ref();
    // Relies on the label being the banner's first child.
    notice.message = banner.gameObject().child(0)->ref();
    // Only the banner is switched off; the root stays active so that update keeps polling.
    banner.gameObject().setActive(false);
    return notice;
}

}  // namespace mr

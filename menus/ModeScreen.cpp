/*
 * Builds the mode selection screen: one card per mode in the profile, stacked downwards, with the
 * card's index serving as the mode id. Taps go to UIScreenHandler, which also receives references
 * to the cards, the unlock overlay and its ad icon. The second card alone gets a lock overlay, and
 * while that is shown its tap is ignored.
 */
#include "menus/MenuBuild.h"
#include "menus/MenuScreens.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiBuild.h"
#include "profile/Controller.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"
#include "ui/Shown.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;

// Adds no data to MenuBuild, so buildModeScreen can create it straight from an existing builder.
class ModeScreen : public MenuBuild {
public:
    // Mode cards dark enough for white text.
    static glm::vec4 face(size_t mode) { return mode == 0 ? palette::kGreenDeep : palette::kPurpleDeep; }

    void build() {
        GameObject& s = screen("Mode", Type::Mode, true, false, "whoosh");
        title(s, "CHOOSE MODE");
        Controller* p = Controller::Instance;
        // Without a controller, or with an empty mode list, two default cards are built, named
        // "Classic" and "Dino" and showing 0 levels.
        const size_t count = p && !p->data.Modes.empty() ? p->data.Modes.size() : 2;
        for (size_t i = 0; i < count; ++i) {
            // Clear of the level list the tap opens, where the unlock-by-ad control sits.
            const float y = 310.0f - 490.0f * static_cast<float>(i);
            // Cards are 420 tall at a pitch of 490, which leaves 70 between them: the centres are
            // at 310, then -180.
            auto& mode = ui::createImage(s, "OnModeClick_" + std::to_string(i),
                                         {.position = {0, y}, .size = {900, 420}},
                                         {.color = face(i),
                                          .cornerRadius = 70,
                                          .shadowColor = ui::rgba(0x1B3A5C66),
                                          .shadowOffset = {0, -16}});
            GameObject& m = mode.gameObject();
            // The negative insets make the glow reach 18 units past the card. Children draw over
            // their parent, so the glow needs the Face image above it to hide its middle and leave
            // just a rim.
            auto& glow =
                ui::createImage(m, "Highlight", RectDef::fill({-18, -18, -18, -18}),
                                {.color = palette::kGold, .cornerRadius = 86, .raycastTarget = false});
            glow.gameObject().setSiblingIndex(0);
            ui::createImage(m, "Face", RectDef::fill(),
                            {.color = face(i), .cornerRadius = 70, .raycastTarget = false});
            const std::string name =
                p && i < p->data.Modes.size() ? p->data.Modes[i].Name : (i == 0 ? "Classic" : "Dino");
            const bool lockable = i == 1;
            // A locked mode: the lock shades the card under the name, beside it, not over it.
            GameObject* lock = nullptr;
            if (lockable) {
                // Created before the labels, so the name and level count are drawn over the shade.
                lock = &ui::createImage(m, "DinoUnlock", RectDef::fill(),
                                        {.color = ui::rgba(0x0B1530C8), .cornerRadius = 70})
                            .gameObject();
                ui::createImage(*lock, "Lock", RectDef::pinned({0, 1}, {50, -60}, {150, 150}),
                                {.sprite = gameArt(engine, art::kLock), .raycastTarget = false});
            }
            label(m, "Name", RectDef::fill({210, 210, 50, 180}), name, 120, palette::kWhite);
            // On the lockable card the label stops 470 short of the right edge, room for the 360
            // wide UNLOCK button and its 40 margin.
            label(m, "Levels",
                  lockable ? RectDef::fill({60, 470, 290, 40}) : RectDef::fill({40, 40, 290, 40}),
                  std::to_string(p && i < p->data.Modes.size() ? p->data.Modes[i].Levels.size() : 0) +
                      " LEVELS",
                  54, palette::kWhite, true, lockable ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
            auto& b = m.addComponent<ui::Button>();
            const int id = static_cast<int>(i);
            b.onClick.addListener([x = self, id] {
                // The overlay is checked at tap time, so hiding it opens the card without
                // rebuilding the screen.
                UIScreenHandler* hh = x.get();
                // The locked card opens only through its unlock offer.
                if (hh && id == 1 && isShown(hh->DinoUnlock)) return;
                if (hh) hh->OnModeClick(id);
            });
            // Cards are added in index order, in step with the ids passed to OnModeClick.
            h.Modes.push_back(m.ref());
            if (lock) {
                Ref<GameObject> lockRef = lock->ref();
                auto& unlock = button(
                    *lock, "OnWatchVideoUnlockDinoMode", RectDef::pinned({1, 0}, {-40, 36}, {360, 120}),
                    "UNLOCK", palette::kGold,
                    [x = self, lockRef] {
                        if (UIScreenHandler* hh = x.get()) hh->OnWatchVideoUnlockDinoMode(lockRef.get());
                    },
                    56);
                h.AdIcons.push_back(adIcon(unlock.gameObject()).ref());
                h.DinoUnlock = lockRef;
            }
        }
    }
};

}  // namespace

void buildModeScreen(MenuBuild& b) {
    ModeScreen{b}.build();
}

}  // namespace mr

/*
 * Builds the level selection screen from the profile and keeps it aimed at the selected level.
 * LevelScreen::build makes a horizontal list of level cards, wires each card's UICard to its
 * images and labels, and leaves the names empty. LevelStage, put on the same screen object, works
 * each time the screen is enabled: onEnable picks the preview and sets a frame counter, and
 * lateUpdate runs that down before scrolling the list.
 */
#include "menus/MenuBuild.h"
#include "menus/MenuScreens.h"
#include "menus/MissionUI.h"
#include "menus/UICard.h"
#include "menus/UICharacters.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiBuild.h"
#include "profile/Controller.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;

// Whenever the level screen opens: the preview shows the selected level's animal, and the list
// scrolls that level's card into view.
class LevelStage : public Component {
public:
    Ref<ui::ScrollRect> list;
    void onEnable() override {
        // The content has its length only after a layout pass, so the scroll waits two frames.
        pending_ = 2;
        Controller* p = Controller::Instance;
        UICharacters* preview = UICharacters::Instance;
        // An empty Modes has no level to look up, and a preview whose group is switched off is
        // left alone.
        if (p && preview && !p->data.Modes.empty() && preview->group && preview->group->activeSelf())
            preview->OnSelection(p->getCurrentLevel(p->SelectedMode, p->SelectedLevel()).Card);
    }
    void lateUpdate() override {
        // Counts 2, 1, 0: the first lateUpdate after enabling returns, the second scrolls, and
        // later ones return at once until the next enable.
        if (pending_ == 0 || --pending_ > 0) return;
        ui::ScrollRect* l = list.get();
        Controller* p = Controller::Instance;
        if (!l || !p || !l->content) return;
        const size_t count = l->content->gameObject().childCount();
        // With a single card count - 1 would be a zero divisor, and with none it would wrap round.
        if (count < 2) return;
        // With 30 cards level 0 gives 0, level 29 gives 1 and level 15 gives 15 / 29, about 0.52.
        // The clamp below catches a selected level outside the cards.
        const float at = static_cast<float>(p->SelectedLevel()) / static_cast<float>(count - 1);
        // Any leftover fling would carry the list away from the position set next.
        l->stopMovement();
        l->setHorizontalNormalizedPosition(std::clamp(at, 0.0f, 1.0f));
    }

private:
    int pending_ = 0;
};

class LevelScreen : public MenuBuild {
public:
    GameObject& build() {
        GameObject& s = screen("Level", Type::Level, true, false, "whoosh");
        s.addComponent<MissionUI>();
        auto& scroller = s.addComponent<LevelStage>();
        Controller* p = Controller::Instance;
        title(s, "SELECT LEVEL");
        ui::ScrollRect& list =
            ui::createScrollList(s, "LevelList", RectDef::pinned({0.5f, 0}, {0, 120}, {1080, 560}),
                                 {.vertical = false,
                                  .spacing = 28,
                                  .padding = {60, 60, 40, 40},
                                  .childAlignment = TextAnchor::MiddleLeft,
                                  .stretchChildren = false});
        GameObject& content = list.content->gameObject();
        content.setName("Cards");
        scroller.list = refOf(&list);
        // One row of cards serves all modes, so the longest mode sets the count: modes of 20 and
        // 30 levels give 30 cards. Without a profile or levels 30 is used.
        size_t count = 0;
        if (p)
            for (const Mode& m : p->data.Modes) count = std::max(count, m.Levels.size());
        if (count == 0) count = 30;
        std::shared_ptr<const Image> dinoIcon;
        // Stays null without cards in the profile; the icon image is then made with no sprite.
        if (p && !p->data.Cards.empty()) dinoIcon = p->GetCard(CardType::Dinosaur).Icon();

        // One unlock button for the whole screen, hidden at first; each card below gets a Ref to
        // it.
        GameObject& unlock = ui::createElement(s, "WatchVideoToUnlockLevel", {.size = {260, 110}});
        auto& ub = button(unlock, "OnWatchVideoUnlockNextLevel", RectDef::fill(), "UNLOCK", palette::kPurple,
                          call(&UIScreenHandler::OnWatchVideoUnlockNextLevel), 44);
        h.AdIcons.push_back(adIcon(ub.gameObject()).ref());
        unlock.setActive(false);

        for (size_t i = 0; i < count; ++i) {
            auto& bg = ui::createImage(content, "Level" + std::to_string(i + 1), {.size = {320, 460}},
                                       {.color = palette::kCard,
                                        .cornerRadius = 44,
                                        .shadowColor = ui::rgba(0x1B3A5C55),
                                        .shadowOffset = {0, -10}});
            GameObject& c = bg.gameObject();
            auto& card = c.addComponent<UICard>();
            // The insets of -14 make it stick out 14 units past the card on each side, and sibling
            // index 0 puts it before the card's other children.
            auto& selector =
                ui::createImage(c, "selector", RectDef::fill({-14, -14, -14, -14}),
                                {.color = palette::kGold, .cornerRadius = 56, .raycastTarget = false});
            selector.gameObject().setSiblingIndex(0);
            auto& block =
                ui::createImage(c, "blockBG", RectDef::pinned({0.5f, 1}, {0, -16}, {288, 110}),
                                {.color = palette::kOrange, .cornerRadius = 34, .raycastTarget = false});
            auto& number = label(block.gameObject(), "LevelText", RectDef::fill({10, 10, 8, 8}),
                                 std::to_string(i + 1), 80, palette::kWhite);
            GameObject& holder =
                ui::createElement(c, "IconHolder", RectDef::pinned({0.5f, 0.5f}, {-80, 10}, {160, 160}));
            // Scaling the holder enlarges the icon inside as well, from 128 to 160 units.
            holder.transform().setLocalScale(glm::vec3(1.25f));
            // The authored picture, kept for the dinosaur levels.
            auto& icon =
                ui::createImage(holder, "CardIcon", RectDef::pinned({0, 0.5f}, {64, 0}, {128, 128}),
                                {.sprite = dinoIcon, .preserveAspect = true, .raycastTarget = false});
            auto& name =
                label(c, "CardName", RectDef::pinned({0.5f, 0}, {0, 90}, {290, 60}), "", 44, palette::kInk);
            auto& map = label(c, "MapName", RectDef::pinned({0.5f, 0}, {0, 36}, {290, 50}), "", 34,
                              palette::kInkSoft, false);
            auto& lock = ui::createImage(
                c, "locked", RectDef::fill({0, 0, 130, 160}),  // over the picture, not the names
                {.color = ui::rgba(0x1D3557C0), .cornerRadius = 44, .raycastTarget = false});
            ui::createImage(lock.gameObject(), "Lock", RectDef::pinned({0.5f, 0.5f}, {0, 0}, {150, 150}),
                            {.sprite = gameArt(engine, art::kLock), .raycastTarget = false});
            card.CardName = refOf(&name);
            card.LevelText = refOf(&number);
            card.MapName = refOf(&map);
            card.CardIcon = refOf(&icon);
            card.locked = lock.gameObject().ref();
            card.selector = selector.gameObject().ref();
            card.WatchVideoToUnlockLevel = unlock.ref();
            card.mainBG = refOf(&bg);
            card.blockBG = refOf(&block);
            card.mainSelectedColor = ui::rgb(0xFFF7E0);
            card.mainCompletedColor = palette::kCard;
            card.mainLockedColor = ui::rgb(0xDDE3EA);
            // Deep enough for the white level number.
            card.blockSelectedColor = palette::kOrangeDeep;
            card.blockCompletedColor = palette::kGreenDeep;
            card.blockLockedColor = palette::kMuted;
            auto& b = c.addComponent<ui::Button>();
            // Each listener has its own card's Ref, as card is a new reference in each pass; a
            // card that is gone ignores the click.
            b.onClick.addListener([cr = refOf(&card)] {
                if (UICard* x = cr.get()) x->OnLevelClick();
            });
        }
        return s;
    }
};

}  // namespace

// The builder lasts just for this statement; the card click listeners hold Refs to cards, not to
// it.
void buildLevelScreen(MenuBuild& b) {
    LevelScreen{b}.build();
}

}  // namespace mr

/*
 * Builds the ranking panel: an overlay card holding the board, whose list has nine rows of name
 * and rank label. The LeaderBoard component sits on the board object and the name source on the
 * overlay root. The labels are handed over in two parallel vectors, and the component later finds
 * rows and list through the object tree, so the nesting made here matters.
 */
#include "menus/FakePlayerNamaManager.h"
#include "menus/LeaderBoard.h"
#include "menus/RewardPanels.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiBuild.h"
#include "ui/Palette.h"

namespace mr {

LeaderBoard& buildLeaderBoardPanel(GameObject& parent) {
    using ui::RectDef;
    GameObject& card = buildOverlay(parent, "LeaderBoardPanel", "WORLD RANKING", 1380);
    GameObject& root = *card.parent();
    // The board: its first child is the list, rows placed by hand so a row lifted out of the list
    // and put back leaves the others where they are.
    GameObject& boardObject = ui::createElement(card, "LeaderBoard", RectDef::fill({40, 40, 170, 60}));
    // Must stay the board's first child: FillRows puts the player's row back into child(0).
    GameObject& list = ui::createElement(boardObject, "Rows", RectDef::fill());
    auto& names = root.addComponent<FakePlayerNamaManager>();
    auto& board = boardObject.addComponent<LeaderBoard>();
    // Needed before LeaderBoard::start, which takes the names from it.
    board._gameManager = refOf(&names);
    constexpr int kRows = 9;
    // Rows are 112 high and 122 apart, so 10 units lie between them; row 8 is at -70 - 976 =
    // -1046.
    for (int i = 0; i < kRows; ++i) {
        auto& row = ui::createImage(
            list, "Row" + std::to_string(i),
            RectDef::pinned({0.5f, 1}, {0, -70.0f - 122.0f * static_cast<float>(i)}, {820, 112}),
            {.color = i % 2 ? palette::kRankRowAlt : palette::kRankRow,
             .cornerRadius = 24,
             .raycastTarget = false});
        auto& outline = row.gameObject().addComponent<ui::Outline>();
        outline.effectColor = palette::kRankGlow;
        outline.effectDistance = {6, -6};
        // Off until FillRows marks the player's row.
        outline.setEnabled(false);
        // rowOf climbs two parents from the name label, so the label needs just this one holder
        // between it and the row.
        GameObject& holder =
            ui::createElement(row.gameObject(), "NameHolder", RectDef::fill({24, 300, 0, 0}));
        auto& name = ui::createText(holder, "FakePlayerName", RectDef::fill(),
                                    {.fontSize = 48,
                                     .color = palette::kWhite,
                                     .alignment = ui::TextAnchor::MiddleLeft,
                                     .bold = true,
                                     .bestFit = true,
                                     .minSize = 28});
        name.gameObject().addComponent<FakePlayerName>();
        auto& number = ui::createText(row.gameObject(), "FakePlayerNumber",
                                      RectDef::pinned({1, 0.5f}, {-24, 0}, {260, 90}),
                                      {.fontSize = 48,
                                       .color = palette::kWhite,
                                       .alignment = ui::TextAnchor::MiddleRight,
                                       .bold = true});
        number.gameObject().addComponent<FakePlayerNumber>();
        board._fakeNamesTexts.push_back(refOf(&name));
        board._fakeNumbersTexts.push_back(refOf(&number));
    }
    return board;
}

}  // namespace mr

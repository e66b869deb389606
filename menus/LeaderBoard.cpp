/*
 * Stages a climb in the ranking. start reads the rank to show, stores a better one for the next
 * time, invents the neighbours and starts countDown, which lowers _visualizePlayerId one rank at a
 * time and has FillRows redraw the rows around it. FillRows detects the last step by
 * _visualizePlayerId having reached _playerId, so both must be set before the routine runs. start
 * stops before the count-down when there are too few distinct names.
 */
#include "menus/LeaderBoard.h"

#include <algorithm>
#include <climits>

#include "menus/FakePlayerNamaManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/Palette.h"

namespace mr {

namespace {
constexpr int kPlayers = 30;
}  // namespace

void LeaderBoard::start() {
    PrefsStore* prefs = engine().system<PrefsStore>();
    int r = prefs ? prefs->getInt(kRankKey, kDefaultRank) : kDefaultRank;
    // The lowered rank is for the next showing; this one still uses r. 980 is stored as 965. The
    // comparison keeps r - 15 from overflowing.
    if (prefs) prefs->setInt(kRankKey, r > INT_MIN + 15 ? r - 15 : INT_MIN);
    // The stored rank may fall below 1, the one shown may not.
    if (r < 2) r = 1;
    _playerId = r;
    _visualizePlayerId = r + 10;

    FakePlayerNamaManager* names = _gameManager.get();
    if (names) names->LoadNames();
    std::vector<std::string> distinct;
    if (names)
        for (const std::string& n : names->_characterNames)
            if (std::find(distinct.begin(), distinct.end(), n) == distinct.end()) distinct.push_back(n);
    if (distinct.size() < static_cast<size_t>(kPlayers)) {
        // Fewer names than invented players would leave rows without a player.
        MR_LOG_ERROR("LEADERBOARD: the resource \"PlayerNames\" holds %zu distinct names; it needs %d",
                     distinct.size(), kPlayers);
        return;
    }
    const int p = r + 10;
    _players.clear();
    // With r = 980, p is 990: i from -15 to 0 gives ranks 976 to 991, and 1 to 14 gives 991 to
    // 1004. Rank 991 comes twice, and playerAt returns the first.
    for (int i = -15; i <= 14; ++i)
        _players.emplace_back(names->GetRandomCharacterName(), i <= 0 ? p + i + 1 : p + i);
    startRoutine(countDown());
}

// Ten steps, from r + 9 down to r. The waits grow from 0.04 s to 0.22 s, so the count slows
// towards the end.
Routine LeaderBoard::countDown() {
    _count = 1;
    while (_count <= 10) {
        _count += 1;
        _visualizePlayerId -= 1;
        FillRows(_visualizePlayerId);
        co_await wait(_count * 0.02f);
    }
}

const std::pair<std::string, int>* LeaderBoard::playerAt(int rank) const {
    for (const auto& entry : _players)
        if (entry.second == rank) return &entry;
    return nullptr;
}

GameObject* LeaderBoard::rowOf(size_t index) const {
    if (index >= _fakeNamesTexts.size()) return nullptr;
    ui::Text* name = _fakeNamesTexts[index].get();
    GameObject* parent = name ? name->gameObject().parent() : nullptr;
    return parent ? parent->parent() : nullptr;
}

void LeaderBoard::FillRows(int d) {
    const size_t rows = _fakeNamesTexts.size();
    // All rows are reset first, since the player's row can change: d = 5 puts it in row 3, d = 2
    // in row 1.
    for (size_t j = 0; j < rows; ++j) {
        if (ui::Text* t = _fakeNamesTexts[j].get()) t->color = palette::kWhite;
        if (j < _fakeNumbersTexts.size())
            if (ui::Text* t = _fakeNumbersTexts[j].get()) t->color = palette::kWhite;
        if (GameObject* row = rowOf(j)) {
            row->transform().setLocalScale(glm::vec3(1.0f));
            if (auto* outline = row->getComponent<ui::Outline>()) outline->setEnabled(false);
        }
    }
    const int k = d < 4 ? d - 1 : 3;
    if (k < 0 || static_cast<size_t>(k) >= rows) return;
    playerRow_ = k;
    if (ui::Text* t = _fakeNamesTexts[static_cast<size_t>(k)].get()) {
        t->text = "YOU";
        t->color = palette::kSignalGreen;
    }
    if (static_cast<size_t>(k) < _fakeNumbersTexts.size())
        if (ui::Text* t = _fakeNumbersTexts[static_cast<size_t>(k)].get()) {
            t->text = "#" + std::to_string(d);
            t->color = palette::kSignalGreen;
        }
    GameObject* row = rowOf(static_cast<size_t>(k));
    if (row) {
        row->setParent(&gameObject(), true);
        if (auto* outline = row->getComponent<ui::Outline>()) outline->setEnabled(true);
        row->transform().setLocalScale(glm::vec3(1.25f));
    }
    for (size_t j = 0; j < rows; ++j) {
        if (static_cast<int>(j) == k) continue;
        // With d = 980 and k = 3, row 0 shows rank 977 and row 8 shows 985.
        const auto* player = playerAt(d + static_cast<int>(j) - k);
        if (ui::Text* t = _fakeNamesTexts[j].get()) t->text = player ? player->first : "";
        if (j < _fakeNumbersTexts.size())
            if (ui::Text* t = _fakeNumbersTexts[j].get())
                t->text = player ? "#" + std::to_string(player->second) : "";
    }
    if (_visualizePlayerId == _playerId && row) {
        settled_ = true;
        // Held as Refs, for the row or the list may be gone when the tween ends.
        Ref<GameObject> rowRef = row->ref();
        Ref<GameObject> list =
            gameObject().childCount() > 0 ? gameObject().child(0)->ref() : Ref<GameObject>{};
        tween::scale(*row, glm::vec3(1.0f), 0.5f).setEase(Ease::InOutBack).onComplete([rowRef, list] {
            if (GameObject* r = rowRef.get())
                if (GameObject* l = list.get()) r->setParent(l, true);
        });
    }
}

}  // namespace mr

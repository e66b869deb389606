#pragma once
// The fake world leaderboard: the player's stored rank ("WorldRankFake") drops by 15 on every
// showing; thirty invented players fill the ranks around it, and the player's row counts down from
// ten places worse to the new rank, green, enlarged and outlined, then settles with a springy scale.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

namespace ui {
class Text;
}
class FakePlayerNamaManager;

// Markers on the name and rank labels of the rows.
class FakePlayerName : public Component {};
class FakePlayerNumber : public Component {};

class LeaderBoard : public Component {
public:
    static constexpr const char* kRankKey = "WorldRankFake";
    static constexpr int kDefaultRank = 980;

    std::vector<Ref<ui::Text>> _fakeNamesTexts;    // per row, top to bottom
    std::vector<Ref<ui::Text>> _fakeNumbersTexts;  // per row, same order
    Ref<FakePlayerNamaManager> _gameManager;
    std::vector<std::pair<std::string, int>> _players;  // name -> rank, in insertion order
    int _count = 10;
    int _playerId = 0;
    int _visualizePlayerId = 0;

    // Fills the rows for the displayed rank d (the player's row k is d - 1 below rank 4, else 3).
    void FillRows(int displayed);
    // The rank of the first invented player at that rank, or empty when none has it.
    const std::pair<std::string, int>* playerAt(int rank) const;
    // True when the board has shown its last count-down step.
    bool settled() const { return settled_; }

    void start() override;

private:
    Routine countDown();
    GameObject* rowOf(size_t index) const;
    bool settled_ = false;
    int playerRow_ = -1;
};

}  // namespace mr

#pragma once
// Hands out invented player names for the world leaderboard from the text resource "PlayerNames"
// (entries split on "," and line feeds, empty entries kept), without repeats while the list lasts.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace mr {

class FakePlayerNamaManager : public Component {
public:
    std::vector<std::string> _names;           // every entry of the list
    std::vector<std::string> _characterNames;  // not handed out yet
    std::string _namesFile = "PlayerNames";    // the text resource

    // Loads the list; runs on the first frame, or earlier when the board needs names first.
    void LoadNames();
    // A uniformly random remaining name, removed from the remaining list; empty when none is left.
    std::string GetRandomCharacterName();
    // Entries of a list text, split on "," and "\n"; empty entries count, "\r" stays in a name.
    static std::vector<std::string> splitNames(const std::string& text);

    void start() override { LoadNames(); }

private:
    bool loaded_ = false;
};

}  // namespace mr

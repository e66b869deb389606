/*
 * Supplies leaderboard names from a text resource that is loaded once, on start or on the first
 * request. _names keeps the full list, while _characterNames shrinks with each name handed out.
 */
#include "menus/FakePlayerNamaManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace mr {

std::vector<std::string> FakePlayerNamaManager::splitNames(const std::string& text) {
    // Starting with one entry keeps out.back() valid. "a,,b" gives "a", "" and "b".
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ',' || c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

void FakePlayerNamaManager::LoadNames() {
    if (loaded_) return;
    // Set before loading, so a missing resource is not tried again.
    loaded_ = true;
    const std::optional<std::string> text = engine().resources().loadText(_namesFile);
    _names = text ? splitNames(*text) : std::vector<std::string>{};
    _characterNames.insert(_characterNames.end(), _names.begin(), _names.end());
}

std::string FakePlayerNamaManager::GetRandomCharacterName() {
    LoadNames();
    if (_characterNames.empty()) return {};
    const int at = engine().random().range(0, static_cast<int>(_characterNames.size()));
    std::string name = std::move(_characterNames[static_cast<size_t>(at)]);
    _characterNames.erase(_characterNames.begin() + at);
    return name;
}

}  // namespace mr

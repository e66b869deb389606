#pragma once
// The AD badge on a button keeps off the button's words: its rectangle misses the letters of every
// label under the button, grown by a tenth of their height so touching counts too.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mr::test {

namespace detail {
inline void wordsUnder(GameObject& o, std::vector<std::pair<std::string, ui::Rect>>& out) {
    if (o.name() == "AdBadge") return;
    auto* t = o.getComponent<ui::Text>();
    auto* rt = o.getComponent<ui::RectTransform>();
    if (t && rt && !t->visibleText().empty())
        out.emplace_back(t->visibleText(), rt->screenBounds(t->layout().ink));
    for (const auto& child : o.children()) wordsUnder(*child, out);
}
}  // namespace detail

// One line per label the badge touches; laid out by the last UI pass.
inline std::vector<std::string> badgeOverWords(GameObject& button) {
    std::vector<std::string> problems;
    GameObject* badge = button.find("AdBadge");
    auto* brt = badge ? badge->getComponent<ui::RectTransform>() : nullptr;
    if (!brt) return {button.name() + " has no AdBadge"};
    const ui::Rect b = brt->worldRect();
    std::vector<std::pair<std::string, ui::Rect>> words;
    detail::wordsUnder(button, words);
    if (words.empty()) problems.push_back(button.name() + " has no words");
    for (auto& [text, ink] : words) {
        const float grow = ink.height() * 0.1f;
        const ui::Rect near{ink.min - grow, ink.max + grow};
        if (!b.intersect(near).empty())
            problems.push_back("AdBadge touches \"" + text + "\" on " + button.name());
    }
    return problems;
}

}  // namespace mr::test

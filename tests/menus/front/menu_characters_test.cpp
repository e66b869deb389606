/*
 * Checks on a bare engine with hand-built models that the character preview shows one model for
 * the chosen type and starts its attack about two seconds later.
 */
#include <gtest/gtest.h>

#include "menus/UICharacters.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace mr::test {

TEST(Characters, PreviewShowsTheLastModelOfTheTypeAndAttacksLater) {
    Engine engine;
    GameObject& root = engine.createObject("UICharacters");
    GameObject& group = engine.createObject("Group", &root);
    auto& ui = root.addComponent<UICharacters>();
    ui.group = group.ref();
    // Builds a hidden model with its own Attack clip, so whatever becomes visible was shown by the
    // selection.
    auto model = [&](const std::string& name, int type) {
        GameObject& o = engine.createObject(name, &group);
        o.setActive(false);
        o.addComponent<Animator>().addClip("Attack", 0.5f);
        return UICharacters::Model{name, type, o.ref(), false};
    };
    ui.models = {model("Deer", 1), model("Wolf", 2), model("Deer2", 1)};
    ui.awake();
    EXPECT_EQ(UICharacters::Instance, &ui);
    ui.OnSelection(1);
    // "Deer" and "Deer2" both have type 1, and the later entry wins.
    EXPECT_EQ(ui.shownModel()->name(), "Deer2");
    EXPECT_TRUE(group.activeSelf());
    ui.OnSelection(7);  // no such type: the first model
    EXPECT_EQ(ui.shownModel()->name(), "Deer");
    EXPECT_FALSE(ui.models[2]._Object->activeSelf());
    Animator& anim = *ui.shownModel()->getComponent<Animator>();
    // The two steps bracket the attack: none by 1.9 seconds, exactly one by 2.1.
    engine.advance(1.9f);
    EXPECT_EQ(anim.triggerCount("Attack"), 0);
    engine.advance(0.2f);
    EXPECT_EQ(anim.triggerCount("Attack"), 1);
    ui.OnCurrent(false);
    EXPECT_FALSE(group.activeSelf());
}

}  // namespace mr::test

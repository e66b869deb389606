#pragma once
// A canvas on a phone-sized screen, with helpers to press and release through the engine's input.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSystem.h"

namespace mr::ui {

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int width = 540, int height = 960)
        : engine(EngineConfig{.screenWidth = width, .screenHeight = height}),
          canvas(createCanvas(engine)),
          root(canvas.gameObject()) {
        UiSystem::of(engine).layout();
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.tick(1.0f / 60.0f);
    }
    // A press and a release one frame later at a screen point, as a finger does.
    void tap(glm::vec2 p) {
        engine.input().pointerDown(0, p);
        tick();
        engine.input().pointerUp(0, p);
        tick();
    }
    // Press at from, move in steps to to (one frame each), release there.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 6) {
        engine.input().pointerDown(0, from);
        tick();
        for (int i = 1; i <= steps; ++i) {
            engine.input().pointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            tick();
        }
        engine.input().pointerUp(0, to);
        tick();
    }
    glm::vec2 centreOf(GameObject& o) { return o.getComponent<RectTransform>()->worldRect().center(); }

    Engine engine;
    Canvas& canvas;
    GameObject& root;
};

}  // namespace mr::ui

#pragma once
// The UI playground (--demo ui): a panel with every kind of element, for looking at and for tests.

namespace mr {
class Engine;
}

namespace mr::ui {

inline constexpr const char* kUiDemoScene = "UiDemo";

// Registers the scene kUiDemoScene.
void registerUiDemo(Engine& engine);

}  // namespace mr::ui

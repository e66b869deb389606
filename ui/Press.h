#pragma once
// A tap on a button from code (the race's keys, tests): what a finger's tap would do, without the
// pointer.

namespace mr {

namespace ui {
class Button;
}

// Runs the button's listeners when it is active in the scene, interactable and listened to; true
// when it ran them.
bool press(ui::Button& button);

}  // namespace mr

#pragma once
// Dresses the race scene's HUD objects with the UI toolkit: the canvas, the Start, HUD, End, Paused
// and Loading screens, the four progress bars in the racers' colours with the computer racers'
// names, the three shape buttons with their code-drawn icons, the level, cash and mission labels,
// pause and settings buttons, the pause menu, the loading screen and the no-internet panel.
// Objects the race already made (named after their fields and operations) keep their names and
// logic; this adds their looks and the controls the race does not make itself.

namespace mr {

class GameController;
class Scene;

// Call at the end of building the race scene, inside its build scope.
void dressRaceHud(Scene& scene, GameController& gc);

}  // namespace mr

#pragma once
// The race HUD's screens and panels, one builder each; dressRaceHud puts them together. Each takes
// the objects the race made under its screen, keeps their names and logic, and adds their looks.

#include "platform/core/GameObject.h"
#include "race/hud/HudKit.h"

namespace mr {

class Engine;
class GameController;
class GameplayUI;
class ShapeShiftButtons;

namespace hud {

// The intro: the level, the mission card and its rewards, tap anywhere to play.
GameObject& dressStart(GameController& gc, GameplayUI& ui, GameObject& canvas, const HudArt& art);
// The race: top bar, progress, mission, shape buttons, boost and hint.
GameObject& dressHud(Engine& engine, GameController& gc, GameplayUI& ui, GameObject& canvas,
                     const HudArt& art);
// The rivals' progress panel on the HUD screen.
void dressProgress(GameController& gc, GameObject& hud);
// The row of shape buttons with their icons, number keys and the hand hint.
void dressShapeButtons(Engine& engine, ShapeShiftButtons& buttons);
// The pause menu.
GameObject& dressPaused(GameplayUI& ui, GameObject& canvas);
// The loading screen.
GameObject& dressLoading(GameObject& canvas);
// The super-runner offer before the race, when the race made its panel.
void dressSuperCharacterPanel(GameController& gc);
// Over every screen until OK finds the device online.
void dressNoInternet(GameplayUI& ui, GameObject& canvas);

}  // namespace hud
}  // namespace mr

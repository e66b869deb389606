#pragma once
// The builders of the main menu's screens, one file each, named after the screen; MenuScene
// assembles them on the menu canvas. Each screen root is named as the handler's screen is
// ("Main", "Weapon", "Level"...), and the controls after the operation they call.

#include <string>

namespace mr {

class DialogBox;
class InventoryModel;
class MenuBuild;
class Scene;

// "Main": the title, the selected level, free cash and gold, the town, shop, guns and settings,
// PLAY and NO ADS.
void buildMainScreen(MenuBuild& b);
// "Weapon", the garage: the selected level with the race button, the shape upgrades, the ways to
// another level, mode or weapon.
void buildGarageScreen(MenuBuild& b);
// "Mode": a card per mode; the locked one opens through its unlock offer.
void buildModeScreen(MenuBuild& b);
// "Store": the shop's pack list.
void buildStoreScreen(MenuBuild& b);
// "Settings": music, sound and quality switches, rating, more games, privacy policy.
void buildSettingsScreen(MenuBuild& b);
// "Exit": the leave-the-game question the back key asks on the main screen.
void buildExitScreen(MenuBuild& b);
// "Level": the level cards in a sideways list, scrolled to the selected level when it opens.
void buildLevelScreen(MenuBuild& b);
// "WeaponStore": the turning weapon model, its stats, buy, upgrade and race.
void buildWeaponStoreScreen(MenuBuild& b, InventoryModel& model);
// The bar over the screens: cash, gold, energy, rank with experience, and the back control.
void buildTopBar(MenuBuild& b);
// A dialog (hidden) named name on the menu canvas: icon, title, message, a button and a close
// control that declines.
DialogBox& buildDialogPanel(MenuBuild& b, const std::string& name);

// The 3D stage behind the menu: camera, light, the podium with the character preview, and the
// weapon viewer the weapon store turns; returns the viewer.
InventoryModel& buildMenuStage(Scene& scene);

}  // namespace mr

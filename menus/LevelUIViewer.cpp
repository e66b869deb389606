/*
 * Sets the marker once, at start: selected index 4 reads as 5, so marker 5 is selected and 6
 * locked; without a profile nothing changes.
 */
#include "menus/LevelUIViewer.h"

#include "menus/MenuCommon.h"
#include "profile/Controller.h"
#include "ui/Shown.h"

namespace mr {

void LevelUIViewer::start() {
    Controller* p = Controller::Instance;
    if (!p) return;
    const int number = p->SelectedLevel() + 1;
    setShown(Selected, number == levelNumber);
    setShown(Locked, number < levelNumber);
}

}  // namespace mr

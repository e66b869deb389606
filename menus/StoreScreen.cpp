#include "menus/MenuBuild.h"
#include "menus/MenuScreens.h"
#include "menus/RewardPanels.h"
#include "platform/ui/UiBuild.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;

class StoreScreen : public MenuBuild {
public:
    void build() {
        GameObject& s = screen("Store", Type::Store, true, false, "whoosh");
        title(s, "SHOP");
        // The list starts below the SHOP button's spot, so a quick second tap on it lands on no
        // offer.
        buildStorePacks(s, RectDef::fill({60, 60, 860, 120}));
    }
};

}  // namespace

void buildStoreScreen(MenuBuild& b) {
    StoreScreen{b}.build();
}

}  // namespace mr

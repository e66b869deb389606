/*
 * Gives the prepared store rows their catalogue data by matching pack ID to row position, then
 * lets the rows run themselves.
 */
#include "menus/StoreUI.h"

#include "menus/StoreItem.h"
#include "platform/ui/Text.h"
#include "profile/Controller.h"
#include "sound/SoundController.h"

namespace mr {

void StoreUI::ShowPack(int) {
    if (SoundController::Instance) SoundController::Instance->Click(0);
}

void StoreUI::start() {
    Controller* c = Controller::Instance;
    if (!c) return;
    const std::vector<Pack>& packs = c->Packs();
    for (size_t p = 0; p < packs.size(); ++p) {
        const Pack& k = packs[p];
        // A pack without a matching row is skipped.
        if (k.ID < 0 || static_cast<size_t>(k.ID) >= items.size()) continue;
        StoreItem* item = items[static_cast<size_t>(k.ID)].get();
        if (!item) continue;
        item->gameObject().setName(k.Name);
        if (GameObject* t = item->gameObject().find("Title"))
            if (auto* label = t->getComponent<ui::Text>()) label->text = k.Name;
        // Passes the list position p, not the ID, because StoreItem looks its pack up by position.
        item->Show(static_cast<int>(p),
                   Controller::GetArrangeAmount(std::to_string(static_cast<long long>(k.Price))), k.Value);
    }
}

}  // namespace mr

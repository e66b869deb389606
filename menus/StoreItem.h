#pragma once
// One pack of the store: its price line ("n/price" for a pack paid in watched ads), its reward line
// and the buy operation by price type — ads counted towards the pack's grant, cash for energy.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

namespace ui {
class Text;
}
struct Pack;

class StoreItem : public Component {
public:
    Ref<ui::Text> price;   // may be empty
    Ref<ui::Text> reward;  // may be empty
    int index = 0;         // position of the item's pack in Packs (equal to its ID)

    void Show(int index, const std::string& price, float value);
    void OnBuy();

    // The grant of an ad-priced pack and its two messages; false for packs without a grant.
    static bool grantMessages(int packType, std::string& granted, std::string& ending);
    // The number in its shortest decimal form ("2", "2.5").
    static std::string shortest(float value);

private:
    const Pack* pack() const;
    void refreshPrice();
    void watched(bool earned);
};

}  // namespace mr

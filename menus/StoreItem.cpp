/*
 * Fills one store row with its price and reward, and carries out the purchase behind its button.
 * Show ties the row to a position in the controller's pack list and hooks the button to OnBuy,
 * which branches on the pack's price type. An ad-priced pack starts a rewarded video whose
 * callback reaches watched; that raises a counter kept by the controller and hands out the pack
 * once the count reaches its price. Energy priced in cash is settled at once. The row stores just
 * the position, and its methods look the pack up afresh.
 */
#include "menus/StoreItem.h"

#include <cstdio>

#include "menus/UIScreenHandler.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Controller.h"
#include "profile/GameData.h"
#include "profile/SaturatingAdd.h"
#include "sound/SoundController.h"

namespace mr {

namespace {
// Indexed by pack ID to name the ad placement, so the order must follow the ranges used below: 0-3
// cash, 4-7 gold, 8-11 energy, 12-15 one-off unlocks.
const char* const kPackNames[] = {"Cash_1",    "Cash_2",         "Cash_3",        "Cash_4",
                                  "Gold_1",    "Gold_2",         "Gold_3",        "Gold_4",
                                  "Energy_1",  "Energy_2",       "Energy_3",      "Energy_4",
                                  "RemoveAds", "UnlockAllLevel", "UnlockAllGuns", "UnlockEveryThings"};
// Bounds the lookup in kPackNames, so it must equal the number of entries there.
constexpr int kPackTypes = 16;
}  // namespace

std::string StoreItem::shortest(float value) {
    char buf[32];
    // %g keeps six significant digits and turns to exponent form beyond that: 1000000 prints as
    // 1e+06.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

// ending is the tail of a sentence that watched begins with the number of ads left, hence its
// leading space. Energy types 8-11 return false and leave both strings untouched.
bool StoreItem::grantMessages(int type, std::string& granted, std::string& ending) {
    if (type >= 0 && type <= 3) {
        granted = "You have successfully purchased Cash Pack";
        ending = " more Ads to get Cash Pack";
    } else if (type >= 4 && type <= 7) {
        granted = "You have successfully purchased Gold Pack";
        ending = " more Ads to get Gold Pack";
    } else if (type == 12) {
        granted = "You will not be disturbed with Ads now";
        ending = " more Ads to Remove Ads";
    } else if (type == 13) {
        granted = "You have successfully Unlocked All Levels";
        ending = " more Ads to Unlock All Levels";
    } else if (type == 14) {
        granted = "You have successfully Unlocked All Guns";
        ending = " more Ads to Unlock All Guns";
    } else if (type == 15) {
        granted = "You have successfully Unlocked Everything";
        ending = " more Ads to Unlock Everything";
    } else {
        return false;
    }
    return true;
}

// Null without a controller or when index is out of range, so callers must test it. The result
// points into the controller's list; use it before that list can change.
const Pack* StoreItem::pack() const {
    Controller* c = Controller::Instance;
    if (!c) return nullptr;
    const std::vector<Pack>& packs = c->Packs();
    return index >= 0 && static_cast<size_t>(index) < packs.size() ? &packs[static_cast<size_t>(index)]
                                                                   : nullptr;
}

// index is set first because pack() and refreshPrice() read it. Call this once per row: each call
// adds a further OnBuy listener.
void StoreItem::Show(int at, const std::string& priceText, float value) {
    index = at;
    if (auto* b = gameObject().getComponent<ui::Button>()) b->onClick.addListener([this] { OnBuy(); });
    const Pack* k = pack();
    if (ui::Text* t = price.get()) {
        if (k && k->PriceType() == PriceType::Ad)
            refreshPrice();
        else
            t->text = priceText;
    }
    // The cast drops any fraction before formatting, so a value of 250.9 is formatted from "250".
    if (ui::Text* t = reward.get())
        t->text = Controller::GetArrangeAmount(std::to_string(static_cast<long long>(value)));
    Controller* c = Controller::Instance;
    if (auto* b = gameObject().getComponent<ui::Button>(); b && c) {
        const bool removeAdsDone = at == 12 && c->IsRemoveAds();
        PrefsStore* prefs = engine().system<PrefsStore>();
        const bool gunsDone = at == 14 && prefs && prefs->getInt("AllGunsUnlockPurchased", 0) == 1;
        if (removeAdsDone || gunsDone) b->interactable = false;
    }
}

void StoreItem::refreshPrice() {
    const Pack* k = pack();
    Controller* c = Controller::Instance;
    ui::Text* t = price.get();
    if (!k || !c || !t) return;
    // The count comes from the controller by pack type, so with one ad watched and a price of 3
    // the label reads "1/3".
    t->text = std::to_string(c->GetAdCounter(k->Type())) + "/" + shortest(k->Price);
}

void StoreItem::OnBuy() {
    if (SoundController::Instance) SoundController::Instance->Click(5);
    const Pack* k = pack();
    Controller* c = Controller::Instance;
    if (!k || !c) return;
    switch (k->PriceType()) {
        case PriceType::Ad: {
            // An ID outside the table falls back to the pack's own name instead of reading past
            // the array.
            const std::string placement = k->ID >= 0 && k->ID < kPackTypes ? kPackNames[k->ID] : k->Name;
            c->RewardedVideo(
                [self = ref<StoreItem>()](bool earned) {
                    if (StoreItem* item = self.get()) item->watched(earned);
                },
                placement);
            break;
        }
        case PriceType::Cash: {
            // Cash buys energy packs and nothing else; another pack, or a cost above the balance,
            // returns before anything is charged. A cost equal to the balance passes.
            const bool energy = k->ID >= static_cast<int>(PackType::Energy_1) &&
                                k->ID <= static_cast<int>(PackType::Energy_4);
            const int cost = static_cast<int>(k->Price);
            if (!energy || cost > c->Cash()) return;
            if (UIScreenHandler* menu = UIScreenHandler::Instance) {
                menu->AddCash(-cost);
                menu->AddEnergy(static_cast<int>(k->Value));
            } else {
                c->setCash(c->Cash() - cost);
                c->setEnergy(SaturatingAdd(c->Energy(), static_cast<int>(k->Value)));
            }
            break;
        }
        case PriceType::Gold:
            break;
    }
}

// Ends a rewarded video. An unearned one leaves the counter and the label as they were.
void StoreItem::watched(bool earned) {
    if (!earned) return;
    const Pack* k = pack();
    Controller* c = Controller::Instance;
    if (!k || !c) return;
    std::string granted, ending;
    if (grantMessages(k->ID, granted, ending)) {
        // With a price of 3, the first ad makes the count 1 and the dialog asks for 2 more; the
        // third makes it 3, which grants the pack.
        c->SetAdCounter(k->Type(), c->GetAdCounter(k->Type()) + 1);
        const int n = c->GetAdCounter(k->Type());
        if (k->Price <= static_cast<float>(n)) {
            const int value = static_cast<int>(k->Value);
            UIScreenHandler* menu = UIScreenHandler::Instance;
            // The upper bounds suffice here because grantMessages has already turned away negative
            // IDs and 8-11.
            if (k->ID <= 3) {
                if (menu)
                    menu->AddCash(value);
                else
                    c->setCash(SaturatingAdd(c->Cash(), value));
            } else if (k->ID <= 7) {
                if (menu)
                    menu->AddGold(value);
                else
                    c->setGold(SaturatingAdd(c->Gold(), value));
            } else if (k->ID == 12) {
                c->setIsRemoveAds(true);
            } else if (k->ID == 13) {
                c->UnlockLevels();
            } else if (k->ID == 14) {
                c->UnlockGuns();
            } else if (k->ID == 15) {
                c->setIsRemoveAds(true);
                c->UnlockGuns();
                c->UnlockLevels();
            }
            c->ShowDialog("Congratulation !", granted, "CLAIM");
            // Restarts the count for the next purchase, and must come before refreshPrice so that
            // the label shows zero again.
            c->SetAdCounter(k->Type(), 0);
        } else {
            c->ShowDialog("Congratulation !",
                          "You just need to watch " + shortest(k->Price - static_cast<float>(n)) + ending,
                          "CLAIM");
        }
    }
    refreshPrice();
}

}  // namespace mr

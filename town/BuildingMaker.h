#pragma once
// A construction pad of the island town: while the player stands on it, coins flow from the balance
// into the building, 2 a physics step after a short delay, until the price is paid; the building is
// then shown. Three finished buildings on an island unlock the next island.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mr {

class LevelManager;
class Player;

class BuildingMaker : public Component {
public:
    int IslandIndex = 0;
    int index = 0;
    float Price = 100.0f;
    Ref<ui::Image> fillImage;
    Ref<ui::Text> FilledPercentage;
    Ref<ui::Text> AmountFilled;
    float Spent = 0.0f;
    bool spending = false;
    float TimeBeforeSpending = 1.0f;  // seconds on the pad before the first payment
    float currentTimeBeforeSpending = 0.0f;
    Ref<GameObject> Building;
    Ref<GameObject> Confetti;
    Ref<GameObject> Canvas;  // the price display
    Ref<LevelManager> _levelManager;
    Ref<ParticleSystem> particleEffectCoins;
    Ref<Player> player;

    bool finished() const { return Spent >= Price; }
    // "1234" for a whole price, the shortest decimal form otherwise.
    static std::string FormatPrice(float price);

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void refresh();
    void complete();
    void stopParticles();
    void pop(float scale);
    Player* thePlayer() const;
};

}  // namespace mr

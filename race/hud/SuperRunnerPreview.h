#pragma once
// The super runner turning on its card while the offer is open: the runner as the race will dress
// it (its white body under the super character's material) stands on a stage of its own on the UI
// layer, far from the track, and a camera of its own draws it over the card's rectangle.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class Camera;
class Material;
class MeshRenderer;

namespace ui {
class RectTransform;
}

class SuperRunnerPreview : public Component {
public:
    Ref<ui::RectTransform> card;  // the rectangle the runner is drawn over
    Ref<GameObject> stage;        // the runner's turntable, made on first show
    Ref<MeshRenderer> runner;
    Ref<Camera> camera;
    float degreesPerSecond = 90.0f;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void buildStage();
    // The super character's material of this level, or nothing while the race has not chosen it.
    std::shared_ptr<Material> material() const;
    float angle_ = 0.0f;
};

}  // namespace mr

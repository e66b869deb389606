#pragma once
// The human in water: the figure lies into a crawl stroke at the water line, bobs, and throws a
// splash from its arms; back on land it stands up and runs again. The body, its probes and its
// speed stay as they are: only what the player sees changes.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class Mesh;
class ParticleSystem;
class ShapeController;

class SwimLook : public Component {
public:
    Ref<ShapeController> runner;
    Ref<GameObject> model;  // the shape's "Model" child, whose mesh is swapped
    Ref<ParticleSystem> splash;
    Ref<GameObject> foam;                  // the white ring the swimmer leaves on the water
    std::shared_ptr<const Mesh> swimMesh;  // nothing: the figure keeps its mesh, the splash still shows
    std::shared_ptr<const Mesh> runMesh;   // taken from the model when the swim begins, when not set

    // True while the runner's last probe found water under it.
    bool swimming() const { return swimming_; }

    void lateUpdate() override;
    void onDisable() override;

private:
    void setSwimming(bool on);
    bool swimming_ = false;
    float modelRestY_ = 0.0f;
    float strokeTime_ = 0.0f;
};

// The splash on a human shape, hidden until it swims: droplets thrown up from the stroke and
// falling back, and a ring of foam around the swimmer.
void addSwimSplash(SwimLook& look);

}  // namespace mr

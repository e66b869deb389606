/*
 * Switches a figure between its running and swimming looks, driven by what the runner's down probe
 * reports. lateUpdate() compares that with the stored state and calls setSwimming() on a change,
 * which swaps the mesh, splash and foam; between changes it just moves the model up and down.
 * addSwimSplash() builds the effects and stores them in the component, and each effect may be
 * missing.
 */
#include "race/SwimLook.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "race/ShapeController.h"
#include "race/Shapes.h"

namespace mr {

namespace {
constexpr float kBob = 0.04f;      // metres up and down with each stroke
constexpr float kStrokeHz = 1.6f;  // strokes a second
}  // namespace

void SwimLook::lateUpdate() {
    const ShapeController* r = runner.get();
    // A current is still water: the runner swims across both.
    const bool inWater = r && (r->hitDown.is(tags::Water) || r->hitDown.is(tags::BoatPusher));
    // Acting on the change alone keeps the splash from restarting, and the rest height from being
    // read again, on every frame in water.
    if (inWater != swimming_) setSwimming(inWater);
    if (!swimming_) return;
    strokeTime_ += engine().time().deltaTime();
    if (GameObject* m = model.get()) {
        glm::vec3 p = m->transform().localPosition();
        // Measured from the stored rest height, not the current one, so the bob cannot drift. At
        // 1.6 strokes a second one cycle lasts 0.625 s and stays within 0.04 m of rest.
        p.y = modelRestY_ + kBob * std::sin(strokeTime_ * kStrokeHz * 6.2831853f);
        m->transform().setLocalPosition(p);
    }
}

void SwimLook::onDisable() {
    // No lateUpdate() follows while disabled, so the run mesh and height are put back here.
    if (swimming_) setSwimming(false);
}

void SwimLook::setSwimming(bool on) {
    swimming_ = on;
    GameObject* m = model.get();
    MeshRenderer* renderer = m ? m->getComponent<MeshRenderer>() : nullptr;
    if (on) {
        strokeTime_ = 0.0f;
        // Read before the first bob moves the model; leaving the water returns it to exactly this
        // height. With strokeTime_ at 0 the sine also starts at 0, so there is no jump.
        if (m) modelRestY_ = m->transform().localPosition().y;
        if (renderer && swimMesh) {
            // A run mesh set from outside, or kept from an earlier swim, is not replaced.
            if (!runMesh) runMesh = renderer->mesh();
            renderer->setMesh(swimMesh);
        }
        if (ParticleSystem* fx = splash.get()) fx->play();
        if (GameObject* f = foam.get()) f->setActive(true);
    } else {
        if (renderer && swimMesh && runMesh) renderer->setMesh(runMesh);
        if (m) {
            glm::vec3 p = m->transform().localPosition();
            p.y = modelRestY_;
            m->transform().setLocalPosition(p);
        }
        if (ParticleSystem* fx = splash.get()) fx->stop();
        if (GameObject* f = foam.get()) f->setActive(false);
    }
}

void addSwimSplash(SwimLook& look) {
    GameObject& shape = look.gameObject();
    GameObject& ring = shape.createChild("SwimFoam");
    ring.transform().setLocalPosition({0.0f, 0.01f, 0.05f});
    ring.addComponent<MeshRenderer>(MeshFactory::sphere(0.5f, 16, 6),
                                    makeMaterial({1.0f, 1.0f, 1.0f, 0.55f}, "Foam"));
    // The small y scale flattens the sphere into a thin oval, longer along z than across.
    ring.transform().setLocalScale({0.85f, 0.04f, 1.4f});
    ring.setActive(false);
    look.foam = ring.ref();

    GameObject& o = shape.createChild("SwimSplash");
    // Ahead of the figure's head, where the reaching arm meets the water.
    o.transform().setLocalPosition({0.0f, 0.05f, 0.7f});
    auto& fx = o.addComponent<ParticleSystem>();
    fx.playOnAwake = false;
    fx.looping = true;
    // A burst with every stroke over a steady spray.
    fx.duration = 1.0f / kStrokeHz;
    // One loop lasts one stroke, 0.625 s: 10 droplets from the burst and about 10 from the steady
    // rate (16 x 0.625), well below the cap of 80.
    fx.burstCount = 10;
    fx.emissionRate = 16.0f;
    fx.startLifetime = 0.55f;
    fx.startSpeed = 2.6f;
    fx.speedVariation = 0.4f;
    fx.startSize = 0.2f;
    fx.endSizeFactor = 0.5f;
    fx.startColor = {1.0f, 1.0f, 1.0f, 0.95f};
    fx.endColor = {0.75f, 0.9f, 1.0f, 0.0f};
    fx.gravityModifier = 0.9f;
    fx.spreadAngle = 35.0f;
    fx.shapeRadius = 0.3f;
    fx.maxParticles = 80;
    look.splash = fx.ref<ParticleSystem>();
}

}  // namespace mr

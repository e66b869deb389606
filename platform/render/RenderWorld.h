#pragma once
// Which cameras, lights, mesh renderers and particle systems are active, kept per engine so the
// renderer does not walk the scene and camera maths works without a window.

#include <vector>

#include "platform/core/Engine.h"

namespace mr {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

class RenderWorld : public EngineSystem {
public:
    // Created on first use.
    static RenderWorld& of(Engine& engine);
    static RenderWorld* find(Engine& engine) { return engine.system<RenderWorld>(); }

    // In the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Sorted by depth, lowest first (drawn first); equal depths keep their enable order.
    std::vector<Camera*> camerasByDepth() const;
    Light* light() const { return lights_.empty() ? nullptr : lights_.front(); }
    // Unordered.
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    void add(Camera& c);
    void remove(Camera& c);
    void add(Light& l);
    void remove(Light& l);
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);

private:
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace mr

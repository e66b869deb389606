#pragma once
// Simple particle effects (dust, splashes, confetti, sparks): particles leave the object along its
// up axis inside a cone, fall with gravity, change colour and size over their life, and are drawn
// as camera-facing round quads. Simulated in world space on scaled time, headless too.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"

namespace mr {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
};

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;  // restarts whenever the object is activated (from its next update)
    bool looping = true;
    float duration = 1.0f;       // seconds of emission per cycle
    float emissionRate = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // emitted at once when a cycle starts
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float speedVariation = 0.3f;  // fraction of startSpeed, either way
    float startSize = 0.3f;
    float endSizeFactor = 1.0f;  // size at the end of life relative to the start
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;  // multiples of 9.81 m/s^2 downwards
    float spreadAngle = 25.0f;     // half-angle of the emission cone, degrees
    float shapeRadius = 0.0f;      // particles start inside a sphere this big
    int maxParticles = 1000;
    uint64_t randomSeed = 0;  // 0: taken from the object's name, so effects repeat run to run

    void play();
    // Stops emitting; live particles finish their life unless clear is set.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    // Emits count particles now, playing or not.
    void emit(int count);
    // True while emitting or while particles are alive.
    bool isPlaying() const { return emitting_ || pendingPlay_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    glm::vec4 colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Advances by dt seconds (update calls it with the frame's scaled time).
    void simulate(float dt);

private:
    friend class RenderWorld;
    void spawn();

    std::vector<Particle> particles_;
    Random random_;
    bool emitting_ = false;
    bool pendingPlay_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    int renderSlot_ = -1;
};

}  // namespace mr

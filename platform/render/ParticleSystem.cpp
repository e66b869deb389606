/*
 * Spawns, moves and retires particles for one effect. Enabling only marks a pending start; the
 * next update clears old particles, calls play, which emits the first burst, and then simulates
 * the frame. simulate ages and moves live particles before emitting new ones, so a newborn first
 * moves in the following step. play, the emission rate and each new cycle all go through emit,
 * which enforces maxParticles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace mr {

void ParticleSystem::awake() {
    // A generator of its own: effects must not shift the game's seeded sequence.
    random_.seed(randomSeed != 0 ? randomSeed : std::hash<std::string>{}(gameObject().name()) | 1u);
}

void ParticleSystem::onEnable() {
    RenderWorld::of(engine()).add(*this);
    // Played at the next update: the settings of a freshly added effect are still being filled in.
    pendingPlay_ = playOnAwake;
}

void ParticleSystem::onDisable() {
    if (auto* w = RenderWorld::find(engine())) w->remove(*this);
    stop(true);
}

void ParticleSystem::play() {
    pendingPlay_ = false;
    // Calling play during emission neither restarts the cycle nor repeats the burst.
    if (emitting_) return;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    emit(burstCount);
}

void ParticleSystem::stop(bool clearParticles) {
    emitting_ = false;
    pendingPlay_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
    const Transform& t = transform();
    // A direction inside the cone around the up axis, uniform over the cap's area.
    const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // Area on a sphere grows evenly with height, so the cosine is drawn evenly, not the angle,
    // which would crowd the axis. At 60 degrees cosA lies between 0.5 and 1.
    const float cosA = 1.0f - random_.value() * (1.0f - cosMax);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const float phi = random_.value() * glm::two_pi<float>();
    const glm::vec3 local(sinA * std::cos(phi), cosA, sinA * std::sin(phi));
    const glm::vec3 dir = glm::normalize(t.transformDirection(local));
    Particle p;
    p.position = t.position();
    if (shapeRadius > 0.0f) {
        const glm::vec3 offset(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f),
                               random_.range(-1.0f, 1.0f));
        p.position += offset * shapeRadius;
    }
    const float speed = startSpeed * (1.0f + random_.range(-speedVariation, speedVariation));
    p.velocity = dir * speed;
    // The floor keeps age / lifetime defined in colorAt and sizeAt.
    p.lifetime = std::max(startLifetime * random_.range(0.8f, 1.0f), 1e-3f);
    p.size = startSize;
    particles_.push_back(p);
}

void ParticleSystem::update() {
    if (pendingPlay_) {
        pendingPlay_ = false;
        clear();
        play();
    }
    simulate(engine().time().deltaTime());
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission, so the dead free their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    // Carries fractions between frames. At 10 per second and steps of 0.016 each adds 0.16; the
    // seventh reaches 1.12, emits one and keeps 0.12. Without the carry, short frames would emit
    // nothing.
    emitDebt_ += emissionRate * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    emit(due);
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (looping) {
            // Keeps the overshoot: with duration 1, a time of 1.05 continues at 0.05. The lower
            // limit avoids a zero divisor.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
            emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

glm::vec4 ParticleSystem::colorAt(const Particle& p) const {
    return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::sizeAt(const Particle& p) const {
    return p.size * glm::mix(1.0f, endSizeFactor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

}  // namespace mr

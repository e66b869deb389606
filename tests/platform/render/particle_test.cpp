// Particle systems: bursts, rates, lifetimes, gravity, play and stop, restart on activation.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace mr {
namespace {

// All fields are set while the build scope is open; it closes on return, before any test ticks the
// engine. The numbers are picked for easy sums: a burst of 10, then one particle every 0.05 s,
// each living half a cycle.
ParticleSystem& makeEffect(Engine& engine, bool looping) {
    Engine::BuildScope build(engine);
    GameObject& o = engine.createObject("Dust");
    auto& ps = o.addComponent<ParticleSystem>();
    ps.looping = looping;
    ps.duration = 1.0f;
    ps.emissionRate = 20.0f;
    ps.burstCount = 10;
    ps.startLifetime = 0.5f;
    return ps;
}

TEST(RenderParticles, BurstRateAndLifetime) {
    Engine engine;
    ParticleSystem& ps = makeEffect(engine, false);
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    engine.tick(0.1f);
    // The burst plus 0.1 s at 20 per second.
    EXPECT_EQ(ps.particleCount(), 12u);
    // Brings the total to 1.0 s, the whole duration. The burst died at about 0.5 s, so only the
    // last 0.5 s of emission can be left: 0.5 x 20 = 10, plus one for rounding at the edge.
    engine.advance(0.9f, 0.1f);
    EXPECT_FALSE(ps.isEmitting()) << "one cycle only";
    EXPECT_TRUE(ps.isPlaying()) << "its particles are still alive";
    EXPECT_LE(ps.particleCount(), 11u) << "at most lifetime x rate + 1 remain";
    engine.advance(0.6f, 0.1f);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(RenderParticles, LoopingBurstsEveryCycleUntilStopped) {
    Engine engine;
    ParticleSystem& ps = makeEffect(engine, true);
    // With no rate and a lifetime longer than the 2.95 s run, the count changes by bursts alone.
    ps.emissionRate = 0.0f;
    ps.startLifetime = 5.0f;
    ps.maxParticles = 25;
    // Stops short of the cycle's end at 1.0 s, so float rounding can't let the second burst in.
    // The later checks fall at 1.95 s and 2.95 s for the same reason.
    engine.advance(0.95f, 0.05f);
    EXPECT_EQ(ps.particleCount(), 10u);
    engine.advance(1.0f, 0.05f);
    EXPECT_EQ(ps.particleCount(), 20u);
    engine.advance(1.0f, 0.05f);
    EXPECT_EQ(ps.particleCount(), 25u) << "capped at maxParticles";
    ps.stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    ps.stop(true);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(RenderParticles, GravityColourAndRestartOnActivation) {
    Engine engine;
    ParticleSystem& ps = makeEffect(engine, true);
    ps.gravityModifier = 1.0f;
    // No starting speed, so gravity is the only source of velocity: 9.81 x 0.1 s = 0.981
    // downwards.
    ps.startSpeed = 0.0f;
    ps.emissionRate = 0.0f;
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {0, 0, 1, 0};
    engine.tick(0.1f);
    ASSERT_FALSE(ps.particles().empty());
    const Particle& p = ps.particles().front();
    EXPECT_LT(p.position.y, 0.0f);
    EXPECT_NEAR(p.velocity.y, -0.981f, 1e-3f);
    const glm::vec4 c = ps.colorAt(p);
    EXPECT_GT(c.r, c.b) << "early in life the colour is near the start";

    ps.gameObject().setActive(false);
    EXPECT_FALSE(ps.isPlaying()) << "deactivation stops and clears";
    ps.gameObject().setActive(true);
    engine.tick(0.01f);
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), 10u) << "a fresh burst on activation";

    // Effects draw from a generator of their own: the game's seeded sequence is untouched.
    Engine plain;
    // The plain engine never ticks, so its first value shows where the sequence starts.
    engine.advance(0.5f);
    EXPECT_EQ(engine.random().value(), plain.random().value());
}

}  // namespace
}  // namespace mr

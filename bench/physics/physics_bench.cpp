// A race-sized physics world: four racers on four lanes of 200 track pieces (800 static boxes:
// ground, obstacles beside the path and cash triggers on it), stepped at 0.01 s, each step with two ray
// probes and one sphere probe per racer. The same world runs once through our layer and once through Bullet
// directly; the output ends with the cost of one simulated second and the ratio of the two.

#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/ClosestQueries.h"

namespace {

// Lays out one track with piece() and the constants below, then times it in several worlds: the
// engine's physics, a hand-written Bullet world, a level loaded and left, and a query-only world
// for the terrain probes. The two race steps drive their racers and cast their probes alike, so a
// change to one must be made in the other or their ratio means nothing. RatioReporter picks those
// two out by name as results arrive and prints the comparison at the end.
constexpr int kLanes = 4;
constexpr int kPieces = 200;  // per lane: 170 ground pieces, 20 obstacles, 10 cash triggers
constexpr float kGroundLength = 2.4f;
constexpr float kStep = 0.01f;
constexpr float kSpeed = 8.0f;
// Racers turn back before the ground runs out: the last ground piece is centred at 169 * 2.4 =
// 405.6, so even a 5 m forward probe cast from here stays above ground.
constexpr float kTrackEnd = 380.0f;
// The racers' own layer; their probes leave it out, as the race's probes leave out IgnoreMe.
constexpr int kRacerLayer = 9;
// The first bit above Bullet's built-in filter groups, which end with CharacterFilter at 32, so it
// clashes with none of them.
constexpr int kRacerGroup = 64;  // the same, as a Bullet filter group

// Lanes are 6 m apart and the ground is 4 m wide, which leaves a 2 m gap, so a racer touches only
// its own lane.
float laneX(int lane) {
    return static_cast<float>(lane) * 6.0f;
}

// The position is the box's centre and the size its full edge lengths; code that talks to Bullet
// directly must halve the size.
struct Piece {
    glm::vec3 position;
    glm::vec3 size;
    bool trigger;
};

// The index alone decides the kind of piece. For lane 1, i = 175 is an obstacle at x 7.5, z 5 * 20
// + 10 = 110, and i = 192 is a trigger at x 6, z 2 * 40 + 20 = 100.
Piece piece(int lane, int i) {
    const float x = laneX(lane);
    // Spacing equals length, so the pieces meet edge to edge, and a centre at -0.5 with height 1
    // puts the surface at y = 0.
    if (i < 170) return {{x, -0.5f, static_cast<float>(i) * kGroundLength}, {4, 1, kGroundLength}, false};
    // Covers x + 1 to x + 2, while a racer in mid-lane reaches only x + 0.5, so racers pass
    // without bumping into it.
    if (i < 190) return {{x + 1.5f, 0.75f, static_cast<float>(i - 170) * 20.0f + 10.0f}, {1, 1.5f, 1}, false};
    return {{x, 1.0f, static_cast<float>(i - 190) * 40.0f + 20.0f}, {1, 1, 1}, true};
}

void BM_RaceStep_OurLayer(benchmark::State& state) {
    mr::Engine engine;
    mr::Physics& physics = mr::Physics::of(engine);
    for (int lane = 0; lane < kLanes; ++lane)
        for (int i = 0; i < kPieces; ++i) {
            const Piece p = piece(lane, i);
            mr::GameObject& o = engine.createObject("Piece");
            o.transform().setPosition(p.position);
            o.addComponent<mr::BoxCollider>(mr::BoxColliderDef{.size = p.size, .isTrigger = p.trigger});
        }
    std::vector<mr::Rigidbody*> racers;
    for (int lane = 0; lane < kLanes; ++lane) {
        mr::GameObject& o = engine.createObject("Racer");
        // The probes start inside the racer's own box, so without a layer to mask out they could
        // report the racer itself.
        o.setLayer(kRacerLayer);
        // The box is 2 m tall, so a centre at 1 stands it exactly on the ground.
        o.transform().setPosition({laneX(lane), 1.0f, 0.0f});
        o.addComponent<mr::BoxCollider>(mr::BoxColliderDef{.size = {1, 2, 1}});
        racers.push_back(&o.addComponent<mr::Rigidbody>(mr::RigidbodyDef{.constraints = mr::FreezeRotation}));
    }
    const mr::LayerMask probeMask = ~mr::layerBit(kRacerLayer);
    mr::RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        for (mr::Rigidbody* rb : racers) {
            // The benchmark library chooses how many steps to run, so racers go round: at 0.08 m a
            // step, a lap takes about 4,750 steps.
            if (rb->position().z > kTrackEnd) rb->setPosition({rb->position().x, 1.0f, 0.0f});
            // Forward speed is set again each step so friction cannot slow the racer; the vertical
            // speed is kept, leaving gravity and ground contact to the solver.
            rb->setVelocity({0.0f, rb->velocity().y, kSpeed});
        }
        physics.simulate(kStep);
        for (mr::Rigidbody* rb : racers) {
            const glm::vec3 at = rb->position();
            hits += physics.raycast(at, {0, -1, 0}, hit, 3.0f, probeMask);
            hits += physics.raycast(at, {0, 0, 1}, hit, 5.0f, probeMask, false);
            hits += physics.sphereCast(at, 0.5f, {0, 0, 1}, hit, 5.0f, probeMask);
        }
    }
    benchmark::DoNotOptimize(hits);
    // Shown by both race benchmarks: clearly different values would mean the two worlds or their
    // probes no longer match, and the times could not be compared.
    state.counters["hits_per_step"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// The forward probe skips triggers, as ours does with hitTriggers = false.
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // Triggers are turned away before the exact test. Dropping them from the result instead would
    // lose a solid box standing behind a nearer trigger. The base class still applies the group
    // and mask.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
    }
};

// The same world written against Bullet by hand, with the same settings our layer uses
// (sleeping statics, boxes refreshed only for what moves, one step of 0.01 s, no sub-steps,
// GJK ray casts).
void BM_RaceStep_BulletDirect(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Works together with the sleeping state given to the statics below: Bullet then refreshes
    // boxes only for active objects, not for all 800 pieces each step.
    world.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    for (int lane = 0; lane < kLanes; ++lane)
        for (int i = 0; i < kPieces; ++i) {
            const Piece p = piece(lane, i);
            // Bullet's box shape takes half extents, so a ground piece of 4 x 1 x 2.4 becomes 2 x
            // 0.5 x 1.2.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                             btVector3(p.position.x, p.position.y, p.position.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (p.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            o->forceActivationState(ISLAND_SLEEPING);
            // Adding computes the broadphase box from the shape and transform, so both must be set
            // by now; a sleeping object's box is not refreshed later. The mask leaves out other
            // statics, so touching ground pieces form no pairs.
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(o));
        }
    btBoxShape racerShape(btVector3(0.5f, 1.0f, 0.5f));
    btVector3 inertia;
    racerShape.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> racers;
    for (int lane = 0; lane < kLanes; ++lane) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &racerShape, inertia);
        // Used because the motion state is null; the body's own world transform is then the only
        // place its position is kept.
        info.m_startWorldTransform.setOrigin(btVector3(laneX(lane), 1.0f, 0.0f));
        auto rb = std::make_unique<btRigidBody>(info);
        // Stops all turning, the counterpart of FreezeRotation in the engine's version.
        rb->setAngularFactor(btVector3(0, 0, 0));
        // Both sides must accept a pair: this mask takes everything, and the statics' mask leaves
        // out only the static group, so racers still land on the ground.
        world.addRigidBody(rb.get(), kRacerGroup, btBroadphaseProxy::AllFilter);
        racers.push_back(std::move(rb));
    }
    btSphereShape probe(0.5f);
    int hits = 0;
    for (auto _ : state) {
        for (auto& rb : racers) {
            btTransform& t = rb->getWorldTransform();
            if (t.getOrigin().z() > kTrackEnd) t.setOrigin(btVector3(t.getOrigin().x(), 1.0f, 0.0f));
            rb->setLinearVelocity(btVector3(0.0f, rb->getLinearVelocity().y(), kSpeed));
            // Setting a velocity does not wake a Bullet body, and a sleeping one would not be
            // moved by the step.
            rb->activate(true);
        }
        // With zero sub-steps Bullet advances by exactly the time given, where otherwise it would
        // save up time and run fixed steps from it.
        world.stepSimulation(kStep, 0, kStep);
        for (auto& rb : racers) {
            const btVector3 at = rb->getWorldTransform().getOrigin();
            btCollisionWorld::ClosestRayResultCallback down(at, at - btVector3(0, 3, 0));
            down.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            // Clears only the racers' bit, so the ray does not hit the box it starts in.
            down.m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~kRacerGroup;
            world.rayTest(at, at - btVector3(0, 3, 0), down);
            hits += down.hasHit();
            SolidRay ahead(at, at + btVector3(0, 0, 5));
            ahead.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            ahead.m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~kRacerGroup;
            world.rayTest(at, at + btVector3(0, 0, 5), ahead);
            hits += ahead.hasHit();
            const btTransform from(btQuaternion::getIdentity(), at);
            const btTransform to(btQuaternion::getIdentity(), at + btVector3(0, 0, 5));
            btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
            sweep.m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~kRacerGroup;
            world.convexSweepTest(&probe, from, to, sweep);
            hits += sweep.hasHit();
        }
    }
    // The world is declared before the bodies and statics and so is destroyed after them; its
    // destructor walks the objects still registered, so they must be taken out while they exist.
    for (auto& rb : racers) world.removeRigidBody(rb.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
    benchmark::DoNotOptimize(hits);
    state.counters["hits_per_step"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Loading and leaving a level: the whole world enters with its first step and leaves again.
void BM_LevelLoadAndUnload(benchmark::State& state) {
    for (auto _ : state) {
        // Made and destroyed inside the timed loop, so the engine's own set-up and teardown are
        // part of the figure.
        mr::Engine engine;
        mr::Physics& physics = mr::Physics::of(engine);
        mr::GameObject& level = engine.createObject("Level");
        for (int lane = 0; lane < kLanes; ++lane)
            for (int i = 0; i < kPieces; ++i) {
                const Piece p = piece(lane, i);
                mr::GameObject& o = level.createChild("Piece");
                o.transform().setPosition(p.position);
                o.addComponent<mr::BoxCollider>(mr::BoxColliderDef{.size = p.size, .isTrigger = p.trigger});
            }
        physics.simulate(kStep);
        // Every piece is a child of this object, so one call takes the whole track out.
        level.setActive(false);
        benchmark::DoNotOptimize(physics.colliderCount());
    }
}

// The terrain probes alone on the same track, as Bullet's own queries and as the closest-hit walks:
// per iteration, each of 64 racer positions casts its down sphere (0.05 over 1.2 m), its glider
// sphere (0.05 over 50 m) and its forward ray (1.5 m). Both give the same hits.
struct ProbeWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btVector3> racers;

    ProbeWorld() {
        for (int lane = 0; lane < kLanes; ++lane)
            for (int i = 0; i < kPieces; ++i) {
                const Piece p = piece(lane, i);
                shapes.push_back(
                    std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(shapes.back().get());
                o->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                 btVector3(p.position.x, p.position.y, p.position.z)));
                // The probes below use plain closest-hit callbacks, which do not look at this
                // flag, so unlike with SolidRay a trigger counts as a hit.
                if (p.trigger) o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                o->forceActivationState(ISLAND_SLEEPING);
                world.addCollisionObject(o.get());
                objects.push_back(std::move(o));
            }
        world.setForceUpdateAllAabbs(false);
        // Bullet's tree broadphase moves objects that stay put from its dynamic tree to its fixed
        // one over a few passes; running them here lets the probes be timed on settled trees.
        for (int i = 0; i < 3; ++i) world.performDiscreteCollisionDetection();
        // Spreads the start points over lanes, offsets and length: i = 5 gives lane 1, x 6 + 0.6 =
        // 6.6 and z 28.5. The last is at z 359.1, still on the track.
        for (int i = 0; i < 64; ++i)
            racers.emplace_back(laneX(i % kLanes) + 0.3f * static_cast<float>(i % 3), 1.0f,
                                5.7f * static_cast<float>(i));
    }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    // The base class only stores these points; the sweep runs between the transforms passed to the
    // test, so zeros are enough when only hit or miss is counted.
    ClosestSweep() : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}
};

// The flag picks the query code at compile time, so the timed loop has no branch for it and both
// variants get identical probes.
template <bool walks>
void BM_TerrainProbes(benchmark::State& state) {
    ProbeWorld w;
    const btSphereShape thin(0.05f);
    int hits = 0;
    const auto sweep = [&](const btVector3& from, const btVector3& to) {
        ClosestSweep cb;
        const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        if constexpr (walks)
            mr::detail::closestSweepTest(w.broadphase, thin, a, b, cb);
        else
            w.world.convexSweepTest(&thin, a, b, cb);
        hits += cb.hasHit();
    };
    for (auto _ : state) {
        for (const btVector3& at : w.racers) {
            sweep(at, at - btVector3(0, 1.2f, 0));
            // Over bare ground this stops where the short sweep does, after 0.95 m, so it shows
            // what a long reach costs when the hit is near.
            sweep(at, at - btVector3(0, 50, 0));
            // Slopes from y = 1 down to 0.5, so it ends above the ground and can meet only what
            // stands on the track.
            const btVector3 ahead = at + btVector3(0, -0.5f, 1.5f);
            btCollisionWorld::ClosestRayResultCallback ray(at, ahead);
            ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            if constexpr (walks)
                mr::detail::closestRayTest(w.broadphase, at, ahead, ray);
            else
                w.world.rayTest(at, ahead, ray);
            hits += ray.hasHit();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_LevelLoadAndUnload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceStep_OurLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceStep_BulletDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TerrainProbes, false)
    ->Name("BM_TerrainProbes/BulletQueries")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TerrainProbes, true)
    ->Name("BM_TerrainProbes/ClosestWalks")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints the figures the room is held to after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Called as results come in, so the two times are kept in fields until Finalize, when both
    // benchmarks have had their turn.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the mean stands for the benchmark; otherwise its one run.
        for (const Run& r : runs) {
            const bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
            // With five repetitions, the five single runs and the other aggregates are skipped and
            // only the mean gets through.
            if (!mean && (r.run_type != Run::RT_Iteration || r.repetitions > 1)) continue;
            const double perStepUs =
                r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1.0 : 1e-3);
            // Matches part of the function's name, so renaming either race benchmark would
            // silently drop the closing figures. One iteration is one step, so time per iteration
            // is time per step.
            if (r.benchmark_name().find("OurLayer") != std::string::npos) ours_ = perStepUs;
            if (r.benchmark_name().find("BulletDirect") != std::string::npos) bullet_ = perStepUs;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A time stays zero when its benchmark did not run, for example when filtered out; there
        // is then no ratio to print.
        if (ours_ <= 0 || bullet_ <= 0) return;
        std::printf("per step: ours %.2f us, Bullet direct %.2f us, ratio %.2f (target <= 1.30)\n", ours_,
                    bullet_, ours_ / bullet_);
        // 100 steps of 0.01 s make one second, and dividing by 1000 turns microseconds into
        // milliseconds: 42 us a step gives 4.2 ms.
        std::printf("one simulated second (100 steps): ours %.3f ms (target < 5 ms)\n",
                    ours_ * 100.0 / 1000.0);
    }

private:
    double ours_ = 0, bullet_ = 0;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

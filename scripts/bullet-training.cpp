// The workload scripts/build-bullet trains Bullet's optimised build on: a race-like world written
// against Bullet directly, so the archives can be built before the game. Lanes of static boxes
// (flat, sloped and turned), walls, obstacles and spinning trigger boxes in a dbvt broadphase;
// racers of every collider kind (box, sphere, capsule, compound) pushed along the lanes and
// switched between shapes, loose crates and balls they knock about, and each step the probes a
// racer makes: short rays down and ahead, thin sphere sweeps and a sphere overlap.
//
//   bullet-training [levels]
//
// It prints a fingerprint of every float it saw (poses, velocities, contact depths, hit fractions):
// two builds of Bullet that print the same one computed the same floats, bit for bit.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kLanes = 4;
// At 2.5 m apiece this makes a lane 400 m long.
constexpr int kPieces = 160;
constexpr float kPieceLength = 2.5f;
constexpr float kStep = 1.0f / 60.0f;
// At 60 steps a second, each level simulates 25 seconds.
constexpr int kStepsPerLevel = 1500;
// One bit per kind, so that they can be combined into the masks that say what an object may meet.
constexpr int kStatic = 1, kRacer = 2, kProp = 4, kTrigger = 8;

// A small deterministic generator: every run trains on the same world.
struct Random {
    unsigned state;
    // A linear congruential step that relies on unsigned wrap-around. The shift keeps the upper 24
    // bits, which a float holds exactly, and dividing by 2^24 gives a value from 0 up to but not
    // including 1.
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// FNV-1a over the bits of the floats.
struct Fingerprint {
    uint64_t hash = 14695981039346656037ull;
    // Hashes the bit pattern rather than the value, so even 0.0 and -0.0 count as different. Bytes
    // are taken by shifting, lowest first, which makes the result independent of the machine's
    // byte order. The order of calls matters as much as the values.
    void add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
    }
    // The vector's unused fourth component is left out, so a caller with a quaternion has to add w
    // separately.
    void add(const btVector3& v) {
        add(v.x());
        add(v.y());
        add(v.z());
    }
};

struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Both sides must accept each other. A racer's mask lacks kRacer, so racers pass through
        // one another; a prop's mask lacks kTrigger, so props never pair with triggers even though
        // the triggers' mask would take them.
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
               (b->m_collisionFilterGroup & a->m_collisionFilterMask);
    }
};

struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // Objects flagged as having no contact response are turned away first; the rest still have to
    // pass the usual group and mask test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
    }
};

struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    Sweep(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {
        m_collisionFilterMask = kStatic | kProp | kTrigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A hit at the very start means the shape already touches that object. Returning the
        // unchanged closest fraction ignores it and lets the sweep go on looking farther ahead.
        if (r.m_hitFraction <= 1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct Overlap : btCollisionWorld::ContactResultCallback {
    int found = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports points that are close but still apart; only touching or penetrating
        // ones count. The tally is of contact points, so a single object can add several.
        if (cp.getDistance() <= 0.0f) ++found;
        return 0;
    }
};

class Level {
public:
    Level(unsigned seed, Fingerprint& seen)
        : random_{seed}, seen_(seen), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity(btVector3(0, -20.0f, 0));
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        // Sleeping objects no longer have their bounds refreshed on each step, which saves work
        // for the many static boxes but obliges code that moves one to call updateSingleAabb.
        world_.setForceUpdateAllAabbs(false);
        // Lanes and props draw from the same generator, so changing the order of these loops, or
        // adding a draw, changes the whole world and with it the fingerprint.
        for (int lane = 0; lane < kLanes; ++lane) buildLane(lane);
        for (int lane = 0; lane < kLanes; ++lane) addRacer(lane);
        for (int i = 0; i < 24; ++i) addProp(i);
    }

    ~Level() {
        // The world keeps raw pointers, and the vectors that own the objects are destroyed before
        // it, so everything must be taken out first. Going backwards keeps the index valid as the
        // array shrinks.
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }

    // Each step moves the racers and triggers, advances the world, then records the outcome.
    // Fingerprints can be compared only between builds that keep this order, since the hash
    // depends on it.
    void run(int steps) {
        for (int s = 0; s < steps; ++s) {
            for (Racer& r : racers_) drive(r, s);
            spinTriggers(s);
            // With 0 substeps Bullet takes exactly one step of the given length, with no time
            // carried over and no interpolated poses.
            world_.stepSimulation(kStep, 0, kStep);
            for (const auto& b : bodies_) {
                const btTransform& pose = b->getWorldTransform();
                seen_.add(pose.getOrigin());
                const btQuaternion q = pose.getRotation();
                seen_.add(btVector3(q.x(), q.y(), q.z()));
                seen_.add(q.w());
                seen_.add(b->getLinearVelocity());
                seen_.add(b->getAngularVelocity());
            }
            contacts();
            for (Racer& r : racers_) probe(r, s);
        }
    }

private:
    struct Racer {
        btRigidBody* body;
        // The kind passed to racerShape, kept within 0 to 3; drive also turns it into extra
        // forward speed.
        int shape;
        // The x of the lane's centre, which drive steers back to, not the lane's index.
        float lane;
    };

    // Takes half extents, as Bullet does. The returned pointer stays good while shapes_ grows,
    // because the vector moves only the owning pointers and not the shapes.
    btBoxShape* box(const btVector3& half) {
        shapes_.push_back(std::make_unique<btBoxShape>(half));
        return static_cast<btBoxShape*>(shapes_.back().get());
    }

    btCollisionObject& addStatic(btCollisionShape* shape, const btTransform& pose, bool trigger) {
        objects_.push_back(std::make_unique<btCollisionObject>());
        btCollisionObject& o = *objects_.back();
        o.setCollisionShape(shape);
        o.setWorldTransform(pose);
        o.setFriction(0.7f);
        // Without contact response a trigger still produces pairs and contacts but pushes nothing.
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Starting asleep keeps the object out of the bounds refresh on each step; its bounds are
        // first worked out when it is added to the world.
        o.forceActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(&o, trigger ? kTrigger : kStatic, kRacer | kProp);
        return o;
    }

    void buildLane(int lane) {
        // Lanes lie 7 apart and their side walls reach about 2.9 from the centre, so neighbours
        // stay clear of each other.
        const float x = static_cast<float>(lane) * 7.0f;
        float y = 0.0f;
        for (int i = 0; i < kPieces; ++i) {
            const float z = static_cast<float>(i) * kPieceLength;
            // The last 5 of every 23 pieces climb; otherwise the last 3 of every 31 descend, and
            // the rest are flat. Piece 18 climbs, piece 28 descends, and climbing wins where both
            // would apply.
            const float slope = (i % 23 > 17) ? 0.2f : (i % 31 > 27 ? -0.15f : 0.0f);
            const float turn = (random_.next() - 0.5f) * 0.1f;
            btQuaternion q(btVector3(0, 1, 0), turn);
            // The pitch is applied after the turn, about the piece's own sideways axis. The minus
            // sign makes a positive slope lift the far end.
            q *= btQuaternion(btVector3(1, 0, 0), -slope);
            // Pieces 40, 81 and 122 get no floor, which leaves gaps to jump or fall into. The
            // other floors are 2.75 long on a spacing of 2.5, so neighbours overlap and leave no
            // crack.
            if (i % 41 != 40)
                addStatic(box({2.5f, 0.5f, kPieceLength * 0.55f}), btTransform(q, {x, y - 0.5f, z}), false);
            // A climbing piece adds 0.2 * 2.5 * 0.5 = 0.25 to the height. The walls, blocks and
            // triggers below already use the new value, while the floor above was placed at the
            // old one.
            y += slope * kPieceLength * 0.5f;
            if (i % 9 == 0) {
                addStatic(box({0.2f, 1.0f, kPieceLength * 2}), btTransform(q, {x - 2.7f, y + 0.5f, z}),
                          false);
                addStatic(box({0.2f, 1.0f, kPieceLength * 2}), btTransform(q, {x + 2.7f, y + 0.5f, z}),
                          false);
            }
            if (i % 7 == 3) {
                const float side = (random_.next() - 0.5f) * 3.0f;
                addStatic(box({0.5f, 0.75f, 0.5f}), btTransform(q, {x + side, y + 0.75f, z}), false);
            }
            if (i % 5 == 1) {
                btCollisionObject& t =
                    addStatic(box({0.4f, 0.4f, 0.1f}), btTransform(q, {x, y + 1.0f, z}), true);
                // Only a borrowed pointer for spinTriggers; objects_ owns the trigger, and its
                // address stays fixed as that vector grows.
                spinning_.push_back(&t);
            }
        }
    }

    // Makes a new shape on every call. Earlier ones stay in shapes_ until the level ends, so a
    // switch never frees a shape that something may still point to.
    btCollisionShape* racerShape(int kind) {
        switch (kind % 4) {
            case 0:
                shapes_.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.6f, 0.5f)));
                break;
            case 1:
                shapes_.push_back(std::make_unique<btSphereShape>(0.55f));
                break;
            case 2:
                shapes_.push_back(std::make_unique<btCapsuleShape>(0.4f, 0.8f));
                break;
            default: {
                // A compound does not own its children, so the box and the sphere go into shapes_
                // on their own. The compound must be pushed last, because the return takes
                // whatever is at the back.
                auto compound = std::make_unique<btCompoundShape>(false, 2);
                compound->addChildShape(btTransform::getIdentity(), box({0.5f, 0.3f, 0.7f}));
                shapes_.push_back(std::make_unique<btSphereShape>(0.35f));
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.5f, 0}),
                                        shapes_.back().get());
                shapes_.push_back(std::move(compound));
            }
        }
        return shapes_.back().get();
    }

    void addRacer(int lane) {
        // The lane number doubles as the first kind, so the four lanes start with a box, a sphere,
        // a capsule and a compound.
        btCollisionShape* shape = racerShape(lane);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(2.0f, inertia);
        const btTransform start(btQuaternion::getIdentity(), {static_cast<float>(lane) * 7.0f, 1.5f, 0.0f});
        bodies_.push_back(std::make_unique<btRigidBody>(2.0f, nullptr, shape, inertia));
        btRigidBody& b = *bodies_.back();
        b.setWorldTransform(start);
        // No contact can turn the racer, so it stays upright and its forward direction stays along
        // the lane.
        b.setAngularFactor(0.0f);
        b.setFriction(0.0f);
        b.setSleepingThresholds(0.05f, 0.05f);
        b.forceActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(&b, kRacer, kStatic | kProp | kTrigger);
        racers_.push_back({&b, lane, static_cast<float>(lane) * 7.0f});
    }

    void addProp(int i) {
        // Every third prop is a ball, which makes 8 balls and 16 crates.
        const bool ball = i % 3 == 0;
        btCollisionShape* shape = ball
                                      ? static_cast<btCollisionShape*>(new btSphereShape(0.4f))
                                      : static_cast<btCollisionShape*>(new btBoxShape({0.35f, 0.35f, 0.35f}));
        shapes_.emplace_back(shape);
        const float mass = ball ? 0.3f : 0.5f;
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        bodies_.push_back(std::make_unique<btRigidBody>(mass, nullptr, shape, inertia));
        btRigidBody& b = *bodies_.back();
        // Props are dealt to the lanes in turn, up to 1 m off centre, and the z below runs from 20
        // to 365, so those in one lane stand 60 apart.
        const float x = static_cast<float>(i % kLanes) * 7.0f + (random_.next() - 0.5f) * 2.0f;
        b.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), {x, 1.0f, 20.0f + static_cast<float>(i) * 15.0f}));
        b.setRestitution(ball ? 0.5f : 0.1f);
        b.setDamping(0.1f, 0.2f);
        world_.addRigidBody(&b, kProp, kStatic | kRacer | kProp);
    }

    void drive(Racer& r, int step) {
        btRigidBody& b = *r.body;
        btTransform pose = b.getWorldTransform();
        // Past 390 m, or 10 below the start, the racer goes back to its lane's beginning. Only the
        // position is reset; its vertical speed carries over into the velocity set below.
        if (pose.getOrigin().z() > kPieces * kPieceLength - 10.0f || pose.getOrigin().y() < -10.0f) {
            pose.setOrigin({r.lane, 2.0f, 0.0f});
            b.setWorldTransform(pose);
            world_.updateSingleAabb(&b);
        }
        // A shape switch now and then, as racers change form mid-race.
        if (step % 400 == 399) {
            // The body leaves the world before its shape changes, so pairs and contacts cached for
            // the old shape go with it. Inertia has to be worked out anew, and adding the body
            // back must repeat the group and mask from addRacer. In 1500 steps this happens three
            // times, at 399, 799 and 1199.
            world_.removeRigidBody(&b);
            r.shape = (r.shape + 1) % 4;
            btCollisionShape* shape = racerShape(r.shape);
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(2.0f, inertia);
            b.setCollisionShape(shape);
            b.setMassProps(2.0f, inertia);
            world_.addRigidBody(&b, kRacer, kStatic | kProp | kTrigger);
        }
        const btVector3 v = b.getLinearVelocity();
        // The pull back to the centre grows with the distance: 1 m off gives 0.8 m/s sideways.
        const float steer = (r.lane - pose.getOrigin().x()) * 0.8f;
        // Every 150 steps, from step 20, a racer that is not already rising gets an upward speed
        // of 7. Otherwise its own vertical speed is kept, so that gravity and landings still work.
        const float jump = (step % 150 == 20 && v.y() < 0.1f) ? 7.0f : v.y();
        // Sideways and forward speed are overwritten on every step, so a collision slows a racer
        // only briefly. Forward speed runs from 9 to 12 with the kind.
        b.setLinearVelocity({steer, jump, 9.0f + static_cast<float>(r.shape)});
        b.activate(true);
    }

    void spinTriggers(int step) {
        // The angle comes from the step number rather than adding up, and it replaces the rotation
        // given in buildLane. A full turn takes about 126 steps.
        const btQuaternion q(btVector3(0, 1, 0), static_cast<float>(step) * 0.05f);
        for (btCollisionObject* t : spinning_) {
            btTransform pose = t->getWorldTransform();
            pose.setRotation(q);
            t->setWorldTransform(pose);
            // The triggers sleep and the world skips sleeping objects, so without this call the
            // broadphase would keep their old bounds.
            world_.updateSingleAabb(t);
        }
    }

    void contacts() {
        const int n = dispatcher_.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            // Distances are negative where shapes penetrate. The number and order of the contacts
            // shape the hash too, not just their depths.
            for (int j = 0; j < m->getNumContacts(); ++j) seen_.add(m->getContactPoint(j).getDistance());
        }
    }

    void probe(const Racer& r, int step) {
        const btVector3 at = r.body->getWorldTransform().getOrigin();
        SolidRay down(at, at - btVector3(0, 3.0f, 0));
        down.m_collisionFilterMask = kStatic | kProp;
        // Chooses Bullet's GJK convex cast for the rays in place of its default method, so that
        // this code path is exercised.
        down.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world_.rayTest(down.m_rayFromWorld, down.m_rayToWorld, down);
        // A ray that hits nothing leaves the fraction at 1, so misses are recorded as well.
        seen_.add(down.m_closestHitFraction);
        SolidRay ahead(at, at + btVector3(0, 0, 5.0f));
        ahead.m_collisionFilterMask = kStatic | kProp;
        ahead.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world_.rayTest(ahead.m_rayFromWorld, ahead.m_rayToWorld, ahead);
        seen_.add(ahead.m_closestHitFraction);
        seen_.add(ahead.m_hitNormalWorld);
        // The radius cycles through 0.05, 0.15 and 0.25 from step to step, and both sweeps below
        // share it.
        btSphereShape thin(0.05f + 0.1f * static_cast<float>(step % 3));
        const btTransform from(btQuaternion::getIdentity(), at);
        const btTransform below(btQuaternion::getIdentity(), at - btVector3(0, 1.5f, 0));
        Sweep feet(from.getOrigin(), below.getOrigin());
        world_.convexSweepTest(&thin, from, below, feet);
        seen_.add(feet.m_closestHitFraction);
        seen_.add(feet.m_hitPointWorld);
        const btTransform front(btQuaternion::getIdentity(), at + btVector3(0, 0.2f, 4.0f));
        Sweep forward(from.getOrigin(), front.getOrigin());
        world_.convexSweepTest(&thin, from, front, forward);
        seen_.add(forward.m_closestHitFraction);
        if (step % 4 == 0) {
            btSphereShape reach(1.5f);
            // This object is never added to the world; the contact test needs only its shape and
            // pose, and both live on the stack until the test is done.
            btCollisionObject probe;
            probe.setCollisionShape(&reach);
            probe.setWorldTransform(from);
            Overlap near;
            world_.contactTest(&probe, near);
            seen_.add(static_cast<float>(near.found));
        }
    }

    // The order of the members matters. world_ takes pointers to the parts declared above it, so
    // they must be built first and outlive it; the vectors below are ready before the
    // constructor's body fills them.
    Random random_;
    Fingerprint& seen_;
    Filter filter_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btCollisionObject*> spinning_;
    std::vector<Racer> racers_;
};

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0 levels, and then only the hash's starting value is
    // printed.
    const int levels = argc > 1 ? std::atoi(argv[1]) : 6;
    // One fingerprint runs through all the levels, so it depends on how many there are and on
    // their order.
    Fingerprint seen;
    for (int i = 0; i < levels; ++i) {
        // Each level has a seed of its own and is torn down before the next one is built.
        Level level(1234u + static_cast<unsigned>(i) * 77u, seen);
        level.run(kStepsPerLevel);
    }
    std::printf("bullet-training: %d levels, fingerprint %016llx\n", levels,
                static_cast<unsigned long long>(seen.hash));
    return 0;
}

/*
 * Runs the game's rigid bodies and colliders on a Bullet world and turns its contacts into enter,
 * stay and exit hooks. Adding, removing or changing a body or collider only fills the pending
 * lists or marks a body; flush later builds the Bullet objects from them. A step then pushes
 * transforms moved by code into Bullet, applies forces and drag, lets Bullet solve contacts,
 * writes poses back and finally calls hooks. That order matters, because each stage reads what the
 * one before it left in the handles. The sorted list of live pairs carries overlaps from one step
 * to the next.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/internal/BulletWorld.h"

namespace mr {

using detail::BodyHandle;
using detail::ColliderHandle;

namespace {

// Contacts closer than this count as touching; Bullet keeps points a little beyond contact.
constexpr float kTouchDistance = 0.01f;
// Bullet's own default thresholds (0.8 m/s) would put slowly crawling racers to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

enum class TriggerEvent { Enter, Stay, Exit };

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 absScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

// Differences below 1e-5 on every axis count as no change, so rounding in a chain of parent scales
// does not force a rebuild. A scale of 1.0 against 1.000005 is the same, 1.0 against 1.001 is not.
bool sameScale(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f)));
}

btTransform makePose(glm::vec3 p, glm::quat q) {
    return btTransform(toBt(q), toBt(p));
}

// The result is only a weight: rebuild uses it to place the centre of mass among a body's solids.
// Mass itself comes from the Rigidbody and is not derived from volume.
float shapeVolume(const Collider& c, glm::vec3 scale) {
    switch (c.shape()) {
        case ColliderShape::Box: {
            const glm::vec3 s = static_cast<const BoxCollider&>(c).size() * scale;
            return s.x * s.y * s.z;
        }
        case ColliderShape::Sphere: {
            const float r =
                static_cast<const SphereCollider&>(c).radius() * std::max({scale.x, scale.y, scale.z});
            // 4.18879 is 4/3 pi. A radius of 0.5 under a scale of (1, 2, 1) becomes r = 1, which
            // gives 4.18879.
            return 4.18879f * r * r * r;
        }
        case ColliderShape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            const float r = cap.radius();
            return 3.14159f * r * r * cap.height() * std::max({scale.x, scale.y, scale.z});
        }
    }
    return 1.0f;
}

// The scale is baked into the dimensions, so the caller must remember the scale it passed
// (builtScale) to notice later that the shape no longer fits.
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, glm::vec3 scale) {
    switch (c.shape()) {
        case ColliderShape::Box: {
            const glm::vec3 half = static_cast<const BoxCollider&>(c).size() * scale * 0.5f;
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // The default margin rounds thin boxes away; keep it well inside the smallest side.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Sphere: {
            const float r =
                static_cast<const SphereCollider&>(c).radius() * std::max({scale.x, scale.y, scale.z});
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            const int axis = cap.direction();
            const float along = scale[axis];
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = cap.radius() * across;
            // Bullet's capsule height covers only the part between the two cap centres, so both
            // caps are taken off. Radius 0.5 and height 2 at scale 1 give a cylinder of 1. If the
            // sideways scale is 2, r becomes 1 and the cylinder 0, which leaves a sphere; the max
            // keeps it from going negative.
            const float cylinder = std::max(0.0f, cap.height() * along - 2.0f * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

// World pose of a collider's shape: the object's pose moved by the (scaled) centre.
void colliderPose(const Collider& c, glm::vec3& p, glm::quat& q) {
    const Transform& t = c.transform();
    p = t.transformPoint(c.center());
    q = t.rotation();
}

// Bullet multiplies the two sides' friction and bounciness; storing square roots makes equal
// materials combine to their own value, as the usual engine's averaging does.
void setMaterial(btCollisionObject& o, const Collider& c) {
    // Two colliders of friction 0.36 each store 0.6, and Bullet's product gives 0.36 back; 0.36
    // against 1.0 gives 0.6. Negative values are raised to 0 first, since their square root would
    // be NaN.
    o.setFriction(std::sqrt(std::max(0.0f, c.friction())));
    o.setRestitution(std::sqrt(std::clamp(c.bounciness(), 0.0f, 1.0f)));
}

// Removes every copy of the value and does nothing when it is absent, which lets the remove
// functions call it without knowing whether the item is still pending.
template <class T>
void eraseValue(std::vector<T>& v, const T& value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// Hands a hook to every component of the receiving collider's object and, when different, of its
// body's object (given by the caller when the collider has already left its body). Both colliders
// are checked before every call: a hook may destroy them, or free them by loading a scene at once.
template <class Fn>
void sendToSides(const Ref<Collider>& self, const Ref<Collider>& other, Rigidbody* body, Fn&& fn) {
    Collider* receiver = self.get();
    if (!receiver) return;
    if (!body) body = receiver->attachedRigidbody();
    Ref<GameObject> objects[2] = {receiver->gameObject().ref(), {}};
    // The body's object is added only when it differs from the collider's own, otherwise its
    // components would get the same hook twice.
    if (body && &body->gameObject() != &receiver->gameObject()) objects[1] = body->gameObject().ref();
    for (const Ref<GameObject>& ref : objects) {
        GameObject* o = ref.get();
        // Checked when each object's turn comes, since hooks on the first object may have
        // destroyed or deactivated the second.
        if (!o || !o->activeInHierarchy()) continue;
        const auto components = o->components();  // a hook may add or remove components
        for (const auto& comp : components) {
            Collider* that = other.get();
            if (!that || !self.get()) return;
            if (!comp->isDestroyed()) fn(*comp, *that);
        }
    }
}

}  // namespace

// --- Physics ---------------------------------------------------------------------------------

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<World>(*this)) {}

// Defined in this file because unique_ptr needs the complete World type to delete it.
Physics::~Physics() = default;

// Creates the system on first use; later calls for the same engine find the one already added.
Physics& Physics::of(Engine& engine) {
    if (Physics* p = engine.system<Physics>()) return *p;
    return engine.addSystem<Physics>(engine);
}

// A NaN or infinity would spread through integrate into the velocity of every body that uses
// gravity, so the old value is kept instead. A new value is read at the next step and does not
// wake sleeping bodies by itself.
void Physics::setGravity(glm::vec3 g) {
    if (!finite(g)) {
        MR_LOG_WARN("PHYSICS: gravity must be finite; keeping (%g, %g, %g)", gravity_.x, gravity_.y,
                    gravity_.z);
        return;
    }
    gravity_ = g;
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        MR_LOG_WARN("PHYSICS: ignoreLayerCollision(%d, %d) needs layers 0..31", layerA, layerB);
        return;
    }
    // Both directions are written so that the matrix stays symmetric; needBroadphaseCollision
    // looks up only one of them and gets its two objects in no fixed order.
    auto set = [&](int a, int b) {
        if (ignore)
            world_->ignoreMatrix[a] |= layerBit(b);
        else
            world_->ignoreMatrix[a] &= ~layerBit(b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (world_->ignoreMatrix[layerA] & layerBit(layerB)) != 0;
}

void Physics::beforeFixedStep() {
    // The step length is fixed here and used in afterFixedStep, so a change of fixedDeltaTime
    // between the two calls counts only from the next step.
    world_->stepDt = engine_.time().fixedDeltaTime();
}

void Physics::afterFixedStep() {
    simulate(world_->stepDt);
}

void Physics::syncTransforms() {
    // Pending bodies and colliders must be built first, because the transform pass works on
    // finished Bullet objects. No time passes here and no hooks are called.
    world_->flush();
    world_->syncTransforms();
}

void Physics::simulate(float dt) {
    // Written as a negated comparison so that NaN is refused too, since NaN > 0 is false. A zero
    // step would also divide by zero where integrate works out kinematic velocities.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        MR_LOG_WARN("PHYSICS: step of %g s refused; steps must be positive", dt);
        return;
    }
    world_->step(dt);
}

size_t Physics::bodyCount() const {
    // Bodies waiting for the next flush are counted as well, so the number is right immediately
    // after a body is added.
    return world_->bodies.size() + world_->pendingBodies.size();
}
size_t Physics::colliderCount() const {
    return world_->byId.size();
}

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

const std::string& RaycastHit::tag() const {
    // A static string gives the returned reference something to point at when nothing was hit.
    static const std::string kNone;
    return collider ? collider->gameObject().tag() : kNone;
}

// --- World: set-up ---------------------------------------------------------------------------

Physics::World::World(Physics& physics) : owner(physics) {
    world.setGravity(btVector3(0, 0, 0));  // gravity and drag are applied by integrate, per body
    world.getPairCache()->setOverlapFilterCallback(this);
    // Statics sleep and keep their boxes; only what moves is refreshed each step.
    world.setForceUpdateAllAabbs(false);
}

Physics::World::~World() {
    // Both loops walk copies because the remove functions erase from the containers. Bodies go
    // first: removing one may queue its colliders again as statics, and the second loop then
    // clears those. The quiet flag keeps hooks from running during tear-down.
    for (BodyHandle* b : std::vector<BodyHandle*>(bodies)) removeBody(b->rb);
    for (auto& [id, c] : std::unordered_map<uint32_t, Collider*>(byId)) removeCollider(*c, true);
    for (Rigidbody* rb : pendingBodies) rb->physics_ = nullptr;
}

BodyHandle* Physics::World::bodyOf(const btCollisionObject* o) {
    // The user index tells which handle type the user pointer holds; casting without checking it
    // would read the wrong struct. The result is nullptr for a static collider.
    if (o->getUserIndex() == detail::kBodyObject) return static_cast<BodyHandle*>(o->getUserPointer());
    return static_cast<ColliderHandle*>(o->getUserPointer())->body;
}

// All solids of a body are filtered by the layer of the Rigidbody's object, whatever layer their
// own objects have. Triggers and statics are separate Bullet objects and use their own layer.
int Physics::World::layerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == detail::kBodyObject)
        return static_cast<BodyHandle*>(o->getUserPointer())->rb.gameObject().layer();
    return static_cast<ColliderHandle*>(o->getUserPointer())->collider.gameObject().layer();
}

Collider* Physics::World::colliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == detail::kColliderObject)
        return &static_cast<ColliderHandle*>(o->getUserPointer())->collider;
    auto* b = static_cast<BodyHandle*>(o->getUserPointer());
    // rebuild adds the compound's children in the order of solids, so a contact's child index is
    // also an index into solids. A lone shape used without the compound reports no such index, and
    // the answer is then clear only when there is exactly one solid.
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size()))
        return b->solids.size() == 1 ? &b->solids[0]->collider : nullptr;
    return &b->solids[static_cast<size_t>(childIndex)]->collider;
}

// The nearest enabled body wins, starting at the collider's own object. A disabled Rigidbody is
// passed over, so its colliders go to the next body further up or become static.
Rigidbody* Physics::World::findBody(const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// Bullet asks this when two boxes begin to overlap; a pair refused here gets no contacts and
// therefore no events.
bool Physics::World::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const BodyHandle* b0 = bodyOf(o0);
    const BodyHandle* b1 = bodyOf(o1);
    if (b0 == b1) return false;  // two statics, or two parts of one body
    if (ignoreMatrix[layerOf(o0)] & layerBit(layerOf(o1))) return false;
    const bool trigger0 = o0->getUserIndex() == detail::kColliderObject &&
                          static_cast<const ColliderHandle*>(o0->getUserPointer())->collider.isTrigger();
    const bool trigger1 = o1->getUserIndex() == detail::kColliderObject &&
                          static_cast<const ColliderHandle*>(o1->getUserPointer())->collider.isTrigger();
    // Triggers skip the dynamic test below, so a kinematic body still sets off a static trigger.
    // The b0 == b1 test has already ruled out pairs in which neither side has a body.
    if (trigger0 || trigger1) return true;
    // Kinematic and static solids do not touch each other, as in the usual engine.
    const bool dynamic0 = b0 && !b0->rb.isKinematic();
    const bool dynamic1 = b1 && !b1->rb.isKinematic();
    return dynamic0 || dynamic1;
}

// --- World: lifecycle ------------------------------------------------------------------------

void Physics::World::addBody(Rigidbody& rb) {
    // The body is only queued, and flush creates its handle. Colliders without a handle are left
    // alone in the loop below, as they are either queued already or not in the world.
    rb.physics_ = &owner;
    pendingBodies.push_back(&rb);
    dirty = true;
    // Colliders already in the world below this object may now belong to it.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
        if (c->handle_) {
            detachQuiet(*c);
            pendingColliders.push_back(c);
        }
}

void Physics::World::removeBody(Rigidbody& rb) {
    eraseValue(pendingBodies, &rb);
    rb.physics_ = nullptr;
    // A body removed before its first flush has no handle, and taking it off the pending list is
    // all there is to do.
    if (!rb.handle_) return;
    BodyHandle& b = *rb.handle_;
    if (b.body) {
        // The velocities are saved in the component because the Bullet body is about to be
        // destroyed; rebuild gives them back if the body is added again.
        rb.velocity_ = toGlm(b.body->getLinearVelocity());
        rb.angularVelocity_ = toGlm(b.body->getAngularVelocity());
    }
    // A copy is needed because detachQuiet erases each handle from the body's own lists while this
    // loop runs.
    std::vector<ColliderHandle*> parts = b.solids;
    parts.insert(parts.end(), b.triggers.begin(), b.triggers.end());
    for (ColliderHandle* h : parts) {
        Collider& c = h->collider;
        detachQuiet(c);
        // Still live (only the body went away): it stays in the world as a static or another body's part.
        if (c.isActiveAndEnabled() && c.gameObject().activeInHierarchy()) {
            pendingColliders.push_back(&c);
            dirty = true;
        }
    }
    // Detaching the last single shape may already have taken the body out of the world, hence the
    // check.
    if (b.inWorld) world.removeRigidBody(b.body.get());
    if (b.index >= 0) {
        // The last body fills the gap and takes over the index: removing A from [A, B, C] leaves
        // [C, B] with C at index 0. Order in the list is not kept, but removal needs no search. If
        // b is the last one itself, it is merely assigned to itself.
        bodies[static_cast<size_t>(b.index)] = bodies.back();
        bodies[static_cast<size_t>(b.index)]->index = b.index;
        bodies.pop_back();
    }
    rb.handle_.reset();
}

void Physics::World::addCollider(Collider& c) {
    // An id is given once and kept when the collider is disabled and enabled again. Zero means
    // none given yet.
    if (c.id_ == 0) c.id_ = nextId++;
    c.physics_ = &owner;
    byId[c.id_] = &c;
    pendingColliders.push_back(&c);
    dirty = true;
}

void Physics::World::removeCollider(Collider& c, bool quiet) {
    eraseValue(pendingColliders, &c);
    // The owner must be read before detachQuiet, which frees the handle that names it. The exit
    // hooks still need to reach the body's object afterwards.
    Rigidbody* body = c.handle_ && c.handle_->body ? &c.handle_->body->rb : nullptr;
    detachQuiet(c);
    byId.erase(c.id_);
    c.physics_ = nullptr;
    std::vector<QueuedExit> exits;
    // Every live pair with this collider is dropped, but only triggers whose entry has been
    // announced earn an exit. An overlap whose enter hook never ran therefore ends silently, and
    // solid contacts have no exit hook at all.
    std::erase_if(live, [&](const PhysicsPair& p) {
        if (p.a != c.id_ && p.b != c.id_) return false;
        if (p.trigger && p.announced)
            exits.push_back({c.ref<Collider>(), refOf(p.a == c.id_ ? p.cb : p.ca), refOf(body)});
        return true;
    });
    if (quiet) return;
    for (const QueuedExit& e : exits) {
        // While collectEvents is handing out a batch, exits wait in a queue so that they do not
        // cut in between the hooks of the current event.
        if (delivering)
            queuedExits.push_back(e);
        else
            sendExit(e);
    }
}

void Physics::World::sendExit(const QueuedExit& e) {
    // The collider that stays is told first, then the one that left. The latter is detached by
    // now, so its former body is passed along to reach that object too.
    sendToSides(e.other, e.gone, nullptr, [](Component& comp, Collider& c) { comp.onTriggerExit(c); });
    sendToSides(e.gone, e.other, e.goneBody.get(),
                [](Component& comp, Collider& c) { comp.onTriggerExit(c); });
}

void Physics::World::refreshCollider(Collider& c) {
    // Nothing is edited in place: a collider in the world is detached and queued, and the next
    // flush attaches it again with its current settings.
    if (!c.handle_) return;  // pending or outside the world: picked up as it is
    detachQuiet(c);
    pendingColliders.push_back(&c);
    dirty = true;
}

void Physics::World::refreshBody(Rigidbody& rb) {
    if (!rb.handle_) return;
    rb.handle_->shapeDirty = true;
    dirty = true;
}

// Takes a collider out of Bullet without calling hooks or touching the live pairs, so an overlap
// is not ended merely because the collider is being rebuilt.
void Physics::World::detachQuiet(Collider& c) {
    if (!c.handle_) return;
    ColliderHandle& h = *c.handle_;
    if (h.object) {
        // Must come before the removal, which discards the contact manifolds that wakeTouching
        // searches.
        wakeTouching(*h.object);
        world.removeCollisionObject(h.object.get());
    }
    if (h.staticIndex >= 0) {
        statics[static_cast<size_t>(h.staticIndex)] = statics.back();
        // The same swap with the last entry as for bodies: the moved entry's handle must learn its
        // new slot, or its own later removal would hit the wrong one.
        statics[static_cast<size_t>(h.staticIndex)].handle->staticIndex = h.staticIndex;
        statics.pop_back();
    }
    if (BodyHandle* b = h.body) {
        if (!h.object) {
            // Neither the body nor its compound may keep a pointer to the shape freed below.
            if (b->body && b->body->getCollisionShape() == h.shape.get()) {
                if (b->inWorld) world.removeRigidBody(b->body.get());
                b->inWorld = false;
                // A Bullet body must have some shape, so an empty one stands in until the body is
                // rebuilt. The body leaves the world first so that no cached pair still refers to
                // the old shape.
                if (!b->emptyShape) b->emptyShape = std::make_unique<btEmptyShape>();
                b->body->setCollisionShape(b->emptyShape.get());
            }
            if (b->compound) b->compound->removeChildShape(h.shape.get());
            eraseValue(b->solids, &h);
        } else {
            eraseValue(b->triggers, &h);
        }
        b->shapeDirty = true;
        dirty = true;
    }
    // Frees the shape and the Bullet object, so it comes last, after everything that pointed at
    // them has been cut loose.
    c.handle_.reset();
}

void Physics::World::wakeTouching(const btCollisionObject& o) {
    // Bodies resting on a static that moves or goes away must not stay asleep in the air.
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == &o   ? m->getBody1()
                                         : m->getBody1() == &o ? m->getBody0()
                                                               : nullptr;
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void Physics::World::attach(Collider& c) {
    auto h = std::make_unique<ColliderHandle>(c, c.id_);
    h->builtScale = absScale(c.transform());
    h->shape = makeShape(c, h->builtScale);
    Rigidbody* rb = findBody(c);
    // flush makes the handles of pending bodies before it attaches colliders; without a handle
    // here the collider would be treated as static.
    BodyHandle* b = rb ? rb->handle_.get() : nullptr;
    if (b) {
        h->body = b;
        b->shapeDirty = true;
        if (c.isTrigger())
            b->triggers.push_back(h.get());
        else
            b->solids.push_back(h.get());
    }
    // A solid of a body gets no Bullet object of its own, since rebuild makes it part of the
    // body's shape. A trigger always gets one, so it can report contacts without pushing, and a
    // collider without a body gets a static one.
    if (!b || c.isTrigger()) {
        h->object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *h->object;
        o.setCollisionShape(h->shape.get());
        // The index and pointer must be set before the object is added, because the overlap filter
        // reads them as soon as Bullet finds a pair.
        o.setUserIndex(detail::kColliderObject);
        o.setUserPointer(h.get());
        setMaterial(o, c);
        int flags = c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (b) {
            o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            o.forceActivationState(DISABLE_DEACTIVATION);  // the body's rebuild places it
        } else {
            glm::vec3 p;
            glm::quat q;
            colliderPose(c, p, q);
            o.setWorldTransform(makePose(p, q));
            o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            // With forced box updates turned off, Bullet skips sleeping objects, so a static costs
            // no refresh until syncTransforms sees it move.
            o.forceActivationState(ISLAND_SLEEPING);
            h->staticIndex = static_cast<int>(statics.size());
            statics.push_back({h.get(), &c.transform(), c.transform().version()});
        }
        world.addCollisionObject(&o);
    }
    c.handle_ = std::move(h);
}

void Physics::World::flush() {
    if (!dirty) return;
    dirty = false;
    // Three passes in a fixed order: body handles first so that colliders can find them, then
    // colliders, then one rebuild per marked body however many of its colliders changed.
    for (Rigidbody* rb : pendingBodies) {
        rb->handle_ = std::make_unique<BodyHandle>(*rb);
        rb->handle_->index = static_cast<int>(bodies.size());
        bodies.push_back(rb->handle_.get());
    }
    pendingBodies.clear();
    const std::vector<Collider*> colliders = std::move(pendingColliders);
    // A moved-from vector is valid but its content is unspecified, so it is cleared explicitly.
    pendingColliders.clear();
    // A collider may be queued more than once; the handle check attaches it a single time.
    for (Collider* c : colliders)
        if (!c->handle_) attach(*c);
    for (BodyHandle* b : bodies)
        if (b->shapeDirty) rebuild(*b);
}

void Physics::World::rebuild(BodyHandle& b) {
    Rigidbody& rb = b.rb;
    b.shapeDirty = false;
    if (b.body) {
        // Bullet holds the current velocities, so they are fetched before the rebuild and set
        // again at its end. A rebuild in mid-flight then does not stop the body.
        rb.velocity_ = toGlm(b.body->getLinearVelocity());
        rb.angularVelocity_ = toGlm(b.body->getAngularVelocity());
    }
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;

    const Transform& t = rb.transform();
    const glm::vec3 pb = t.position();
    const glm::quat qb = t.rotation();
    const glm::quat inv = glm::conjugate(qb);
    glm::vec3 com(0.0f);
    float volume = 0.0f;
    for (ColliderHandle* h : b.solids) {
        glm::vec3 p;
        glm::quat q;
        colliderPose(h->collider, p, q);
        // The inverse rotation turns the world offset into the body's own space; the conjugate is
        // the inverse for a unit quaternion.
        h->localPosition = inv * (p - pb);
        h->localRotation = inv * q;
        // The floor gives flat or tiny shapes a little weight, so the division below never meets
        // zero when there are solids. Weights 1 at x = 0 and 3 at x = 2 put the centre at (0 + 6)
        // / 4 = 1.5.
        const float v = std::max(1e-6f, shapeVolume(h->collider, h->builtScale));
        com += h->localPosition * v;
        volume += v;
    }
    if (volume > 0.0f) com /= volume;
    // Bullet takes a body's origin as its centre of mass, while the object's origin may lie
    // elsewhere. This offset converts between the two in teleport, integrate and writeBack.
    b.comOffset = com;

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    for (ColliderHandle* h : b.solids)
        compound->addChildShape(makePose(h->localPosition - com, h->localRotation), h->shape.get());
    // One centred, unrotated collider is the body's shape itself: Bullet's box-box and sphere
    // paths are much faster than going through a compound.
    const bool single =
        b.solids.size() == 1 && std::abs(std::abs(b.solids[0]->localRotation.w) - 1.0f) < 1e-6f;
    // With one solid the centre of mass is that solid's own position, so only its rotation needs
    // testing; w of 1 or -1 both mean no rotation. The compound is kept even when unused.
    btCollisionShape* shape = single ? b.solids[0]->shape.get() : compound.get();
    if (b.solids.empty()) {
        if (!b.emptyShape) b.emptyShape = std::make_unique<btEmptyShape>();
        shape = b.emptyShape.get();
    }
    btVector3 inertia(1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f);  // a unit cube when there is no shape
    if (!b.solids.empty()) shape->calculateLocalInertia(1.0f, inertia);
    // Stored for a mass of 1 and multiplied in applyMassProps, so a new mass needs no new shape.
    // The unit cube's 1/6 becomes 0.5 at mass 3.
    b.unitInertia = toGlm(inertia);
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(detail::kBodyObject);
        b.body->setUserPointer(&b);
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    } else {
        b.body->setCollisionShape(shape);
    }
    // The old compound is freed only here, after the body has been pointed at its new shape.
    b.compound = std::move(compound);
    btRigidBody& body = *b.body;
    // The body object is reused across rebuilds, so flags from an earlier state are cleared before
    // the current ones are set.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    // A Bullet body has one friction and one bounciness, so the first solid's material applies to
    // all of them.
    if (!b.solids.empty()) setMaterial(body, b.solids[0]->collider);
    body.setWorldTransform(makePose(pb + qb * com, qb));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setDamping(0.0f, 0.0f);
    body.setGravity(btVector3(0, 0, 0));
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    applyMassProps(b);
    body.setLinearVelocity(toBt(rb.velocity_));
    body.setAngularVelocity(toBt(rb.angularVelocity_));
    world.addRigidBody(&body);
    b.inWorld = true;
    // Set after addRigidBody, because Bullet puts a body of zero mass to sleep when it is added,
    // and kinematic bodies have zero mass here.
    if (rb.isKinematic_)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else
        body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    b.builtScale = absScale(t);
    b.syncedVersion = t.version();
    placeTriggers(b);
}

void Physics::World::applyMassProps(BodyHandle& b) {
    Rigidbody& rb = b.rb;
    btRigidBody& body = *b.body;
    // Zero mass makes Bullet treat the body as immovable, so contacts cannot push a kinematic
    // body.
    const float mass = rb.isKinematic_ ? 0.0f : rb.mass_;
    body.setMassProps(mass, toBt(b.unitInertia * mass));
    const uint32_t k = rb.constraints_;
    // A factor of 0 blocks an axis: freezing position Y alone gives (1, 0, 1). Bullet applies it
    // to contact impulses, and integrate applies it to gravity and forces.
    body.setLinearFactor(
        btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(
        btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
    body.updateInertiaTensor();
}

void Physics::World::placeTriggers(BodyHandle& b) {
    // Triggers are separate Bullet objects and do not follow the body, so they are placed again
    // after each change of its pose. The pose is read from the transforms, which must therefore be
    // up to date before this is called.
    for (ColliderHandle* h : b.triggers) {
        glm::vec3 p;
        glm::quat q;
        colliderPose(h->collider, p, q);
        h->object->setWorldTransform(makePose(p, q));
        world.updateSingleAabb(h->object.get());
    }
}

void Physics::World::teleport(BodyHandle& b) {
    btRigidBody& body = *b.body;
    const Transform& t = b.rb.transform();
    body.setWorldTransform(makePose(t.position() + t.rotation() * b.comOffset, t.rotation()));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    b.syncedVersion = t.version();
    if (b.inWorld) world.updateSingleAabb(&body);
    placeTriggers(b);
    // Velocities are kept across the jump. The body is woken because it may no longer rest on
    // anything.
    body.activate(true);
}

// --- World: the step -------------------------------------------------------------------------

void Physics::World::step(float dt) {
    flush();
    syncTransforms();
    integrate(dt);
    // Exactly one step of dt: no sub-steps, no interpolation.
    world.stepSimulation(dt, 0, dt);
    writeBack();
    // Hooks come last, when the loops over bodies and statics are finished, so a hook that adds or
    // removes objects does not disturb them.
    collectEvents();
}

void Physics::World::syncTransforms() {
    for (detail::StaticEntry& e : statics) {
        const Transform& t = *e.transform;
        // The version number stands for the whole pose, so an unmoved static costs one comparison.
        if (t.version() == e.syncedVersion) continue;
        e.syncedVersion = t.version();
        ColliderHandle* h = e.handle;
        const glm::vec3 scale = absScale(t);
        // Has to happen before the move, while the contacts still describe what was resting here.
        wakeTouching(*h->object);
        glm::vec3 p;
        glm::quat q;
        colliderPose(h->collider, p, q);
        h->object->setWorldTransform(makePose(p, q));
        if (!sameScale(scale, h->builtScale)) {
            // Out and back in, so no cached pair keeps the old shape.
            world.removeCollisionObject(h->object.get());
            h->builtScale = scale;
            h->shape = makeShape(h->collider, scale);
            h->object->setCollisionShape(h->shape.get());
            world.addCollisionObject(h->object.get());
        } else {
            world.updateSingleAabb(h->object.get());
        }
    }
    for (BodyHandle* b : bodies) {
        const Transform& t = b->rb.transform();
        // writeBack records the version after its own writes, so movement made by the simulation
        // is not mistaken for movement made by code.
        if (t.version() == b->syncedVersion) continue;
        // Moved by code: a teleport, or a new scale that needs new shapes.
        if (!sameScale(absScale(t), b->builtScale))
            rebuild(*b);
        else
            teleport(*b);
    }
}

void Physics::World::integrate(float dt) {
    const glm::vec3 gravity = owner.gravity_;
    for (BodyHandle* b : bodies) {
        Rigidbody& rb = b->rb;
        btRigidBody& body = *b->body;
        if (rb.isKinematic_) {
            if (!b->hasTargetPosition && !b->hasTargetRotation) continue;
            const glm::vec3 p0 = toGlm(body.getWorldTransform().getOrigin());
            const glm::quat q0 = toGlm(body.getWorldTransform().getRotation());
            const glm::quat q1 = b->hasTargetRotation ? b->targetRotation : q0;
            // The target is given for the object's origin, but Bullet moves the centre of mass, so
            // the offset is added in the target's rotation. A missing half of the target keeps the
            // current value.
            const glm::vec3 p1 = b->hasTargetPosition ? b->targetPosition + q1 * b->comOffset : p0;
            // The velocity that carries it to the target in one step lets it push what it meets.
            body.setLinearVelocity(toBt((p1 - p0) / dt));
            glm::quat dq = q1 * glm::conjugate(q0);
            // A quaternion and its negative are the same rotation, and a negative w means the long
            // way round. A turn of 350 degrees becomes 10 degrees about the opposite axis.
            if (dq.w < 0.0f) dq = -dq;
            body.setAngularVelocity(toBt(glm::axis(dq) * glm::angle(dq) / dt));
            // Bullet does not move kinematic bodies by their velocity, so the target pose is set
            // directly. The velocity only tells the contacts how fast the surface moves.
            body.setWorldTransform(makePose(p1, q1));
            world.updateSingleAabb(&body);
            continue;
        }
        const bool pushed = b->forceAccel != glm::vec3(0.0f) || b->torqueAccel != glm::vec3(0.0f);
        // Gravity alone must not wake a sleeping body, or nothing at rest would stay asleep; only
        // a pending force or torque does.
        if (!body.isActive() && !pushed) {
            b->preStepVelocity = glm::vec3(0.0f);
            continue;
        }
        if (pushed) body.activate(true);
        glm::vec3 v = toGlm(body.getLinearVelocity());
        glm::vec3 w = toGlm(body.getAngularVelocity());
        if (rb.useGravity_) v += gravity * dt;
        v += b->forceAccel * dt;
        w += b->torqueAccel * dt;
        // Forces last for one step and have to be applied again to go on acting.
        b->forceAccel = glm::vec3(0.0f);
        b->torqueAccel = glm::vec3(0.0f);
        // Drag 2 with a step of 0.02 keeps 0.96 of the velocity. Very strong drag would make the
        // factor negative and reverse the motion, so it stops at 0.
        v *= std::max(0.0f, 1.0f - rb.drag_ * dt);
        w *= std::max(0.0f, 1.0f - rb.angularDrag_ * dt);
        const float spin = glm::length(w);
        if (spin > rb.maxAngularVelocity_) w *= rb.maxAngularVelocity_ / spin;
        // Frozen axes are zeroed here so that gravity and forces do not build up speed along them.
        v *= toGlm(body.getLinearFactor());
        w *= toGlm(body.getAngularFactor());
        body.setLinearVelocity(toBt(v));
        body.setAngularVelocity(toBt(w));
        // Kept for collectEvents: once Bullet has solved the contacts, the speed of the impact is
        // gone from the body.
        b->preStepVelocity = v;
    }
}

void Physics::World::writeBack() {
    for (BodyHandle* b : bodies) {
        Rigidbody& rb = b->rb;
        btRigidBody& body = *b->body;
        if (rb.isKinematic_) {
            if (!b->hasTargetPosition && !b->hasTargetRotation) continue;
            // A target is good for one step. The velocities are cleared with it so that a body
            // that has arrived does not go on pushing its neighbours.
            b->hasTargetPosition = b->hasTargetRotation = false;
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else if (!body.isActive()) {
            continue;
        }
        const btTransform& pose = body.getWorldTransform();
        const glm::quat q = toGlm(pose.getRotation());
        Transform& t = rb.transform();
        // Undoes the offset added in rebuild, turning Bullet's centre of mass back into the
        // object's origin. The transform is written before placeTriggers, which reads it.
        t.setPositionAndRotation(toGlm(pose.getOrigin()) - q * b->comOffset, q);
        b->syncedVersion = t.version();
        // Bullet refreshes boxes before it moves bodies; queries after the step need the new ones.
        world.updateSingleAabb(&body);
        placeTriggers(*b);
    }
}

void Physics::World::collectEvents() {
    std::vector<Touch>& touches = touchScratch;
    touches.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* c0 = colliderOf(o0, pt.m_index0);
            Collider* c1 = colliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Touch t;
            t.contact.point = toGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            glm::vec3 normal = toGlm(pt.m_normalWorldOnB);  // points from 1 towards 0
            // The lower id goes first, so a pair has the same key whichever way round Bullet
            // reports it. Ids 7 and 3 become (3, 7), and the flipped normal still points from the
            // second collider towards the first.
            if (c0->id_ > c1->id_) {
                std::swap(c0, c1);
                normal = -normal;
            }
            t.contact.normal = normal;
            t.pair = {c0->id_, c1->id_, c0->isTrigger() || c1->isTrigger(), c0, c1};
            touches.push_back(t);
        }
    }
    // A step has a handful of touches: an insertion sort keeps their order as stable_sort would,
    // without the buffer stable_sort allocates on every call. Each touch moves once into its slot.
    for (size_t i = 1; i < touches.size(); ++i) {
        if (!(touches[i].pair < touches[i - 1].pair)) continue;
        Touch moving = touches[i];
        size_t j = i;
        for (; j > 0 && moving.pair < touches[j - 1].pair; --j) touches[j] = touches[j - 1];
        touches[j] = moving;
    }

    struct Event {
        PhysicsPair pair;
        TriggerEvent kind = TriggerEvent::Enter;
        std::vector<ContactPoint> contacts;
        Ref<Collider> a, b;  // taken while both are surely alive, before any hook runs
    };
    std::vector<Event> events;
    std::vector<PhysicsPair>& now = liveScratch;
    now.clear();
    for (size_t i = 0; i < touches.size();) {
        // One pair can give several touches, from several contact points or manifolds. After
        // sorting they lie side by side and are gathered into one event.
        size_t end = i;
        while (end < touches.size() && touches[end].pair.sameAs(touches[i].pair)) ++end;
        PhysicsPair p = touches[i].pair;
        // The binary search works because live was built from sorted touches in the previous step.
        const auto old = std::lower_bound(live.begin(), live.end(), p);
        const bool wasLive = old != live.end() && old->sameAs(p);
        p.announced = wasLive && old->announced;
        now.push_back(p);
        // Solid pairs raise an event only when contact begins; triggers raise one in every step
        // they overlap, first as an entry and then as a stay.
        if (!wasLive || p.trigger) {
            Event e{p, wasLive ? TriggerEvent::Stay : TriggerEvent::Enter, {}, refOf(p.ca), refOf(p.cb)};
            if (!p.trigger)
                for (size_t k = i; k < end; ++k) e.contacts.push_back(touches[k].contact);
            events.push_back(std::move(e));
        }
        i = end;
    }
    for (const PhysicsPair& p : live)
        if (p.trigger && p.announced && !std::binary_search(now.begin(), now.end(), p))
            events.push_back({p, TriggerEvent::Exit, {}, refOf(p.ca), refOf(p.cb)});
    // Swapped before any hook runs, so a removeCollider called from a hook edits the new list and
    // not the outdated one.
    live.swap(now);

    // Exits first, then entries, then stays: a collider moving between two volumes leaves one first.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        auto rank = [](TriggerEvent k) {
            return k == TriggerEvent::Exit ? 0 : k == TriggerEvent::Enter ? 1 : 2;
        };
        return rank(x.kind) < rank(y.kind);
    });
    delivering = true;
    for (const Event& e : events) {
        const PhysicsPair& p = e.pair;
        // A pair whose collider left during this batch has had its exit queued, or never began.
        if (e.kind != TriggerEvent::Exit) {
            // An earlier hook may have removed one of the colliders and with it the pair, so the
            // pair is looked up again and skipped if gone. It is marked announced before its hooks
            // run, so a collider destroyed by its own enter hook still gets an exit.
            const auto at = std::lower_bound(live.begin(), live.end(), p);
            if (at == live.end() || !at->sameAs(p)) continue;
            at->announced = true;
        }
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? e.a : e.b;
            const Ref<Collider>& other = side == 0 ? e.b : e.a;
            if (p.trigger) {
                sendToSides(self, other, nullptr, [&](Component& comp, Collider& c) {
                    if (e.kind == TriggerEvent::Enter)
                        comp.onTriggerEnter(c);
                    else if (e.kind == TriggerEvent::Stay)
                        comp.onTriggerStay(c);
                    else
                        comp.onTriggerExit(c);
                });
                continue;
            }
            if (!self || !other) break;
            auto velocityOf = [](const Collider& c) {
                const BodyHandle* b = c.handle_ ? c.handle_->body : nullptr;
                // Kinematic and static colliders count as standing still. With a receiver falling
                // at -5 onto a static, the relative velocity is 0 - (-5) = +5.
                return b && !b->rb.isKinematic() ? b->preStepVelocity : glm::vec3(0.0f);
            };
            Collision col;
            col.collider = other.get();
            col.gameObject = &other->gameObject();
            col.rigidbody = other->attachedRigidbody();
            col.relativeVelocity = velocityOf(*other) - velocityOf(*self);
            col.contacts = e.contacts;
            // The stored normal points towards the first collider of the pair, so it is reversed
            // when the second one receives the event.
            if (side == 1)
                for (ContactPoint& cp : col.contacts) cp.normal = -cp.normal;
            sendToSides(self, other, nullptr,
                        [&](Component& comp, Collider&) { comp.onCollisionEnter(col); });
        }
    }
    delivering = false;
    // Exits from colliders that left during the batch.
    const std::vector<QueuedExit> exits = std::move(queuedExits);
    queuedExits.clear();
    for (const QueuedExit& e : exits) sendExit(e);
}

}  // namespace mr

/*
 * Builds the racers' meshes from coloured primitives and puts them on the shapes' models. A
 * request goes through builtOnce, which returns a stored mesh or runs the builder: Parts collects
 * boxes, cylinders, spheres and cones and merges them into one mesh. The dressing functions take
 * the model's local height as the distance down to the feet, so the figure stands at the shape's
 * origin. They also refresh both meshes held by SwimLook, since the human swaps between running
 * and swimming.
 */
#include "race/ShapeLooks.h"

#include <mutex>
#include <vector>

#include "platform/core/FloatBits.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "race/AIController.h"
#include "race/PlayerController.h"
#include "race/SwimLook.h"
#include "ui/Palette.h"

namespace mr {

namespace {

// Fixed colours for the details; the racer's own colour is passed in separately and goes on the
// main parts.
const glm::vec4 kSkin{0.96f, 0.78f, 0.62f, 1.0f};
const glm::vec4 kDark{0.13f, 0.13f, 0.15f, 1.0f};
const glm::vec4 kTyre{0.1f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kHub{0.75f, 0.75f, 0.78f, 1.0f};
const glm::vec4 kGlass{0.65f, 0.88f, 1.0f, 1.0f};
using palette::kWhite;
const glm::vec4 kOlive{0.38f, 0.45f, 0.22f, 1.0f};
const glm::vec4 kWicker{0.7f, 0.5f, 0.28f, 1.0f};
const glm::vec4 kZombie{0.55f, 0.8f, 0.35f, 1.0f};
const glm::vec4 kGlow{0.3f, 1.0f, 0.95f, 1.0f};

glm::vec4 shade(glm::vec4 c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Parts placed with the feet at y = 0; the whole is moved down by `drop` so the mesh sits on the
// model's place (the middle of the collider).
class Parts {
public:
    // With a drop of 0.9, a part placed at y = 0.3 ends up at -0.6 in the mesh; on a model sitting
    // 0.9 above the shape's origin, that is 0.3 again.
    explicit Parts(float drop) : drop_(drop) {}
    void box(glm::vec3 c, glm::vec3 size, glm::vec4 color, glm::vec3 rot = {}) {
        add(*box_, c, size, color, rot);
    }
    // A cylinder lying along X (wheels) of the given radius and width.
    void wheel(glm::vec3 c, float radius, float width, glm::vec4 color = kTyre) {
        // The source cylinder has radius 0.5 and height 2, hence the doubled radius and halved
        // width: radius 0.3 and width 0.22 give scales of 0.6 and 0.11. The 90 degree turn about Z
        // lays its axis along X.
        add(*cyl_, c, {radius * 2, width / 2, radius * 2}, color, {0, 0, 90});
        // The hub has half the tyre's radius and sticks out 0.02 on each side, so it isn't buried
        // inside the tyre.
        add(*cyl_, c, {radius, width / 2 + 0.02f, radius}, kHub, {0, 0, 90});
    }
    void cylinder(glm::vec3 c, float radius, float height, glm::vec4 color, glm::vec3 rot = {}) {
        add(*cyl_, c, {radius * 2, height / 2, radius * 2}, color, rot);
    }
    void sphere(glm::vec3 c, glm::vec3 size, glm::vec4 color) { add(*sphere_, c, size, color, {}); }
    void cone(glm::vec3 c, float radius, float height, glm::vec4 color, glm::vec3 rot = {}) {
        // The source cone is 1 high, so unlike the cylinder its height isn't halved.
        add(*cone_, c, {radius * 2, height, radius * 2}, color, rot);
    }
    std::shared_ptr<Mesh> build(const char* name) const { return b_.build(name); }

private:
    void add(const Mesh& m, glm::vec3 c, glm::vec3 scale, glm::vec4 color, glm::vec3 rot) {
        // The only place where drop_ is applied, so the shape code can keep measuring from the
        // ground.
        b_.add(m, MeshPart{
                      .position = {c.x, c.y - drop_, c.z}, .rotation = rot, .scale = scale, .color = color});
    }
    float drop_;
    MeshBuilder b_;
    // Unit sources shared by the parts of one figure; each part differs only in its scale, turn,
    // place and colour. The low segment counts keep the merged mesh small.
    std::shared_ptr<Mesh> box_ = MeshFactory::box();
    std::shared_ptr<Mesh> cyl_ = MeshFactory::cylinder(0.5f, 2.0f, 10);
    std::shared_ptr<Mesh> sphere_ = MeshFactory::sphere(0.5f, 10, 7);
    std::shared_ptr<Mesh> cone_ = MeshFactory::cone(0.5f, 1.0f, 10);
};

// A seated or standing rider: torso in the body colour, skin head, dark helmet.
void rider(Parts& p, glm::vec3 seat, glm::vec4 body, float lean = 0.0f) {
    // Lean tilts the torso alone; the head, helmet and arms keep their places, so a large angle
    // would pull the torso away from them.
    p.box(seat + glm::vec3(0, 0.28f, 0), {0.34f, 0.5f, 0.24f}, body, {lean, 0, 0});
    p.sphere(seat + glm::vec3(0, 0.66f, 0.04f), glm::vec3(0.28f), kSkin);
    // Slightly wider than the head, flatter, 0.06 higher and 0.04 further back, which leaves the
    // face showing at the front.
    p.sphere(seat + glm::vec3(0, 0.72f, 0.0f), {0.31f, 0.2f, 0.31f}, kDark);
    p.box(seat + glm::vec3(-0.22f, 0.35f, 0.2f), {0.09f, 0.09f, 0.42f}, body, {-20, 0, 0});
    p.box(seat + glm::vec3(0.22f, 0.35f, 0.2f), {0.09f, 0.09f, 0.42f}, body, {-20, 0, 0});
}

void runner(Parts& p, glm::vec4 body, float scale = 1.0f, glm::vec3 at = {}) {
    // The scale applies to the offsets as well as the sizes, while `at` is added unscaled. The
    // scooter's rider, with scale 0.75 and at.y 0.2, has leg centres at 0.3 * 0.75 + 0.2 = 0.425.
    auto v = [&](float x, float y, float z) { return at + glm::vec3(x, y, z) * scale; };
    // Legs mid-stride, arms swinging: the running pose reads even as a silhouette.
    p.box(v(-0.1f, 0.3f, 0.1f), glm::vec3(0.13f, 0.6f, 0.14f) * scale, kDark, {-30, 0, 0});
    p.box(v(0.1f, 0.3f, -0.1f), glm::vec3(0.13f, 0.6f, 0.14f) * scale, kDark, {30, 0, 0});
    p.box(v(0, 0.85f, 0), glm::vec3(0.4f, 0.55f, 0.24f) * scale, body, {8, 0, 0});
    // Each arm tilts against the leg on its own side, as in a real stride.
    p.box(v(-0.27f, 0.85f, -0.08f), glm::vec3(0.1f, 0.45f, 0.12f) * scale, body, {35, 0, 0});
    p.box(v(0.27f, 0.85f, 0.08f), glm::vec3(0.1f, 0.45f, 0.12f) * scale, body, {-35, 0, 0});
    p.sphere(v(0, 1.28f, 0.03f), glm::vec3(0.3f) * scale, kSkin);
    p.box(v(0, 1.38f, -0.02f), glm::vec3(0.31f, 0.1f, 0.3f) * scale, shade(body, 0.6f));
}

// The crawl at the water line (feet origin on the surface): the back just breaks the water, the
// head turned up for air, one arm reaching ahead and the other swinging over, the legs kicking
// behind under the surface.
void swimmer(Parts& p, glm::vec4 body) {
    // Here y = 0 is the water, not the ground. The torso is 0.22 thick and centred at -0.08, so
    // before its slight tilt the back rises 0.03 above the surface.
    p.box({0, -0.08f, 0.0f}, {0.4f, 0.22f, 0.58f}, body, {-6, 0, 0});
    // The legs lie at different depths and tilt opposite ways to show the kick.
    p.box({-0.1f, -0.14f, -0.55f}, {0.13f, 0.14f, 0.6f}, kDark, {8, 0, 0});
    p.box({0.1f, -0.22f, -0.52f}, {0.13f, 0.14f, 0.6f}, kDark, {-8, 0, 0});
    p.box({0.22f, 0.0f, 0.62f}, {0.1f, 0.1f, 0.55f}, body, {4, 0, 0});
    p.box({-0.27f, 0.2f, 0.4f}, {0.1f, 0.42f, 0.12f}, body, {65, 0, 25});
    p.sphere({-0.3f, 0.3f, 0.62f}, glm::vec3(0.12f), kSkin);
    p.sphere({0, 0.1f, 0.42f}, glm::vec3(0.3f), kSkin);
    p.box({0, 0.2f, 0.36f}, {0.31f, 0.1f, 0.3f}, shade(body, 0.6f), {-20, 0, 0});
}

// Every race dresses its racers in the same few looks: each is built once per process and shared,
// as nothing edits a mesh once built. Keys compare bit for bit, so a look is only ever reused as made.
template <class Make>
std::shared_ptr<const Mesh> builtOnce(int look, glm::vec4 color, float feetBelow, Make&& make) {
    struct Entry {
        int look;
        glm::vec4 color;
        float feetBelow;
        std::shared_ptr<const Mesh> mesh;
    };
    // These statics belong to one instantiation of the template. Each caller passes its own lambda
    // type, so the swimmer and the shapes have separate lists and separate locks.
    static std::mutex mutex;
    static std::vector<Entry> built;
    // Comparing bits makes 0.0 and -0.0 different keys, and lets a NaN match itself, which ==
    // would not.
    auto same = [](float a, float b) { return floatBits(a) == floatBits(b); };
    // Held while make() runs too, so two threads asking for the same look can't both build it. For
    // that reason make() must not ask for a look through the same instantiation, as the mutex
    // isn't recursive.
    std::lock_guard lock(mutex);
    for (const Entry& e : built)
        if (e.look == look && same(e.feetBelow, feetBelow) && same(e.color.r, color.r) &&
            same(e.color.g, color.g) && same(e.color.b, color.b) && same(e.color.a, color.a))
            return e.mesh;
    // Entries are never removed, so the list grows by one mesh for each new mix of look, colour
    // and feet height. Colours should come from a small fixed set rather than being varied
    // continuously.
    built.push_back({look, color, feetBelow, make()});
    return built.back().mesh;
}

// The crawl has no value in Shapes, so it needs a key of its own.
constexpr int kSwimmerLook = -1;

// Heights in the cases below are measured from the ground; Parts takes off feetBelow. The colour c
// marks the racer, so each look keeps it on some clearly visible part.
std::shared_ptr<const Mesh> buildShapeMesh(Shapes shape, glm::vec4 c, float feetBelow) {
    Parts p(feetBelow);
    const glm::vec4 dark = shade(c, 0.65f);
    switch (shape) {
        // The forward foot reaches about 0.31 ahead of the runner's middle: the leg's offset of
        // 0.1, 0.15 from its 30 degree tilt and about 0.06 of thickness. The shift back brings
        // that to 0.25.
        case Shapes::Human:
            // A little back, so the striding foot stays within the body's front: a runner stopped
            // at a crate stands against it rather than in it.
            runner(p, c, 1.0f, {0.0f, 0.0f, -0.06f});
            break;
        case Shapes::Car: {  // an open jeep with a roll bar and a spare wheel
            p.box({0, 0.5f, 0}, {1.05f, 0.45f, 1.8f}, c);
            p.box({0, 0.76f, 0.62f}, {1.0f, 0.08f, 0.5f}, dark);
            p.box({0, 0.98f, 0.3f}, {0.95f, 0.4f, 0.05f}, kGlass, {-15, 0, 0});
            p.box({-0.45f, 1.05f, -0.35f}, {0.07f, 0.55f, 0.07f}, kDark);
            p.box({0.45f, 1.05f, -0.35f}, {0.07f, 0.55f, 0.07f}, kDark);
            p.box({0, 1.32f, -0.35f}, {0.97f, 0.07f, 0.07f}, kDark);
            p.wheel({0, 0.75f, -0.98f}, 0.26f, 0.2f);
            // A wheel's centre height equals its radius, 0.3 here, so that the tyre just touches
            // the ground. The other wheeled shapes keep to this as well, so changing a radius
            // means changing the height with it.
            for (float x : {-0.55f, 0.55f})
                for (float z : {-0.6f, 0.6f}) p.wheel({x, 0.3f, z}, 0.3f, 0.22f);
            // The body's front is at 0.9 and the lamps reach 0.925, so they stand out from it
            // instead of sharing its surface.
            p.box({-0.3f, 0.6f, 0.91f}, {0.14f, 0.1f, 0.03f}, {1, 1, 0.6f, 1});
            p.box({0.3f, 0.6f, 0.91f}, {0.14f, 0.1f, 0.03f}, {1, 1, 0.6f, 1});
            break;
        }
        case Shapes::Parachute: {  // a figure under a wide arched canopy with lines
            runner(p, c, 0.85f);
            // Five panels 0.55 apart and 0.58 wide, so neighbours overlap and leave no gaps. Their
            // heights are 2.11, 2.35, 2.47, 2.35 and 2.11, and their tilts run from 13.2 to -13.2
            // degrees, which together form the arch. Odd panels are white, the others in the
            // racer's colour.
            for (int i = 0; i < 5; ++i) {
                float x = -1.1f + i * 0.55f;
                float y = 2.35f - 0.12f * (i == 0 || i == 4 ? 2.0f : (i == 2 ? -1.0f : 0.0f));
                p.box({x, y, 0}, {0.58f, 0.12f, 0.9f}, i % 2 ? kWhite : c, {0, 0, (x) * -12.0f});
            }
            for (float x : {-1.0f, 1.0f})
                p.box({x * 0.55f, 1.7f, 0}, {0.02f, 1.2f, 0.02f}, kDark, {0, 0, x * 28.0f});
            break;
        }
        case Shapes::Boat: {  // a speedboat: pointed hull, white deck, windscreen, outboard
            p.box({0, 0.25f, -0.2f}, {1.0f, 0.45f, 1.6f}, c);
            // A square block turned 45 degrees makes the bow: its diagonal is about 0.99, matching
            // the hull's width of 1.0, and its corner points forward to about z = 1.24.
            p.box({0, 0.25f, 0.75f}, {0.7f, 0.45f, 0.7f}, c, {0, 45, 0});
            p.box({0, 0.5f, -0.2f}, {0.9f, 0.06f, 1.5f}, kWhite);
            p.box({0, 0.75f, 0.2f}, {0.8f, 0.35f, 0.05f}, kGlass, {-25, 0, 0});
            p.box({0, 0.55f, -1.05f}, {0.25f, 0.5f, 0.2f}, kDark);
            // Just 0.02 wider and longer than the hull, so a thin stripe shows all round. The
            // tank's colour band and the bus windows use the same margin.
            p.box({0, 0.12f, -0.2f}, {1.02f, 0.08f, 1.62f}, kWhite);
            break;
        }
        case Shapes::ZombieTruck: {  // a monster truck with a cage and a green passenger
            for (float x : {-0.62f, 0.62f})
                for (float z : {-0.6f, 0.6f}) p.wheel({x, 0.38f, z}, 0.38f, 0.3f);
            p.box({0, 0.8f, 0}, {1.1f, 0.4f, 1.8f}, c);
            p.box({0, 1.2f, 0.45f}, {1.0f, 0.4f, 0.6f}, dark);
            p.box({0, 1.22f, 0.76f}, {0.9f, 0.3f, 0.03f}, kGlass);
            // The bars run from the top of the chassis at 1.0 to 1.6, just past the roof rails at
            // 1.58.
            for (float x : {-0.5f, -0.17f, 0.17f, 0.5f}) p.box({x, 1.3f, -0.4f}, {0.05f, 0.6f, 0.05f}, kHub);
            for (float z : {-0.85f, 0.05f}) p.box({0, 1.58f, z}, {1.05f, 0.05f, 0.05f}, kHub);
            p.box({-0.5f, 1.58f, -0.4f}, {0.05f, 0.05f, 0.95f}, kHub);
            p.box({0.5f, 1.58f, -0.4f}, {0.05f, 0.05f, 0.95f}, kHub);
            p.sphere({0, 1.25f, -0.4f}, glm::vec3(0.34f), kZombie);
            break;
        }
        case Shapes::Scooter: {  // a kick scooter with its rider standing
            p.box({0, 0.18f, 0}, {0.3f, 0.08f, 1.1f}, c);
            p.wheel({0, 0.14f, 0.55f}, 0.14f, 0.08f);
            p.wheel({0, 0.14f, -0.55f}, 0.14f, 0.08f);
            p.box({0, 0.7f, 0.55f}, {0.06f, 1.0f, 0.06f}, kHub, {-10, 0, 0});
            p.box({0, 1.2f, 0.62f}, {0.6f, 0.06f, 0.06f}, kDark);
            // The deck's top is at 0.22 and the rider's feet start from 0.2, so the rider stands
            // on it without a gap. The lighter shade sets the figure apart from the deck.
            runner(p, shade(c, 1.1f), 0.75f, {0, 0.2f, -0.1f});
            break;
        }
        case Shapes::Tank: {  // tracks, hull, turret and a long barrel
            p.box({-0.55f, 0.28f, 0}, {0.3f, 0.5f, 1.9f}, kDark);
            p.box({0.55f, 0.28f, 0}, {0.3f, 0.5f, 1.9f}, kDark);
            // The tracks' outer faces are at 0.7 and the rollers span 0.69 to 0.73, so they are
            // sunk in slightly and still visible.
            for (float z : {-0.7f, -0.23f, 0.23f, 0.7f})
                for (float x : {-0.71f, 0.71f}) p.cylinder({x, 0.25f, z}, 0.17f, 0.04f, kHub, {0, 0, 90});
            p.box({0, 0.55f, 0}, {0.9f, 0.35f, 1.7f}, kOlive);
            // The hull stays olive whoever drives; this band carries the racer's colour.
            p.box({0, 0.62f, 0}, {0.92f, 0.08f, 1.72f}, c);
            p.cylinder({0, 0.88f, -0.1f}, 0.38f, 0.32f, shade(kOlive, 0.85f));
            // Turned about X to lie along Z, the barrel runs from 0.2 to 1.3. The turret's front
            // is at 0.28, so the barrel's rear end is hidden inside it.
            p.cylinder({0, 0.9f, 0.75f}, 0.07f, 1.1f, kDark, {90, 0, 0});
            break;
        }
        case Shapes::SnowBus: {  // a tall bus on skis with a window band
            p.box({0, 0.85f, 0}, {1.0f, 0.95f, 1.85f}, c);
            p.box({0, 1.0f, 0}, {1.02f, 0.3f, 1.6f}, kGlass);
            p.box({0, 1.0f, 0.93f}, {0.8f, 0.35f, 0.03f}, kGlass);
            p.box({0, 1.36f, 0}, {1.02f, 0.06f, 1.87f}, kWhite);
            p.box({0, 1.0f, -0.93f}, {0.8f, 0.35f, 0.03f}, kGlass);
            for (float x : {-0.4f, 0.4f})
                p.box({x, 0.55f, -0.93f}, {0.14f, 0.12f, 0.03f}, {1.0f, 0.2f, 0.15f, 1});
            for (float x : {-0.35f, 0.35f}) {
                p.box({x, 0.12f, 0}, {0.2f, 0.06f, 2.0f}, kHub);
                // The negative tilt raises the front end, giving the ski its upturned tip.
                p.box({x, 0.2f, 1.02f}, {0.2f, 0.06f, 0.25f}, kHub, {-40, 0, 0});
                // The struts start at the ski's top, 0.15, and end at 0.45, inside the body whose
                // underside is at 0.375.
                p.box({x, 0.3f, -0.5f}, {0.06f, 0.3f, 0.06f}, kDark);
                p.box({x, 0.3f, 0.5f}, {0.06f, 0.3f, 0.06f}, kDark);
            }
            break;
        }
        case Shapes::QuadBike: {  // four fat wheels, a seat and a rider
            for (float x : {-0.45f, 0.45f})
                for (float z : {-0.48f, 0.48f}) p.wheel({x, 0.28f, z}, 0.28f, 0.3f);
            p.box({0, 0.52f, 0}, {0.6f, 0.28f, 1.2f}, c);
            p.box({0, 0.6f, 0.6f}, {0.85f, 0.08f, 0.35f}, dark);
            p.box({0, 0.6f, -0.6f}, {0.85f, 0.08f, 0.35f}, dark);
            p.box({0, 0.9f, 0.4f}, {0.7f, 0.05f, 0.05f}, kDark);
            // The rider is a lighter shade of the bike's colour, so the two don't merge into one
            // block.
            rider(p, {0, 0.62f, -0.1f}, shade(c, 1.15f), 10);
            break;
        }
        case Shapes::HeavyBike: {  // a long, low cruiser with chrome and a leaning rider
            p.wheel({0, 0.36f, 0.62f}, 0.36f, 0.14f);
            p.wheel({0, 0.36f, -0.62f}, 0.36f, 0.16f);
            p.box({0, 0.62f, 0}, {0.4f, 0.3f, 1.1f}, c);
            p.box({0, 0.48f, 0.05f}, {0.32f, 0.22f, 0.5f}, kHub);
            p.box({0, 0.85f, 0.3f}, {0.42f, 0.18f, 0.4f}, c);
            p.box({0, 0.7f, 0.78f}, {0.05f, 0.6f, 0.05f}, kHub, {25, 0, 0});
            p.box({0, 1.0f, 0.72f}, {0.75f, 0.05f, 0.05f}, kHub);
            p.box({0.22f, 0.35f, -0.35f}, {0.06f, 0.06f, 0.8f}, kHub);
            // This rider is dark, which leaves the racer's colour to the bike itself.
            rider(p, {0, 0.75f, -0.15f}, kDark, 20);
            break;
        }
        // Despite the name of the value, the figure is a hot-air balloon.
        case Shapes::AirPlane: {  // a striped envelope over a wicker basket
            p.sphere({0, 2.55f, 0}, {2.1f, 2.3f, 2.1f}, c);
            // Each slab passes through the middle and shows on both sides, so turns of 0, 45, 90
            // and 135 degrees give eight stripes.
            for (int i = 0; i < 4; ++i) p.box({0, 2.55f, 0}, {0.12f, 2.2f, 2.14f}, kWhite, {0, 45.0f * i, 0});
            p.cone({0, 1.4f, 0}, 0.55f, 0.5f, shade(c, 0.8f), {180, 0, 0});
            for (float x : {-0.3f, 0.3f})
                for (float z : {-0.3f, 0.3f}) p.box({x, 1.1f, z}, {0.03f, 0.6f, 0.03f}, kDark);
            p.box({0, 0.55f, 0}, {0.75f, 0.55f, 0.75f}, kWicker);
            p.box({0, 0.84f, 0}, {0.8f, 0.06f, 0.8f}, shade(kWicker, 0.7f));
            break;
        }
        case Shapes::HoverBoard: {  // a board on glowing pads with its rider
            p.box({0, 0.16f, 0}, {0.7f, 0.08f, 1.5f}, c);
            p.box({0, 0.1f, 0.5f}, {0.5f, 0.05f, 0.35f}, kGlow);
            p.box({0, 0.1f, -0.5f}, {0.5f, 0.05f, 0.35f}, kGlow);
            // The rider is white, so only the board carries the racer's colour. Its top is at 0.2,
            // exactly where the rider's feet start.
            runner(p, kWhite, 0.8f, {0, 0.2f, 0});
            break;
        }
        case Shapes::None:
            // A plain block standing on the ground, so that even this value gives a visible mesh.
            p.box({0, 0.5f, 0}, glm::vec3(1.0f), c);
            break;
    }
    // The temporary string lasts until build() has returned, so the pointer stays valid for the
    // whole call.
    return p.build(std::string(shapeName(shape)).c_str());
}

}  // namespace

std::shared_ptr<const Mesh> makeSwimmerMesh(glm::vec4 bodyColor, float feetBelow) {
    // Capturing by reference is fine because builtOnce runs the builder before it returns and
    // doesn't keep it.
    return builtOnce(kSwimmerLook, bodyColor, feetBelow, [&] {
        Parts p(feetBelow);
        swimmer(p, bodyColor);
        return p.build("Swimmer");
    });
}

std::shared_ptr<const Mesh> makeShapeMesh(Shapes shape, glm::vec4 bodyColor, float feetBelow) {
    return builtOnce(static_cast<int>(shape), bodyColor, feetBelow,
                     [&] { return buildShapeMesh(shape, bodyColor, feetBelow); });
}

// Changes meshes only and leaves the material alone. It must come after applyShapeLooks, which
// would put the racer's colour and a plain material back on the human shape.
void dressSuperRunner(GameObject& humanShape) {
    GameObject* model = humanShape.find("Model");
    MeshRenderer* renderer = model ? model->getComponent<MeshRenderer>() : nullptr;
    if (!renderer) return;
    // The model's height above the shape's origin equals how far the feet lie below the model, so
    // the new mesh stands where the old one did.
    const float feet = model->transform().localPosition().y;
    renderer->setMesh(makeShapeMesh(Shapes::Human, kWhite, feet));
    if (auto* swim = humanShape.getComponent<SwimLook>()) {
        // Must be read before the swim mesh may be set below, or the crawl would be stored as the
        // running look. Both are replaced so that the next change in or out of water doesn't bring
        // back an old mesh.
        swim->runMesh = renderer->mesh();
        swim->swimMesh = makeSwimmerMesh(kWhite, feet);
        // A human dressed while in the water goes on swimming instead of standing up until the
        // next change.
        if (swim->swimming()) renderer->setMesh(swim->swimMesh);
    }
}

void applyShapeLooks(GameObject& root, glm::vec4 bodyColor) {
    auto* player = root.getComponent<PlayerController>();
    auto* ai = root.getComponent<AIController>();
    for (int i = 0; i < kShapeCount; ++i) {
        const Shapes s = static_cast<Shapes>(i);
        // The player's controller is asked first, then the computer racer's. A root with neither
        // gives null for each shape and is left as it was.
        GameObject* shape = player ? player->shapeObject(s) : ai ? ai->shapeObject(s) : nullptr;
        GameObject* model = shape ? shape->find("Model") : nullptr;
        MeshRenderer* renderer = model ? model->getComponent<MeshRenderer>() : nullptr;
        // A shape that is absent, or has no model or renderer, is skipped and the others are still
        // dressed.
        if (!renderer) continue;
        const float feet = model->transform().localPosition().y;
        renderer->setMesh(makeShapeMesh(s, bodyColor, feet));
        if (auto* swim = shape->getComponent<SwimLook>()) {
            swim->runMesh = renderer->mesh();
            swim->swimMesh = makeSwimmerMesh(bodyColor, feet);
            if (swim->swimming()) renderer->setMesh(swim->swimMesh);
        }
        // White, because the colours are already in the mesh parts and a tint would change them.
        // Each shape gets its own material, named after it.
        renderer->setMaterial(makeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, std::string(shapeName(s))));
        renderer->castBlobShadow = true;
    }
}

}  // namespace mr

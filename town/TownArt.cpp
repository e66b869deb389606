/*
 * Builds the town's scenery, characters, shops, pads and icons from code. Apart from the water,
 * models are composed in a MeshBuilder from a few shared primitives, each part with its own scale
 * and colour, and meshChild() hangs the finished mesh under the caller's parent with the one
 * shared painted() material. Parts that need a transform of their own, such as limbs, the toilet
 * door and the reward sign, become separate child objects. Icons are painted on a 64 by 64 Canvas,
 * shape over shape, and wrapped by spriteMaterial(). Shared meshes and materials are made on first
 * use and kept in function statics.
 */
#include "town/TownArt.h"

#include <array>
#include <cmath>

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Image.h"

namespace mr::townart {

namespace {

glm::vec4 hex(uint32_t rgb) {
    return colorFromHex(rgb);
}

// The primitives are built on first use and shared by the models. Ball, tube, disc and cone have a
// radius of 0.5, so an x or z scale reads as a diameter.
const Mesh& box() {
    static auto m = MeshFactory::box();
    return *m;
}
const Mesh& ball() {
    static auto m = MeshFactory::sphere(0.5f, 10, 7);
    return *m;
}
// The height is 2, so a y scale is half the finished height: 0.6 gives a tube 1.2 tall, and a
// centre at y = 0.6 stands it on the ground.
const Mesh& tube() {
    static auto m = MeshFactory::cylinder(0.5f, 2.0f, 10);
    return *m;
}
const Mesh& disc() {
    static auto m = MeshFactory::cylinder(0.5f, 2.0f, 28);
    return *m;
}
const Mesh& cone() {
    static auto m = MeshFactory::cone(0.5f, 1.0f, 8);
    return *m;
}

// Appends a full alpha byte: 0x3FB6E8 becomes 0x3FB6E8FF. Canvas colours pass through here, so
// only pixels that no shape covers keep the image's initial 0.
uint32_t rgba(uint32_t rgb) {
    return (rgb << 8) | 0xFFu;
}

// Shapes overwrite whatever lies beneath them, with no blending, so the drawing order decides the
// picture. A pixel belongs to a shape when its centre, at x + 0.5 and y + 0.5, lies inside; parts
// beyond the 64 by 64 area are dropped.
struct Canvas {
    Image image{64, 64, 0};
    void circle(float cx, float cy, float r, uint32_t rgb) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r)
                    image.setPixel(x, y, rgba(rgb));
    }
    // Whole-number edges never hit a pixel centre, so rect(20, 20, 44, 56) fills x = 20 to 43, and
    // rectangles that merely share such an edge do not overlap.
    void rect(float x0, float y0, float x1, float y1, uint32_t rgb) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (x + 0.5f >= x0 && x + 0.5f <= x1 && y + 0.5f >= y0 && y + 0.5f <= y1)
                    image.setPixel(x, y, rgba(rgb));
    }
    // Narrows from halfWidth at top to a point at bottom, which must be the larger y. Each row is
    // a one-pixel rect: in triangleDown(32, 30, 13, 58) row 44 has t = 0.52, so the half width is
    // 6.3 and x = 26 to 37 are filled.
    void triangleDown(float cx, float top, float halfWidth, float bottom, uint32_t rgb) {
        for (int y = 0; y < 64; ++y) {
            const float t = (y + 0.5f - top) / (bottom - top);
            if (t < 0.0f || t > 1.0f) continue;
            rect(cx - halfWidth * (1.0f - t), static_cast<float>(y), cx + halfWidth * (1.0f - t),
                 static_cast<float>(y) + 1.0f, rgb);
        }
    }
};

std::shared_ptr<Material> spriteMaterial(Image image, const std::string& name) {
    auto m = makeMaterial(glm::vec4(1.0f, 1.0f, 1.0f, 0.995f), name);
    m->texture = std::make_shared<const Image>(std::move(image));
    m->unlit = true;
    m->fog = false;
    return m;
}

}  // namespace

// One material serves all meshChild() models, because colour is carried by the mesh parts. A
// change to it would show on everything meshChild() has made.
std::shared_ptr<Material> painted() {
    static auto m = makeMaterial(glm::vec4(1.0f), "TownPainted");
    return m;
}

GameObject& meshChild(GameObject& parent, const std::string& name, std::shared_ptr<const Mesh> mesh) {
    GameObject& o = parent.createChild(name);
    o.addComponent<MeshRenderer>(std::move(mesh), painted());
    return o;
}

// The position is set in world space, not relative to the parent. For an island rooted at y = 0,
// the surface at -0.6 lies between the rim's bottom at -0.7 and its top at -0.2.
void buildWater(GameObject& parent) {
    GameObject& water = parent.createChild("Water");
    water.transform().setPosition({90.0f, -0.6f, 0.0f});
    water.addComponent<MeshRenderer>(MeshFactory::plane(600.0f, 400.0f), makeMaterial(hex(0x3FB6E8), "Sea"));
}

void buildIsland(GameObject& root, IslandKind kind, float radius) {
    const uint32_t top = kind == IslandKind::Green    ? 0x79C257
                         : kind == IslandKind::Desert ? 0xE9C67A
                                                      : 0xE4EEF8;
    const uint32_t rim = kind == IslandKind::Green    ? 0xF0D9A0
                         : kind == IslandKind::Desert ? 0xD9A95B
                                                      : 0xBFD6EA;
    const uint32_t cliff = kind == IslandKind::Green    ? 0x8A6A45
                           : kind == IslandKind::Desert ? 0xB7834A
                                                        : 0x8FA9C2;
    MeshBuilder b;
    b.add(disc(), {.position = {0, -1.2f, 0},
                   .scale = {radius * 2.0f + 3.0f, 0.6f, radius * 2.0f + 3.0f},
                   .color = hex(cliff)});
    b.add(disc(), {.position = {0, -0.45f, 0},
                   .scale = {radius * 2.0f + 1.6f, 0.25f, radius * 2.0f + 1.6f},
                   .color = hex(rim)});
    b.add(disc(),
          {.position = {0, -0.1f, 0}, .scale = {radius * 2.0f, 0.1f, radius * 2.0f}, .color = hex(top)});
    // A walking path ring a shade off the ground, where the customers wander.
    b.add(disc(), {.position = {0, 0.005f, 0},
                   .scale = {radius * 1.5f, 0.004f, radius * 1.5f},
                   .color = hex(kind == IslandKind::Snow     ? 0xCCDAEA
                                : kind == IslandKind::Desert ? 0xDDB768
                                                             : 0x9ED47A)});
    // Covers the middle of the path disc so that a ring remains: with radius 20 it runs from 11.5
    // to 15. Its top at 0.015 is above the path's 0.009, so the two do not share a plane.
    b.add(disc(),
          {.position = {0, 0.01f, 0}, .scale = {radius * 1.15f, 0.005f, radius * 1.15f}, .color = hex(top)});
    // Decorations near the shore.
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) * 6.2832f / 14.0f + 0.3f;
        const float r = radius - 1.4f - static_cast<float>(i % 3) * 0.5f;
        const glm::vec3 at{std::cos(a) * r, 0.0f, std::sin(a) * r};
        // With radius 20 the gap covers z below -11 and x between -12 and 12, which drops i = 9,
        // 10 and 11.
        if (at.z < -radius * 0.55f && std::fabs(at.x) < radius * 0.6f) continue;  // keep the camera side open
        const float s = 0.8f + 0.15f * static_cast<float>(i % 4);
        switch (kind) {
            case IslandKind::Green:
                b.add(tube(), {.position = at + glm::vec3(0, 0.6f * s, 0),
                               .scale = {0.3f * s, 0.6f * s, 0.3f * s},
                               .color = hex(0x7A5230)});
                b.add(cone(), {.position = at + glm::vec3(0, 1.9f * s, 0),
                               .scale = {1.8f * s, 2.0f * s, 1.8f * s},
                               .color = hex(i % 2 ? 0x3E9E44 : 0x4FB34E)});
                break;
            case IslandKind::Desert:
                if (i % 2) {
                    b.add(tube(), {.position = at + glm::vec3(0, 1.0f * s, 0),
                                   .scale = {0.45f * s, 1.0f * s, 0.45f * s},
                                   .color = hex(0x4E9A4B)});
                    b.add(tube(), {.position = at + glm::vec3(0.45f * s, 1.2f * s, 0),
                                   .rotation = {0, 0, 60},
                                   .scale = {0.3f * s, 0.35f * s, 0.3f * s},
                                   .color = hex(0x4E9A4B)});
                } else {
                    // The centre height is not scaled by s. Even i give s = 0.8 or 1.1, so the
                    // boulder reaches 0.02 or 0.14 below ground and looks embedded.
                    b.add(ball(), {.position = at + glm::vec3(0, 0.3f, 0),
                                   .scale = {1.4f * s, 0.8f * s, 1.1f * s},
                                   .color = hex(0xB98B5A)});
                }
                break;
            case IslandKind::Snow:
                b.add(tube(), {.position = at + glm::vec3(0, 0.5f * s, 0),
                               .scale = {0.28f * s, 0.5f * s, 0.28f * s},
                               .color = hex(0x6B4A2F)});
                b.add(cone(), {.position = at + glm::vec3(0, 1.7f * s, 0),
                               .scale = {1.7f * s, 1.8f * s, 1.7f * s},
                               .color = hex(0x2F7A55)});
                b.add(cone(), {.position = at + glm::vec3(0, 2.35f * s, 0),
                               .scale = {1.0f * s, 0.8f * s, 1.0f * s},
                               .color = hex(0xFFFFFF)});
                break;
        }
    }
    // The snowman's place is fixed and does not follow radius: it stands about 11.1 from the
    // centre, so the island must be larger than that.
    if (kind == IslandKind::Snow) {  // a snowman by the path
        b.add(ball(), {.position = {-3.5f, 0.5f, 10.5f}, .scale = glm::vec3(1.1f), .color = hex(0xFFFFFF)});
        b.add(ball(), {.position = {-3.5f, 1.3f, 10.5f}, .scale = glm::vec3(0.75f), .color = hex(0xFFFFFF)});
        b.add(cone(), {.position = {-3.5f, 1.35f, 10.1f},
                       .rotation = {-90, 0, 0},
                       .scale = {0.15f, 0.4f, 0.15f},
                       .color = hex(0xFF8A1F)});
    }
    meshChild(root, "Ground", b.build("Island"));
}

// The figure stands on y = 0 of its parent and faces +z. Legs and arms are separate children with
// their origin at the hip or shoulder, so turning such a child swings the limb. Head, hair and cap
// belong to the torso mesh.
GameObject& buildCharacter(GameObject& parent, const CharacterLook& look) {
    GameObject& body = parent.createChild("Body");
    auto part = [&](const std::string& name, glm::vec3 pivot, auto add) -> GameObject& {
        MeshBuilder b;
        add(b);
        GameObject& o = meshChild(body, name, b.build(name));
        o.transform().setLocalPosition(pivot);
        return o;
    };
    part("Torso", {0, 0, 0}, [&](MeshBuilder& b) {
        b.add(ball(), {.position = {0, 1.05f, 0}, .scale = {0.62f, 0.72f, 0.42f}, .color = hex(look.shirt)});
        b.add(ball(), {.position = {0, 1.62f, 0}, .scale = glm::vec3(0.5f), .color = hex(look.skin)});
        b.add(ball(),
              {.position = {0, 1.74f, -0.04f}, .scale = {0.52f, 0.3f, 0.52f}, .color = hex(look.hair)});
        b.add(box(),
              {.position = {-0.1f, 1.64f, 0.24f}, .scale = {0.06f, 0.08f, 0.03f}, .color = hex(0x222222)});
        b.add(box(),
              {.position = {0.1f, 1.64f, 0.24f}, .scale = {0.06f, 0.08f, 0.03f}, .color = hex(0x222222)});
        if (look.cap) {
            b.add(ball(), {.position = {0, 1.8f, 0}, .scale = {0.54f, 0.26f, 0.54f}, .color = hex(0xE8443A)});
            b.add(box(),
                  {.position = {0, 1.78f, 0.3f}, .scale = {0.4f, 0.05f, 0.3f}, .color = hex(0xE8443A)});
        }
    });
    for (int side : {-1, 1}) {
        const float x = 0.15f * static_cast<float>(side);
        // From the hip at 0.72 the leg reaches down to 0.04 and the shoe to -0.01, so the sole
        // meets the ground.
        part(side < 0 ? "LegL" : "LegR", {x, 0.72f, 0}, [&](MeshBuilder& b) {
            b.add(box(),
                  {.position = {0, -0.34f, 0}, .scale = {0.2f, 0.68f, 0.24f}, .color = hex(look.trousers)});
            b.add(box(),
                  {.position = {0, -0.68f, 0.06f}, .scale = {0.22f, 0.1f, 0.34f}, .color = hex(0x333333)});
        });
        part(side < 0 ? "ArmL" : "ArmR", {0.36f * static_cast<float>(side), 1.3f, 0}, [&](MeshBuilder& b) {
            b.add(box(),
                  {.position = {0, -0.26f, 0}, .scale = {0.14f, 0.52f, 0.16f}, .color = hex(look.shirt)});
            b.add(ball(), {.position = {0, -0.56f, 0}, .scale = glm::vec3(0.15f), .color = hex(look.skin)});
        });
    }
    return body;
}

const char* kindName(BuildingKind kind) {
    switch (kind) {
        case BuildingKind::Burger:
            return "BURGERS";
        case BuildingKind::IceCream:
            return "ICE CREAM";
        case BuildingKind::Juice:
            return "JUICE BAR";
        case BuildingKind::Taco:
            return "TACOS";
        case BuildingKind::Cocoa:
            return "HOT COCOA";
        case BuildingKind::SkiShop:
            return "SKI SHOP";
        case BuildingKind::Gym:
            return "GYM";
        case BuildingKind::Toilet:
            return "TOILET";
    }
    return "SHOP";
}

namespace {

struct ShopColors {
    uint32_t wall, roof, stripe, sign;
};

ShopColors colorsOf(BuildingKind kind) {
    switch (kind) {
        case BuildingKind::Burger:
            return {0xFFF1D6, 0xE8443A, 0xFFFFFF, 0xF5A623};
        case BuildingKind::IceCream:
            return {0xFFE3EE, 0xF27BAA, 0xFFFFFF, 0x8FD3FF};
        case BuildingKind::Juice:
            return {0xFFF6C9, 0xFF9E1B, 0xFFFFFF, 0x5BC236};
        case BuildingKind::Taco:
            return {0xF7E0B5, 0x2E9C8C, 0xFFD34D, 0xE8443A};
        case BuildingKind::Cocoa:
            return {0xE9D8C8, 0x7A4A2B, 0xFFFFFF, 0xD9A05B};
        case BuildingKind::SkiShop:
            return {0xDDEBF7, 0x2F5FB3, 0xFFFFFF, 0xE8443A};
        case BuildingKind::Gym:
            return {0xD9DEE6, 0x3A4A5E, 0xF5C518, 0xF5C518};
        case BuildingKind::Toilet:
            return {0xCFE8F5, 0x3D7BE0, 0xFFFFFF, 0xFFFFFF};
    }
    return {0xFFFFFF, 0x888888, 0xFFFFFF, 0x888888};
}

}  // namespace

// Fronts face -z, opposite to buildCharacter(). Toilet and gym have layouts of their own; the
// other kinds share one stall and differ in colours and roof sign. All parts become one mesh, so
// anything that must turn, like the toilet door, is built separately.
GameObject& buildBuildingModel(GameObject& parent, BuildingKind kind) {
    const ShopColors c = colorsOf(kind);
    MeshBuilder b;
    if (kind == BuildingKind::Toilet) {
        b.add(box(), {.position = {0, 1.3f, 0.3f}, .scale = {2.2f, 2.6f, 2.0f}, .color = hex(c.wall)});
        b.add(box(), {.position = {0, 2.7f, 0.3f}, .scale = {2.6f, 0.2f, 2.4f}, .color = hex(c.roof)});
        b.add(box(), {.position = {0, 2.2f, -0.72f}, .scale = {0.9f, 0.5f, 0.05f}, .color = hex(c.roof)});
        b.add(ball(),
              {.position = {-0.18f, 2.3f, -0.76f}, .scale = glm::vec3(0.14f), .color = hex(0xFFFFFF)});
        b.add(ball(), {.position = {0.18f, 2.3f, -0.76f}, .scale = glm::vec3(0.14f), .color = hex(0xFFFFFF)});
        // The dark doorway is 1.0 wide and 1.9 high, the size of the panel in buildToiletDoor();
        // change both together. It sticks out 0.01 from the wall front at z = -0.7.
        b.add(box(), {.position = {0, 0.95f, -0.69f}, .scale = {1.0f, 1.9f, 0.04f}, .color = hex(0x1F2C3D)});
    } else if (kind == BuildingKind::Gym) {
        b.add(box(), {.position = {0, 1.5f, 1.0f}, .scale = {4.6f, 3.0f, 2.6f}, .color = hex(c.wall)});
        b.add(box(), {.position = {0, 3.1f, 1.0f}, .scale = {4.9f, 0.25f, 2.9f}, .color = hex(c.roof)});
        b.add(box(), {.position = {0, 3.55f, -0.2f}, .scale = {2.6f, 0.7f, 0.2f}, .color = hex(c.roof)});
        // A dumbbell on the sign.
        b.add(tube(), {.position = {0, 3.55f, -0.35f},
                       .rotation = {0, 0, 90},
                       .scale = {0.12f, 0.8f, 0.12f},
                       .color = hex(0xDDDDDD)});
        for (float x : {-0.75f, 0.75f})
            b.add(tube(), {.position = {x, 3.55f, -0.35f},
                           .rotation = {0, 0, 90},
                           .scale = {0.5f, 0.12f, 0.5f},
                           .color = hex(c.sign)});
        b.add(box(), {.position = {0, 1.0f, -0.31f}, .scale = {1.4f, 2.0f, 0.05f}, .color = hex(0x27323F)});
        // A rubber floor in front, where the stations stand.
        b.add(box(), {.position = {0, 0.03f, -2.3f}, .scale = {5.2f, 0.06f, 2.8f}, .color = hex(0x4A5563)});
    } else {
        // The front wall is at z = -1.0, and the counter, the dark hatch and the awning are placed
        // around that plane. Six awning slats of 0.6 span the same 3.6 as this wall.
        b.add(box(), {.position = {0, 1.25f, 0.4f}, .scale = {3.6f, 2.5f, 2.8f}, .color = hex(c.wall)});
        b.add(box(), {.position = {0, 2.65f, 0.4f}, .scale = {3.9f, 0.3f, 3.1f}, .color = hex(c.roof)});
        // Striped awning over the counter.
        for (int i = 0; i < 6; ++i)
            b.add(box(), {.position = {-1.5f + 0.6f * static_cast<float>(i), 2.15f, -1.35f},
                          .rotation = {-25, 0, 0},
                          .scale = {0.6f, 0.08f, 1.1f},
                          .color = hex(i % 2 ? c.stripe : c.roof)});
        b.add(box(), {.position = {0, 0.55f, -1.05f}, .scale = {3.4f, 1.1f, 0.2f}, .color = hex(c.roof)});
        b.add(box(), {.position = {0, 1.6f, -1.0f}, .scale = {3.0f, 0.9f, 0.05f}, .color = hex(0x2B2B33)});
        // The sign on the roof: the kind's own shape.
        switch (kind) {
            case BuildingKind::Burger:
                b.add(ball(),
                      {.position = {0, 3.35f, 0.4f}, .scale = {1.4f, 0.55f, 1.4f}, .color = hex(0xE3A04A)});
                b.add(disc(),
                      {.position = {0, 3.15f, 0.4f}, .scale = {1.5f, 0.06f, 1.5f}, .color = hex(0x6B3A1E)});
                b.add(disc(),
                      {.position = {0, 3.05f, 0.4f}, .scale = {1.5f, 0.04f, 1.5f}, .color = hex(0x5BC236)});
                break;
            case BuildingKind::IceCream:
            case BuildingKind::Cocoa:
                // Turned by 180 degrees, the cone stands on its tip, sunk 0.1 into the roof, whose
                // top is at 2.8. Its wide end at 3.9 lies inside the ball.
                b.add(cone(), {.position = {0, 3.3f, 0.4f},
                               .rotation = {180, 0, 0},
                               .scale = {0.8f, 1.2f, 0.8f},
                               .color = hex(0xD9A05B)});
                b.add(ball(), {.position = {0, 4.0f, 0.4f},
                               .scale = glm::vec3(0.9f),
                               .color = hex(kind == BuildingKind::Cocoa ? 0x7A4A2B : 0xF27BAA)});
                break;
            case BuildingKind::Juice:
            case BuildingKind::Taco:
                b.add(ball(), {.position = {0, 3.5f, 0.4f},
                               .scale = glm::vec3(1.0f),
                               .color = hex(kind == BuildingKind::Juice ? 0xFF9E1B : 0xF5C542)});
                b.add(box(),
                      {.position = {0, 4.1f, 0.4f}, .scale = {0.12f, 0.4f, 0.12f}, .color = hex(0x3E9E44)});
                break;
            // Only the ski shop arrives here, as gym and toilet took the branches above. A new
            // kind without its own case would get this pair of slanted bars too.
            default:
                b.add(box(), {.position = {0, 3.3f, 0.4f},
                              .rotation = {0, 0, 20},
                              .scale = {0.25f, 1.2f, 0.12f},
                              .color = hex(c.sign)});
                b.add(box(), {.position = {0.3f, 3.3f, 0.4f},
                              .rotation = {0, 0, 20},
                              .scale = {0.25f, 1.2f, 0.12f},
                              .color = hex(c.sign)});
                break;
        }
    }
    return meshChild(parent, "Model", b.build(kindName(kind)));
}

// Returns the hinge object, which sits at one edge of the doorway, x = -0.5. The panel is shifted
// by half its width, so turning the hinge about y swings the door around that edge. The offsets
// fit a parent with the same origin as the one given to buildBuildingModel().
GameObject& buildToiletDoor(GameObject& parent) {
    GameObject& hinge = parent.createChild("Door");
    hinge.transform().setLocalPosition({-0.5f, 0.0f, -0.74f});
    MeshBuilder b;
    b.add(box(), {.position = {0.5f, 0.95f, 0}, .scale = {1.0f, 1.9f, 0.08f}, .color = hex(0x2F5FB3)});
    b.add(ball(), {.position = {0.85f, 0.95f, -0.06f}, .scale = glm::vec3(0.1f), .color = hex(0xF5C518)});
    meshChild(hinge, "DoorPanel", b.build("Door"));
    return hinge;
}

// Parity picks the model: even variants give a bench, odd ones a treadmill. A negative odd variant
// leaves remainder -1 and is a treadmill as well.
void buildGymStation(GameObject& parent, int variant) {
    MeshBuilder b;
    if (variant % 2 == 0) {  // a bench with a barbell
        b.add(box(), {.position = {0, 0.35f, 0}, .scale = {0.5f, 0.12f, 1.4f}, .color = hex(0xE8443A)});
        b.add(box(), {.position = {0, 0.17f, 0}, .scale = {0.12f, 0.34f, 1.0f}, .color = hex(0x333333)});
        b.add(tube(), {.position = {0, 1.2f, 0.1f},
                       .rotation = {0, 0, 90},
                       .scale = {0.06f, 0.8f, 0.06f},
                       .color = hex(0xCCCCCC)});
        for (float x : {-0.65f, 0.65f})
            b.add(tube(), {.position = {x, 1.2f, 0.1f},
                           .rotation = {0, 0, 90},
                           .scale = {0.4f, 0.06f, 0.4f},
                           .color = hex(0x222222)});
    } else {  // a treadmill
        b.add(box(), {.position = {0, 0.15f, 0}, .scale = {0.8f, 0.2f, 1.6f}, .color = hex(0x333333)});
        b.add(box(), {.position = {0, 0.27f, 0}, .scale = {0.6f, 0.04f, 1.4f}, .color = hex(0x555555)});
        for (float x : {-0.35f, 0.35f})
            b.add(box(),
                  {.position = {x, 0.75f, 0.65f}, .scale = {0.06f, 1.0f, 0.06f}, .color = hex(0x9AA5B1)});
        b.add(box(), {.position = {0, 1.2f, 0.65f}, .scale = {0.8f, 0.2f, 0.12f}, .color = hex(0xF5C518)});
    }
    meshChild(parent, "Station", b.build("GymStation"));
}

void buildPad(GameObject& parent, float size) {
    MeshBuilder b;
    b.add(box(), {.position = {0, 0.04f, 0}, .scale = {size, 0.08f, size}, .color = hex(0xF7F2E4)});
    b.add(box(),
          {.position = {0, 0.06f, 0}, .scale = {size - 0.5f, 0.08f, size - 0.5f}, .color = hex(0x8FA3B8)});
    const int dashes = 6;
    for (int i = 0; i < dashes; ++i) {
        // Centres of six equal cells across the inner slab: size 4 gives -1.46, -0.88, -0.29 and
        // their mirror values. Dashes keep a length of 0.45, so gaps remain only when size is
        // above 3.2.
        const float t = -size * 0.5f + 0.25f + (size - 0.5f) * (static_cast<float>(i) + 0.5f) / dashes;
        for (float side : {-1.0f, 1.0f}) {
            b.add(box(), {.position = {t, 0.1f, side * (size * 0.5f - 0.55f)},
                          .scale = {0.45f, 0.04f, 0.14f},
                          .color = hex(0xFFFFFF)});
            b.add(box(), {.position = {side * (size * 0.5f - 0.55f), 0.1f, t},
                          .scale = {0.14f, 0.04f, 0.45f},
                          .color = hex(0xFFFFFF)});
        }
    }
    // A coin on a post marks it as a place to pay.
    b.add(disc(), {.position = {0, 0.7f, 0},
                   .rotation = {90, 0, 0},
                   .scale = {0.9f, 0.06f, 0.9f},
                   .color = hex(0xFFC93C)});
    b.add(tube(), {.position = {0, 0.3f, 0}, .scale = {0.08f, 0.2f, 0.08f}, .color = hex(0xC98A10)});
    meshChild(parent, "PadModel", b.build("Pad"));
}

// sign picks the model: 0 cash, 1 shoe, any other value the skateboard. Floor and sign use
// separate builders so that the sign becomes its own object and can be scaled without the pad;
// color tints only the inner disc.
void buildRewardPad(GameObject& parent, uint32_t color, int sign) {
    MeshBuilder b;
    MeshBuilder floor;
    floor.add(disc(), {.position = {0, 0.04f, 0}, .scale = {3.2f, 0.04f, 3.2f}, .color = hex(0xFFFFFF)});
    floor.add(disc(), {.position = {0, 0.07f, 0}, .scale = {2.7f, 0.04f, 2.7f}, .color = hex(color)});
    meshChild(parent, "RewardModel", floor.build("RewardPad"));
    switch (sign) {
        case 0:  // a stack of cash
            for (int i = 0; i < 3; ++i)
                b.add(box(), {.position = {0, 0.9f + 0.22f * static_cast<float>(i), 0},
                              .rotation = {0, 15.0f * i, 0},
                              .scale = {0.9f, 0.2f, 0.5f},
                              .color = hex(i % 2 ? 0x5BC236 : 0x3E9E44)});
            break;
        case 1:  // a shoe with wheels
            b.add(box(), {.position = {0, 1.0f, 0}, .scale = {0.5f, 0.5f, 0.9f}, .color = hex(0xFF7A1A)});
            b.add(box(),
                  {.position = {0, 1.35f, -0.2f}, .scale = {0.5f, 0.4f, 0.45f}, .color = hex(0xFF7A1A)});
            for (float z : {-0.3f, 0.3f})
                b.add(tube(), {.position = {0, 0.65f, z},
                               .rotation = {0, 0, 90},
                               .scale = {0.22f, 0.3f, 0.22f},
                               .color = hex(0x333333)});
            break;
        default:  // a skateboard
            b.add(box(), {.position = {0, 1.0f, 0},
                          .rotation = {0, 0, 15},
                          .scale = {1.6f, 0.1f, 0.5f},
                          .color = hex(0x8E44AD)});
            // The wheel height follows the 15 degree tilt: x = -0.5 gives 0.725 and x = 0.5 gives
            // 0.975.
            for (float x : {-0.5f, 0.5f})
                b.add(tube(), {.position = {x, 0.85f + x * 0.25f, 0},
                               .rotation = {90, 0, 0},
                               .scale = {0.2f, 0.3f, 0.2f},
                               .color = hex(0xF5C518)});
            break;
    }
    // The sign is large enough to read from the town's camera height.
    GameObject& signObject = meshChild(parent, "RewardSign", b.build("RewardSign"));
    // Scaling works from the object's origin at floor level and so also lifts the sign; the -0.5
    // offset takes part of that back. The bottom of the cash stack goes from 0.8 to 1.36 by
    // scaling, then down to 0.86.
    signObject.transform().setLocalScale(glm::vec3(1.7f));
    signObject.transform().setLocalPosition({0.0f, -0.5f, 0.0f});
}

// One mesh serves every caller. The light band is 0.02 larger than the green block in y and z, so
// it stands out 0.01 on each side instead of sharing a surface.
std::shared_ptr<const Mesh> cashPieceMesh() {
    static std::shared_ptr<const Mesh> m = [] {
        MeshBuilder b;
        b.add(box(), {.scale = {0.92f, 0.9f, 0.62f}, .color = hex(0x4CAF50)});
        b.add(box(), {.scale = {0.3f, 0.92f, 0.64f}, .color = hex(0xE8F5E9)});
        return b.build("Cash");
    }();
    return m;
}

std::shared_ptr<Material> cashMaterial() {
    return painted();
}

std::shared_ptr<const Mesh> quadMesh() {
    static std::shared_ptr<const Mesh> m = MeshFactory::quad(1.0f, 1.0f);
    return m;
}

std::shared_ptr<Material> bubbleMaterial() {
    static auto m = [] {
        Canvas c;
        c.circle(32, 28, 27, 0x2B2B33);
        c.triangleDown(32, 50, 9, 63, 0x2B2B33);
        // A smaller white shape over the dark one leaves a 2.5 pixel outline around the circle.
        // The white tail begins at y = 48, inside the circle, so it cuts the outline open where
        // bubble and tail meet.
        c.circle(32, 28, 24.5f, 0xFFFFFF);
        c.triangleDown(32, 48, 6.5f, 59, 0xFFFFFF);
        return spriteMaterial(c.image, "Bubble");
    }();
    return m;
}

// Each icon is painted once and kept in made. The kind's numeric value is the index, so it must
// stay in 0 to 7, and a ninth kind needs a larger array.
std::shared_ptr<Material> needIcon(BuildingKind kind) {
    static std::array<std::shared_ptr<Material>, 8> made;
    auto& slot = made[static_cast<size_t>(kind)];
    if (slot) return slot;
    Canvas c;
    switch (kind) {
        case BuildingKind::Burger:
            c.circle(32, 30, 20, 0xE3A04A);
            c.rect(10, 30, 54, 64, 0);
            c.rect(12, 32, 52, 37, 0x5BC236);
            c.rect(12, 37, 52, 43, 0x6B3A1E);
            c.rect(14, 43, 50, 48, 0xE3A04A);
            break;
        case BuildingKind::IceCream:
        case BuildingKind::Cocoa:
            c.triangleDown(32, 30, 13, 58, 0xD9A05B);
            c.circle(32, 24, 13, kind == BuildingKind::Cocoa ? 0x7A4A2B : 0xF27BAA);
            break;
        case BuildingKind::Juice:
        case BuildingKind::Taco:
            // Glass, then drink, then straw: the drink leaves 2 pixels of glass at the sides and
            // the bottom, and the straw ends on its surface at y = 28.
            c.rect(20, 20, 44, 56, 0xBFE6FF);
            c.rect(22, 28, 42, 54, kind == BuildingKind::Juice ? 0xFF9E1B : 0xF5C542);
            c.rect(34, 8, 38, 28, 0xE8443A);
            break;
        case BuildingKind::SkiShop:
            c.rect(18, 10, 24, 56, 0x2F5FB3);
            c.rect(40, 10, 46, 56, 0xE8443A);
            break;
        case BuildingKind::Gym:
            c.rect(14, 30, 50, 34, 0x777777);
            c.rect(10, 20, 18, 44, 0x2B2B33);
            c.rect(46, 20, 54, 44, 0x2B2B33);
            break;
        case BuildingKind::Toilet:
            c.circle(32, 32, 18, 0xFFFFFF);
            c.circle(32, 32, 19.5f, 0x9AA5B1);
            c.circle(32, 32, 17, 0xFFFFFF);
            c.circle(32, 32, 6, 0x9AA5B1);
            break;
    }
    slot = spriteMaterial(c.image, std::string("Need") + kindName(kind));
    return slot;
}

std::shared_ptr<Material> happyIcon() {
    static auto m = [] {
        Canvas c;
        c.circle(32, 30, 20, 0xF5C518);
        c.circle(25, 25, 3, 0x2B2B33);
        c.circle(39, 25, 3, 0x2B2B33);
        // Thirteen dots along an arc from 0.5 to 2.6 rad form the smile; larger y is lower on the
        // icon, so its lowest point is near y = 40. Neighbours are under 2 pixels apart with a
        // radius of 2, so they merge into a line.
        for (int i = 0; i < 13; ++i) {
            const float a = 0.5f + 2.1f * static_cast<float>(i) / 12.0f;
            c.circle(32 + 11.0f * std::cos(a), 31 + 9.0f * std::sin(a), 2.0f, 0x2B2B33);
        }
        return spriteMaterial(c.image, "Happy");
    }();
    return m;
}

}  // namespace mr::townart

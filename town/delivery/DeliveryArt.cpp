/*
 * Models the district from a few primitives. Most builders add scaled, turned and coloured shapes
 * to a MeshBuilder, bake them into a single mesh and hang it under the parent through
 * townart::meshChild, so a model costs one child object however many shapes it has. paperMesh and
 * arrowMesh instead return a cached mesh that the caller attaches. Positions are local to the
 * parent with y up, and rotations are in degrees. Shapes that would share a surface are offset by
 * a small amount, because coplanar faces flicker.
 */
#include "town/delivery/DeliveryArt.h"

#include <cmath>

#include "platform/render/MeshFactory.h"
#include "town/TownArt.h"
#include "town/delivery/DeliveryLayout.h"

namespace mr::deliveryart {

namespace {

glm::vec4 hex(uint32_t rgb) {
    return colorFromHex(rgb);
}
// The primitives are made on first use and kept for the program's life, so the returned references
// stay valid. Their proportions matter to all the numbers below: changing one here resizes each
// model that uses it.
const Mesh& box() {
    static auto m = MeshFactory::box();
    return *m;
}
const Mesh& ball() {
    static auto m = MeshFactory::sphere(0.5f, 10, 7);
    return *m;
}
// Radius 0.5 and height 2, so a y scale is half the final height while x and z scales are
// diameters. A scale of {0.16, 1.3, 0.16} gives a post 2.6 high and 0.16 wide.
const Mesh& tube() {
    static auto m = MeshFactory::cylinder(0.5f, 2.0f, 12);
    return *m;
}
const Mesh& cone() {
    static auto m = MeshFactory::cone(0.5f, 1.0f, 10);
    return *m;
}

// The post spans y 0 to 2.6 and the globe, 0.5 across at 2.75, reaches down to 2.5, so the two
// overlap without a gap.
void lamp(MeshBuilder& b, glm::vec3 at) {
    b.add(tube(),
          {.position = at + glm::vec3(0, 1.3f, 0), .scale = {0.16f, 1.3f, 0.16f}, .color = hex(0x2B3A55)});
    b.add(ball(),
          {.position = at + glm::vec3(0, 2.75f, 0), .scale = glm::vec3(0.5f), .color = hex(0xFFE38A)});
}

// Raised by half its size so that it rests on the given point. The darker band is 2% wider than
// the crate, which keeps its sides in front of the crate's faces.
void crate(MeshBuilder& b, glm::vec3 at, float s) {
    b.add(box(), {.position = at + glm::vec3(0, 0.5f * s, 0), .scale = glm::vec3(s), .color = hex(0xB7834A)});
    b.add(box(), {.position = at + glm::vec3(0, 0.5f * s, 0),
                  .scale = {s * 1.02f, s * 0.2f, s * 1.02f},
                  .color = hex(0x8A6A45)});
}

// All measures grow with s, the foot staying at the given point. At s = 1 the trunk is 1.2 high
// and the crown is 1.8 across.
void tree(MeshBuilder& b, glm::vec3 at, float s) {
    b.add(tube(), {.position = at + glm::vec3(0, 0.6f * s, 0),
                   .scale = {0.3f * s, 0.6f * s, 0.3f * s},
                   .color = hex(0x7A5230)});
    b.add(cone(), {.position = at + glm::vec3(0, 1.9f * s, 0),
                   .scale = {1.8f * s, 2.0f * s, 1.8f * s},
                   .color = hex(0x3E9E44)});
}

}  // namespace

void buildGround(GameObject& parent) {
    using namespace deliverylayout;
    MeshBuilder b;
    // The sea all round, the harbour wall, and the three quarters' floors.
    b.add(box(), {.position = {8, -0.9f, 10}, .scale = {160, 0.2f, 140}, .color = hex(0x3FB6E8)});
    // Gives the middle (8, 9) and size (40, 46). The harbour wall reaches 0.6 past the ground on
    // each side, and its top at -0.15 stays below the floors.
    const glm::vec2 mid = (kGroundMin + kGroundMax) * 0.5f, size = kGroundMax - kGroundMin;
    b.add(box(), {.position = {mid.x, -0.6f, mid.y},
                  .scale = {size.x + 1.2f, 0.9f, size.y + 1.2f},
                  .color = hex(0x8FA3B8)});
    // The three floors meet without overlap and fill the walkable rectangle: plaza x -12 to 12 and
    // z -14 to 15, pier x 12 to 28 over the full depth, hill x -12 to 12 and z 15 to 32. Their
    // tops lie at y 0. These are literal numbers, so a change to kGroundMin or kGroundMax has to
    // be repeated here.
    b.add(box(), {.position = {0, -0.05f, 0.5f}, .scale = {24, 0.1f, 29}, .color = hex(0xE3D3B0)});
    b.add(box(), {.position = {20, -0.05f, 9}, .scale = {16, 0.1f, 46}, .color = hex(0xB98B5A)});
    b.add(box(), {.position = {0, -0.05f, 23.5f}, .scale = {24, 0.1f, 17}, .color = hex(0x79C257)});
    // Paving lines on the plaza, planks on the pier, a path up the hill.
    for (int i = -5; i <= 5; ++i)
        b.add(box(), {.position = {2.2f * static_cast<float>(i), 0.005f, 0.5f},
                      .scale = {0.06f, 0.02f, 29},
                      .color = hex(0xCDBB94)});
    // Seams from z -13 to 30.05. Like the paving lines they rise 0.015 above the floor, enough to
    // be seen without looking like a step.
    for (int i = 0; i < 22; ++i)
        b.add(box(), {.position = {20, 0.005f, -13.0f + 2.05f * static_cast<float>(i)},
                      .scale = {16, 0.02f, 0.08f},
                      .color = hex(0x8A6A45)});
    // Runs from the terrace's edge at z 15 to z 27, the centre of the last site in the layout.
    b.add(box(), {.position = {0, 0.004f, 21}, .scale = {3.2f, 0.02f, 12}, .color = hex(0xF0D9A0)});
    townart::meshChild(parent, "Ground", b.build("DistrictGround"));
}

void buildPrinter(GameObject& parent) {
    // The tray's top is at y 0.12; the slots that the scene places at 0.17 rely on it.
    MeshBuilder b;
    // The tray the papers land in.
    b.add(box(), {.position = {0, 0.06f, 0}, .scale = {3.6f, 0.12f, 1.9f}, .color = hex(0x5A6B7D)});
    for (float x : {-1.85f, 1.85f})
        b.add(box(), {.position = {x, 0.22f, 0}, .scale = {0.12f, 0.35f, 1.9f}, .color = hex(0x3A4A5E)});
    b.add(box(), {.position = {0, 0.22f, -0.98f}, .scale = {3.8f, 0.35f, 0.12f}, .color = hex(0x3A4A5E)});
    // The machine: a green press with a slot and a dollar plate.
    b.add(box(), {.position = {0, 1.1f, 1.75f}, .scale = {3.4f, 2.2f, 1.5f}, .color = hex(0x2E9C5A)});
    b.add(box(), {.position = {0, 2.35f, 1.75f}, .scale = {3.6f, 0.3f, 1.7f}, .color = hex(0x1F6B3D)});
    // The press's front face is at z 1.0. The slot and the plate stand out to 0.94 and the plate's
    // bar to 0.93, so each layer shows in front of the one behind.
    b.add(box(), {.position = {0, 0.7f, 0.98f}, .scale = {2.6f, 0.18f, 0.08f}, .color = hex(0x111111)});
    b.add(tube(), {.position = {0, 1.55f, 0.98f},
                   .rotation = {90, 0, 0},
                   .scale = {0.9f, 0.04f, 0.9f},
                   .color = hex(0xFFC93C)});
    b.add(box(), {.position = {0, 1.55f, 0.95f}, .scale = {0.14f, 0.62f, 0.04f}, .color = hex(0x1F6B3D)});
    for (float x : {-1.2f, 1.2f})
        b.add(tube(), {.position = {x, 2.65f, 1.75f}, .scale = {0.3f, 0.25f, 0.3f}, .color = hex(0xE8443A)});
    townart::meshChild(parent, "PrinterModel", b.build("Printer"));
}

// Built once on the first call, after which all bills share the same mesh.
std::shared_ptr<const Mesh> paperMesh() {
    static std::shared_ptr<const Mesh> m = [] {
        MeshBuilder b;
        b.add(box(), {.scale = {0.56f, 0.08f, 0.3f}, .color = hex(0x4CAF50)});
        // The pale stripe is slightly higher and deeper than the note, so it shows on the top and
        // the long edges but not underneath.
        b.add(box(), {.position = {0, 0.005f, 0}, .scale = {0.14f, 0.085f, 0.31f}, .color = hex(0xE8F5E9)});
        return b.build("Paper");
    }();
    return m;
}

std::shared_ptr<const Mesh> arrowMesh() {
    static std::shared_ptr<const Mesh> m = [] {
        MeshBuilder b;
        b.add(box(), {.position = {0, 0, -0.1f}, .scale = {0.32f, 0.1f, 0.8f}, .color = hex(0xFFD400)});
        // Turning the cone by 90 degrees about X points its tip along +Z. Its local z scale of 0.1
        // then becomes the thickness, which makes the head as flat as the shaft.
        b.add(cone(), {.position = {0, 0, 0.55f},
                       .rotation = {90, 0, 0},
                       .scale = {0.9f, 0.6f, 0.1f},
                       .color = hex(0xFFD400)});
        // A wider red plate just below the shaft, seen from above as a 0.04 border along its
        // sides.
        b.add(box(), {.position = {0, -0.06f, -0.1f}, .scale = {0.4f, 0.04f, 0.9f}, .color = hex(0xE8443A)});
        return b.build("Arrow");
    }();
    return m;
}

void buildDeliveryMarker(GameObject& parent) {
    MeshBuilder b;
    // The torus is used at this one place, so it is fetched for the call and not kept in a static
    // like the other shapes.
    b.add(*MeshFactory::torus(1.1f, 0.12f, 28, 4),
          {.position = {0, 0.06f, 0}, .rotation = {90, 0, 0}, .color = hex(0x43C465)});
    b.add(tube(), {.position = {0, 0.03f, 0}, .scale = {2.0f, 0.01f, 2.0f}, .color = hex(0xBFF2C8)});
    townart::meshChild(parent, "MarkerModel", b.build("DeliveryMarker"));
}

void buildCoinMarker(GameObject& parent) {
    MeshBuilder b;
    b.add(tube(), {.rotation = {90, 0, 0}, .scale = {1.1f, 0.08f, 1.1f}, .color = hex(0xFFC93C)});
    // The inner disc is narrower but thicker, 0.18 against 0.16, so it shows on both faces of the
    // coin.
    b.add(tube(), {.rotation = {90, 0, 0}, .scale = {0.8f, 0.09f, 0.8f}, .color = hex(0xF2A81D)});
    townart::meshChild(parent, "CoinModel", b.build("CoinMarker"));
}

// Coordinates are those of the whole district, not of the patch, so the parent has to stand at the
// origin. Values other than 0 and 1 get the hill's trees and flowers.
void buildDecor(GameObject& parent, int patch) {
    MeshBuilder b;
    switch (patch) {
        case 0:
            for (glm::vec3 at :
                 {glm::vec3(-10, 0, -12), glm::vec3(10, 0, -12), glm::vec3(-10, 0, 13), glm::vec3(10, 0, 13)})
                lamp(b, at);
            crate(b, {-3.5f, 0, -12}, 0.9f);
            crate(b, {-2.6f, 0, -12.4f}, 0.6f);
            crate(b, {3.6f, 0, -12}, 0.8f);
            break;
        case 1:
            // Six bollards along the pier's east edge, from z -7 to 15.
            for (int i = 0; i < 6; ++i) {
                const float z = -7.0f + 4.4f * static_cast<float>(i);
                b.add(tube(),
                      {.position = {27.4f, 0.4f, z}, .scale = {0.45f, 0.4f, 0.45f}, .color = hex(0x333333)});
            }
            lamp(b, {13, 0, -7});
            lamp(b, {13, 0, 16});
            crate(b, {25, 0, -6}, 1.0f);
            crate(b, {25.8f, 0, -4.9f}, 0.7f);
            // A fishing net drying on poles.
            for (float z : {2.5f, 5.5f})
                b.add(tube(),
                      {.position = {26, 1.0f, z}, .scale = {0.12f, 1.0f, 0.12f}, .color = hex(0x7A5230)});
            b.add(box(), {.position = {26, 1.4f, 4}, .scale = {0.05f, 1.0f, 3.0f}, .color = hex(0xD9D2C0)});
            break;
        default:
            for (glm::vec3 at : {glm::vec3(-10.5f, 0, 16), glm::vec3(10.5f, 0, 16), glm::vec3(-10.5f, 0, 30),
                                 glm::vec3(10.5f, 0, 30), glm::vec3(-4, 0, 30.5f), glm::vec3(4, 0, 30.5f)})
                tree(b, at, 1.0f);
            // Flowers in two rows beside the path: the remainder of i / 2 picks the side and the
            // quotient the row. For i = 5 that is x 2.2 and z 19.1, and 5 % 3 = 2 makes it white.
            for (int i = 0; i < 8; ++i)
                b.add(ball(),
                      {.position = {-2.2f + (i % 2) * 4.4f, 0.2f, 16.5f + 1.3f * static_cast<float>(i / 2)},
                       .scale = glm::vec3(0.45f),
                       .color = hex(i % 3 == 0   ? 0xF27BAA
                                    : i % 3 == 1 ? 0xFFD34D
                                                 : 0xFFFFFF)});
            break;
    }
    townart::meshChild(parent, "Decor", b.build("Decor"));
}

// The dial and its handle are on the -Z side, the side the follow camera looks from.
void buildVault(GameObject& parent) {
    MeshBuilder b;
    b.add(tube(), {.position = {0, 0.04f, 0}, .scale = {3.0f, 0.04f, 3.0f}, .color = hex(0x43C465)});
    b.add(box(), {.position = {0, 0.9f, 0}, .scale = {1.5f, 1.6f, 1.3f}, .color = hex(0x5A6B7D)});
    b.add(tube(), {.position = {0, 0.95f, -0.66f},
                   .rotation = {90, 0, 0},
                   .scale = {0.8f, 0.04f, 0.8f},
                   .color = hex(0xFFC93C)});
    b.add(box(), {.position = {0, 0.95f, -0.7f}, .scale = {0.5f, 0.08f, 0.04f}, .color = hex(0x3A4A5E)});
    townart::meshChild(parent, "VaultModel", b.build("Vault"));
}

void buildBoat(GameObject& parent, uint32_t hull) {
    MeshBuilder b;
    b.add(box(), {.position = {0, 0.1f, 0}, .scale = {1.4f, 0.6f, 3.4f}, .color = hex(hull)});
    // The bow is a cone turned toward +Z; its last scale gives it the hull's height of 0.6.
    b.add(cone(), {.position = {0, 0.1f, 1.95f},
                   .rotation = {90, 0, 0},
                   .scale = {1.4f, 0.6f, 0.6f},
                   .color = hex(hull)});
    b.add(box(), {.position = {0, 0.75f, -0.5f}, .scale = {1.0f, 0.7f, 1.2f}, .color = hex(0xFFFFFF)});
    b.add(tube(), {.position = {0, 1.8f, 0.6f}, .scale = {0.08f, 1.4f, 0.08f}, .color = hex(0x7A5230)});
    townart::meshChild(parent, "BoatModel", b.build("Boat"));
}

void buildCart(GameObject& parent, uint32_t color) {
    MeshBuilder b;
    b.add(box(), {.position = {0, 0.7f, 0}, .scale = {1.0f, 0.6f, 1.6f}, .color = hex(color)});
    b.add(box(), {.position = {0, 1.05f, 0.1f}, .scale = {0.9f, 0.3f, 1.0f}, .color = hex(0xFFC93C)});
    // Each tube lies across the cart and is 1.2 long against a body 1.0 wide, so one tube shows as
    // a wheel on both sides.
    for (float z : {-0.5f, 0.5f})
        b.add(tube(), {.position = {0, 0.35f, z},
                       .rotation = {0, 0, 90},
                       .scale = {0.5f, 0.6f, 0.5f},
                       .color = hex(0x333333)});
    townart::meshChild(parent, "CartModel", b.build("Cart"));
}

void buildBird(GameObject& parent) {
    MeshBuilder b;
    b.add(ball(), {.scale = {0.35f, 0.3f, 0.6f}, .color = hex(0xFFFFFF)});
    // The sign mirrors both the offset and the tilt, which raises the two wing tips into a shallow
    // V.
    for (float side : {-1.0f, 1.0f})
        b.add(box(), {.position = {0.4f * side, 0.05f, 0},
                      .rotation = {0, 0, 15.0f * side},
                      .scale = {0.7f, 0.04f, 0.3f},
                      .color = hex(0xEEEEEE)});
    b.add(cone(), {.position = {0, 0, 0.38f},
                   .rotation = {90, 0, 0},
                   .scale = {0.12f, 0.2f, 0.12f},
                   .color = hex(0xFF8A1F)});
    townart::meshChild(parent, "BirdModel", b.build("Bird"));
}

}  // namespace mr::deliveryart

/*
 * Turns a card type or a weapon type into one coloured mesh on a new child object. Both builders
 * first read a row of colours, sizes and part codes from a lookup function, then add scaled
 * primitives to a MeshBuilder and build the mesh once at the end. The codes pick the parts that
 * tell the models apart, while the shared parts are placed from the row's lengths. Colours belong
 * to the parts, so the material stays plain white.
 */
#include "menus/MenuModels.h"

#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

namespace mr {

namespace {

// Rows in lookOf fill these fields by position, so a field added in the middle shifts the values
// after it. The belly colour also paints the muzzle, antlers, horn, mane and crest, which is how
// the zebra gets a dark mane. Neck is measured from the body's centre, and the body's half height
// is 0.3, so the boar's 0.15 keeps its head centre below the top of its back.
struct AnimalLook {
    uint32_t body, belly;
    float size;    // overall scale
    float neck;    // head height above the body
    float legs;    // leg length
    int headgear;  // 0 ears, 1 antlers, 2 horn, 3 mane, 4 tusks, 5 trunk, 6 crest
    int tail = 1;  // 0 bushy, 1 thin with a tuft, 2 stub, 3 none (the crest's own tail)
};

AnimalLook lookOf(CardType type) {
    switch (type) {
        case CardType::Deer:
            return {0xC48A4E, 0xF2DDBF, 1.0f, 0.55f, 0.6f, 1, 2};
        case CardType::Bear:
            return {0x6B4226, 0x9C6B45, 1.25f, 0.25f, 0.4f, 0, 2};
        case CardType::Fox:
            return {0xE8742A, 0xFFFFFF, 0.8f, 0.3f, 0.4f, 0, 0};
        case CardType::Boar:
            return {0x5E4638, 0x8C6E5A, 0.95f, 0.15f, 0.35f, 4, 1};
        case CardType::Lion:
            return {0xE0A650, 0xF6D9A0, 1.15f, 0.35f, 0.5f, 3, 1};
        case CardType::Elephant:
            return {0x8D99A6, 0xB5BFC9, 1.5f, 0.3f, 0.6f, 5, 1};
        case CardType::Rhino:
            return {0x7A7F85, 0xA3A8AD, 1.35f, 0.2f, 0.45f, 2, 1};
        case CardType::Zebra:
            return {0xF5F5F5, 0x222222, 1.05f, 0.5f, 0.6f, 3, 1};
        case CardType::Dinosaur:
            return {0x4FAF4A, 0xC7E27A, 1.4f, 0.7f, 0.55f, 6, 3};
        case CardType::Wolf:
            return {0x8A8F99, 0xD9DCE0, 0.95f, 0.35f, 0.5f, 0, 0};
        case CardType::Moose:
            return {0x5A3A22, 0x8A6545, 1.3f, 0.5f, 0.7f, 1, 2};
    }
    // Reached only by a value that matches no case above. The row leaves the tail out, so the
    // field's default of 1 applies.
    return {0xAAAAAA, 0xFFFFFF, 1.0f, 0.4f, 0.5f, 0};
}

}  // namespace

// Parts are placed in unscaled units, with the ground at y 0 and the head towards -Z. The row's
// size enters only through the transform at the end, so the offsets here need not allow for it.
GameObject& buildAnimalModel(GameObject& parent, CardType type) {
    const AnimalLook look = lookOf(type);
    const glm::vec4 body = colorFromHex(look.body), belly = colorFromHex(look.belly),
                    dark = colorFromHex(0x2A2A2A);
    const auto box = MeshFactory::box();
    // The sphere has a diameter of 1, so its scales are full sizes. The cylinder below is 2 high,
    // so its y scale is half a length: 0.22 makes a tube 0.44 long.
    const auto ball = MeshFactory::sphere(0.5f, 12, 8);
    const auto cone = MeshFactory::cone(0.5f, 1.0f, 10);
    const auto tube = MeshFactory::cylinder(0.5f, 2.0f, 10);
    MeshBuilder b;
    const float legY = look.legs * 0.5f;
    // The body ball is 0.6 high, so adding 0.3 puts its underside at the leg length: a deer with
    // legs of 0.6 has its body centre at 0.9.
    const float bodyY = look.legs + 0.3f;
    b.add(*ball, {.position = {0, bodyY, 0}, .scale = {0.8f, 0.6f, 1.3f}, .color = body});
    // Narrower than the body but reaching 0.02 lower, so the belly colour shows underneath.
    b.add(*ball, {.position = {0, bodyY - 0.12f, 0}, .scale = {0.6f, 0.4f, 1.0f}, .color = belly});
    // Legs that grow out of the body: a thigh inside its curve, a shin that darkens towards the
    // ground, and a dark hoof or paw, so they read as legs and not as posts under a ball.
    const glm::vec4 shin = glm::mix(body, dark, 0.3f), foot = glm::mix(body, dark, 0.75f);
    for (float x : {-0.24f, 0.24f})
        for (float z : {-0.38f, 0.38f}) {
            const float lean = z < 0 ? -0.04f : 0.04f;  // front legs a touch forward, hind legs back
            b.add(*ball,
                  {.position = {x, bodyY - 0.1f, z * 0.95f}, .scale = {0.26f, 0.42f, 0.34f}, .color = body});
            // The shin runs from y 0.02 to 0.06 above the leg length, and the thigh starts 0.01
            // below that length, so they overlap by 0.07 for any row. On the deer the shin ends at
            // 0.66 and the thigh begins at 0.59.
            b.add(*tube, {.position = {x, legY + 0.04f, z + lean},
                          .scale = {0.15f, look.legs * 0.5f + 0.02f, 0.15f},
                          .color = shin});
            b.add(*ball, {.position = {x, 0.04f, z + lean * 2.0f - 0.03f},
                          .scale = {0.2f, 0.1f, 0.24f},
                          .color = foot});
        }
    const glm::vec3 head{0, bodyY + look.neck, -0.6f};
    b.add(*tube, {.position = {0, bodyY + look.neck * 0.5f, -0.45f},
                  .rotation = {25, 0, 0},
                  .scale = {0.22f, look.neck * 0.5f + 0.05f, 0.22f},
                  .color = body});
    b.add(*ball, {.position = head, .scale = {0.5f, 0.45f, 0.55f}, .color = body});
    b.add(*ball,
          {.position = head + glm::vec3(0, -0.08f, -0.27f), .scale = {0.32f, 0.26f, 0.34f}, .color = belly});
    // The nose reaches 0.465 in front of the head centre and the muzzle 0.44, so its tip stays
    // visible.
    b.add(*ball,
          {.position = head + glm::vec3(0, -0.02f, -0.43f), .scale = {0.12f, 0.09f, 0.07f}, .color = dark});
    for (float x : {-0.13f, 0.13f}) {
        b.add(*ball, {.position = head + glm::vec3(x, 0.08f, -0.24f),
                      .scale = glm::vec3(0.09f),
                      .color = {1, 1, 1, 1}});
        // The pupil must sit further forward than the white or it would vanish inside it: the
        // white ends 0.285 in front of the head centre, the pupil 0.315.
        b.add(*ball,
              {.position = head + glm::vec3(x, 0.08f, -0.29f), .scale = glm::vec3(0.05f), .color = dark});
    }
    // Paired parts run over s = -1 and 1, which mirrors them across the head; where they are
    // rolled, s flips the roll too. Cone ears come only from the default branch, which also takes
    // any unlisted code.
    switch (look.headgear) {
        case 1:
            for (float s : {-1.0f, 1.0f}) {
                b.add(*tube, {.position = head + glm::vec3(0.18f * s, 0.4f, 0),
                              .rotation = {0, 0, -25 * s},
                              .scale = {0.05f, 0.22f, 0.05f},
                              .color = belly});
                b.add(*box, {.position = head + glm::vec3(0.32f * s, 0.6f, 0),
                             .rotation = {0, 0, 20 * s},
                             .scale = {0.3f, 0.06f, 0.12f},
                             .color = belly});
            }
            break;
        case 2:
            b.add(*cone, {.position = head + glm::vec3(0, 0.1f, -0.38f),
                          .rotation = {-60, 0, 0},
                          .scale = {0.14f, 0.35f, 0.14f},
                          .color = belly});
            break;
        case 3:
            // Wider than the head but set back: the mane's front ends 0.17 before the head centre
            // and the head's at 0.275, so the face sticks out of it.
            b.add(*ball, {.position = head + glm::vec3(0, 0.02f, 0.08f),
                          .scale = {0.75f, 0.7f, 0.5f},
                          .color = belly});
            break;
        case 4:
            for (float s : {-1.0f, 1.0f})
                b.add(*cone, {.position = head + glm::vec3(0.12f * s, -0.05f, -0.35f),
                              .rotation = {0, 0, 0},
                              .scale = {0.06f, 0.18f, 0.06f},
                              .color = {1, 1, 0.9f, 1}});
            break;
        case 5:
            // The trunk hangs from 0.05 to 0.55 below the head centre. The two flat balls after it
            // are the ears, as this branch adds no cones.
            b.add(*tube, {.position = head + glm::vec3(0, -0.3f, -0.32f),
                          .scale = {0.12f, 0.25f, 0.12f},
                          .color = body});
            for (float s : {-1.0f, 1.0f})
                b.add(*ball, {.position = head + glm::vec3(0.35f * s, 0, 0.05f),
                              .scale = {0.12f, 0.5f, 0.4f},
                              .color = body});
            break;
        case 6:
            // The spikes stand at z -0.3, -0.08, 0.14 and 0.36 along the top of the back. The
            // large cone after them is the tail, so this code is paired with tail 3; another tail
            // would be drawn into it.
            for (int i = 0; i < 4; ++i)
                b.add(*cone, {.position = {0, bodyY + 0.3f, -0.3f + 0.22f * static_cast<float>(i)},
                              .scale = {0.1f, 0.25f, 0.1f},
                              .color = belly});
            b.add(*cone, {.position = {0, bodyY, 0.9f},
                          .rotation = {90, 0, 0},
                          .scale = {0.3f, 0.8f, 0.3f},
                          .color = body});
            break;
        default:
            for (float s : {-1.0f, 1.0f})
                b.add(*cone, {.position = head + glm::vec3(0.17f * s, 0.3f, 0.05f),
                              .scale = {0.16f, 0.28f, 0.1f},
                              .color = body});
            break;
    }
    // A tail that stands out from the body's outline.
    switch (look.tail) {
        case 0:  // bushy, with a light tip
            for (int i = 0; i < 3; ++i) {
                const float t = static_cast<float>(i);
                // The balls climb, move back and grow from 0.22 to 0.32 across. The first starts
                // at z 0.57, inside the body that ends at 0.65, so the tail does not float.
                b.add(*ball, {.position = {0, bodyY + 0.1f + 0.14f * t, 0.72f + 0.16f * t},
                              .scale = glm::vec3(0.22f + 0.05f * t, 0.22f + 0.05f * t, 0.3f),
                              .color = body});
            }
            b.add(*ball, {.position = {0, bodyY + 0.45f, 1.12f}, .scale = glm::vec3(0.22f), .color = belly});
            break;
        case 1:  // thin, ending in a dark tuft
            b.add(*tube, {.position = {0, bodyY + 0.02f, 0.82f},
                          .rotation = {-35, 0, 0},
                          .scale = {0.06f, 0.22f, 0.06f},
                          .color = body});
            // The tuft is centred on the tube's lower end: half the length, 0.22, tilted by 35
            // degrees, reaches 0.18 down and 0.13 back from the tube's centre. Change the tube's
            // length or tilt and this position must follow.
            b.add(*ball,
                  {.position = {0, bodyY - 0.16f, 0.95f}, .scale = {0.12f, 0.2f, 0.12f}, .color = foot});
            break;
        case 2:  // a short stub
            b.add(*ball,
                  {.position = {0, bodyY + 0.15f, 0.68f}, .scale = {0.18f, 0.2f, 0.16f}, .color = belly});
            break;
        default:
            break;
    }

    GameObject& model = parent.createChild(CardTypeName(type));
    model.transform().setLocalScale(glm::vec3(look.size * 0.9f));
    auto& r = model.addComponent<MeshRenderer>(b.build(CardTypeName(type)), makeMaterial(glm::vec4(1.0f)));
    r.castBlobShadow = true;
    auto& anim = model.addComponent<Animator>();
    anim.addClip("Attack", 0.6f, ClipMotion::Punch);
    return model;
}

namespace {

// What tells one weapon from another at a glance: its outline first, then its colours.
struct GunLook {
    // The rows in gunOf fill these fields by position. The part codes are plain ints and the flags
    // plain bools, so two swapped values still compile and show only in the finished model.
    uint32_t body, stock, accent;
    float barrel;     // length beyond the receiver
    float thickness;  // barrel radius
    int scope;        // 0 none, 1 red dot, 2 hunting scope, 3 long-range scope
    int magazine;     // 0 none, 1 box, 2 curved, 3 drum, 4 behind the grip (bullpup)
    int stockKind;    // 0 full wooden, 1 skeleton, 2 bullpup body, 3 thumbhole
    int muzzle;       // 0 plain, 1 suppressor, 2 brake
    bool bipod, fins, laser, handle;
};

GunLook gunOf(WeaponType type) {
    switch (type) {
        case WeaponType::Sniper_1:  // Hunter: a wooden bolt-action with a hunting scope
            return {0x3A3F47, 0x8B5A2B, 0xFFC93C, 1.5f, 0.06f, 2, 0, 0, 0, false, false, false, false};
        case WeaponType::Sniper_2:  // Ranger: an olive carbine, red dot, curved magazine
            return {0x4B5320, 0x3E4420, 0xD9C27A, 0.9f, 0.07f, 1, 2, 3, 2, false, false, false, false};
        case WeaponType::Sniper_3:  // Striker: a sand bullpup with a carry handle and a suppressor
            return {0xC2A66B, 0x9C8455, 0x2F3B4C, 0.7f, 0.06f, 0, 4, 2, 1, false, false, false, true};
        case WeaponType::Sniper_4:  // Falcon: a long-range gun on a bipod with a skeleton stock
            return {0x3B4046, 0x22252B, 0xE74C3C, 2.1f, 0.07f, 3, 1, 1, 2, true, false, false, false};
        case WeaponType::Sniper_5:  // Viper: a white shrouded rifle with a laser
            return {0xE0E6EA, 0x1ABC9C, 0x1ABC9C, 1.6f, 0.11f, 2, 1, 3, 1, false, false, true, false};
        case WeaponType::Sniper_6:  // Titan: a heavy black-and-gold gun, finned barrel, drum
            return {0x1F2A36, 0x1F2A36, 0xD4AF37, 1.8f, 0.1f, 3, 3, 1, 2, true, true, false, false};
        case WeaponType::Pistol:
            // Stock kind 2 moves the grip to x 0.2, where magazine 1 also sits, so the pistol's
            // magazine lies within its grip.
            return {0x3A3F47, 0x5D4037, 0xFFC93C, 0.5f, 0.05f, 0, 1, 2, 0, false, false, false, false};
        case WeaponType::Rifle:
            return {0x2F3B4C, 0x22252B, 0xFFC93C, 1.0f, 0.06f, 1, 2, 1, 0, false, false, false, false};
    }
    // A value that matches no case gets the same numbers as Sniper_1.
    return {0x3A3F47, 0x8B5A2B, 0xFFC93C, 1.5f, 0.06f, 2, 0, 0, 0, false, false, false, false};
}

}  // namespace

// The receiver is centred on the origin, the barrel runs towards +X and the stock towards -X.
// Neighbouring parts are placed from the receiver's ends, so its length, the grip and the barrel's
// start have to change together.
GameObject& buildWeaponModel(GameObject& parent, WeaponType type) {
    const GunLook g = gunOf(type);
    const glm::vec4 body = colorFromHex(g.body), stock = colorFromHex(g.stock),
                    accent = colorFromHex(g.accent), metal = colorFromHex(0x22252B),
                    glass = colorFromHex(0x7FD3FF);
    const auto box = MeshFactory::box();
    const auto tube = MeshFactory::cylinder(0.5f, 2.0f, 14);
    const auto ball = MeshFactory::sphere(0.5f, 12, 8);
    MeshBuilder b;
    // A tube along +X from x0 to x1 at height y with radius r.
    auto rod = [&](float x0, float x1, float y, float r, glm::vec4 color) {
        // The cylinder stands along Y, so a 90 degree roll lays it along X. With a radius of 0.5
        // and a height of 2, it needs the diameter and half the length as scales: a rod from 0.4
        // to 1.0 is centred at 0.7 with a y scale of 0.3.
        b.add(*tube, {.position = {(x0 + x1) * 0.5f, y, 0},
                      .rotation = {0, 0, 90},
                      .scale = {r * 2.0f, (x1 - x0) * 0.5f, r * 2.0f},
                      .color = color});
    };
    // Also decides who gets a foregrip below. Sniper_3 and the pistol are bullpups and the rifle's
    // barrel of exactly 1.0 fails the test for less than 1.0, so of the listed guns only Sniper_2
    // has one.
    const bool bullpup = g.stockKind == 2;
    // Receiver, trigger guard and grip.
    b.add(*box, {.position = {0, 0, 0}, .scale = {bullpup ? 1.2f : 0.9f, 0.28f, 0.18f}, .color = body});
    const float gripX = bullpup ? 0.2f : -0.1f;
    b.add(*box, {.position = {gripX, -0.3f, 0},
                 .rotation = {0, 0, -15},
                 .scale = {0.14f, 0.35f, 0.12f},
                 .color = stock});
    b.add(*box, {.position = {gripX + 0.2f, -0.2f, 0}, .scale = {0.2f, 0.04f, 0.08f}, .color = metal});
    // Barrel and its end.
    const float front = bullpup ? 0.6f : 0.45f;
    // The barrel starts at half the receiver's length, 0.6 or 0.45, which is the receiver's front
    // face. Sniper_4 therefore ends at 0.45 + 2.1 = 2.55.
    const float end = front + g.barrel;
    if (g.laser || g.thickness > 0.09f) {
        // The shroud stops 0.2 short so that a thin metal tip shows. For Sniper_5 it covers x 0.45
        // to 1.85 and the tip goes on to 2.05.
        rod(front, end - 0.2f, 0.04f, g.thickness, body);  // a shroud round the barrel
        rod(end - 0.2f, end, 0.04f, 0.05f, metal);
    } else {
        rod(front, end, 0.05f, g.thickness, metal);
    }
    if (g.fins)
        for (int i = 0; i < 6; ++i) {
            // The six rings stand 0.05 proud of the barrel, and the last ends 0.8 past the front.
            // A finned gun with a shroud thus needs a barrel of at least 1.0 to keep them all on
            // the shroud.
            const float x = front + 0.15f + 0.12f * static_cast<float>(i);
            rod(x, x + 0.05f, 0.04f, g.thickness + 0.05f, accent);
        }
    // Starts 0.05 inside the barrel so no gap shows, and adds 0.35 to the gun's length.
    if (g.muzzle == 1) rod(end - 0.05f, end + 0.35f, 0.05f, 0.1f, metal);
    if (g.muzzle == 2) {
        b.add(*box, {.position = {end + 0.08f, 0.05f, 0}, .scale = {0.2f, 0.16f, 0.16f}, .color = accent});
        // Shares the centre of the block above but is shorter and 0.02 larger on each side, so it
        // shows as a collar round it.
        b.add(*box, {.position = {end + 0.08f, 0.05f, 0}, .scale = {0.05f, 0.2f, 0.2f}, .color = metal});
    }
    if (g.laser) rod(front + 0.2f, front + 0.6f, -0.12f, 0.035f, colorFromHex(0xFF3B30));
    // Handguard with a vertical foregrip on the short guns.
    if (g.barrel < 1.0f && !bullpup)
        b.add(*box, {.position = {front + 0.15f, -0.22f, 0}, .scale = {0.1f, 0.28f, 0.1f}, .color = stock});
    // Stock.
    switch (g.stockKind) {
        case 0:  // a full wooden stock that runs under the barrel
            b.add(*box, {.position = {-0.75f, -0.08f, 0},
                         .rotation = {0, 0, 8},
                         .scale = {0.75f, 0.28f, 0.15f},
                         .color = stock});
            b.add(*box, {.position = {0.7f, -0.04f, 0}, .scale = {0.6f, 0.14f, 0.14f}, .color = stock});
            break;
        case 1:  // skeleton: an open frame of bars
            b.add(*box, {.position = {-0.75f, 0.06f, 0}, .scale = {0.7f, 0.06f, 0.08f}, .color = stock});
            b.add(*box, {.position = {-0.75f, -0.2f, 0},
                         .rotation = {0, 0, 6},
                         .scale = {0.7f, 0.06f, 0.08f},
                         .color = stock});
            b.add(*box, {.position = {-1.08f, -0.07f, 0}, .scale = {0.08f, 0.34f, 0.12f}, .color = accent});
            break;
        case 2:  // the bullpup's body is its stock: a butt pad at the back
            b.add(*box, {.position = {-0.65f, -0.04f, 0}, .scale = {0.1f, 0.36f, 0.16f}, .color = stock});
            break;
        default:  // thumbhole: a stock with a hole through it
            // The hole is the space left between the two bars, from y -0.11 to 0.01.
            b.add(*box, {.position = {-0.6f, 0.06f, 0}, .scale = {0.5f, 0.1f, 0.14f}, .color = stock});
            b.add(*box, {.position = {-0.75f, -0.16f, 0}, .scale = {0.5f, 0.1f, 0.14f}, .color = stock});
            b.add(*box, {.position = {-1.0f, -0.05f, 0}, .scale = {0.14f, 0.34f, 0.14f}, .color = stock});
            break;
    }
    // Magazine.
    switch (g.magazine) {
        case 1:
            b.add(*box, {.position = {0.2f, -0.3f, 0}, .scale = {0.16f, 0.3f, 0.1f}, .color = metal});
            break;
        case 2:
            // Two boxes, the lower one further forward and tilted more (12, then 28 degrees),
            // stand in for a curve.
            b.add(*box, {.position = {0.2f, -0.26f, 0},
                         .rotation = {0, 0, 12},
                         .scale = {0.15f, 0.22f, 0.1f},
                         .color = metal});
            b.add(*box, {.position = {0.26f, -0.44f, 0},
                         .rotation = {0, 0, 28},
                         .scale = {0.15f, 0.2f, 0.1f},
                         .color = metal});
            break;
        case 3:
            // Turned about X, the cylinder's axis lies across the gun: a drum 0.42 in diameter and
            // 0.16 wide, just inside the receiver's 0.18.
            b.add(*tube, {.position = {0.2f, -0.32f, 0},
                          .rotation = {90, 0, 0},
                          .scale = {0.42f, 0.08f, 0.42f},
                          .color = accent});
            break;
        case 4:
            b.add(*box, {.position = {-0.3f, -0.26f, 0}, .scale = {0.16f, 0.26f, 0.1f}, .color = metal});
            break;
        default:
            break;
    }
    // Sights.
    if (g.handle) {
        b.add(*box, {.position = {0.0f, 0.28f, 0}, .scale = {0.5f, 0.06f, 0.08f}, .color = body});
        // The posts span y 0.12 to 0.26, so they sink into both the receiver's top at 0.14 and the
        // bar's underside at 0.25. The bar takes the height of a scope tube, so a gun with a
        // handle should have a scope code below 2.
        for (float x : {-0.22f, 0.22f})
            b.add(*box, {.position = {x, 0.19f, 0}, .scale = {0.06f, 0.14f, 0.08f}, .color = body});
    }
    if (g.scope == 1) {
        b.add(*box, {.position = {0.1f, 0.2f, 0}, .scale = {0.16f, 0.12f, 0.1f}, .color = metal});
        b.add(*ball,
              {.position = {0.19f, 0.2f, 0}, .scale = glm::vec3(0.06f), .color = colorFromHex(0xFF3B30)});
    } else if (g.scope >= 2) {
        const float half = g.scope == 3 ? 0.45f : 0.32f, r = g.scope == 3 ? 0.07f : 0.055f;
        // The mounts reach y 0.25, just into the underside of the scope tube, which is at 0.245
        // for the smaller radius and 0.23 for the larger.
        for (float x : {-0.12f, 0.12f})
            b.add(*box, {.position = {x, 0.19f, 0}, .scale = {0.05f, 0.12f, 0.06f}, .color = metal});
        rod(-half, half, 0.3f, r, metal);
        rod(half - 0.02f, half + 0.1f, 0.3f, r + 0.03f, metal);
        rod(-half - 0.08f, -half + 0.02f, 0.3f, r + 0.02f, metal);
        // The lens is a ball flattened to a disc on the front face of the wide end. Its radius is
        // 0.01 smaller than that end's, which leaves a metal rim round the glass.
        b.add(*ball, {.position = {half + 0.1f, 0.3f, 0},
                      .scale = {0.02f, (r + 0.02f) * 2.0f, (r + 0.02f) * 2.0f},
                      .color = glass});
        // The extra 0.006 keeps the ring's surface off the tube's; at equal radii the two would
        // flicker against each other.
        rod(-0.1f, 0.1f, 0.3f, r + 0.006f, accent);
    }
    if (g.bipod)
        for (float z : {-0.08f, 0.08f})
            b.add(*tube, {.position = {front + g.barrel * 0.45f, -0.25f, z},
                          .rotation = {z > 0 ? 20.0f : -20.0f, 0, 0},
                          .scale = {0.04f, 0.25f, 0.04f},
                          .color = metal});
    // Unlike the animals, a weapon gets no scale of its own here, so its displayed size is left to
    // the objects and poses that hold it.
    GameObject& model = parent.createChild(WeaponTypeName(type));
    model.addComponent<MeshRenderer>(b.build(WeaponTypeName(type)), makeMaterial(glm::vec4(1.0f)));
    return model;
}

}  // namespace mr

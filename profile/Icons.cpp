/*
 * Paints animal and weapon icons out of simple shapes and registers them by name so that they can
 * be drawn on demand. Coordinates are fractions of the icon's side, with y growing downwards, so
 * one drawing serves any pixel size. Each fill blends over what is already there, which makes the
 * order of calls the layering: badge first, then the parts behind, then the head or body, then
 * details. drawCardIcon and drawWeaponIcon pick the drawing by type, and registerCatalogueIcons
 * wraps them in callbacks.
 */
#include "profile/Icons.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/resources/Resources.h"
#include "profile/IconsCanvas.h"

namespace mr {
namespace {

using S = IconShape;
using glm::vec2;

// Colours are packed as 0xRRGGBBAA; the last byte is opacity, so FF covers fully and 30 or 55 lets
// the paint below show through.
constexpr uint32_t kInk = 0x231A14FF;  // eyes, noses
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGunMetal = 0x2E3338FF;

// Every icon sits on the same rounded badge with a soft top highlight.
void badge(IconsCanvas& c, uint32_t color) {
    c.fill(S::box({0.5f, 0.5f}, {0.47f, 0.47f}, 0.14f), color);
    // The ellipse reaches from y -0.1 to 0.5 and is wider than the badge, so it is cut with the
    // badge's own box; without that the shine would spill past the rounded corners.
    c.fill(S::intersect(S::ellipse({0.5f, 0.2f}, {0.52f, 0.3f}), S::box({0.5f, 0.5f}, {0.47f, 0.47f}, 0.14f)),
           0xFFFFFF30);
}

// x mirrored about the middle, for the two sides of a face.
vec2 m(vec2 p) {
    return {1.0f - p.x, p.y};
}

// dx is the distance of each eye from the middle: 0.075 puts them at x 0.425 and 0.575. The white
// glint is not mirrored but sits up and to the left in both eyes, as if lit from one side. It
// scales with r and stays inside the eye.
void eyes(IconsCanvas& c, float y, float dx, float r, uint32_t color = kInk) {
    for (float s : {-1.0f, 1.0f}) {
        c.fill(S::circle({0.5f + s * dx, y}, r), color);
        c.fill(S::circle({0.5f + s * dx - r * 0.3f, y - r * 0.3f}, r * 0.35f), kWhite);
    }
}

// Describes the left half and lets p mirror it for side -1. Antlers and ears come before the head,
// which hides the antler roots.
void drawDeer(IconsCanvas& c) {
    const uint32_t fur = 0xB5794AFF, bone = 0xF0E2C0FF;
    badge(c, 0x9BD770FF);
    for (auto side : {+1, -1}) {
        auto p = [&](vec2 v) { return side > 0 ? v : m(v); };
        c.fill(S::capsule(p({0.42f, 0.33f}), p({0.30f, 0.10f}), 0.026f), bone);
        c.fill(S::capsule(p({0.35f, 0.22f}), p({0.19f, 0.17f}), 0.022f), bone);
        c.fill(S::capsule(p({0.32f, 0.16f}), p({0.40f, 0.07f}), 0.02f), bone);
        // Mirroring moves only the centre, so the angle has to change sign as well; both ears then
        // droop outwards.
        c.fill(S::ellipse(p({0.27f, 0.38f}), {0.1f, 0.045f}, side > 0 ? -25.0f : 25.0f), fur);
        c.fill(S::ellipse(p({0.275f, 0.38f}), {0.06f, 0.022f}, side > 0 ? -25.0f : 25.0f), 0xF2C9A0FF);
    }
    c.fill(S::ellipse({0.5f, 0.53f}, {0.17f, 0.25f}), fur);
    c.fill(S::ellipse({0.5f, 0.69f}, {0.11f, 0.09f}), 0xF3DDBFFF);
    c.fill(S::ellipse({0.5f, 0.645f}, {0.05f, 0.032f}), kInk);
    eyes(c, 0.48f, 0.075f, 0.03f);
}

void drawBear(IconsCanvas& c) {
    const uint32_t fur = 0x6B4226FF, tan = 0xC49A6CFF;
    badge(c, 0x7FB3D5FF);
    for (float s : {-1.0f, 1.0f}) {
        c.fill(S::circle({0.5f + s * 0.21f, 0.29f}, 0.1f), fur);
        c.fill(S::circle({0.5f + s * 0.21f, 0.29f}, 0.05f), tan);
    }
    // Painted after the ears so that it covers their lower inner part.
    c.fill(S::circle({0.5f, 0.55f}, 0.28f), fur);
    c.fill(S::ellipse({0.5f, 0.66f}, {0.13f, 0.1f}), tan);
    c.fill(S::ellipse({0.5f, 0.61f}, {0.06f, 0.04f}), kInk);
    c.fill(S::capsule({0.5f, 0.63f}, {0.5f, 0.7f}, 0.012f), kInk);
    eyes(c, 0.47f, 0.1f, 0.032f);
}

// Shared by the fox and the wolf, which differ in colours and in earTop, the y of the ear tips: a
// smaller value gives taller ears.
void drawFoxLike(IconsCanvas& c, uint32_t bg, uint32_t fur, uint32_t light, uint32_t earInner,
                 uint32_t eyeColor, float earTop) {
    badge(c, bg);
    for (auto side : {+1, -1}) {
        auto p = [&](vec2 v) { return side > 0 ? v : m(v); };
        // Mirrored points run in the opposite order. That is fine, since polygon works out the
        // winding itself, but the points must still outline a convex shape.
        c.fill(S::polygon({p({0.2f, earTop}), p({0.44f, 0.3f}), p({0.22f, 0.42f})}), fur);
        // The inner ear starts 0.09 below the tip, so it moves with earTop: 0.1 gives 0.19 and
        // 0.04 gives 0.13.
        c.fill(S::polygon({p({0.24f, earTop + 0.09f}), p({0.37f, 0.31f}), p({0.25f, 0.38f})}), earInner);
    }
    c.fill(S::ellipse({0.5f, 0.44f}, {0.3f, 0.17f}), fur);
    c.fill(S::polygon({{0.2f, 0.44f}, {0.8f, 0.44f}, {0.5f, 0.84f}}), fur);
    for (auto side : {+1, -1}) {
        auto p = [&](vec2 v) { return side > 0 ? v : m(v); };
        c.fill(S::polygon({p({0.21f, 0.47f}), p({0.5f, 0.58f}), p({0.5f, 0.84f})}), light);
    }
    // The two light cheeks meet along the middle, and this wedge of fur goes over them to form the
    // bridge of the nose, so it must follow them.
    c.fill(S::polygon({{0.4f, 0.4f}, {0.6f, 0.4f}, {0.5f, 0.74f}}), fur);
    c.fill(S::circle({0.5f, 0.79f}, 0.038f), kInk);
    for (float s : {-1.0f, 1.0f}) {
        // Slanted eyes with a coloured iris, hence not drawn by eyes(); the sign of the angle
        // keeps the pair symmetrical.
        c.fill(S::ellipse({0.5f + s * 0.12f, 0.47f}, {0.035f, 0.028f}, s * 15.0f), eyeColor);
        c.fill(S::circle({0.5f + s * 0.12f, 0.47f}, 0.017f), kInk);
    }
}

void drawBoar(IconsCanvas& c) {
    const uint32_t hide = 0x7A5C4AFF, dark = 0x4A362BFF;
    badge(c, 0xE6B35AFF);
    for (auto side : {+1, -1}) {
        auto p = [&](vec2 v) { return side > 0 ? v : m(v); };
        c.fill(S::polygon({p({0.22f, 0.2f}), p({0.38f, 0.3f}), p({0.26f, 0.38f})}), dark);
    }
    c.fill(S::ellipse({0.5f, 0.5f}, {0.27f, 0.26f}), hide);
    // The tufts are 0.08 apart but 0.1 wide, so neighbours overlap by 0.02 and leave no gap at the
    // base.
    for (float x : {0.42f, 0.5f, 0.58f})
        c.fill(S::polygon({{x - 0.05f, 0.27f}, {x + 0.05f, 0.27f}, {x, 0.17f}}), dark);
    // The tusks go between hide and snout: the snout painted next overlaps their inner corners, so
    // they seem to grow from behind it.
    for (auto side : {+1, -1}) {
        auto p = [&](vec2 v) { return side > 0 ? v : m(v); };
        c.fill(S::polygon({p({0.35f, 0.72f}), p({0.4f, 0.67f}), p({0.28f, 0.55f})}), 0xFFF8E7FF);
    }
    c.fill(S::ellipse({0.5f, 0.67f}, {0.14f, 0.1f}), 0xE0A7A0FF);
    for (float s : {-1.0f, 1.0f}) c.fill(S::ellipse({0.5f + s * 0.05f, 0.67f}, {0.022f, 0.035f}), dark);
    eyes(c, 0.46f, 0.11f, 0.026f);
}

void drawLion(IconsCanvas& c) {
    const uint32_t mane = 0xA0521AFF, face = 0xF0B048FF;
    badge(c, 0x5DADE2FF);
    c.fill(S::circle({0.5f, 0.52f}, 0.33f), mane);
    // Twelve discs, 30 degrees apart and centred on the rim of the mane, give it a scalloped edge.
    // They reach 0.33 + 0.08 = 0.41 from its centre, down to y 0.93, still inside the badge, which
    // ends at 0.97.
    for (int i = 0; i < 12; ++i) {
        const float a = glm::radians(30.0f * static_cast<float>(i));
        c.fill(S::circle({0.5f + 0.33f * std::cos(a), 0.52f + 0.33f * std::sin(a)}, 0.08f), mane);
    }
    // The ears lie over the mane but under the face, which covers their lower part.
    for (float s : {-1.0f, 1.0f}) c.fill(S::circle({0.5f + s * 0.16f, 0.35f}, 0.065f), face);
    c.fill(S::circle({0.5f, 0.55f}, 0.22f), face);
    for (float s : {-1.0f, 1.0f}) c.fill(S::circle({0.5f + s * 0.048f, 0.65f}, 0.062f), 0xFBE3B0FF);
    c.fill(S::polygon({{0.44f, 0.575f}, {0.56f, 0.575f}, {0.5f, 0.63f}}), 0x5A2E1AFF);
    eyes(c, 0.5f, 0.085f, 0.03f);
}

void drawElephant(IconsCanvas& c) {
    const uint32_t skin = 0x8C8FA0FF;
    badge(c, 0xF5CBA7FF);
    for (float s : {-1.0f, 1.0f}) {
        c.fill(S::ellipse({0.5f + s * 0.26f, 0.45f}, {0.19f, 0.24f}), skin);
        c.fill(S::ellipse({0.5f + s * 0.27f, 0.46f}, {0.12f, 0.16f}), 0xD8A7B1FF);
    }
    c.fill(S::ellipse({0.5f, 0.42f}, {0.2f, 0.2f}), skin);
    for (float s : {-1.0f, 1.0f})
        c.fill(S::capsule({0.5f + s * 0.09f, 0.58f}, {0.5f + s * 0.14f, 0.68f}, 0.022f), kWhite);
    // The trunk is two capsules that share the point (0.5, 0.72), so the round ends make a smooth
    // bend; the second one is thinner to taper it. It follows the head and tusks because it hangs
    // in front of them.
    c.fill(S::capsule({0.5f, 0.5f}, {0.5f, 0.72f}, 0.07f), skin);
    c.fill(S::capsule({0.5f, 0.72f}, {0.59f, 0.83f}, 0.052f), skin);
    eyes(c, 0.4f, 0.09f, 0.028f);
}

void drawRhino(IconsCanvas& c) {
    const uint32_t skin = 0x9A9A8AFF, horn = 0xEDE4CCFF;
    badge(c, 0xA9DFBFFF);
    for (float s : {-1.0f, 1.0f})
        c.fill(S::ellipse({0.5f + s * 0.2f, 0.3f}, {0.05f, 0.09f}, s * 25.0f), skin);
    c.fill(S::ellipse({0.5f, 0.5f}, {0.24f, 0.21f}), skin);
    c.fill(S::ellipse({0.5f, 0.68f}, {0.19f, 0.13f}), 0x8A8A7AFF);
    // The horn runs from the muzzle up to y 0.28, between the eyes, which are set wide at 0.15
    // from the middle to stay clear of it.
    c.fill(S::polygon({{0.42f, 0.63f}, {0.58f, 0.63f}, {0.5f, 0.28f}}), horn);
    c.fill(S::polygon({{0.46f, 0.44f}, {0.54f, 0.44f}, {0.5f, 0.34f}}), 0xD8CFB5FF);
    for (float s : {-1.0f, 1.0f}) c.fill(S::ellipse({0.5f + s * 0.08f, 0.72f}, {0.025f, 0.02f}), kInk);
    eyes(c, 0.47f, 0.15f, 0.026f);
}

void drawZebra(IconsCanvas& c) {
    const uint32_t white = 0xF7F7F7FF, black = 0x202020FF;
    badge(c, 0xF7DC6FFF);
    c.fill(S::box({0.5f, 0.2f}, {0.06f, 0.11f}, 0.04f), black);
    for (float s : {-1.0f, 1.0f}) {
        c.fill(S::ellipse({0.5f + s * 0.19f, 0.27f}, {0.05f, 0.1f}, s * 25.0f), white);
        // The same ellipse as the ear, cut by a box that ends at y 0.21, blackens just the tip.
        // Change the ear's ellipse in both places or the tip no longer fits.
        c.fill(S::intersect(S::ellipse({0.5f + s * 0.19f, 0.27f}, {0.05f, 0.1f}, s * 25.0f),
                            S::box({0.5f + s * 0.22f, 0.16f}, {0.1f, 0.05f})),
               black);
    }
    // Kept as a shape because it is both painted and used to clip the stripes. These start 0.2
    // from the middle while the head is only 0.18 wide on each side, so unclipped they would stick
    // out over the badge.
    const S head = S::ellipse({0.5f, 0.5f}, {0.18f, 0.28f});
    c.fill(head, white);
    for (float y : {0.3f, 0.39f, 0.48f, 0.57f})
        for (float s : {-1.0f, 1.0f})
            c.fill(
                S::intersect(S::capsule({0.5f + s * 0.2f, y}, {0.5f + s * 0.06f, y + 0.035f}, 0.022f), head),
                black);
    c.fill(S::intersect(S::capsule({0.5f, 0.24f}, {0.5f, 0.36f}, 0.02f), head), black);
    c.fill(S::ellipse({0.5f, 0.7f}, {0.14f, 0.1f}), 0x3A3A3AFF);
    for (float s : {-1.0f, 1.0f}) c.fill(S::ellipse({0.5f + s * 0.06f, 0.71f}, {0.022f, 0.03f}), 0x6A6A6AFF);
    eyes(c, 0.47f, 0.11f, 0.028f);
}

void drawDinosaur(IconsCanvas& c) {
    const uint32_t green = 0x4CAF50FF, dark = 0x2E7D32FF;
    badge(c, 0xF1948AFF);
    // The spikes are 0.12 apart and 0.12 wide, so they touch side by side; the head's top edge at
    // y 0.26 then covers their base at 0.3.
    for (float x : {0.32f, 0.44f, 0.56f, 0.68f})
        c.fill(S::polygon({{x - 0.06f, 0.3f}, {x + 0.06f, 0.3f}, {x, 0.15f}}), dark);
    c.fill(S::box({0.5f, 0.47f}, {0.29f, 0.21f}, 0.14f), green);
    c.fill(S::box({0.5f, 0.7f}, {0.27f, 0.1f}, 0.08f), dark);
    for (int i = 0; i < 6; ++i) {
        // Runs from 0.29 to 0.71, centred on the jaw. Each tooth is 0.06 wide, which leaves gaps
        // of 0.024, and hangs from the jaw's top edge at y 0.6.
        const float x = 0.29f + 0.084f * static_cast<float>(i);
        c.fill(S::polygon({{x - 0.03f, 0.6f}, {x + 0.03f, 0.6f}, {x, 0.67f}}), kWhite);
    }
    for (float s : {-1.0f, 1.0f}) {
        c.fill(S::circle({0.5f + s * 0.14f, 0.33f}, 0.09f), green);
        c.fill(S::circle({0.5f + s * 0.14f, 0.33f}, 0.055f), kWhite);
        // The pupils sit 0.01 further in and lower than the whites, so the eyes look slightly
        // inwards and down.
        c.fill(S::circle({0.5f + s * 0.13f, 0.34f}, 0.028f), kInk);
        c.fill(S::ellipse({0.5f + s * 0.06f, 0.5f}, {0.02f, 0.014f}), dark);
    }
}

void drawMoose(IconsCanvas& c) {
    const uint32_t fur = 0x5C4033FF, antler = 0xD9C29AFF;
    badge(c, 0x85C1E9FF);
    for (auto side : {+1, -1}) {
        auto p = [&](vec2 v) { return side > 0 ? v : m(v); };
        // As m flips positions only, the tilt of the palm and ear is flipped here.
        const float a = side > 0 ? -15.0f : 15.0f;
        c.fill(S::capsule(p({0.42f, 0.3f}), p({0.3f, 0.24f}), 0.03f), antler);
        c.fill(S::ellipse(p({0.22f, 0.2f}), {0.15f, 0.075f}, a), antler);
        // The prongs follow the tilt of the palm: the outermost, at x 0.1, starts at y 0.233, the
        // innermost, at 0.31, at y 0.17.
        for (float x : {0.1f, 0.17f, 0.24f, 0.31f})
            c.fill(S::capsule(p({x, 0.17f + (0.31f - x) * 0.3f}), p({x - 0.02f, 0.08f + (0.31f - x) * 0.25f}),
                              0.02f),
                   antler);
        c.fill(S::ellipse(p({0.33f, 0.36f}), {0.07f, 0.035f}, a), fur);
    }
    c.fill(S::ellipse({0.5f, 0.48f}, {0.15f, 0.2f}), fur);
    c.fill(S::ellipse({0.5f, 0.7f}, {0.14f, 0.13f}), 0x7A5A43FF);
    for (float s : {-1.0f, 1.0f}) c.fill(S::ellipse({0.5f + s * 0.055f, 0.74f}, {0.025f, 0.035f}), kInk);
    eyes(c, 0.43f, 0.085f, 0.028f);
}

// ---- weapons: side views facing right

struct SniperLook {
    uint32_t badge;
    uint32_t stock;
    // The x of the muzzle. It must exceed 0.56, where the barrel starts; at 0.92 with a suppressor
    // the rifle already reaches the badge's right edge.
    float barrelEnd;
    // Half the length of the scope tube around x 0.43. At 0.08 the tube just covers its two mounts
    // at 0.36 and 0.5.
    float scopeHalf;
    bool suppressor;
    bool bipod;
};

void drawSniper(IconsCanvas& c, const SniperLook& look) {
    badge(c, look.badge);
    const float tilt = -12.0f;  // a slight upward aim reads livelier than a flat rifle
    const float a = glm::radians(tilt);
    // Turns a point about the icon's centre, so that the parts can be laid out on a level rifle.
    // Polygons and capsules need only their points turned; a box turns about its own centre, so it
    // needs both its centre passed through r and tilt as its angle.
    auto r = [&](vec2 p) {
        const vec2 d = p - vec2(0.5f, 0.5f);
        return vec2(0.5f + std::cos(a) * d.x - std::sin(a) * d.y,
                    0.5f + std::sin(a) * d.x + std::cos(a) * d.y);
    };
    if (look.bipod) {
        c.fill(S::capsule(r({0.7f, 0.53f}), r({0.64f, 0.72f}), 0.012f), kGunMetal);
        c.fill(S::capsule(r({0.7f, 0.53f}), r({0.77f, 0.71f}), 0.012f), kGunMetal);
    }
    c.fill(S::polygon({r({0.06f, 0.47f}), r({0.3f, 0.47f}), r({0.34f, 0.56f}), r({0.13f, 0.63f}),
                       r({0.06f, 0.63f})}),
           look.stock);
    // The grip's own lean of 15 degrees is added to the tilt of the whole rifle.
    c.fill(S::box(r({0.36f, 0.61f}), {0.028f, 0.07f}, 0.015f, tilt + 15.0f), look.stock);
    c.fill(S::box(r({0.43f, 0.505f}), {0.14f, 0.045f}, 0.02f, tilt), kGunMetal);
    c.fill(S::box(r({0.5f, 0.6f}), {0.028f, 0.055f}, 0.008f, tilt + 8.0f), kGunMetal);
    c.fill(S::capsule(r({0.38f, 0.57f}), r({0.44f, 0.6f}), 0.008f), kGunMetal);
    // A box is given by centre and half size, so both come from the two ends: a barrelEnd of 0.84
    // gives centre 0.70 and half length 0.14. The start at 0.56 lies just inside the receiver,
    // which ends at 0.57, so no gap shows.
    const float barrelMid = (0.56f + look.barrelEnd) * 0.5f;
    c.fill(S::box(r({barrelMid, 0.495f}), {(look.barrelEnd - 0.56f) * 0.5f, 0.016f}, 0.006f, tilt),
           kGunMetal);
    // The suppressor overlaps the muzzle and extends 0.055 past it; without one, a short collar
    // marks the end of the barrel.
    if (look.suppressor)
        c.fill(S::box(r({look.barrelEnd - 0.01f, 0.495f}), {0.065f, 0.03f}, 0.012f, tilt), kGunMetal);
    else
        c.fill(S::box(r({look.barrelEnd, 0.495f}), {0.012f, 0.024f}, 0.004f, tilt), kGunMetal);
    // These mounts bridge the gap between the scope, whose lower edge is at y 0.435, and the
    // receiver, whose top is at 0.46.
    for (float x : {0.36f, 0.5f}) c.fill(S::box(r({x, 0.44f}), {0.012f, 0.03f}, 0.0f, tilt), kGunMetal);
    c.fill(S::box(r({0.43f, 0.4f}), {look.scopeHalf, 0.035f}, 0.03f, tilt), kGunMetal);
    c.fill(S::box(r({0.43f + look.scopeHalf - 0.01f, 0.4f}), {0.022f, 0.045f}, 0.02f, tilt), kGunMetal);
    c.fill(S::box(r({0.43f - look.scopeHalf + 0.01f, 0.4f}), {0.018f, 0.042f}, 0.018f, tilt), kGunMetal);
    // A one-third opaque glint, last so that it blends over the finished tube.
    c.fill(S::box(r({0.43f, 0.385f}), {look.scopeHalf * 0.7f, 0.008f}, 0.004f, tilt), 0xFFFFFF55);
}

void drawPistol(IconsCanvas& c) {
    badge(c, 0xF8C471FF);
    // The grip comes first so that the frame covers its top.
    c.fill(S::box({0.36f, 0.63f}, {0.075f, 0.16f}, 0.04f, 14.0f), 0x5D4037FF);
    // The trigger guard is two capsules joined at (0.56, 0.62).
    c.fill(S::capsule({0.44f, 0.6f}, {0.56f, 0.62f}, 0.014f), kGunMetal);
    c.fill(S::capsule({0.56f, 0.62f}, {0.57f, 0.52f}, 0.014f), kGunMetal);
    c.fill(S::box({0.5f, 0.5f}, {0.2f, 0.05f}, 0.015f), kGunMetal);
    c.fill(S::box({0.52f, 0.41f}, {0.24f, 0.065f}, 0.02f), kGunMetal);
    for (int i = 0; i < 4; ++i)
        c.fill(S::box({0.34f + 0.03f * static_cast<float>(i), 0.41f}, {0.006f, 0.045f}), 0x50575EFF);
    c.fill(S::box({0.73f, 0.335f}, {0.012f, 0.015f}), kGunMetal);
}

void drawRifle(IconsCanvas& c) {
    badge(c, 0xAED6F1FF);
    c.fill(S::polygon({{0.06f, 0.44f}, {0.28f, 0.45f}, {0.3f, 0.55f}, {0.1f, 0.62f}, {0.06f, 0.62f}}),
           kGunMetal);
    c.fill(S::box({0.42f, 0.49f}, {0.15f, 0.05f}, 0.015f), kGunMetal);
    c.fill(S::box({0.36f, 0.6f}, {0.028f, 0.07f}, 0.015f, 15.0f), kGunMetal);
    // The opposite signs of the angles make the magazine lean forward and the grip backward; the
    // lighter grey sets the magazine and handguard off from the receiver.
    c.fill(S::box({0.5f, 0.62f}, {0.035f, 0.09f}, 0.01f, -18.0f), 0x4E5358FF);
    c.fill(S::box({0.66f, 0.48f}, {0.1f, 0.035f}, 0.012f), 0x4E5358FF);
    c.fill(S::box({0.85f, 0.47f}, {0.1f, 0.013f}, 0.005f), kGunMetal);
    c.fill(S::box({0.78f, 0.43f}, {0.01f, 0.03f}), kGunMetal);
    c.fill(S::box({0.42f, 0.41f}, {0.09f, 0.018f}, 0.008f), kGunMetal);
    for (float x : {0.35f, 0.49f}) c.fill(S::box({x, 0.43f}, {0.012f, 0.025f}), kGunMetal);
}

}  // namespace

// size is the side of the square image in pixels. A type without a drawing of its own still gives
// a usable image, a plain grey badge.
Image drawCardIcon(CardType type, int size) {
    IconsCanvas c(size);
    switch (type) {
        case CardType::Deer:
            drawDeer(c);
            break;
        case CardType::Bear:
            drawBear(c);
            break;
        case CardType::Fox:
            drawFoxLike(c, 0x9ACD6AFF, 0xE8742AFF, 0xFFF5E8FF, 0x5A2E1AFF, 0x3B2412FF, 0.1f);
            break;
        case CardType::Boar:
            drawBoar(c);
            break;
        case CardType::Lion:
            drawLion(c);
            break;
        case CardType::Elephant:
            drawElephant(c);
            break;
        case CardType::Rhino:
            drawRhino(c);
            break;
        case CardType::Zebra:
            drawZebra(c);
            break;
        case CardType::Dinosaur:
            drawDinosaur(c);
            break;
        case CardType::Wolf:
            drawFoxLike(c, 0xD2B4DEFF, 0x6E7F8FFF, 0xDDE3E8FF, 0x3E4A55FF, 0xF4D03FFF, 0.04f);
            break;
        case CardType::Moose:
            drawMoose(c);
            break;
        default:
            badge(c, 0xBBBBBBFF);
            break;
    }
    return c.take();
}

Image drawWeaponIcon(WeaponType type, int size) {
    IconsCanvas c(size);
    switch (type) {
        case WeaponType::Pistol:
            drawPistol(c);
            break;
        case WeaponType::Rifle:
            drawRifle(c);
            break;
        case WeaponType::Sniper_1:
            // In field order: badge colour, stock colour, barrelEnd, scopeHalf, suppressor, bipod.
            drawSniper(c, {0xA3E4D7FF, 0x8B5A2BFF, 0.84f, 0.08f, false, false});
            break;
        case WeaponType::Sniper_2:
            drawSniper(c, {0xF9E79FFF, 0x556B2FFF, 0.86f, 0.11f, false, false});
            break;
        case WeaponType::Sniper_3:
            drawSniper(c, {0xF5B7B1FF, 0xC2A66BFF, 0.84f, 0.1f, true, false});
            break;
        case WeaponType::Sniper_4:
            drawSniper(c, {0xAED6F1FF, 0x3B4046FF, 0.9f, 0.12f, false, true});
            break;
        case WeaponType::Sniper_5:
            drawSniper(c, {0xD7BDE2FF, 0xE0E6EAFF, 0.88f, 0.13f, true, false});
            break;
        case WeaponType::Sniper_6:
            drawSniper(c, {0x2C3E50FF, 0xD4AF37FF, 0.92f, 0.13f, true, true});
            break;
        default:
            badge(c, 0xBBBBBBFF);
            break;
    }
    return c.take();
}

void registerCatalogueIcons(Resources& resources, const GameData& data) {
    for (const Card& card : data.Cards) {
        // Copied out so that the callback holds just the type: it runs later and must not depend
        // on the card or on data still being there.
        const CardType type = card.Type();
        resources.registerImage("CardIcons/" + card.Name,
                                std::function<Image()>([type] { return drawCardIcon(type); }));
    }
    auto weaponIcon = [&](int id) {
        const auto type = static_cast<WeaponType>(id);
        // The callback captures type by value and not id's surroundings, since weaponIcon and its
        // references end with this function.
        resources.registerImage("Weapons/" + std::to_string(id),
                                std::function<Image()>([type] { return drawWeaponIcon(type); }));
    };
    for (int id = 0; id < kWeaponTypeCount; ++id) weaponIcon(id);
    // IDs within the range were registered by the loop above, so only the others are added here;
    // one that matches no case in drawWeaponIcon gets the grey badge.
    for (const Weapon& weapon : data.Weapons)
        if (weapon.ID < 0 || weapon.ID >= kWeaponTypeCount) weaponIcon(weapon.ID);
}

}  // namespace mr

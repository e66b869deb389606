/*
 * Paints the race's shape icons and button backgrounds from plain geometry and offers them to the
 * engine's resources as named images. Coordinates are fractions of the canvas from 0 to 1 with y
 * growing downwards, so one drawing serves different pixel sizes. Fills are layered in call order,
 * a later one covering an earlier one, so moving a line can change the picture. registerShapeIcons
 * ties a drawing function to each path, and loadShapeIcons later asks for the same icon paths, so
 * registration has to come first.
 */
#include "race/hud/ShapeIcons.h"

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "profile/IconsCanvas.h"

namespace mr {

namespace {

using S = IconShape;
using glm::vec2;

// Colours are packed as RRGGBBAA; the trailing FF makes them fully opaque.
constexpr uint32_t kTyre = 0x2B2D33FF;
constexpr uint32_t kHub = 0xC9CED6FF;
constexpr uint32_t kGlass = 0xBFE8FFFF;
constexpr uint32_t kSkin = 0xF3C08CFF;

// The hub has 45% of the tyre's radius and is filled second, or the tyre would hide it. A radius
// of 0.11 gives a hub of about 0.05.
void wheel(IconsCanvas& c, vec2 at, float r) {
    c.fill(S::circle(at, r), kTyre);
    c.fill(S::circle(at, r * 0.45f), kHub);
}

// The offsets grow with scale but the head position does not, so the figure hangs from its head.
// At scale 1 with the head at y 0.66, the shirt runs from 0.74 to 0.92 plus its 0.06 radius. The
// head goes on last and overlaps the shirt's rounded top.
void person(IconsCanvas& c, vec2 head, float scale, uint32_t shirt) {
    c.fill(S::capsule(head + vec2(0.0f, 0.08f) * scale, head + vec2(0.0f, 0.26f) * scale, 0.06f * scale),
           shirt);
    c.fill(S::circle(head, 0.065f * scale), kSkin);
}

// Both legs and the back arm are filled before the torso, which covers the places where they join
// it. The front arm comes after the torso and so lies on top.
void drawHuman(IconsCanvas& c) {
    const uint32_t shirt = 0xFF8A1EFF, trousers = 0x2F5DA8FF;
    c.fill(S::capsule({0.47f, 0.62f}, {0.30f, 0.86f}, 0.055f), trousers);  // back leg
    c.fill(S::capsule({0.47f, 0.62f}, {0.66f, 0.78f}, 0.055f), trousers);
    c.fill(S::capsule({0.66f, 0.78f}, {0.62f, 0.92f}, 0.05f), trousers);
    c.fill(S::capsule({0.52f, 0.36f}, {0.30f, 0.50f}, 0.045f), shirt);  // back arm
    c.fill(S::capsule({0.53f, 0.34f}, {0.47f, 0.62f}, 0.1f), shirt);
    c.fill(S::capsule({0.54f, 0.38f}, {0.74f, 0.30f}, 0.045f), shirt);
    c.fill(S::circle({0.58f, 0.18f}, 0.1f), kSkin);
}

void drawCar(IconsCanvas& c) {
    // A box takes its centre, its half-size and a corner radius: this body spans x 0.08 to 0.92
    // and y 0.47 to 0.73. The cabin's base at 0.48 dips just inside it, so no gap shows between
    // them.
    c.fill(S::box({0.5f, 0.60f}, {0.42f, 0.13f}, 0.07f), 0xE53935FF);
    c.fill(S::polygon({{0.28f, 0.48f}, {0.36f, 0.30f}, {0.66f, 0.30f}, {0.76f, 0.48f}}), 0xE53935FF);
    c.fill(S::polygon({{0.34f, 0.47f}, {0.40f, 0.35f}, {0.50f, 0.35f}, {0.50f, 0.47f}}), kGlass);
    c.fill(S::polygon({{0.54f, 0.47f}, {0.54f, 0.35f}, {0.63f, 0.35f}, {0.70f, 0.47f}}), kGlass);
    c.fill(S::box({0.86f, 0.57f}, {0.03f, 0.03f}, 0.01f), 0xFFE082FF);
    wheel(c, {0.28f, 0.74f}, 0.11f);
    wheel(c, {0.72f, 0.74f}, 0.11f);
}

void drawParachute(IconsCanvas& c) {
    // The ellipse reaches from y 0.10 to 0.70, and the box keeps only what lies above 0.41, which
    // leaves a dome with a flat lower edge. The yellow stripe uses the same box with a narrower
    // ellipse, so both end on the same line.
    const S canopy =
        S::intersect(S::ellipse({0.5f, 0.40f}, {0.42f, 0.30f}), S::box({0.5f, 0.25f}, {0.45f, 0.16f}));
    c.fill(canopy, 0xAB47BCFF);
    c.fill(S::intersect(S::ellipse({0.5f, 0.40f}, {0.14f, 0.30f}), S::box({0.5f, 0.25f}, {0.45f, 0.16f})),
           0xFFD54FFF);
    // The cords start at the canopy's cut edge, y 0.41, and meet at the centre of the head. They
    // must be drawn before the person, whose head then hides the meeting point.
    for (float x : {0.12f, 0.5f, 0.88f}) c.fill(S::capsule({x, 0.41f}, {0.5f, 0.66f}, 0.012f), 0x5D4037FF);
    person(c, {0.5f, 0.66f}, 1.0f, 0x26A69AFF);
}

void drawBoat(IconsCanvas& c) {
    c.fill(S::polygon({{0.50f, 0.10f}, {0.50f, 0.60f}, {0.82f, 0.60f}}), 0xFFFFFFFF);
    c.fill(S::polygon({{0.46f, 0.18f}, {0.46f, 0.60f}, {0.22f, 0.60f}}), 0xFFCA28FF);
    // The mast spans x 0.462 to 0.498 and so fills the gap between the sails, whose straight edges
    // stand at 0.46 and 0.50.
    c.fill(S::box({0.48f, 0.38f}, {0.018f, 0.26f}), 0x6D4C41FF);
    c.fill(S::polygon({{0.08f, 0.64f}, {0.92f, 0.64f}, {0.78f, 0.84f}, {0.22f, 0.84f}}), 0x1E88E5FF);
    c.fill(S::box({0.5f, 0.68f}, {0.40f, 0.025f}), 0xFFFFFFFF);
}

void drawZombieTruck(IconsCanvas& c) {
    const uint32_t body = 0x558B2FFF;
    c.fill(S::box({0.42f, 0.52f}, {0.36f, 0.14f}, 0.04f), body);
    c.fill(S::box({0.74f, 0.44f}, {0.16f, 0.20f}, 0.05f), body);
    c.fill(S::box({0.78f, 0.36f}, {0.08f, 0.07f}, 0.02f), kGlass);
    // Each spike is 0.10 wide and its base at 0.39 sinks 0.01 into the body, whose top is at 0.38.
    // The last one reaches x 0.63, past the cab's rear edge at 0.58, so it is painted over the
    // cab.
    for (float x : {0.16f, 0.30f, 0.44f, 0.58f})  // roof spikes
        c.fill(S::polygon({{x - 0.05f, 0.39f}, {x, 0.26f}, {x + 0.05f, 0.39f}}), 0xB0BEC5FF);
    c.fill(S::box({0.93f, 0.62f}, {0.04f, 0.08f}, 0.02f), 0x8D6E63FF);  // ram
    wheel(c, {0.26f, 0.74f}, 0.15f);
    wheel(c, {0.70f, 0.74f}, 0.15f);
}

void drawScooter(IconsCanvas& c) {
    const uint32_t paint = 0x00ACC1FF;
    c.fill(S::capsule({0.22f, 0.70f}, {0.74f, 0.70f}, 0.05f), paint);
    c.fill(S::capsule({0.70f, 0.70f}, {0.62f, 0.22f}, 0.035f), paint);
    c.fill(S::capsule({0.52f, 0.22f}, {0.72f, 0.22f}, 0.03f), kTyre);
    c.fill(S::box({0.30f, 0.58f}, {0.13f, 0.05f}, 0.03f), 0x37474FFF);
    wheel(c, {0.20f, 0.78f}, 0.1f);
    wheel(c, {0.76f, 0.78f}, 0.1f);
}

void drawTank(IconsCanvas& c) {
    const uint32_t olive = 0x6B7A3AFF, dark = 0x4B5526FF;
    c.fill(S::capsule({0.18f, 0.74f}, {0.82f, 0.74f}, 0.11f), kTyre);
    for (float x : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f}) c.fill(S::circle({x, 0.74f}, 0.055f), 0x616161FF);
    c.fill(S::polygon({{0.08f, 0.62f}, {0.18f, 0.50f}, {0.84f, 0.50f}, {0.94f, 0.62f}}), olive);
    c.fill(S::box({0.46f, 0.42f}, {0.18f, 0.09f}, 0.05f), dark);
    // The barrel spans x 0.58 to 0.94 and starts inside the turret, which ends at 0.64, so the two
    // read as one piece.
    c.fill(S::box({0.76f, 0.40f}, {0.18f, 0.03f}, 0.015f), dark);
}

void drawSnowBus(IconsCanvas& c) {
    const uint32_t paint = 0x1565C0FF;
    c.fill(S::box({0.5f, 0.50f}, {0.42f, 0.22f}, 0.08f), paint);
    for (float x : {0.22f, 0.42f, 0.62f}) c.fill(S::box({x, 0.42f}, {0.07f, 0.07f}, 0.02f), kGlass);
    c.fill(S::box({0.82f, 0.44f}, {0.06f, 0.09f}, 0.02f), kGlass);
    c.fill(S::box({0.5f, 0.62f}, {0.42f, 0.025f}), 0xFFFFFFFF);
    // The struts bridge the space between the body's lower edge at 0.72 and the skis at 0.84;
    // their ends are covered by the ski drawn after them.
    c.fill(S::capsule({0.20f, 0.72f}, {0.20f, 0.80f}, 0.025f), 0x90A4AEFF);
    c.fill(S::capsule({0.78f, 0.72f}, {0.78f, 0.80f}, 0.025f), 0x90A4AEFF);
    c.fill(S::capsule({0.06f, 0.84f}, {0.92f, 0.84f}, 0.035f), 0xECEFF1FF);  // skis
    // Starts at the ski's front end and rises to y 0.76, giving it a turned-up tip.
    c.fill(S::capsule({0.92f, 0.84f}, {0.96f, 0.76f}, 0.03f), 0xECEFF1FF);
}

void drawQuadBike(IconsCanvas& c) {
    const uint32_t paint = 0xF57C00FF;
    c.fill(S::box({0.5f, 0.56f}, {0.30f, 0.09f}, 0.05f), paint);
    c.fill(S::box({0.42f, 0.44f}, {0.14f, 0.05f}, 0.04f), 0x3E2723FF);
    c.fill(S::capsule({0.68f, 0.50f}, {0.72f, 0.30f}, 0.03f), 0x455A64FF);
    c.fill(S::capsule({0.64f, 0.30f}, {0.80f, 0.30f}, 0.03f), kTyre);
    wheel(c, {0.24f, 0.72f}, 0.16f);
    wheel(c, {0.76f, 0.72f}, 0.16f);
}

void drawHeavyBike(IconsCanvas& c) {
    const uint32_t paint = 0x424242FF, chrome = 0xB0BEC5FF;
    // Unlike the other vehicles, the wheels go first here, so that the frame and the chrome fork
    // lie over them.
    wheel(c, {0.22f, 0.70f}, 0.16f);
    wheel(c, {0.80f, 0.70f}, 0.16f);
    c.fill(S::polygon({{0.28f, 0.50f}, {0.66f, 0.46f}, {0.62f, 0.66f}, {0.36f, 0.66f}}), paint);
    c.fill(S::ellipse({0.54f, 0.44f}, {0.13f, 0.07f}), 0xD32F2FFF);  // tank
    c.fill(S::box({0.34f, 0.46f}, {0.10f, 0.035f}, 0.03f), 0x212121FF);
    c.fill(S::capsule({0.66f, 0.46f}, {0.80f, 0.70f}, 0.03f), chrome);
    c.fill(S::capsule({0.64f, 0.30f}, {0.70f, 0.46f}, 0.025f), chrome);
    c.fill(S::capsule({0.58f, 0.30f}, {0.74f, 0.28f}, 0.025f), kTyre);
}

void drawBalloon(IconsCanvas& c) {
    c.fill(S::ellipse({0.5f, 0.36f}, {0.32f, 0.30f}), 0xE53935FF);
    // The taper begins inside the ellipse and narrows to 0.66, where the ropes start. The yellow
    // stripe repeats this ellipse and taper in a narrower form, so it has to follow both red
    // fills.
    c.fill(S::polygon({{0.22f, 0.48f}, {0.78f, 0.48f}, {0.58f, 0.66f}, {0.42f, 0.66f}}), 0xE53935FF);
    c.fill(S::ellipse({0.5f, 0.38f}, {0.12f, 0.30f}), 0xFFEB3BFF);
    c.fill(S::polygon({{0.40f, 0.56f}, {0.60f, 0.56f}, {0.55f, 0.66f}, {0.45f, 0.66f}}), 0xFFEB3BFF);
    c.fill(S::capsule({0.43f, 0.66f}, {0.42f, 0.78f}, 0.012f), 0x5D4037FF);
    c.fill(S::capsule({0.57f, 0.66f}, {0.58f, 0.78f}, 0.012f), 0x5D4037FF);
    c.fill(S::box({0.5f, 0.84f}, {0.10f, 0.07f}, 0.02f), 0x8D6E63FF);
}

void drawHoverBoard(IconsCanvas& c) {
    // The alpha of 0x70, about 44%, lets the background show through; it comes first so that the
    // board and its jets stay crisp on top.
    c.fill(S::ellipse({0.5f, 0.80f}, {0.40f, 0.07f}), 0x00E5FF70);  // glow
    c.fill(S::capsule({0.12f, 0.66f}, {0.88f, 0.66f}, 0.07f), 0x7C4DFFFF);
    c.fill(S::capsule({0.20f, 0.64f}, {0.80f, 0.64f}, 0.02f), 0xB388FFFF);
    for (float x : {0.3f, 0.7f}) c.fill(S::ellipse({x, 0.75f}, {0.07f, 0.03f}), 0x00E5FFFF);
    c.fill(S::capsule({0.42f, 0.55f}, {0.40f, 0.34f}, 0.06f), 0xFF4081FF);  // rider
    c.fill(S::capsule({0.58f, 0.55f}, {0.48f, 0.34f}, 0.06f), 0xFF4081FF);
    c.fill(S::circle({0.46f, 0.20f}, 0.09f), kSkin);
}

// Used both as the registered size and as the size drawn, so the two agree for every icon.
constexpr int kIconSize = 128;
constexpr int kBackgroundSize = 96;

// The frame is what remains of the outer box around the inner one: 0.47 minus 0.40 leaves 0.07 per
// side, about 7 of the 96 pixels. Only the two colours depend on the selection.
Image drawBackground(bool selected) {
    IconsCanvas c(kBackgroundSize);
    const S outer = S::box({0.5f, 0.5f}, {0.47f, 0.47f}, 0.2f);
    const S inner = S::box({0.5f, 0.5f}, {0.40f, 0.40f}, 0.14f);
    c.fill(outer, selected ? 0xFFB300FF : 0x1F3A6BFF);
    c.fill(inner, selected ? 0xFFF3C4FF : 0xF4F8FFFF);
    return c.take();
}

}  // namespace

// Every call paints a new canvas and hands its image over with take. None draws nothing and yields
// a blank image, and so would a value outside the enum, as the switch has no default.
Image drawShapeIcon(Shapes s, int size) {
    IconsCanvas c(size);
    switch (s) {
        case Shapes::Human:
            drawHuman(c);
            break;
        case Shapes::Car:
            drawCar(c);
            break;
        case Shapes::Parachute:
            drawParachute(c);
            break;
        case Shapes::Boat:
            drawBoat(c);
            break;
        case Shapes::ZombieTruck:
            drawZombieTruck(c);
            break;
        case Shapes::Scooter:
            drawScooter(c);
            break;
        case Shapes::Tank:
            drawTank(c);
            break;
        case Shapes::SnowBus:
            drawSnowBus(c);
            break;
        case Shapes::QuadBike:
            drawQuadBike(c);
            break;
        case Shapes::HeavyBike:
            drawHeavyBike(c);
            break;
        // The AirPlane shape is pictured as a hot-air balloon.
        case Shapes::AirPlane:
            drawBalloon(c);
            break;
        case Shapes::HoverBoard:
            drawHoverBoard(c);
            break;
        case Shapes::None:
            break;
    }
    return c.take();
}

// Registering and loading both build their paths here, so a change to the prefix or to shapeName
// moves both together.
std::string shapeIconPath(Shapes s) {
    return "ShapeIcons/" + std::string(shapeName(s));
}

void registerShapeIcons(Engine& engine) {
    Resources& res = engine.resources();
    for (int i = 0; i < kShapeCount; ++i) {
        // Relies on the drawable shapes having the values 0 to kShapeCount - 1 without gaps.
        const Shapes s = static_cast<Shapes>(i);
        // A path that is already present is left alone, which makes repeated calls harmless. The
        // lambda below copies s, so each one keeps its own shape after the loop moves on.
        if (!res.exists(shapeIconPath(s)))
            res.registerSharedImage(shapeIconPath(s), kIconSize, kIconSize,
                                    [s] { return drawShapeIcon(s, kIconSize); });
    }
    if (!res.exists("ShapeButtons/Selected"))
        res.registerSharedImage("ShapeButtons/Selected", kBackgroundSize, kBackgroundSize,
                                [] { return drawBackground(true); });
    if (!res.exists("ShapeButtons/NotSelected"))
        res.registerSharedImage("ShapeButtons/NotSelected", kBackgroundSize, kBackgroundSize,
                                [] { return drawBackground(false); });
}

std::vector<std::shared_ptr<const Image>> loadShapeIcons(Engine& engine) {
    std::vector<std::shared_ptr<const Image>> out;
    // Whatever loadImage returns is appended, so position i always stands for the shape with value
    // i; skipping an entry would shift all later icons.
    for (int i = 0; i < kShapeCount; ++i)
        out.push_back(engine.resources().loadImage(shapeIconPath(static_cast<Shapes>(i))));
    return out;
}

}  // namespace mr

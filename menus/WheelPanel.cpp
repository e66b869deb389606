/*
 * Paints the lucky wheel's face and builds the panel around it, both from one table of segments,
 * so colours, amounts and rewards stay in step. The face is drawn pixel by pixel and registered as
 * an image; the builder then lays labels over its sectors and gives MagicWheelManager an item per
 * segment with the angle that brings it to the pointer. The disc and its labels are one subtree
 * that can turn, while hub and pointer hang outside it. The buttons and the hidden reward card are
 * passed to the manager as references.
 */
#include "menus/MagicWheelManager.h"
#include "menus/RewardPanels.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiBuild.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>

namespace mr {

namespace {
// One sector of the wheel. The colour is 0xRRGGBB without alpha; wheelFace adds the alpha per
// pixel.
struct Segment {
    const char* name;
    MagicWheelManager::RewardType type;
    int reward;
    uint32_t color;
};
// The position in the table is the position on the wheel, counted anticlockwise from the top, so
// reordering entries moves colour, label and reward together.
const Segment kSegments[] = {
    {"Cash", MagicWheelManager::RewardType::Cash, 100, 0xF4B400},
    {"Energy", MagicWheelManager::RewardType::Energy, 5, 0x3DA5F5},
    {"Cash", MagicWheelManager::RewardType::Cash, 250, 0x43C465},
    {"Energy", MagicWheelManager::RewardType::Energy, 10, 0xE8453C},
    {"Cash", MagicWheelManager::RewardType::Cash, 50, 0x9C5DE0},
    {"Cash", MagicWheelManager::RewardType::Cash, 500, 0xF4B400},
    {"Energy", MagicWheelManager::RewardType::Energy, 3, 0x3DA5F5},
    {"Cash", MagicWheelManager::RewardType::Cash, 1000, 0xE8453C},
};
// Has to match the number of entries in kSegments: it bounds the loop over the table and the
// sector index, and a larger value would read past the end.
constexpr int kCount = 8;
// In layout units, not pixels of the face; rim, disc and label positions all derive from it.
constexpr float kRadius = 330.0f;
}  // namespace

// The wheel's face: a disc of kCount sectors in the segments' colours with white spokes, segment i
// centred i sectors anticlockwise from the top.
Image wheelFace() {
    constexpr int kSize = 256;
    Image img(kSize, kSize, 0);
    // For 256 pixels this is 127.5, the point between the two middle pixels, which keeps the disc
    // symmetric.
    const float c = (kSize - 1) * 0.5f;
    const float sector = 2.0f * 3.14159265f / kCount;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Rows count downwards, so dy is flipped to make up positive.
            const float dx = static_cast<float>(x) - c, dy = c - static_cast<float>(y);
            const float r = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the circle keep the 0 the image was filled with and so stay
            // transparent.
            if (r > c) continue;
            // Angle anticlockwise from the top, 0..2pi.
            float a = std::atan2(-dx, dy);
            // atan2 gives negative angles on the right half; a full turn is added so that the
            // sector division below starts from 0.
            if (a < 0) a += 2.0f * 3.14159265f;
            // Half a sector is added because sector 0 is centred on the top rather than starting
            // there. An angle of 350 degrees becomes 12.5 after the wrap and falls in sector 0, as
            // 10 degrees does.
            const float shifted = std::fmod(a + sector * 0.5f, 2.0f * 3.14159265f);
            // The remainder keeps the index in range should rounding make the quotient reach
            // kCount.
            const int i = static_cast<int>(shifted / sector) % kCount;
            // This is the angle from the middle of the sector, so half a sector minus it is the
            // angle to the nearest border.
            const float edge = std::fabs(std::fmod(shifted, sector) - sector * 0.5f);
            // Multiplying that angle by r gives an arc length in pixels, so spokes stay about 3.2
            // pixels wide at any radius instead of widening outwards. The second test draws a
            // white ring 3 pixels wide at the edge.
            const bool spoke = (sector * 0.5f - edge) * r < 1.6f || r > c - 3.0f;
            const uint32_t rgb = spoke ? 0xFFFFFF : kSegments[i].color;
            // Softens the outline: alpha is 1 up to half a pixel inside the edge and drops to 0.5
            // at r == c.
            const float alpha = std::clamp(c - r + 0.5f, 0.0f, 1.0f);
            // Packs as RGBA, with the colour moved up one byte and alpha in the lowest.
            img.setPixel(x, y, (rgb << 8) | static_cast<uint32_t>(alpha * 255.0f));
        }
    return img;
}

MagicWheelManager& buildWheelPanel(GameObject& parent) {
    using ui::RectDef;
    Engine& engine = parent.engine();
    // Registered before the loadImage call below, which asks for the same name.
    engine.resources().registerImage("Art/LuckyWheel", wheelFace);
    GameObject& card = buildOverlay(parent, "LuckyWheel", "LUCKY WHEEL", 1500);
    // The manager goes on the overlay's root rather than on the card, so card must have a parent.
    GameObject& root = *card.parent();
    auto& wheelManager = root.addComponent<MagicWheelManager>();

    // The rim is 700 wide, 20 more than the disc on each side, and a corner radius of 350 turns
    // the square into a circle.
    auto& rim = ui::createImage(
        card, "Rim", RectDef::pinned({0.5f, 1}, {0, -180}, {2 * kRadius + 40, 2 * kRadius + 40}),
        {.color = palette::kNavy, .cornerRadius = kRadius + 20, .raycastTarget = false});
    auto& disc =
        ui::createImage(rim.gameObject(), "wheel", {.size = {2 * kRadius, 2 * kRadius}},
                        {.sprite = engine.resources().loadImage("Art/LuckyWheel"), .raycastTarget = false});
    GameObject& wheel = disc.gameObject();
    wheelManager.wheel = wheel.ref();
    const float step = 360.0f / kCount;
    for (int i = 0; i < kCount; ++i) {
        const Segment& s = kSegments[i];
        // Segment i is centred i steps anticlockwise from the top; it reaches the pointer when the
        // wheel has turned by 360 - that.
        const float centre = step * static_cast<float>(i);
        const float rad = glm::radians(centre);
        // Labels are children of the wheel so that they turn with it, at 62 percent of the radius.
        // Segment 2 is centred at 90 degrees, which puts it at about (-205, 0), on the left.
        GameObject& spot = ui::createElement(
            wheel, "Spot" + std::to_string(i),
            {.position = {-std::sin(rad) * kRadius * 0.62f, std::cos(rad) * kRadius * 0.62f},
             .size = {170, 110}});
        // Turning the label by its own angle points its top outwards, so it reads upright when its
        // segment reaches the pointer.
        spot.transform().setLocalEulerAngles({0, 0, centre});
        ui::createText(spot, "Amount", RectDef::fill(),
                       {.text = std::to_string(s.reward),
                        .fontSize = 50,
                        .color = palette::kWhite,
                        .bold = true,
                        .outlineColor = ui::rgba(0x00000090),
                        .outlineWidth = 3});
        MagicWheelManager::Item item;
        item.name = s.name;
        // The outer remainder turns segment 0's 360 into 0; segment 1 gets 315 and segment 7 gets
        // 45.
        item.angle = std::fmod(360.0f - centre, 360.0f);
        item.type = s.type;
        item.reward = s.reward;
        item.rewardIcon =
            gameArt(engine, s.type == MagicWheelManager::RewardType::Cash ? art::kCash : art::kBolt);
        item.transformInWheel = spot.ref();
        wheelManager.items.push_back(std::move(item));
    }
    // Attached to the rim, not the wheel, so it stays still when the wheel turns.
    ui::createImage(rim.gameObject(), "Hub", {.size = {120, 120}},
                    {.color = palette::kWhite, .cornerRadius = 60, .raycastTarget = false});
    auto& pointer = ui::createImage(card, "Pointer", RectDef::pinned({0.5f, 1}, {0, -150}, {70, 70}),
                                    {.color = palette::kRed, .raycastTarget = false});
    // A square turned by 45 degrees serves as a diamond-shaped marker over the top of the rim.
    pointer.gameObject().transform().setLocalEulerAngles({0, 0, 45});

    // The 300 here and in PriceNote is plain text; no price is passed to the manager in this
    // function, so a change of price has to cover both texts.
    auto& play = ui::createButton(card, "playButton", RectDef::pinned({0.5f, 0}, {-210, 210}, {380, 140}),
                                  {.label = "SPIN 300", .color = palette::kGreenDeep, .fontSize = 50});
    wheelManager.playButton = refOf(&play);
    // Made without a label because it carries two texts: a fixed caption and freeText, which the
    // manager can change.
    auto& free = ui::createButton(card, "freeButton", RectDef::pinned({0.5f, 0}, {210, 210}, {380, 140}),
                                  {.color = palette::kSlate, .fontSize = 50});
    wheelManager.freeButton = refOf(&free);
    ui::createText(free.gameObject(), "Free", RectDef::pinned({0.5f, 1}, {0, -8}, {360, 50}),
                   {.text = "FREE SPIN", .fontSize = 34, .color = palette::kWhite, .bold = true});
    wheelManager.freeText =
        refOf(&ui::createText(free.gameObject(), "freeText", RectDef::pinned({0.5f, 0}, {0, 12}, {360, 70}),
                              {.text = "Play", .fontSize = 50, .color = palette::kWhite, .bold = true}));
    ui::createText(
        card, "PriceNote", RectDef::pinned({0.5f, 0}, {0, 100}, {860, 70}),
        {.text = "A spin costs 300 cash; one free spin a day", .fontSize = 38, .color = palette::kInkSoft});

    auto& reward = ui::createImage(
        card, "rewardCard", {.size = {620, 560}},
        {.color = palette::kCreamLight, .cornerRadius = 40, .shadowColor = ui::rgba(0x00000080)});
    GameObject& rc = reward.gameObject();
    wheelManager.rewardCard = rc.ref();
    wheelManager.title = refOf(&ui::createText(rc, "title", RectDef::pinned({0.5f, 1}, {0, -30}, {560, 90}),
                                               {.fontSize = 64, .color = palette::kNavy, .bold = true}));
    wheelManager.icon = refOf(&ui::createImage(rc, "icon", {.position = {0, 75}, .size = {180, 180}},
                                               {.preserveAspect = true, .raycastTarget = false}));
    wheelManager.rewardCount =
        refOf(&ui::createText(rc, "rewardCount", {.position = {0, -75}, .size = {500, 90}},
                              {.fontSize = 72, .color = palette::kRust, .bold = true}));
    auto& claimButton = ui::createButton(rc, "claimButton", RectDef::pinned({0.5f, 0}, {0, 40}, {360, 130}),
                                         {.label = "CLAIM", .color = palette::kGreenDeep});
    wheelManager.claimButton = refOf(&claimButton);
    // Switched off once its children exist and the manager holds their references.
    rc.setActive(false);
    return wheelManager;
}

}  // namespace mr

#pragma once
// The colours of every game screen. Light menus draw white cards on sky with navy ink; the road
// between scenes draws navy panels on night; the race HUD draws the racers in their own colours.
// A shade that differs from another is a colour of its own with a name of its own.

#include <glm/glm.hpp>

#include "platform/ui/UiTypes.h"

namespace mr::palette {

inline const glm::vec4 kWhite{1.0f};
inline const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Menus: sky behind white cards.
inline const glm::vec4 kSky = ui::rgb(0x5EC8F2);
inline const glm::vec4 kNavy = ui::rgb(0x1D3557);
inline const glm::vec4 kCard = ui::rgb(0xFFFFFF);
inline const glm::vec4 kCardSoft = ui::rgb(0xEEF4FA);
inline const glm::vec4 kMuted = ui::rgb(0x5A6B80);  // 4.5:1 on the white cards
inline const glm::vec4 kGrey = ui::rgb(0xB8C2CC);

// Scenes between menus and races: navy panels on night.
inline const glm::vec4 kNight = ui::rgb(0x14213D);
inline const glm::vec4 kPanel = ui::rgb(0x243B6B);
inline const glm::vec4 kPanelLight = ui::rgb(0x33518F);

// Ink for text on white: the menus' softer navy, the popups' deep navy, and grey-blue body text.
inline const glm::vec4 kInk = ui::rgb(0x2B3A55);
inline const glm::vec4 kInkDark = ui::rgb(0x1B2A4A);
inline const glm::vec4 kInkSoft = ui::rgb(0x4A5878);

// Buttons and accents.
inline const glm::vec4 kGreen = ui::rgb(0x43C465);
inline const glm::vec4 kGreenDark = ui::rgb(0x2E9E4E);
// Faces deep enough to carry white text at 4.5:1 or more.
inline const glm::vec4 kGreenDeep = ui::rgb(0x1E7A3A);
inline const glm::vec4 kPurpleDeep = ui::rgb(0x5B3CC4);
inline const glm::vec4 kBlueDeep = ui::rgb(0x1F6FB2);
inline const glm::vec4 kRedDeep = ui::rgb(0xC62828);
inline const glm::vec4 kOrangeDeep = ui::rgb(0xC4501A);
inline const glm::vec4 kGold = ui::rgb(0xFFC93C);
inline const glm::vec4 kOrange = ui::rgb(0xFF8A3D);
inline const glm::vec4 kBlue = ui::rgb(0x3DA5F5);
inline const glm::vec4 kPurple = ui::rgb(0x9B6BFF);
inline const glm::vec4 kRed = ui::rgb(0xF0524F);
inline const glm::vec4 kSlate = ui::rgb(0x3B4F7A);
// The race's level pill and ribbon: a flame orange with its darker rim and lighter top.
inline const glm::vec4 kFlame = ui::rgb(0xFF7043);
inline const glm::vec4 kFlameDark = ui::rgb(0xBF360C);
inline const glm::vec4 kFlameLight = ui::rgb(0xFFA270);

// The racers' colours on the progress bars: the player, then blue, green and red.
inline const glm::vec4 kAmber = ui::rgb(0xFFC107);
inline const glm::vec4 kRoyalBlue = ui::rgb(0x2F80ED);
inline const glm::vec4 kLeafGreen = ui::rgb(0x27AE60);
inline const glm::vec4 kCoral = ui::rgb(0xEB5757);

// Full-strength colours for the settings' state words (off, medium, low) and the player's own
// ranking row.
inline const glm::vec4 kSignalRed{1.0f, 0.0f, 0.0f, 1.0f};
inline const glm::vec4 kSignalBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline const glm::vec4 kSignalGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Shades over the scene behind a dialog, and drop shadows.
inline const glm::vec4 kShade = ui::rgba(0x0B1530A8);
inline const glm::vec4 kShadeBlack = ui::rgba(0x000000B0);
inline const glm::vec4 kShadow = ui::rgba(0x00000066);

// The town: its ink on light pills and the dark outline of its titles over the island.
inline const glm::vec4 kTownInk = ui::rgb(0x1B2433);
inline const glm::vec4 kTownOutline = ui::rgba(0x0B1530D0);

// Reward panels: amounts in rust on white, the day cards' orange, the daily and wheel buttons, the
// record rows, the ranking rows with their highlight, and the dim behind an overlay.
inline const glm::vec4 kRust = ui::rgb(0xB34A12);
inline const glm::vec4 kAmberDeep = ui::rgb(0xE07A00);
inline const glm::vec4 kBurnt = ui::rgb(0xC2571A);
inline const glm::vec4 kBerry = ui::rgb(0xB0306A);
inline const glm::vec4 kCobalt = ui::rgb(0x2B6CB0);
inline const glm::vec4 kForest = ui::rgb(0x2E7D32);
inline const glm::vec4 kTrack = ui::rgb(0xC9D3DE);
inline const glm::vec4 kCream = ui::rgb(0xF6F1E6);
inline const glm::vec4 kCreamLight = ui::rgb(0xFFF7E0);
inline const glm::vec4 kRankRow = ui::rgb(0x2C5580);
inline const glm::vec4 kRankRowAlt = ui::rgb(0x24476E);
inline const glm::vec4 kRankGlow = ui::rgb(0x7CFF6B);
inline const glm::vec4 kOverlayDim = ui::rgba(0x0B1A2ECC);

}  // namespace mr::palette

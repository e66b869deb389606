/*
 * Checks the icons drawn for the catalogue's cards and weapons. One test draws an icon for each
 * type directly and compares raw pixels; the other registers the icons as resources and follows a
 * record's Icon() back to the image path it came from. Registration has to run before Icon(),
 * because the fixture's resources start out without these images.
 */
#include <gtest/gtest.h>

#include <set>

#include "profile/Icons.h"
#include "tests/profile/catalogue/CatalogueFixture.h"

namespace mr {
namespace {

using CatalogueIcons = testing_catalogue::CatalogueFixture;

// Share of opaque pixels; a blank or all-badge icon shows up as 0 or 1 distinct colours.
int distinctColours(const Image& img) {
    // Every fourth pixel is sampled in both directions, so detail lying wholly between samples is
    // not counted.
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) colours.insert(img.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST_F(CatalogueIcons, EveryCardAndWeaponHasItsOwnDrawnIcon) {
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < kCardTypeCount + kWeaponTypeCount; ++i) {
        // One index covers both enums: values below kCardTypeCount are cards, and the rest are
        // shifted down to start at weapon type 0.
        const Image img = i < kCardTypeCount ? drawCardIcon(static_cast<CardType>(i))
                                             : drawWeaponIcon(static_cast<WeaponType>(i - kCardTypeCount));
        EXPECT_EQ(img.width, kIconSize);
        EXPECT_EQ(img.height, kIconSize);
        EXPECT_EQ(img.pixel(0, 0) & 0xff, 0u) << "corners stay transparent";
        EXPECT_EQ(img.pixel(kIconSize / 2, kIconSize / 2) & 0xff, 0xffu) << "the middle is opaque";
        EXPECT_GT(distinctColours(img), 4) << "icon " << i << " looks blank";
        seen.insert(img.rgba);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kCardTypeCount + kWeaponTypeCount))
        << "two icons are the same";
}

TEST_F(CatalogueIcons, RecordsLoadTheirIconOnceByPath) {
    registerCatalogueIcons(resources, data);
    const Card& wolf = data.GetCard(CardType::Wolf);
    const auto icon = wolf.Icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon, resources.loadImage("CardIcons/Wolf"));
    EXPECT_EQ(wolf.Icon(), icon);
    // The record keeps its own copy: a later change of the resource does not swap the icon.
    resources.registerImage("CardIcons/Wolf", Image(8, 8, 0xff0000ff));
    EXPECT_EQ(wolf.Icon(), icon);

    const Weapon& ranger = data.GetWeapon(WeaponType::Sniper_2);
    ASSERT_TRUE(ranger.Icon());
    // A card's path uses its name, but a weapon's uses its numeric ID.
    EXPECT_EQ(ranger.Icon(), resources.loadImage("Weapons/3"));
    EXPECT_TRUE(resources.loadImage("Weapons/0"));
}

}  // namespace
}  // namespace mr

/*
 * Exercises the XML form of the game catalogue in both directions and the checks made while
 * reading it. Most tests start from smallCatalogue(), turn it into text with toXml, damage either
 * the data or the text, and expect fromXml to accept it or throw a GameFileError that points at
 * the problem. GameData::Load is then tested on top of that, with registered text, with a missing
 * file and with the real assets. The last test checks content rules that the rest of the game
 * relies on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "profile/CatalogueXml.h"
#include "tests/profile/catalogue/CatalogueFixture.h"

namespace mr {
namespace {

using namespace testing_catalogue;

// A small catalogue that passes every structural check.
GameData smallCatalogue() {
    // Values here are picked so that the tests can find them in the text. Changing one can break a
    // search string in the layout test or in the fault table below.
    GameData data;
    Card boar = makeCard("Boar", CardType::Boar, {2, 5}, {4, 9}, 4);
    boar.Health = 140;
    boar.Xp = 20;
    // The angle brackets and the ampersand must be escaped on writing and restored on reading.
    boar.Description = "Charges <straight> & fast";
    data.Cards = {boar};
    data.Environments = {makeEnvironment("Green Valley", 0), makeEnvironment("Snow Peak", 4)};
    Weapon w = makeWeapon("Hunter", WeaponType::Sniper_1, 0, 2);
    w.Upgrades[1].Zoom = 2.5f;
    w.Upgrades[1].InfraredTime = 0.1f;
    w.Description = "First rifle";
    w.UnlockedRank = 3;
    data.Weapons = {w};
    // Pack i gets ID i because the reader requires a pack's ID to equal its position. Values are
    // 500 * i, so Pack 3 holds 1500, which a fault case uses to single it out. The first eight
    // packs have PriceID 3 (ads) and the others 0 (cash).
    for (int i = 0; i < kPackTypeCount; ++i)
        data.Packs.push_back(
            {"Pack " + std::to_string(i), i, 500.0f * static_cast<float>(i), 1.5f, i < 8 ? 3 : 0});
    data.Modes = {makeMode("Classic", 2, 2)};
    return data;
}

int lineOf(const std::string& text, const std::string& needle) {
    const size_t at = text.find(needle);
    EXPECT_NE(at, std::string::npos) << needle;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(at), '\n'));
}

// Every occurrence of from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    EXPECT_NE(text.find(from), std::string::npos) << from;
    // The search resumes after the inserted text, not at its start. The Duplicate fault replaces
    // <Xp>20</Xp> with text that contains it again, so searching from the same place would never
    // end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(CatalogueXml, WritesTheDocumentedLayoutAndReadsItBack) {
    // The rfind below, with position 0, can match only at the very start of the text, so a result
    // of 0 means that the document begins with exactly this block.
    const std::string text = toXml(smallCatalogue());
    // Root named after the type, fields as children in declaration order, list items named after their type.
    EXPECT_EQ(
        text.rfind(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Data>\n  <Cards>\n    <Card>\n"
            "      <Name>Boar</Name>\n      <ID>3</ID>\n      <TotalLevels>4</TotalLevels>\n"
            "      <Health>140</Health>\n      <Xp>20</Xp>\n      <Environments>\n"
            "        <int>2</int>\n        <int>5</int>\n      </Environments>\n"
            "      <UnlockedRank>\n        <int>4</int>\n        <int>9</int>\n      </UnlockedRank>\n"
            "      <Description>Charges &lt;straight&gt; &amp; fast</Description>\n    </Card>\n  </Cards>\n"
            "  <Environments>\n    <Environment>\n      <Name>Green Valley</Name>\n"
            "      <UnlockedRank>0</UnlockedRank>\n",
            0),
        0u)
        << text;
    EXPECT_NE(
        text.find(
            "      <Upgrades>\n        <WeaponUpgrade>\n          <Power>10</Power>\n"
            "          <Zoom>0</Zoom>\n          <Accuracy>0</Accuracy>\n          <ClipSize>0</ClipSize>\n"
            "          <InfraredTime>0</InfraredTime>\n          <Price>0</Price>\n          <ID>0</ID>\n"),
        std::string::npos);
    // 0.1 has no exact float form, so this shows that the writer gives the short decimal and not a
    // long expansion such as 0.100000001.
    EXPECT_NE(text.find("<InfraredTime>0.1</InfraredTime>"), std::string::npos);
    EXPECT_NE(text.find("    <Pack>\n      <Name>Pack 1</Name>\n      <ID>1</ID>\n      <Value>500</Value>\n"
                        "      <Price>1.5</Price>\n      <PriceID>3</PriceID>\n    </Pack>\n"),
              std::string::npos);
    EXPECT_NE(
        text.find("  <Modes>\n    <Mode>\n      <Name>Classic</Name>\n      <Levels>\n        <Level>\n"
                  "          <Name>Classic/0</Name>\n          <MapID>0</MapID>\n          <Card>0</Card>\n"),
        std::string::npos);
    // The search starts at the end of the XML declaration, since the declaration's own version and
    // encoding contain equals signs.
    EXPECT_EQ(text.find('=', text.find("?>")), std::string::npos) << "no attributes";

    const GameData back = fromXml<GameData>(text, "GameFile.xml");
    // Writing the result again and comparing texts covers each field the writer puts out, without
    // needing an equality operator on the records.
    EXPECT_EQ(toXml(back), text);
    ASSERT_EQ(back.Cards.size(), 1u);
    EXPECT_EQ(back.Cards[0].Description, "Charges <straight> & fast");
    EXPECT_EQ(back.Cards[0].UnlockedRank, (std::vector<int>{4, 9}));
    EXPECT_EQ(back.Weapons[0].Upgrades[1].InfraredTime, 0.1f);
    EXPECT_EQ(back.Packs[15].Type(), PackType::UnlockEveryThings);
    EXPECT_EQ(back.Packs[2].PriceType(), PriceType::Ad);
}

TEST(CatalogueXml, ReaderAcceptsWhitespaceAndEmptyText) {
    std::string text = toXml(smallCatalogue());
    // This changes each <ID>3</ID>, so Pack 3 is padded as well as the boar. The padded number
    // must still satisfy the check of pack ID against position.
    text = replaced(text, "<ID>3</ID>", "<ID>\n        3 </ID>");
    // A self-closing element counts as present with empty text, not as a missing field.
    text = replaced(text, "<Description>First rifle</Description>", "<Description />");
    const GameData data = fromXml<GameData>(text, "GameFile.xml");
    EXPECT_EQ(data.Cards[0].ID, 3);
    EXPECT_EQ(data.Weapons[0].Description, "");
}

// One way to damage the text of smallCatalogue(): each occurrence of from becomes to. If from no
// longer occurs in that text, replaced() fails the test, so a case cannot quietly stop testing
// anything.
struct Fault {
    const char* name;
    const char* from;
    const char* to;
    const char* lineOfThis;  // text in the faulty document on the line the message must name
    const char* says;        // part of the message
};

class CatalogueXmlFault : public ::testing::TestWithParam<Fault> {};

TEST_P(CatalogueXmlFault, NamesFileElementAndLine) {
    const Fault& f = GetParam();
    // The expected line is looked up in the damaged text, because a replacement may add or remove
    // lines. Duplicate, for example, pushes the second <Xp> one line down.
    const std::string text = replaced(toXml(smallCatalogue()), f.from, f.to);
    try {
        fromXml<GameData>(text, "assets/GameFile.xml");
        // Reached only if fromXml returns normally. An exception of another type is not caught
        // here, and GoogleTest reports it as a failure.
        FAIL() << "accepted a faulty document";
    } catch (const GameFileError& e) {
        const std::string expected =
            "CATALOGUE: assets/GameFile.xml line " + std::to_string(lineOf(text, f.lineOfThis)) + ": ";
        EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(f.says), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
}

// A missing field has no line of its own, so MissingField expects the line of the enclosing
// <Card>. NoPackIdMatch includes the value 1500 in its pattern so that Pack 3 changes and the
// boar, also ID 3, does not; its error points at the <Pack> line. BadPriceType alters all packs
// from Pack 8 on, and the first of them must be reported. The names become part of the test names,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, CatalogueXmlFault,
    ::testing::Values(
        Fault{"Unclosed", "<Xp>20</Xp>", "<Xp>20</Xq>", "</Xq>", "malformed"},
        Fault{"MissingField", "      <TotalLevels>4</TotalLevels>\n", "", "<Card>",
              "<Card> has no <TotalLevels>"},
        Fault{"NotANumber", "<Health>140</Health>", "<Health>lots</Health>", "lots", "<Health> holds 'lots'"},
        Fault{"TrailingJunk", "<Price>1.5</Price>", "<Price>1.5x</Price>", "1.5x", "<Price> holds '1.5x'"},
        Fault{"WrongItemName", "<int>5</int>", "<integer>5</integer>", "<integer>", "holds <integer>"},
        Fault{"UnknownField", "<Xp>20</Xp>", "<Xp>20</Xp><Colour>red</Colour>", "<Colour>",
              "unknown element <Colour>"},
        Fault{"Duplicate", "<Xp>20</Xp>", "<Xp>20</Xp>\n<Xp>21</Xp>", "<Xp>21", "<Xp> twice"},
        Fault{"ElementInsteadOfValue", "<Name>Boar</Name>", "<Name><b>Boar</b></Name>", "<b>",
              "must hold a value"},
        Fault{"WrongRoot", "Data>", "Catalogue>", "<Catalogue>", "expected <Data>"},
        Fault{"NoPackIdMatch", "<ID>3</ID>\n      <Value>1500</Value>",
              "<ID>9</ID>\n      <Value>1500</Value>", "<Pack>\n      <Name>Pack 3<", "position of its type"},
        Fault{"BadPriceType", "<PriceID>0</PriceID>", "<PriceID>2</PriceID>", "<PriceID>2", "use 0 (cash)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueXml, EmptyListsAndModesAreRefused) {
    GameData data = smallCatalogue();
    data.Modes[0].Levels.clear();
    EXPECT_THROW(fromXml<GameData>(toXml(data), "f"), GameFileError);
    data = smallCatalogue();
    data.Weapons[0].Upgrades.clear();
    try {
        fromXml<GameData>(toXml(data), "f");
        FAIL();
    } catch (const GameFileError& e) {
        // An empty list inside a record is reported by the item it lacks, while an empty top-level
        // list, tested next, is reported by its own name.
        EXPECT_NE(std::string(e.what()).find("no <WeaponUpgrade>"), std::string::npos) << e.what();
    }
    data = smallCatalogue();
    data.Cards.clear();
    try {
        fromXml<GameData>(toXml(data), "f");
        FAIL();
    } catch (const GameFileError& e) {
        EXPECT_NE(std::string(e.what()).find("<Cards> is empty"), std::string::npos) << e.what();
    }
    data = smallCatalogue();
    // The pack list must be complete: one entry fewer than kPackTypeCount is refused, even though
    // the remaining IDs still match their positions.
    data.Packs.pop_back();
    EXPECT_THROW(fromXml<GameData>(toXml(data), "f"), GameFileError);
    data = smallCatalogue();
    // 31 levels is one more than each shipped mode holds. Using two maps keeps every MapID valid
    // for the two environments, so the level count is what gets the file refused.
    data.Modes[0] = makeMode("Long", 31, 2);
    EXPECT_THROW(fromXml<GameData>(toXml(data), "f"), GameFileError);
}

TEST(CatalogueXml, ALevelOnAMapThatDoesNotExistIsLoggedAndPlaysMapZero) {
    GameData data = smallCatalogue();  // two environments
    // With two environments the valid maps are 0 and 1, so 7 is too high and -1 too low. Unlike
    // the structural faults above, these do not stop the load.
    data.Modes[0].Levels[0].MapID = 7;
    data.Modes[0].Levels[1].MapID = -1;
    Resources resources;
    // The root does not exist, so the catalogue can come only from the text registered under the
    // name GameFile.
    resources.setRoot("/nonexistent/assets");
    resources.registerText("GameFile", toXml(data));
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    const GameData loaded = GameData::Load(resources);
    // The sink holds a reference to lines, so it has to be removed before that vector goes out of
    // scope.
    setLogSink(nullptr);
    EXPECT_EQ(loaded.Modes[0].Levels[0].MapID, 0);
    EXPECT_EQ(loaded.Modes[0].Levels[1].MapID, 0);
    int named = 0;
    // Each line that mentions both the file and the field adds one, so unrelated log output does
    // not disturb the count. Two bad levels must give two such lines.
    for (const std::string& line : lines)
        named += line.find("GameFile") != std::string::npos && line.find("MapID") != std::string::npos;
    EXPECT_EQ(named, 2);
}

TEST(CatalogueXml, MissingGameFileIsOneClearError) {
    Resources resources;
    // Nothing is registered under GameFile here, so the load has to look under the root, and the
    // message must show the full path it tried.
    resources.setRoot("/nonexistent/assets");
    try {
        GameData::Load(resources);
        FAIL();
    } catch (const GameFileError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/assets/GameFile.xml is missing"),
                  std::string::npos)
            << e.what();
    }
}

// The catalogue the game ships.
class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        const char* env = std::getenv("MR_ASSETS");
        // MR_ASSETS replaces the built-in asset directory; set but empty, it is treated as unset.
        // The root must be set before Load reads from it.
        resources.setRoot(env && *env ? env : MR_SOURCE_ASSETS);
        data = GameData::Load(resources);
    }
    Resources resources;
    GameData data;
};

TEST_F(ShippedCatalogue, HoldsEveryCardPackAndTwoFullModes) {
    std::set<int> cardIds;
    for (const Card& c : data.Cards) {
        cardIds.insert(c.ID);
        EXPECT_EQ(c.Name, CardTypeName(c.Type())) << "the icon path is built from the name";
        EXPECT_FALSE(c.Environments.empty()) << c.Name;
        // The two lists are paired by position. getUnlockedRank wraps around a shorter rank list
        // instead of failing, so a forgotten rank would otherwise go unnoticed.
        EXPECT_EQ(c.Environments.size(), c.UnlockedRank.size()) << c.Name;
        EXPECT_GT(c.TotalLevels, 0);
        for (int e : c.Environments) EXPECT_LT(e, static_cast<int>(data.Environments.size())) << c.Name;
    }
    // A full set of distinct IDs together with a list of the same length rules out duplicate
    // cards.
    EXPECT_EQ(cardIds.size(), static_cast<size_t>(kCardTypeCount));
    EXPECT_EQ(data.Cards.size(), static_cast<size_t>(kCardTypeCount));
    ASSERT_GE(data.Environments.size(), 3u);

    // The weapon store finds weapon ID at slot ID - 2, and the default selection (2) is owned.
    for (size_t i = 0; i < data.Weapons.size(); ++i) {
        EXPECT_EQ(data.Weapons[i].ID, static_cast<int>(i) + 2);
        EXPECT_GE(data.Weapons[i].Upgrades.size(), 2u);
    }
    // A weapon priced at 0 counts as owned with no stored purchase, which gives a new player
    // something to shoot with.
    EXPECT_LE(data.GetWeapon(WeaponType::Sniper_1).Price, 0);

    ASSERT_EQ(data.Packs.size(), static_cast<size_t>(kPackTypeCount));
    for (const Pack& p : data.Packs) {
        // The range test relies on Energy_1 to Energy_4 being consecutive in PackType.
        const bool energy = p.Type() >= PackType::Energy_1 && p.Type() <= PackType::Energy_4;
        // The store sells energy for cash and everything else for watched ads.
        EXPECT_EQ(p.PriceType(), energy ? PriceType::Cash : PriceType::Ad) << p.Name;
        EXPECT_GT(p.Price, 0.0f);
        EXPECT_GT(p.Value, 0.0f);
    }

    ASSERT_EQ(data.Modes.size(), 2u);
    EXPECT_EQ(data.Modes[0].Name, "Classic");
    for (const Mode& mode : data.Modes) {
        ASSERT_EQ(mode.Levels.size(), 30u) << mode.Name;
        for (const Level& l : mode.Levels) {
            EXPECT_FALSE(l.Name.empty());
            const Card& card = data.GetCard(static_cast<CardType>(l.Card));
            // GetCard returns the first card when the type is unknown, so comparing the ID is what
            // catches a level that names a card not in the catalogue.
            EXPECT_EQ(card.ID, l.Card) << l.Name;
            EXPECT_TRUE(card.HasEnvironment(l.MapID)) << l.Name << ": its card is not featured on its map";
        }
    }
    // Each Classic level's card is unlocked by the time the player reaches it.
    for (int i = 0; i < 30; ++i) {
        const Level& l = data.Modes[0].Levels[static_cast<size_t>(i)];
        // The level's index stands for the player's level on arrival. A card of rank 4 may
        // therefore first appear at index 4, not at index 3. A card not featured on the map would
        // count as rank 20.
        EXPECT_LE(data.GetCard(static_cast<CardType>(l.Card)).getUnlockedRank(l.MapID), i) << l.Name;
    }
}

}  // namespace
}  // namespace mr

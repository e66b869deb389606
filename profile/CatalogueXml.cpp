/*
 * Turns element text into numbers and strings for the generic reader, finds the catalogue's text,
 * and rejects records that parse but break the game's rules. Number parsing takes the element's
 * direct text, trims it and insists that nothing is left over. The check functions are called from
 * readRecord once a record's fields are filled, so a nested record is judged before the one that
 * holds it. They return a problem instead of throwing, and readRecord adds the line number through
 * Reader::fail.
 */
#include "profile/CatalogueXml.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/core/FloatText.h"
#include "platform/resources/Resources.h"

namespace mr {
namespace xml {
namespace {

std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The element's text; elements inside it are a fault.
std::string_view textOf(const Reader& r, pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            r.fail(child, "<" + std::string(node.name()) + "> must hold a value, not the element <" +
                              child.name() + ">");
    // An element with no text gives an empty string, which readInt refuses and readString accepts.
    return node.child_value();
}

}  // namespace

int Reader::lineAt(ptrdiff_t offset) const {
    const size_t end = std::min(text_.size(), static_cast<size_t>(std::max<ptrdiff_t>(0, offset)));
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

void Reader::fail(pugi::xml_node node, const std::string& message) const {
    throw GameFileError("CATALOGUE: " + file_ + " line " + std::to_string(lineOf(node)) + ": " + message);
}

int Reader::readInt(pugi::xml_node node) const {
    const std::string_view s = trimmed(textOf(*this, node));
    int value = 0;
    // from_chars takes a leading minus but no plus sign. Text such as '12abc' yields 12 with end
    // left at the 'a', so it is the end test below that refuses it; a value too large for an int
    // sets ec.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        fail(node, "<" + std::string(node.name()) + "> holds '" + std::string(s) +
                       "', which is not a whole number; write it in decimal digits");
    return value;
}

float Reader::readFloat(pugi::xml_node node) const {
    const std::string_view s = trimmed(textOf(*this, node));
    const std::optional<float> value = parseFloatText(s);
    if (!value)
        fail(node, "<" + std::string(node.name()) + "> holds '" + std::string(s) +
                       "', which is not a number; write it like 12.5");
    return *value;
}

std::string Reader::readString(pugi::xml_node node) const {
    // Unlike the numbers, the text is not trimmed, so spaces around it are part of the value.
    return std::string(textOf(*this, node));
}

std::string formatFloat(float value) {
    return floatText(value);
}

}  // namespace xml

std::pair<std::string, std::string> loadGameFileText(const Resources& resources) {
    const std::filesystem::path file = resources.file("GameFile.xml");
    // The path is shown only when a regular file is there; otherwise messages use the resource
    // name, since the text is requested by that name.
    const std::string shown = std::filesystem::is_regular_file(file) ? file.string() : "resource GameFile";
    std::optional<std::string> text = resources.loadText("GameFile");
    if (!text)
        throw GameFileError(
            "CATALOGUE: " + file.string() +
            " is missing; the game cannot start without its catalogue. Reinstall the game or point "
            "MR_ASSETS at its assets folder.");
    return {std::move(*text), shown};
}

std::optional<XmlProblem> XmlRecord<Card>::check(const Card& card) {
    if (!card.Environments.empty() && card.UnlockedRank.empty())
        return XmlProblem{
            "UnlockedRank", -1,
            "<Card> '" + card.Name + "' lists environments but no <UnlockedRank>; give one rank each"};
    return std::nullopt;
}

std::optional<XmlProblem> XmlRecord<Weapon>::check(const Weapon& weapon) {
    if (weapon.Upgrades.empty())
        return XmlProblem{
            "Upgrades", -1,
            "<Weapon> '" + weapon.Name + "' has no <WeaponUpgrade>; step 0, its base state, is needed"};
    return std::nullopt;
}

// The ID is compared with the enumerators one by one because the accepted values have a gap: 0, 1
// and 3 pass, 2 does not.
std::optional<XmlProblem> XmlRecord<Pack>::check(const Pack& pack) {
    const int id = pack.PriceID;
    if (id != static_cast<int>(PriceType::Cash) && id != static_cast<int>(PriceType::Gold) &&
        id != static_cast<int>(PriceType::Ad))
        return XmlProblem{"PriceID", -1,
                          "<Pack> '" + pack.Name + "' has <PriceID> " + std::to_string(id) +
                              "; use 0 (cash), 1 (gold) or 3 (rewarded ads)"};
    return std::nullopt;
}

std::optional<XmlProblem> XmlRecord<Mode>::check(const Mode& mode) {
    if (mode.Levels.empty())
        return XmlProblem{"Levels", -1, "<Mode> '" + mode.Name + "' has no <Level>; give it at least one"};
    // Controller::SelectedLevel takes the level modulo 30, so positions run from 0 to 29. Item 30
    // is the 31st level, which makes the error point at the first one that cannot be selected.
    if (mode.Levels.size() > 30)
        return XmlProblem{"Levels", 30,
                          "<Mode> '" + mode.Name + "' has " + std::to_string(mode.Levels.size()) +
                              " levels; the level position reaches only the first 30"};
    return std::nullopt;
}

std::optional<XmlProblem> XmlRecord<GameData>::check(const GameData& data) {
    const auto empty = [](const char* field, const char* item) {
        return XmlProblem{
            field, -1, "<" + std::string(field) + "> is empty; the game needs at least one <" + item + ">"};
    };
    if (data.Cards.empty()) return empty("Cards", "Card");
    if (data.Environments.empty()) return empty("Environments", "Environment");
    if (data.Weapons.empty()) return empty("Weapons", "Weapon");
    if (data.Modes.empty()) return empty("Modes", "Mode");
    // The store finds each pack at the position of its type.
    for (size_t i = 0; i < data.Packs.size(); ++i)
        if (data.Packs[i].ID != static_cast<int>(i))
            return XmlProblem{"Packs", static_cast<int>(i),
                              "<Pack> '" + data.Packs[i].Name + "' has <ID> " +
                                  std::to_string(data.Packs[i].ID) + " at position " + std::to_string(i) +
                                  "; each pack must sit at the position of its type"};
    // Comes after the position test so that IDs 0, 1, 3 are reported at position 2, where the gap
    // is. What is left for this test is a list that is empty, cut short or too long.
    if (data.Packs.size() != kPackTypeCount)
        return XmlProblem{"Packs", -1,
                          "<Packs> holds " + std::to_string(data.Packs.size()) +
                              " packs; it needs one per pack type (" + std::to_string(kPackTypeCount) + ")"};
    return std::nullopt;
}

}  // namespace mr

/*
 * Converts between XML text and C++ records by walking compile-time field lists. fromXml parses
 * the text into a pugixml tree, compares the root's name, then calls read, which picks a branch by
 * type and alternates with readRecord down the tree. A record's check runs after its own fields
 * are read, and adopt, where the type has one, runs last on the root value. toXml uses the same
 * field lists in the other direction through write. A field added to a list must also be added to
 * the shipped file, since a missing element is refused.
 */
#pragma once
// The catalogue's XML mapping: the root element is named after the type ("Data" for the
// catalogue), every field is a child element of the same name in declaration order, a list is an
// element whose children are its items named after the item type ("Card", ..., "int"), numbers are
// invariant decimal, and there are no attributes. XmlRecord<T> lists a record's fields; the reader
// and writer below are generic over it.
//
// The catalogue is shipped content, so a fault in it stops start-up: the reader throws
// GameFileError with one line naming the file, the element and its line number.

#include <pugixml.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "profile/GameData.h"

namespace mr {

class Resources;

class GameFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A structural fault found after a record was read: the field (and item) it concerns.
struct XmlProblem {
    const char* field = nullptr;  // nullptr: the record's own element
    int item = -1;                // position within a list field, or -1
    std::string message;
};

// Pairs an element name with a pointer to member. The member type M selects the parsing branch in
// read, so changing a field's type in the record changes what text the file may hold.
template <class T, class M>
struct XmlField {
    const char* name;
    M T::*member;
};

// Deduces T and M from the member pointer, so the field lists need not spell them out.
template <class T, class M>
constexpr XmlField<T, M> xmlField(const char* name, M T::*member) {
    return {name, member};
}

// Specialised for each record: `name`, `fields()`, and optionally `check(const T&)`.
template <class T>
struct XmlRecord;

namespace xml {

// Holds when XmlRecord<T> is specialised with fields(). read asserts it, which turns a forgotten
// specialisation into a readable compile error.
template <class T>
concept Record = requires {
    XmlRecord<T>::fields();
};
// Detects the optional check at compile time, so records such as Environment and Level need no
// empty one.
template <class T>
concept Checked = requires(const T& t) {
    XmlRecord<T>::check(t);
};

// Recognises std::vector with its default allocator; another container would fall through to the
// record branch of read and stop at its static_assert.
template <class T>
struct IsVector : std::false_type {};
template <class U>
struct IsVector<std::vector<U>> : std::true_type {};

// read compares list items with this name and write creates them with it, so both directions agree
// as long as they share it. A list of int holds <int> elements; a list of records uses the name in
// XmlRecord.
template <class T>
constexpr const char* itemName() {
    if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else {
        return XmlRecord<T>::name;
    }
}

// Parses text of the file named `file`; knows how to turn an element into its line number.
class Reader {
public:
    // Keeps a view of the text and not a copy, so the text must outlive the reader. It must also
    // be the text that was parsed, because line numbers come from offsets into it.
    Reader(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    int lineAt(ptrdiff_t offset) const;
    // offset_debug gives the element's position in the parsed buffer. Lines are counted from the
    // start of the text on each call, a cost paid only when fail reports a fault.
    int lineOf(pugi::xml_node node) const { return lineAt(node.offset_debug()); }
    [[noreturn]] void fail(pugi::xml_node node, const std::string& message) const;

    int readInt(pugi::xml_node node) const;
    float readFloat(pugi::xml_node node) const;
    std::string readString(pugi::xml_node node) const;

private:
    std::string_view text_;
    std::string file_;
};

// Declared ahead because readRecord and read call each other.
template <class T>
void read(const Reader& r, pugi::xml_node node, T& out);

// Works in three passes: refuse text and unknown elements, look up each field by name and demand
// exactly one, then run the record's check. Lookup by name lets the file list fields in another
// order than the declaration. Unknown names are tested first so that a misspelt element is
// reported as itself and not as the field it leaves missing.
template <class T>
void readRecord(const Reader& r, pugi::xml_node node, T& out) {
    const auto fields = XmlRecord<T>::fields();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            r.fail(node, "<" + std::string(node.name()) + "> holds text where only elements belong");
        if (child.type() != pugi::node_element) continue;
        const bool known = std::apply(
            [&](const auto&... f) { return ((std::string_view(f.name) == child.name()) || ...); }, fields);
        if (!known)
            r.fail(child, "<" + std::string(node.name()) + "> has an unknown element <" + child.name() +
                              ">; remove it or correct its name");
    }
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    // The comma fold runs these lambdas from left to right, so when several fields
                    // are faulty the first one in declaration order is reported.
                    pugi::xml_node child = node.child(f.name);
                    if (!child)
                        r.fail(node,
                               "<" + std::string(node.name()) + "> has no <" + f.name + "> element; add it");
                    if (child.next_sibling(f.name))
                        r.fail(child.next_sibling(f.name),
                               "<" + std::string(node.name()) + "> has <" + f.name + "> twice; keep one");
                    read(r, child, out.*(f.member));
                }(),
                ...);
        },
        fields);
    if constexpr (Checked<T>) {
        if (std::optional<XmlProblem> problem = XmlRecord<T>::check(out)) {
            // Each listed field has its element by now, so a named field is found. The item
            // position is then walked along the siblings, which match the list one to one:
            // parse_default leaves comments out of the tree and stray text was refused while
            // reading. If there is no such item, the line of the field element is used.
            pugi::xml_node at = problem->field ? node.child(problem->field) : node;
            if (problem->item >= 0) {
                pugi::xml_node item = at.first_child();
                for (int i = 0; item && i < problem->item; ++i) item = item.next_sibling();
                if (item) at = item;
            }
            r.fail(at, problem->message);
        }
    }
}

template <class T>
void read(const Reader& r, pugi::xml_node node, T& out) {
    if constexpr (std::is_same_v<T, int>) {
        out = r.readInt(node);
    } else if constexpr (std::is_same_v<T, float>) {
        out = r.readFloat(node);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = r.readString(node);
    } else if constexpr (IsVector<T>::value) {
        using Item = typename T::value_type;
        // Drops what the caller's value already held, so an element with no items gives an empty
        // list.
        out.clear();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                r.fail(node, "<" + std::string(node.name()) + "> holds text; its items must be <" +
                                 itemName<Item>() + "> elements");
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) != itemName<Item>())
                r.fail(child, "<" + std::string(node.name()) + "> holds <" + child.name() +
                                  ">; its items must be <" + itemName<Item>() + ">");
            // The reference from emplace_back stays valid during the nested read, which fills the
            // new item and does not grow this list.
            read(r, child, out.emplace_back());
        }
    } else {
        static_assert(Record<T>, "no XmlRecord<T> for this type");
        readRecord(r, node, out);
    }
}

std::string formatFloat(float value);

// Mirrors read branch by branch, so a type added to one must be added to the other. Fields come
// out in the order of fields(). An empty list leaves an element without children, which read takes
// back as an empty list.
template <class T>
void write(pugi::xml_node node, const T& value) {
    if constexpr (std::is_same_v<T, int>) {
        node.text().set(std::to_string(value).c_str());
    } else if constexpr (std::is_same_v<T, float>) {
        node.text().set(formatFloat(value).c_str());
    } else if constexpr (std::is_same_v<T, std::string>) {
        node.text().set(value.c_str());
    } else if constexpr (IsVector<T>::value) {
        for (const auto& item : value) write(node.append_child(itemName<typename T::value_type>()), item);
    } else {
        std::apply([&](const auto&... f) { (write(node.append_child(f.name), value.*(f.member)), ...); },
                   XmlRecord<T>::fields());
    }
}

}  // namespace xml

// A T from XML text; file names the source in error messages.
template <class T>
T fromXml(std::string_view text, const std::string& file) {
    pugi::xml_document doc;
    xml::Reader reader(text, file);
    // load_buffer parses a copy, so text is unchanged and parsed.offset can be looked up in it.
    // parse_default also discards whitespace-only text between elements, which is why indentation
    // does not count as stray text in readRecord.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!parsed)
        throw GameFileError("CATALOGUE: " + file + " line " + std::to_string(reader.lineAt(parsed.offset)) +
                            ": the XML is malformed (" + parsed.description() + "); correct the file");
    pugi::xml_node root = doc.document_element();
    if (!root)
        throw GameFileError("CATALOGUE: " + file + " line 1: the file holds no element; expected <" +
                            std::string(XmlRecord<T>::name) + ">");
    if (std::string_view(root.name()) != XmlRecord<T>::name)
        reader.fail(root, "the root element is <" + std::string(root.name()) + ">; expected <" +
                              std::string(XmlRecord<T>::name) + ">");
    T out;
    xml::read(reader, root, out);
    // Compiled in only for types that have an adopt method, and called once the whole value has
    // been read and checked.
    if constexpr (requires { out.adopt(); }) out.adopt();
    return out;
}

template <class T>
std::string toXml(const T& value) {
    pugi::xml_document doc;
    // Appended before the root so that the declaration comes first in the output.
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    xml::write(doc.append_child(XmlRecord<T>::name), value);
    // pugixml hands its output over in chunks, so write must append and not assign.
    struct Sink : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } sink;
    doc.save(sink, "  ");
    return sink.text;
}

// The text of the resource "GameFile" and the name to show for it in messages.
std::pair<std::string, std::string> loadGameFileText(const Resources& resources);

// Reads the resource "GameFile" as a T; throws GameFileError on any fault.
template <class T>
T XmlDeserialize(const Resources& resources) {
    // The name travels with the text so that errors raised while parsing can mention the source.
    auto [text, file] = loadGameFileText(resources);
    return fromXml<T>(text, file);
}

template <>
struct XmlRecord<Card> {
    static constexpr const char* name = "Card";
    // Environments and UnlockedRank belong together, one rank for each environment. check catches
    // the case where the ranks are left out altogether.
    static constexpr auto fields() {
        return std::make_tuple(xmlField("Name", &Card::Name), xmlField("ID", &Card::ID),
                               xmlField("TotalLevels", &Card::TotalLevels), xmlField("Health", &Card::Health),
                               xmlField("Xp", &Card::Xp), xmlField("Environments", &Card::Environments),
                               xmlField("UnlockedRank", &Card::UnlockedRank),
                               xmlField("Description", &Card::Description));
    }
    static std::optional<XmlProblem> check(const Card& card);
};

template <>
struct XmlRecord<Environment> {
    static constexpr const char* name = "Environment";
    static constexpr auto fields() {
        return std::make_tuple(xmlField("Name", &Environment::Name),
                               xmlField("UnlockedRank", &Environment::UnlockedRank));
    }
};

// The name is also the item element inside a weapon's <Upgrades>, where the first entry is the
// weapon's base state.
template <>
struct XmlRecord<WeaponUpgrade> {
    static constexpr const char* name = "WeaponUpgrade";
    static constexpr auto fields() {
        return std::make_tuple(
            xmlField("Power", &WeaponUpgrade::Power), xmlField("Zoom", &WeaponUpgrade::Zoom),
            xmlField("Accuracy", &WeaponUpgrade::Accuracy), xmlField("ClipSize", &WeaponUpgrade::ClipSize),
            xmlField("InfraredTime", &WeaponUpgrade::InfraredTime), xmlField("Price", &WeaponUpgrade::Price),
            xmlField("ID", &WeaponUpgrade::ID));
    }
};

template <>
struct XmlRecord<Weapon> {
    static constexpr const char* name = "Weapon";
    static constexpr auto fields() {
        return std::make_tuple(
            xmlField("Name", &Weapon::Name), xmlField("ID", &Weapon::ID),
            xmlField("Description", &Weapon::Description), xmlField("Price", &Weapon::Price),
            xmlField("UnlockedRank", &Weapon::UnlockedRank), xmlField("Upgrades", &Weapon::Upgrades));
    }
    static std::optional<XmlProblem> check(const Weapon& weapon);
};

// PriceID is read as a plain whole number, so the reader accepts whatever number stands there;
// check then limits it to the known price types.
template <>
struct XmlRecord<Pack> {
    static constexpr const char* name = "Pack";
    static constexpr auto fields() {
        return std::make_tuple(xmlField("Name", &Pack::Name), xmlField("ID", &Pack::ID),
                               xmlField("Value", &Pack::Value), xmlField("Price", &Pack::Price),
                               xmlField("PriceID", &Pack::PriceID));
    }
    static std::optional<XmlProblem> check(const Pack& pack);
};

// Has no check of its own; the number of levels is limited by the Mode that holds them.
template <>
struct XmlRecord<Level> {
    static constexpr const char* name = "Level";
    static constexpr auto fields() {
        return std::make_tuple(xmlField("Name", &Level::Name), xmlField("MapID", &Level::MapID),
                               xmlField("Card", &Level::Card));
    }
};

template <>
struct XmlRecord<Mode> {
    static constexpr const char* name = "Mode";
    static constexpr auto fields() {
        return std::make_tuple(xmlField("Name", &Mode::Name), xmlField("Levels", &Mode::Levels));
    }
    static std::optional<XmlProblem> check(const Mode& mode);
};

// The root element is <Data> and not the type's name, and fromXml compares the root with this
// string. The check here comes last, after the cards, weapons, packs and modes inside have passed
// theirs.
template <>
struct XmlRecord<GameData> {
    static constexpr const char* name = "Data";
    static constexpr auto fields() {
        return std::make_tuple(xmlField("Cards", &GameData::Cards),
                               xmlField("Environments", &GameData::Environments),
                               xmlField("Weapons", &GameData::Weapons), xmlField("Packs", &GameData::Packs),
                               xmlField("Modes", &GameData::Modes));
    }
    static std::optional<XmlProblem> check(const GameData& data);
};

}  // namespace mr

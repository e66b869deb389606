/*
 * Turns the JSON text of a level into a LevelFile or a single line saying what is wrong. The
 * top-level fields are read first, then the segments in order, then the rule about the finish is
 * checked. Small readers fetch one key each: a missing optional key gives its fallback, while a
 * present key of the wrong type throws Bad. parseLevelFile catches Bad and adds the path, and for
 * a segment its number, so callers see a message and not an exception. The first fault ends the
 * parse.
 */
#include "race/track/LevelFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace mr {

namespace {

struct KindName {
    SegmentKind kind;
    std::string_view name;
};

// Serves both directions of the name lookup. A new kind needs a row here and a larger array size;
// without the row its name is refused by the parser and printed as "?".
constexpr std::array<KindName, 16> kKinds{{
    {SegmentKind::Ground, "ground"},
    {SegmentKind::Stairs, "stairs"},
    {SegmentKind::Cliff, "cliff"},
    {SegmentKind::Drop, "drop"},
    {SegmentKind::Gap, "gap"},
    {SegmentKind::Water, "water"},
    {SegmentKind::Ice, "ice"},
    {SegmentKind::Sand, "sand"},
    {SegmentKind::Bridge, "bridge"},
    {SegmentKind::Obstacle, "obstacle"},
    {SegmentKind::Bucket, "bucket"},
    {SegmentKind::Balls, "balls"},
    {SegmentKind::Wall, "wall"},
    {SegmentKind::Ramp, "ramp"},
    {SegmentKind::Cash, "cash"},
    {SegmentKind::Finish, "finish"},
}};

// A content fault; the parser turns it into the one-line message.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Present but null is a fault too; only a missing key takes the fallback.
    if (!it->is_number()) throw Bad(std::string(key) + " must be a number");
    float v = it->get<float>();
    // Checked after narrowing to float, so 1e39, which a double can hold, is refused here instead
    // of entering the track as infinity.
    if (!std::isfinite(v)) throw Bad(std::string(key) + " must be finite");
    return v;
}

int integer(const nlohmann::json& j, const char* key, int fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // The library stores 4.0 as a floating-point number, so it is refused where 4 is accepted.
    if (!it->is_number_integer()) throw Bad(std::string(key) + " must be a whole number");
    return it->get<int>();
}

// An optional key that is missing gives an empty string, and a required one may be present but
// empty.
std::string text(const nlohmann::json& j, const char* key, bool required) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) throw Bad(std::string(key) + " is missing");
        return {};
    }
    if (!it->is_string()) throw Bad(std::string(key) + " must be a string");
    return it->get<std::string>();
}

Shapes shape(const nlohmann::json& j, const char* key, Shapes fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number_integer()) {
        int v = it->get<int>();
        // None's own number is tested first, because shapeFromIndex also answers None for a number
        // it doesn't know; otherwise a valid None would be reported as a fault.
        if (v == shapeIndex(Shapes::None)) return Shapes::None;
        Shapes s = shapeFromIndex(v);
        if (s == Shapes::None)
            throw Bad(std::string(key) + " " + std::to_string(v) + " is not a shape (0-11 or 100)");
        return s;
    }
    if (it->is_string()) {
        const std::string name = it->get<std::string>();
        // None is not among the kShapeCount shapes the loop goes through, so it needs its own
        // test. Names must match exactly, including case.
        if (name == "None") return Shapes::None;
        for (int i = 0; i < kShapeCount; ++i)
            if (shapeName(static_cast<Shapes>(i)) == name) return static_cast<Shapes>(i);
        throw Bad(std::string(key) + " '" + name +
                  "' is not a shape name (Human, Car, ... HoverBoard, None)");
    }
    throw Bad(std::string(key) + " must be a shape name or number");
}

void require(bool ok, const std::string& what) {
    if (!ok) throw Bad(what);
}

// Reads the common fields whatever the kind, then checks the ranges that matter for that kind. A
// field the kind has no use for must still have the right type, but its value goes unchecked.
LevelSegment parseSegment(const nlohmann::json& j) {
    if (!j.is_object()) throw Bad("must be an object with a \"kind\"");
    const std::string name = text(j, "kind", true);
    auto kind = segmentKindFromName(name);
    if (!kind)
        throw Bad("unknown kind '" + name +
                  "'; use ground, stairs, cliff, drop, gap, water, ice, sand, bridge, obstacle, bucket, "
                  "balls, wall, "
                  "ramp, cash or finish");
    LevelSegment s;
    s.kind = *kind;
    // A drop must have length 0, so a drop that leaves the length out has to default to it; the 6
    // of the other kinds would be refused below.
    const float defaultLength = s.kind == SegmentKind::Drop ? 0.0f : 6.0f;
    s.length = number(j, "length", defaultLength);
    // Needs the length read above: stairs of length 6 without a rise climb 6, which is the
    // steepest flight allowed.
    s.rise = number(j, "rise", s.kind == SegmentKind::Stairs ? s.length : 0.0f);
    s.height = number(j, "height", 0.0f);
    s.gap = number(j, "gap", 4.0f);
    s.count = integer(j, "count", 1);
    s.offset = number(j, "offset", 0.0f);
    // Negative means there is no stopper; the check for water skips such values.
    s.stopperAt = number(j, "stopper", -1.0f);

    if (s.kind == SegmentKind::Drop)
        require(s.length == 0.0f, "a drop has no length (its slope is as long as it is deep)");
    else
        require(s.length > 0.0f && s.length <= 200.0f, "length must be > 0 and at most 200");
    switch (s.kind) {
        case SegmentKind::Stairs:
            require(s.rise > 0.0f, "rise must be > 0");
            require(s.rise <= s.length,
                    "rise must be at most the length (the flight is 45 degrees at its steepest)");
            break;
        case SegmentKind::Cliff:
            require(s.height > 0.0f && s.height <= 15.0f, "height must be > 0 and at most 15");
            require(s.length >= 1.0f, "length (the flat top) must be at least 1");
            break;
        case SegmentKind::Drop:
            require(s.height > 0.0f && s.height <= 20.0f, "height must be > 0 and at most 20");
            break;
        case SegmentKind::Gap:
            require(s.height >= 1.0f && s.height <= 10.0f, "height (the pit's depth) must be from 1 to 10");
            require(s.length <= 20.0f, "length must be at most 20");
            // The landing lies 0.4 x length lower, and a wall of at least 1 must remain. A gap 5
            // long thus needs a depth of 3, and one 20 long needs 9, still within the limit of 10.
            require(s.height - 0.4f * s.length >= 1.0f,
                    "height (the pit's depth) must be at least 1 more than 0.4 x length (the landing lies "
                    "lower)");
            break;
        case SegmentKind::Wall:
            require(s.height > 0.0f && s.height <= 12.0f, "height must be > 0 and at most 12");
            break;
        case SegmentKind::Ramp:
            // Height up to the length keeps the ramp at 45 degrees or less.
            require(s.height > 0.0f && s.height <= s.length, "height must be > 0 and at most the length");
            require(s.gap >= 0.0f && s.gap <= 20.0f, "gap must be from 0 to 20");
            break;
        case SegmentKind::Balls:
            require(s.count >= 1 && s.count <= 8, "count must be from 1 to 8");
            break;
        case SegmentKind::Cash:
            require(s.count >= 1 && s.count <= 20, "count must be from 1 to 20");
            require(std::abs(s.offset) <= 4.0f, "offset must be within 4 of the lane's middle");
            break;
        case SegmentKind::Bridge:
            require(s.length <= 40.0f, "length must be at most 40");
            break;
        case SegmentKind::Water: {
            // The list is optional and is read for water only; on another kind the key is ignored.
            if (auto it = j.find("pushers"); it != j.end()) {
                require(it->is_array(), "pushers must be a list of {\"from\", \"length\"}");
                for (const auto& p : *it) {
                    require(p.is_object(), "pushers must be a list of {\"from\", \"length\"}");
                    // A pusher without a length gets 0 and is refused by the next check, while one
                    // without a start begins at the water's edge.
                    WaterSpan span{number(p, "from", 0.0f), number(p, "length", 0.0f)};
                    require(span.length > 0.0f, "a pusher's length must be > 0");
                    require(span.from >= 0.0f && span.from + span.length <= s.length,
                            "a pusher must lie within the water");
                    // Comparing with the span before is enough, since that one has already passed
                    // the same test. Spans may touch: 0 to 2 followed by 2 to 5 is accepted, 0 to
                    // 2 followed by 1 to 4 is not.
                    require(s.pushers.empty() || span.from >= s.pushers.back().from + s.pushers.back().length,
                            "pushers must be in order and not overlap");
                    s.pushers.push_back(span);
                }
            }
            if (s.stopperAt >= 0.0f) require(s.stopperAt < s.length, "stopper must lie within the water");
            break;
        }
        // The remaining kinds have no limits beyond the common one on length.
        default:
            break;
    }
    return s;
}

}  // namespace

std::optional<SegmentKind> segmentKindFromName(std::string_view name) {
    for (const KindName& k : kKinds)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

std::string_view segmentKindName(SegmentKind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

// Keeps the slot order and stops at an empty second slot, so a shape in the third is not offered
// without one in the second. The first slot is taken as it is; the parser makes sure it isn't
// None.
std::vector<Shapes> LevelFile::offered() const {
    std::vector<Shapes> out{Shape1Index};
    if (Shape2Index == Shapes::None) return out;
    out.push_back(Shape2Index);
    if (Shape3Index != Shapes::None) out.push_back(Shape3Index);
    return out;
}

bool LevelFile::offers(Shapes s) const {
    auto o = offered();
    return std::find(o.begin(), o.end(), s) != o.end();
}

// Adds what a segment's length leaves out: the gap after a ramp and the sloping run of a drop,
// whose own length is 0. Ground of 10 and a ramp of 6 with a gap of 4 make 20.
float LevelFile::trackLength() const {
    float z = 0.0f;
    for (const LevelSegment& s : track)
        z += s.length + (s.kind == SegmentKind::Ramp ? s.gap : 0.0f) +
             (s.kind == SegmentKind::Drop ? dropRun(s.height) : 0.0f);
    return z;
}

// On a fault the result is empty and error holds the message; on success error is left untouched,
// so callers should test the result and not the string.
std::optional<LevelFile> parseLevelFile(const std::string& source, const std::string& path,
                                        std::string& error) {
    LevelFile level;
    level.path = path;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(source);
    } catch (const nlohmann::json::exception& e) {  // a syntax error or a number beyond double range
        error = "LEVEL: " + path + " is not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "LEVEL: " + path + " must hold one JSON object";
        return std::nullopt;
    }
    try {
        level.Title = text(root, "Title", true);
        level.Description = text(root, "Description", false);
        level.LevelXp = integer(root, "LevelXp", 50);
        level.CashReward = integer(root, "CashReward", 100);
        level.LevelTime = integer(root, "LevelTime", 60);
        require(level.LevelXp >= 0 && level.CashReward >= 0, "LevelXp and CashReward must not be negative");
        require(level.LevelTime > 0, "LevelTime must be > 0 seconds");
        level.Shape1Index = shape(root, "Shape1Index", Shapes::Human);
        level.Shape2Index = shape(root, "Shape2Index", Shapes::None);
        level.Shape3Index = shape(root, "Shape3Index", Shapes::None);
        require(level.Shape1Index != Shapes::None,
                "Shape1Index must be a shape (only slots 2 and 3 may be None)");
        require(!(level.Shape2Index == Shapes::None && level.Shape3Index != Shapes::None),
                "Shape3Index must be None when Shape2Index is None");
        // offered leaves out None, so two empty slots don't count as a repeated shape. With three
        // shapes at most, comparing the pairs costs nothing.
        auto o = level.offered();
        for (size_t i = 0; i < o.size(); ++i)
            for (size_t k = i + 1; k < o.size(); ++k)
                require(o[i] != o[k], "a shape is offered twice (" + std::string(shapeName(o[i])) + ")");
    } catch (const Bad& e) {
        error = "LEVEL: " + path + ": " + e.what();
        return std::nullopt;
    }
    // A missing, wrongly typed or empty track is caught here, so the loop and the call to back()
    // below have at least one segment to work on.
    auto track = root.find("track");
    if (track == root.end() || !track->is_array() || track->empty()) {
        error = "LEVEL: " + path + ": track must be a non-empty list of segments";
        return std::nullopt;
    }
    for (size_t i = 0; i < track->size(); ++i) {
        const auto& j = (*track)[i];
        // Fetched apart from the parse because the message needs it even when parseSegment throws.
        // The tests come first since the entry may not be an object, or its kind not a string; it
        // then shows as "?".
        std::string kind = j.is_object() && j.contains("kind") && j["kind"].is_string()
                               ? j["kind"].get<std::string>()
                               : std::string("?");
        try {
            level.track.push_back(parseSegment(j));
        } catch (const Bad& e) {
            // Segments are counted from 1 in messages.
            error = "LEVEL: " + path + " segment " + std::to_string(i + 1) + " (" + kind + "): " + e.what();
            return std::nullopt;
        }
    }
    size_t finishes = std::count_if(level.track.begin(), level.track.end(),
                                    [](const LevelSegment& s) { return s.kind == SegmentKind::Finish; });
    // This catches a track with no finish and one that goes on after it. A second finish with
    // another one last passes here and is caught by the count below.
    if (finishes == 0 || level.track.back().kind != SegmentKind::Finish) {
        error = "LEVEL: " + path + ": the track must end with one \"finish\" segment";
        return std::nullopt;
    }
    if (finishes > 1) {
        error = "LEVEL: " + path + ": the track has " + std::to_string(finishes) +
                " finish segments; keep one, last";
        return std::nullopt;
    }
    return level;
}

}  // namespace mr

/*
 * Checks how level text becomes levels: parseLevelFile reads one level, loadLevelSet reads an
 * index and the levels it names. The two treat faults differently. A faulty level is refused, with
 * the reason left in the error string, while a faulty index still yields modes that can be raced
 * and reports the fault through ok(). All the text is written in the tests and the index cases use
 * a root folder that does not exist, so the shipped levels cannot affect the results.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/resources/Resources.h"
#include "race/track/LevelLoader.h"

#include "race/track/LevelFile.h"

namespace mr::test {

namespace {
// Wraps a list of segments in an otherwise valid level, so that a case fails for the fault it
// carries and no other. The extra text goes in right after Shape2Index and must bring its own
// leading comma, as in ,"Shape3Index":12. An empty track argument gives an empty list.
std::string levelWith(const std::string& track, const std::string& extra = "") {
    return R"({"Title":"T","Shape1Index":"Human","Shape2Index":"Car")" + extra + R"(,"track":[)" + track +
           "]}";
}
}  // namespace

TEST(LevelFile, ReadsEveryFieldAndSegment) {
    std::string error;
    auto level = parseLevelFile(R"({"Title":"Wet Feet","Description":"Swim.","LevelXp":70,"CashReward":150,
        "LevelTime":45,"Shape1Index":"Human","Shape2Index":3,"Shape3Index":"None","track":[
        {"kind":"ground","length":10},{"kind":"stairs","rise":2,"length":3},
        {"kind":"water","length":20,"pushers":[{"from":2,"length":4}],"stopper":12},
        {"kind":"cash","count":3,"length":6,"offset":-2},{"kind":"drop","height":2},{"kind":"finish"}]})",
                                "levels/x.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->Title, "Wet Feet");
    EXPECT_EQ(level->LevelXp, 70);
    EXPECT_EQ(level->CashReward, 150);
    EXPECT_EQ(level->LevelTime, 45);
    // A shape may be given by name, by number or as None. Here 3 comes back as Boat and None takes
    // no place in the list, so three slots give two shapes.
    EXPECT_EQ(level->offered(), (std::vector<Shapes>{Shapes::Human, Shapes::Boat}));
    ASSERT_EQ(level->track.size(), 6u);
    EXPECT_EQ(level->track[1].kind, SegmentKind::Stairs);
    EXPECT_FLOAT_EQ(level->track[1].rise, 2.0f);
    ASSERT_EQ(level->track[2].pushers.size(), 1u);
    EXPECT_FLOAT_EQ(level->track[2].pushers[0].length, 4.0f);
    // The stopper, like a pusher's start, is measured from the beginning of the water and not from
    // the start of the track.
    EXPECT_FLOAT_EQ(level->track[2].stopperAt, 12.0f);
    EXPECT_EQ(level->track[3].count, 3);
    EXPECT_FLOAT_EQ(level->track[3].offset, -2.0f);
    // A drop states only its height, so its length stays 0. The ground it covers is worked out
    // from the height by dropRun, as the sum below shows.
    EXPECT_FLOAT_EQ(level->track[4].length, 0.0f);
    // Segment by segment: ground 10, stairs 3, water 20, cash 6, the slope of a drop 2 high, and 6
    // for the finish, which is the length it gets when the text gives none. That is 45 plus
    // dropRun(2).
    EXPECT_FLOAT_EQ(level->trackLength(), 10 + 3 + 20 + 6 + dropRun(2) + 6);
}

TEST(LevelFile, ErrorsNameTheFileAndTheSegment) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Segments are counted from 1 in the messages: the flat stairs follow three grounds and are
    // segment 4. The limits are just as literal: a pusher from 6 with length 4 ends at 10, outside
    // 8 units of water, and a stopper at 9 is outside too. A finish that is missing and one that
    // is not last share a message, while two finishes are reported by their number.
    const Case cases[] = {
        {"not json", "{", "LEVEL: levels/bad.json is not valid JSON"},
        {"number beyond double range", R"({"Title":"T","LevelXp":1e400,"track":[{"kind":"finish"}]})",
         "LEVEL: levels/bad.json is not valid JSON"},
        {"no title", R"({"track":[{"kind":"finish"}]})", "LEVEL: levels/bad.json: Title is missing"},
        {"unknown kind", levelWith(R"({"kind":"lava"},{"kind":"finish"})"),
         "LEVEL: levels/bad.json segment 1 (lava): unknown kind 'lava'"},
        {"flat stairs",
         levelWith(
             R"({"kind":"ground"},{"kind":"ground"},{"kind":"ground"},{"kind":"stairs","rise":0},{"kind":"finish"})"),
         "LEVEL: levels/bad.json segment 4 (stairs): rise must be > 0"},
        {"steep stairs", levelWith(R"({"kind":"stairs","rise":5,"length":2},{"kind":"finish"})"),
         "LEVEL: levels/bad.json segment 1 (stairs): rise must be at most the length"},
        {"negative length", levelWith(R"({"kind":"ice","length":-3},{"kind":"finish"})"),
         "LEVEL: levels/bad.json segment 1 (ice): length must be > 0"},
        {"shallow gap", levelWith(R"({"kind":"gap","length":10,"height":3},{"kind":"finish"})"),
         "LEVEL: levels/bad.json segment 1 (gap): height (the pit's depth) must be at least 1 more"},
        {"pusher outside",
         levelWith(R"({"kind":"water","length":8,"pushers":[{"from":6,"length":4}]},{"kind":"finish"})"),
         "LEVEL: levels/bad.json segment 1 (water): a pusher must lie within the water"},
        {"stopper outside", levelWith(R"({"kind":"water","length":8,"stopper":9},{"kind":"finish"})"),
         "LEVEL: levels/bad.json segment 1 (water): stopper must lie within the water"},
        {"too many balls", levelWith(R"({"kind":"balls","count":30},{"kind":"finish"})"),
         "LEVEL: levels/bad.json segment 1 (balls): count must be from 1 to 8"},
        {"missing finish", levelWith(R"({"kind":"ground"})"),
         "LEVEL: levels/bad.json: the track must end with one \"finish\" segment"},
        {"finish not last", levelWith(R"({"kind":"finish"},{"kind":"ground"})"),
         "LEVEL: levels/bad.json: the track must end with one \"finish\" segment"},
        {"two finishes", levelWith(R"({"kind":"finish"},{"kind":"finish"})"),
         "LEVEL: levels/bad.json: the track has 2 finish segments"},
        {"empty track", levelWith(""), "LEVEL: levels/bad.json: track must be a non-empty list"},
        {"bad shape", levelWith(R"({"kind":"finish"})", R"(,"Shape3Index":"Rocket")"),
         "LEVEL: levels/bad.json: Shape3Index 'Rocket' is not a shape name"},
        {"shape number", levelWith(R"({"kind":"finish"})", R"(,"Shape3Index":12)"),
         "LEVEL: levels/bad.json: Shape3Index 12 is not a shape"},
        {"gap in slots",
         R"({"Title":"T","Shape1Index":"Human","Shape2Index":"None","Shape3Index":"Car","track":[{"kind":"finish"}]})",
         "LEVEL: levels/bad.json: Shape3Index must be None when Shape2Index is None"},
        {"offered twice", levelWith(R"({"kind":"finish"})", R"(,"Shape3Index":"Car")"),
         "LEVEL: levels/bad.json: a shape is offered twice (Car)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseLevelFile(c.text, "levels/bad.json", error)) << c.what;
        // Searching backwards from position 0 can match only at position 0, so this asks whether
        // the error starts with the message. Further detail after it is allowed.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
    }
}

// An index that is missing, broken or names nothing usable still gives every mode a level to
// race (a flat run to the finish), with the fault logged: the racers never stand on no track.
TEST(LevelSet, ABrokenIndexStillGivesARaceableLevel) {
    // With nullopt no index is registered at all. The last row is sound JSON with a named mode,
    // but its only level cannot be found, so the fault lies one step later than in the other rows.
    const struct {
        const char* what;
        std::optional<std::string> index;
    } cases[] = {
        {"missing", std::nullopt},
        {"not json", std::string("{\"modes\": [")},
        {"no modes", std::string("{\"bonus\": []}")},
        {"number beyond double range", std::string("{\"modes\": [], \"x\": 1e400}")},
        {"only missing files", std::string(R"({"modes": [{"Name": "Classic", "levels": ["nope_01"]}]})")},
    };
    for (const auto& c : cases) {
        Resources resources;
        // Nothing on disk can stand in for the index or for a level, so whatever can be raced
        // below was supplied by the loader itself.
        resources.setRoot("/nonexistent/assets");
        if (c.index) resources.registerText("levels/index", *c.index);
        const LevelSet set = loadLevelSet(resources);
        EXPECT_FALSE(set.ok()) << c.what;
        ASSERT_FALSE(set.modes.empty()) << c.what;
        for (const LevelSet::Mode& m : set.modes) {
            // An ASSERT, because front() on an empty list in the next check would be undefined.
            ASSERT_FALSE(m.Levels.empty()) << c.what;
            EXPECT_EQ(m.Levels.front().track.back().kind, SegmentKind::Finish) << c.what;
        }
    }
}

}  // namespace mr::test

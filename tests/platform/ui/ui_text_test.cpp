// Rich-text markup, and laying labels out with the real font and the built-in one.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichText.h"
#include "tests/platform/ui/UiFixture.h"

namespace mr::ui {
namespace {

// Checks the UI's text from markup to draw list. parseRichText() splits a string into coloured
// runs, Text lays them out as glyph boxes, and FontLibrary supplies metrics and glyphs from an
// atlas whose version number tracks its changes. The label tests use the fixture's engine and tick
// it so that rectangles are settled before layout() is read. The atlas tests mostly drive
// FontLibrary directly and start from new libraries or engines, because what an atlas holds
// depends on what was asked of it before. Several of them skip when only the built-in font is
// available.
struct Expected {
    std::string text;
    uint32_t color;  // 0xRRGGBBAA
    bool bold = false;
};

// Turns a colour with components from 0 to 1 into 0xRRGGBBAA, so that a run can be compared with a
// hex literal. It rounds because 165 / 255 * 255 may come out just under 165 in floats, and
// cutting that off would give 0xA4 for 0xA5.
uint32_t pack(const glm::vec4& c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

TEST(RichText, ParsesColourTagsNestedUnclosedAndMalformed) {
    const uint32_t W = 0xFFFFFFFF;
    const struct {
        const char* input;
        // The runs expected in order. Neighbouring text of one style has to come back as a single
        // run: a tag that is not understood stays in the text together with its closing tag and
        // does not split it. Closing a nested colour returns to the one around it, so the c in the
        // third case is red again and not white. Six hex digits get full alpha, eight bring their
        // own.
        std::vector<Expected> runs;
    } cases[] = {
        {"plain", {{"plain", W}}},
        {"You Got <color=\"green\">1000</color> Cash", {{"You Got ", W}, {"1000", 0x008000FF}, {" Cash", W}}},
        {"<color=red>a<color=#00FF00>b</color>c</color>d",
         {{"a", 0xFF0000FF}, {"b", 0x00FF00FF}, {"c", 0xFF0000FF}, {"d", W}}},
        {"<color=#11223344>x</color>", {{"x", 0x11223344}}},
        {"<color=Orange>unclosed", {{"unclosed", 0xFFA500FF}}},
        {"<color='grey'>g</color>", {{"g", 0x808080FF}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", W}}},  // unknown colour: shown as typed
        {"<color=#12345>x", {{"<color=#12345>x", W}}},
        {"a</color>b", {{"a</color>b", W}}},
        {"1 < 2 <color=blue>x</color>", {{"1 < 2 ", W}, {"x", 0x0000FFFF}}},
        {"<b>bold</b> <i>as typed</i>", {{"bold", W, true}, {" <i>as typed</i>", W}}},
        {"open <", {{"open <", W}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto runs = parseRichText(c.input, glm::vec4(1.0f), false);
        // Stops this test on a wrong count, since the loop below uses one index for both lists.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(pack(runs[i].color), c.runs[i].color);
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
        }
    }
    EXPECT_EQ(stripRichText("Level Number <color=\"green\">6</color> Is Unlocked"),
              "Level Number 6 Is Unlocked");
}

class TextLayoutTest : public UiFixture {
protected:
    // Creates a label of the given size in canvas units under the fixture's root. The string
    // replaces whatever text def carries, so callers only fill in the style.
    Text& label(const std::string& s, glm::vec2 size, TextDef def = {}) {
        def.text = s;
        return createText(root, "Label", {.size = size}, def);
    }
};

TEST_F(TextLayoutTest, MeasuresWrapsAndAlignsHeadless) {
    Text& t = label("Hello", {1000, 200}, {.fontSize = 60, .alignment = TextAnchor::UpperLeft});
    tick();
    const TextLayout& l = t.layout();
    EXPECT_EQ(l.lineCount, 1);
    EXPECT_EQ(l.glyphs.size(), 5u);
    EXPECT_GT(l.size.x, 100.0f);
    EXPECT_LT(l.size.x, 300.0f);
    // Upper-left: the first glyph starts at the left edge, the line hangs from the top.
    const Rect r = t.getComponent<RectTransform>()->rect();
    // rect() is in canvas units like the glyph boxes, so no screen scale enters here. The slack
    // leaves room for the blank margin a glyph has inside its advance.
    EXPECT_NEAR(l.glyphs[0].box.min.x, r.min.x, 8.0f);
    EXPECT_GT(l.glyphs[0].box.max.y, r.max.y - 30.0f);

    t.alignment = TextAnchor::LowerRight;
    // Read without a tick: layout() has to notice a changed alignment, text or wrap setting by
    // itself. r still holds because the rectangle has not changed.
    const TextLayout& right = t.layout();
    EXPECT_NEAR(right.glyphs.back().box.max.x, r.max.x, 12.0f);  // the advance leaves a little room
    EXPECT_LT(right.glyphs[0].box.min.y, r.min.y + 30.0f);

    t.text = "one two three four five six seven";
    t.getComponent<RectTransform>()->sizeDelta = {300, 600};
    // Unlike the text, the new size reaches the label's rectangle through the engine's layout, so
    // a tick comes before the wrapped lines are read.
    tick();
    const TextLayout& wrapped = t.layout();
    EXPECT_GT(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, 300.0f + 1.0f);
    EXPECT_EQ(wrapped.glyphs.size(), 27u) << "letters only: spaces draw nothing";
    t.wordWrap = false;
    EXPECT_EQ(t.layout().lineCount, 1);
    t.text = "a\nb\n\nc";
    // The empty line between the two breaks counts: a, b, nothing, c.
    EXPECT_EQ(t.layout().lineCount, 4);
    t.text = "a\tb\r\nc";  // blanks draw nothing, not a missing-glyph box
    // A carriage return with its line feed is one break, so this is two lines and not three.
    EXPECT_EQ(t.layout().lineCount, 2);
    EXPECT_EQ(t.layout().glyphs.size(), 3u);
    EXPECT_EQ(t.preferredSize().y, t.layout().size.y);
}

TEST_F(TextLayoutTest, BestFitShrinksToTheRectangle) {
    Text& t = label("CONGRATULATIONS", {400, 100}, {.fontSize = 80, .bestFit = true, .minSize = 10});
    tick();
    const TextLayout& l = t.layout();
    // At 80 the word is too wide for 400 units, so the size must come down, but not below minSize.
    EXPECT_LT(l.fontSize, 80.0f);
    EXPECT_GE(l.fontSize, 10.0f);
    EXPECT_TRUE(l.fits);
    EXPECT_LE(l.size.x, 400.0f + 2.0f);
    t.text = "OK";
    // fontSize is the upper limit and the size is chosen anew for each text; a label that once
    // shrank must not stay small.
    EXPECT_FLOAT_EQ(t.layout().fontSize, 80.0f) << "short text keeps the largest size";
    t.bestFit = false;
    t.text = "CONGRATULATIONS";
    // Without best fit the size stays at 80 and the layout reports the overflow through fits.
    EXPECT_FALSE(t.layout().fits);
}

TEST_F(TextLayoutTest, MarkupColoursGlyphsAndTheLabelColourFollowsChanges) {
    Text& t = label("a<color=red>b</color>c", {600, 100}, {.color = {0, 0, 1, 1}});
    tick();
    DrawList2D list;
    UiSystem::of(engine).buildDrawList(list);
    // Three glyphs of two triangles each make 3 * 6 = 18 vertices, so vertex 0 belongs to a and
    // vertex 6 to b. The tags add none.
    ASSERT_EQ(list.vertices.size(), 18u);
    EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(list.vertices[6].color, glm::vec4(1, 0, 0, 1));
    t.color = {0, 1, 0, 0.5f};  // a fade: tagged glyphs keep their hue and take the alpha
    // The same list is passed again, and its first vertices must show the new colour, so a build
    // has to replace the old contents and not append to them.
    UiSystem::of(engine).buildDrawList(list);
    EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(list.vertices[6].color, glm::vec4(1, 0, 0, 0.5f));
    ASSERT_EQ(list.commands.size(), 1u) << "one batch on the shared atlas";
    EXPECT_EQ(list.commands[0].texture, &UiSystem::of(engine).fonts().atlas());
}

TEST_F(TextLayoutTest, AFrameOfNewWordsDrawsFromOneUploadOfTheAtlas) {
    // Each label meets glyphs the atlas lacks; a list stamped with the atlas as each label left it
    // made the renderer upload the whole atlas once per label.
    label("First words", {500, 80}, {.fontSize = 30});
    label("OTHER LETTERS", {500, 80}, {.fontSize = 44, .bold = true});
    label("quiz jumps 123", {500, 80}, {.fontSize = 22});
    tick();
    DrawList2D list;
    UiSystem::of(engine).buildDrawList(list);
    const FontLibrary& fonts = UiSystem::of(engine).fonts();
    int fromAtlas = 0;
    for (const DrawCommand2D& c : list.commands)
        if (c.texture == &fonts.atlas()) {
            ++fromAtlas;
            // Commands of earlier labels must carry the version the atlas has after the last
            // label, not the one it had when they were laid out.
            EXPECT_EQ(c.textureVersion, fonts.version());
        }
    // Without this the loop would pass on a list that never uses the atlas.
    EXPECT_GT(fromAtlas, 0);
}

TEST(BuiltInFont, StandsInWhenTheFontFilesAreMissing) {
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    FontLibrary fonts("/nonexistent-folder");
    // The sink writes into the local vector, so it is taken out as soon as the constructor has
    // logged.
    setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("UI: "), std::string::npos);
    EXPECT_TRUE(fonts.usingBuiltInFont());
    const Glyph& a = fonts.glyph(false, 16, 'A');
    EXPECT_GT(a.advance, 0.0f);
    // texel holds the glyph's place in the atlas: x and y of its corner, then width in z and
    // height in w. A space has an advance but a width of 0.
    EXPECT_GT(a.texel.z, 0);
    EXPECT_EQ(fonts.glyph(false, 16, ' ').texel.z, 0);
    // Its texels are set in the atlas.
    const mr::Image& atlas = fonts.atlas();
    int lit = 0;
    for (int y = 0; y < a.texel.w; ++y)
        for (int x = 0; x < a.texel.z; ++x) lit += (atlas.pixel(a.texel.x + x, a.texel.y + y) & 0xFF) ? 1 : 0;
    EXPECT_GT(lit, 10);
}

TEST(FontAtlas, GrowsAndKeepsEarlierGlyphs) {
    FontLibrary fonts(Resources().file("fonts"));
    if (fonts.usingBuiltInFont()) GTEST_SKIP() << "DejaVu Sans is not in the assets folder";
    // A copy, to be compared with the glyph fetched again after the atlas has grown.
    const Glyph first = fonts.glyph(false, 40, 'Q');
    const uint32_t texel =
        fonts.atlas().pixel(first.texel.x + first.texel.z / 2, first.texel.y + first.texel.w / 2);
    const int height = fonts.atlas().height;
    const uint64_t version = fonts.version();
    // Adds bold glyphs at 60, 67, 74 and so on until the atlas gets taller. Bold keeps them apart
    // from the regular Q, and the limit on px ends the loop if the atlas does not grow, which the
    // next check then reports.
    for (int px = 60; px < 200 && fonts.atlas().height == height; px += 7)
        for (char32_t c = 'A'; c <= 'z'; ++c) fonts.glyph(true, px, c);
    EXPECT_GT(fonts.atlas().height, height);
    EXPECT_GT(fonts.version(), version);
    EXPECT_EQ(fonts.atlas().pixel(first.texel.x + first.texel.z / 2, first.texel.y + first.texel.w / 2),
              texel);
    // Growing must not move the glyph either, because boxes laid out earlier point at its old
    // texels.
    EXPECT_EQ(fonts.glyph(false, 40, 'Q').texel, first.texel);
}

TEST(FontAtlas, FacesOpenedInTheBackgroundDrawWhatFacesOpenedInPlaceDraw) {
    const auto folder = Resources().file("fonts");
    FontLibrary::openInBackground(folder);
    // Asking for another folder gives nothing and must leave the library being opened for its own
    // taker.
    EXPECT_EQ(FontLibrary::takeOpened("/another-folder"), nullptr);
    // Taken right after the start, so the call has to deliver the library however far the
    // background work has come.
    std::unique_ptr<FontLibrary> opened = FontLibrary::takeOpened(folder);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(FontLibrary::takeOpened(folder), nullptr);  // one library, for one taker
    FontLibrary inPlace(folder);
    // The skip comes after the hand-over checks, which hold with either font.
    if (inPlace.usingBuiltInFont()) GTEST_SKIP() << "DejaVu Sans is not in the assets folder";
    // The background opens its faces at one size: first texts at other sizes, then at that one.
    const struct {
        bool bold;
        int px;
    } runs[] = {{false, 40}, {true, 23}, {false, 16}, {true, 16}, {false, 9}, {true, 120}};
    for (const auto& run : runs) {
        SCOPED_TRACE(testing::Message() << "bold " << run.bold << " px " << run.px);
        const FontMetrics a = opened->metrics(run.bold, run.px), b = inPlace.metrics(run.bold, run.px);
        EXPECT_EQ(a.ascent, b.ascent);
        EXPECT_EQ(a.lineSkip, b.lineSkip);
        for (char32_t cp : std::u32string_view(U"Play 7Wg\u00e9!")) {
            const Glyph& x = opened->glyph(run.bold, run.px, cp);
            const Glyph& y = inPlace.glyph(run.bold, run.px, cp);
            // Places in the atlas can be compared because both libraries are asked for the same
            // glyphs in the same order. Fetching an extra glyph from one of them would shift all
            // that follow.
            EXPECT_EQ(x.texel, y.texel);
            EXPECT_EQ(x.box.min, y.box.min);
            EXPECT_EQ(x.box.max, y.box.max);
            EXPECT_EQ(x.advance, y.advance);
        }
    }
    EXPECT_TRUE(opened->atlas().rgba == inPlace.atlas().rgba);
}

TEST(FontAtlas, AdvancesWithoutRasterisingMatchTheDrawnGlyphs) {
    FontLibrary real(Resources().file("fonts"));
    FontLibrary builtIn("/nonexistent-folder");
    const char32_t cases[] = {'A', 'W', 'i', ' ', '\t', 0xA0, 0x4E2D /* not in the font */, '7'};
    for (FontLibrary* fonts : {&real, &builtIn})
        for (bool bold : {false, true})
            for (int px : {9, 31, 80})
                for (char32_t cp : cases) {
                    SCOPED_TRACE(testing::Message()
                                 << "built-in " << fonts->usingBuiltInFont() << " bold " << bold << " px "
                                 << px << " U+" << std::hex << static_cast<uint32_t>(cp));
                    // Measured before glyph() is called for the same character, size and weight;
                    // the other way round the answer could come from the glyph already drawn.
                    const float measured = fonts->advance(bold, px, cp);
                    EXPECT_EQ(measured, fonts->glyph(bold, px, cp).advance);
                }
}

TEST(FontAtlas, BestFitRasterisesOnlyTheSizeItDraws) {
    // Two fresh engines: the same words, once shrunk to fit and once set at the size best fit chose.
    auto atlasUse = [](bool bestFit, float fontSize) {
        Engine engine(EngineConfig{.screenWidth = 540, .screenHeight = 960});
        GameObject& root = createCanvas(engine).gameObject();
        Text& t =
            createText(root, "Label", {.size = {400, 100}},
                       {.text = "CONGRATULATIONS", .fontSize = fontSize, .bestFit = bestFit, .minSize = 10});
        engine.tick(1.0f / 60.0f);
        DrawList2D list;
        UiSystem::of(engine).buildDrawList(list);
        return std::pair{t.layout().fontSize, UiSystem::of(engine).fonts().version()};
    };
    const auto [chosen, fitted] = atlasUse(true, 80);
    // If the text did not shrink, both runs would be the same and the comparison would prove
    // nothing.
    ASSERT_LT(chosen, 80.0f);
    const auto [size, plain] = atlasUse(false, chosen);
    EXPECT_EQ(size, chosen);
    EXPECT_EQ(fitted, plain) << "best fit's tries at other sizes drew glyphs into the atlas";
}

TEST(FontAtlas, SizesTakenInAnyOrderDrawAsAFreshFontAtEachSize) {
    // One face per weight changes size as asked; a glyph must not keep anything of the size before.
    FontLibrary mixed(Resources().file("fonts"));
    if (mixed.usingBuiltInFont()) GTEST_SKIP() << "DejaVu Sans is not in the assets folder";
    const struct {
        bool bold;
        int px;
        char32_t cp;
    } order[] = {{false, 40, 'g'}, {true, 12, 'W'}, {false, 90, 'g'},
                 {false, 12, 'W'}, {true, 40, 'g'}, {false, 40, 'W'}};
    for (const auto& c : order) {
        SCOPED_TRACE(testing::Message()
                     << "bold " << c.bold << " px " << c.px << " " << static_cast<char>(c.cp));
        // A new library for each case has no earlier size to carry over, which makes it the
        // reference.
        FontLibrary fresh(Resources().file("fonts"));
        const Glyph want = fresh.glyph(c.bold, c.px, c.cp);
        const Glyph got = mixed.glyph(c.bold, c.px, c.cp);
        EXPECT_EQ(got.advance, want.advance);
        EXPECT_EQ(got.box.min, want.box.min);
        EXPECT_EQ(got.box.max, want.box.max);
        // Only width and height are compared: the mixed atlas already holds other glyphs, so the
        // place differs. Equal sizes are also needed for the texel loop below, which walks both
        // glyphs by the same offsets.
        ASSERT_EQ(glm::ivec2(got.texel.z, got.texel.w), glm::ivec2(want.texel.z, want.texel.w));
        int differing = 0;
        for (int y = 0; y < want.texel.w; ++y)
            for (int x = 0; x < want.texel.z; ++x)
                differing += mixed.atlas().pixel(got.texel.x + x, got.texel.y + y) !=
                             fresh.atlas().pixel(want.texel.x + x, want.texel.y + y);
        EXPECT_EQ(differing, 0);
        // Line spacing and kerning belong to a size as well and must not come from the one used
        // before.
        EXPECT_EQ(mixed.metrics(c.bold, c.px).lineSkip, fresh.metrics(c.bold, c.px).lineSkip);
        EXPECT_EQ(mixed.kerning(c.bold, c.px, 'A', 'V'), fresh.kerning(c.bold, c.px, 'A', 'V'));
    }
}

TEST(FontAtlas, EveryGlyphHasClearTexelsAroundItEvenAtTheAtlasEdges) {
    // Filtering reaches a texel past a glyph's edge; at the atlas edge clamping would repeat the glyph's
    // own ink there, so a glyph's look would depend on where in the atlas it landed.
    FontLibrary fonts(Resources().file("fonts"));
    const mr::Image& atlas = fonts.atlas();
    // Tests the alpha byte. A texel outside the atlas counts as clear here, so the checks below
    // that x and y are at least 1 are what keep glyphs off the left and top edges.
    auto clear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= atlas.width || y >= atlas.height || (atlas.pixel(x, y) & 0xFF) == 0;
    };
    int shelfStarts = 0;
    // The shelf count is looked at between sizes only, so a size once begun runs through to Z.
    for (int px = 20; px <= 120 && shelfStarts < 3; px += 20)
        for (char32_t c = 'A'; c <= 'Z'; ++c) {
            const Glyph& g = fonts.glyph(true, px, c);
            const glm::ivec4 t = g.texel;
            ASSERT_GT(t.z, 0);
            if (t.x <= 1) ++shelfStarts;
            EXPECT_GE(t.x, 1);
            EXPECT_GE(t.y, 1);
            // Runs one texel past both ends to take in the corners; a glyph 10 wide at x 1 is
            // checked from 0 to 11.
            for (int x = t.x - 1; x <= t.x + t.z; ++x) {
                EXPECT_TRUE(clear(x, t.y - 1)) << "above " << static_cast<char>(c) << " at " << px;
                EXPECT_TRUE(clear(x, t.y + t.w)) << "below " << static_cast<char>(c) << " at " << px;
            }
            for (int y = t.y; y < t.y + t.w; ++y) {
                EXPECT_TRUE(clear(t.x - 1, y)) << "left of " << static_cast<char>(c) << " at " << px;
                EXPECT_TRUE(clear(t.x + t.z, y)) << "right of " << static_cast<char>(c) << " at " << px;
            }
        }
    // With a single shelf no glyph would have had another row of glyphs above it, and the gap
    // between shelves would go unchecked.
    EXPECT_GE(shelfStarts, 2) << "the glyphs should fill more than one shelf";
}

}  // namespace
}  // namespace mr::ui

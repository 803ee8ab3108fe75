/*
 * Tests the AsciiArt stage against a fake rasteriser whose glyph shapes are known and a fake
 * clipboard sink that records the text it is given. Both are plugged into the engine in SetUp and
 * removed in TearDown. Art runs the stage with the arguments {size, gap, 1, clipboard}. The
 * results are checked in three places: the glyph table built from the rasteriser, the text left in
 * engine->asciiArt, and the image the stage paints.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "stages/colour/ascii_art.h"
#include "tests/support/stage_fixture.h"

namespace {

const std::string kWideSpace = "\u3000";

// Glyphs of known shape: the full-width space 8 x 8 and blank, every other
// character 4 x 8; "|" has ink in its column 1, "@" is solid ink, ";" and
// ":" are light greys below the ink level.
class FakeRasteriser : public GlyphRasteriser {
public:
    // Each call is counted, so the caching test can tell when the table is rebuilt; returning
    // hasFace lets a test simulate a missing font.
    bool SelectFace(int32_t pointTenths, bool fixedPitch) override {
        ++selections;
        lastTenths = pointTenths;
        lastFixed = fixedPitch;
        return hasFace;
    }
    bool Extent(std::string_view character, int32_t* width, int32_t* height) override {
        *width = character == kWideSpace ? 8 : 4;
        *height = 8;
        // An extent of 40 x 0 for "~" tests how the table bounds a glyph's size.
        if (oversized && character == "~") {
            *width = 40;
            *height = 0;
        }
        return true;
    }
    // Fills the whole kGlyphBlockSide square row by row; every character not listed below stays
    // blank (0).
    bool Render(std::string_view character, uint8_t* block) override {
        for (int32_t y = 0; y < kGlyphBlockSide; ++y) {
            for (int32_t x = 0; x < kGlyphBlockSide; ++x) {
                uint8_t v = 0;
                if (character == "|" && x == 1) v = 200;
                if (character == "@" && x < 4 && y < 8) v = 255;
                if (character == ";" && x < 4 && y < 8) v = 100;
                // 127 is just below the ink level of 128, so ":" has grey but no ink bits.
                if (character == ":" && x < 4 && y < 8) v = 127;
                block[y * kGlyphBlockSide + x] = v;
            }
        }
        return true;
    }
    int32_t selections = 0;
    int32_t lastTenths = 0;
    bool lastFixed = false;
    bool hasFace = true;
    bool oversized = false;
};

class FakeSink : public ClipboardSink {
public:
    bool PlaceText(std::string_view text) override {
        placed.emplace_back(text);
        return opens;
    }
    std::vector<std::string> placed;
    bool opens = true;
};

class AsciiArtTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        engine->glyphRasteriser = &rasteriser;
        engine->clipboardSink = &sink;
        // Clipboard placement needs applyRun set as well as the clipboard argument.
        engine->applyRun = 1;
    }
    void TearDown() override {
        engine->glyphRasteriser = nullptr;
        engine->clipboardSink = nullptr;
        StageTest::TearDown();
    }
    DibPtr Art(PackedDib* image, int32_t gap = 0, int32_t clipboard = 1, int32_t size = 8) {
        return RunStage(image, "AsciiArt", {size, gap, 1, clipboard});
    }
    FakeRasteriser rasteriser;
    FakeSink sink;
};

std::string Repeat(const std::string& piece, int32_t times) {
    std::string out;
    for (int32_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST_F(AsciiArtTest, GlyphTableFollowsTheRasteriser) {
    AsciiGlyphTable table;
    // A point size of 9 reaches the rasteriser as 90 tenths, and the last argument 1 selects fixed
    // pitch.
    BuildAsciiGlyphTable(table, &rasteriser, 9, 1);
    EXPECT_EQ(rasteriser.lastTenths, 90);
    EXPECT_TRUE(rasteriser.lastFixed);
    ASSERT_EQ(table.count, kAsciiArtCharacterCount);
    EXPECT_EQ(std::string(table.glyphs[0].bytes, static_cast<size_t>(table.glyphs[0].length)), kWideSpace);
    EXPECT_EQ(std::string(table.glyphs[1].bytes, 1), ";");
    EXPECT_EQ(std::string(table.glyphs[84].bytes, 1), "z");
    EXPECT_EQ(table.width, 8);
    EXPECT_EQ(table.height, 8);
    const AsciiGlyph& bar = table.glyphs[3];
    EXPECT_EQ(std::string(bar.bytes, 1), "|");
    EXPECT_EQ(bar.columns[0], 0u);
    // The eight inked rows of column 1 show as 0xFF000000 in that column's word, while column 0
    // has no ink.
    EXPECT_EQ(bar.columns[1], 0xFF000000u);
    // The grey block keeps the rendered value 200 even where the column word only records ink.
    EXPECT_EQ(bar.grey[5][1], 200);
    // Grey below 128 is no ink.
    EXPECT_EQ(table.glyphs[2].columns[0], 0u);

    rasteriser.oversized = true;
    BuildAsciiGlyphTable(table, &rasteriser, 8, 0);
    const AsciiGlyph& tilde = table.glyphs[13];
    EXPECT_EQ(std::string(tilde.bytes, 1), "~");
    // The reported width of 40 comes out as 16 and the height of 0 as 1. The table's width follows
    // this widest glyph.
    EXPECT_EQ(tilde.width, 16);
    EXPECT_EQ(tilde.height, 1);
    EXPECT_EQ(table.width, 16);

    // No face: a cleared table that still records what it was built for.
    rasteriser.hasFace = false;
    BuildAsciiGlyphTable(table, &rasteriser, 12, 0);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.pointSize, 12);
}

TEST_F(AsciiArtTest, WhiteImageBecomesRowsOfWideSpaces) {
    // Cells are 8 x 8 with the wide space, so 32 x 16 gives 4 cells in each of 2 rows, each row
    // ending "\r\n".
    DibPtr image = UniformGreyImage(32, 16, 255);
    DibPtr result = Art(image.get());
    ASSERT_NE(result, nullptr);
    const std::string row = Repeat(kWideSpace, 4) + "\r\n";
    EXPECT_EQ(engine->asciiArt.text, row + row);
    ASSERT_EQ(sink.placed.size(), 1u);
    EXPECT_EQ(sink.placed[0], row + row);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 32; ++x) EXPECT_EQ(PixelAt(result.get(), x, y).red, 255);
    }
}

TEST_F(AsciiArtTest, TheTableIsKeptUntilSizeOrPitchChanges) {
    DibPtr image = UniformGreyImage(8, 8, 255);
    Art(image.get(), 0, 0, 8);
    Art(image.get(), 0, 0, 8);
    // The second run at the same size and pitch reuses the table, so the face is selected only
    // once.
    EXPECT_EQ(rasteriser.selections, 1);
    Art(image.get(), 0, 0, 10);
    EXPECT_EQ(rasteriser.selections, 2);
    // The third argument is 0 here where Art passes 1. The size stays the same but the pitch
    // changes, so the table is rebuilt.
    RunStage(image.get(), "AsciiArt", {10, 0, 0, 0});
    EXPECT_EQ(rasteriser.selections, 3);
}

TEST_F(AsciiArtTest, DarkCellsTakeSolidGlyphsAndGapLinesTurnWhite) {
    DibPtr image = UniformGreyImage(16, 20, 0);
    DibPtr result = Art(image.get(), 2);
    ASSERT_NE(result, nullptr);
    // Rows of 8 lines and 2 white lines: text rows at 0 and 10.
    for (int32_t y = 0; y < 20; ++y) {
        const bool text = y < 8 || (y >= 10 && y < 18);
        for (int32_t x = 0; x < 16; ++x) EXPECT_EQ(PixelAt(result.get(), x, y).red, text ? 0 : 255) << x << "," << y;
    }
    EXPECT_EQ(engine->asciiArt.text, "@@@@\r\n@@@@\r\n");
}

TEST_F(AsciiArtTest, MidGreyCellsBecomeSemicolonsOrColons) {
    // Half-width glyphs fill 16 columns four times, the space twice.
    for (const auto& [grey, character, cells, painted] :
         {std::tuple{100, ";", 4, 155}, std::tuple{150, ":", 4, 128}, std::tuple{220, "\u3000", 2, 255}}) {
        DibPtr image = UniformGreyImage(16, 8, static_cast<uint8_t>(grey));
        DibPtr result = Art(image.get());
        EXPECT_EQ(engine->asciiArt.text, Repeat(character, cells) + "\r\n") << grey;
        EXPECT_EQ(PixelAt(result.get(), 2, 3).red, painted) << grey;
    }
}

TEST_F(AsciiArtTest, OnlyAnApplyRunWithTheClipboardArgumentPlacesText) {
    DibPtr image = UniformGreyImage(8, 8, 255);
    engine->applyRun = 0;
    Art(image.get(), 0, 1);
    engine->applyRun = 1;
    // Neither applyRun 0 with the clipboard argument 1 nor applyRun 1 with the argument 0 reaches
    // the sink.
    Art(image.get(), 0, 0);
    EXPECT_TRUE(sink.placed.empty());
    // A clipboard that will not open leaves the image result as it is.
    sink.opens = false;
    // The sink is still called once, but its failure does not alter the painted result.
    DibPtr result = Art(image.get(), 0, 1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(sink.placed.size(), 1u);
    EXPECT_EQ(PixelAt(result.get(), 3, 3).red, 255);
}

TEST_F(AsciiArtTest, WithoutARasteriserEveryLineIsWhiteAndNoTextIsMade) {
    // Without a rasteriser, the 12 x 9 image comes back all white and no text is built.
    engine->glyphRasteriser = nullptr;
    DibPtr image = MakeStageImage(12, 9);
    DibPtr result = Art(image.get());
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 12; ++x) EXPECT_EQ(PixelAt(result.get(), x, y).blue, 255);
    }
    EXPECT_TRUE(engine->asciiArt.text.empty());
    EXPECT_TRUE(sink.placed.empty());
}

}  // namespace

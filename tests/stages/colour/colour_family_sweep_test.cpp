/*
 * Runs every stage of the colour family through shared checks, one table row of arguments at a
 * time. kRows lists arguments as callers pass them, plus edge values each stage must handle.
 * kFamily lists the family's stage names from the YEM_COLOUR_STAGES macro, and the first test ties
 * the two together, so a family stage without a row fails. The second test runs each row on five
 * picture shapes, whole and with a selection, twice with one seed base. It requires identical
 * bytes, and untouched pixels outside the selection. The third test requires stages that mark
 * their passes line-local to give the same bytes on any thread count. SweepClock and
 * SweepRasteriser make the go board and glyph stages repeatable.
 */
#include <climits>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <string_view>

#include "stages/colour/colour_stages.h"
#include "tests/stages/colour/colour_stage_harness.h"
#include "tests/support/thread_identity.h"

namespace {

// One sweep case: a stage name for the registry, and the arguments passed to it unchanged. A stage
// may have several rows, one for each edge it must handle.
struct SweepRow {
    const char* stage;
    // A vector lets rows differ in length, from no arguments for GlossyButtonShade to 15 for
    // BacklightFlare.
    std::vector<int32_t> args;
};

// Arguments as the categories pass them, plus the edges each stage mends.
const SweepRow kRows[] = {
    {"WhiteBalance", {30, 400}},
    {"WhiteBalance", {255, -100}},
    {"SaturationEqualize", {100}},
    {"SaturationEqualize", {250}},
    {"ContrastEqualize", {60}},
    {"ValueEqualize", {100}},
    {"XyzOffsetAdjust", {20, -30, 40}},
    {"YiqOffsetAdjust", {-10, 25, 30}},
    {"CmykOffsetAdjust", {30, -20, 10, 40}},
    {"ChannelMixer", {80, 200, -150, 0, 100, 0, 0, 0, 100}},
    {"TwoStripScreenMix", {0x0000FF, 0xFFFF00}},
    {"ColourTemperature", {5500, 100}},
    {"ColourTemperature", {1000, 250}},
    {"LocalEqualize", {16, 128, 400, 100, 0}},
    {"LocalEqualize", {3, 85, 400, 50, 60}},
    {"LocalEqualize", {2, 64, 400, 50, -70}},
    {"LocalEqualize", {-4, 0, -300, 150, 100}},
    {"ChannelOffsetBands", {16, 100}},
    {"ChannelOffsetBands", {3, 5000}},
    {"ChannelShiftBlend", {(2 << 16) | 3, static_cast<int32_t>(0xFFFDFFFEu), 0, 100}},
    {"ScatterPixels", {4, 400, 0, 64}},
    {"ScatterPixels", {6, -100, 1, 64}},
    {"ScatterPixels", {0, 0, 0, 0}},
    {"ScatterPixels", {9, 250, 0, -5}},
    {"DirectionalRelief", {0, 2, 100, 135, 1275}},
    {"DirectionalRelief", {1, 3, 200, -45, 1275}},
    {"DirectionalRelief", {2, 4, 150, 30, 1275}},
    {"DirectionalRelief", {4, 9, 30, -3600010, 0}},
    {"CellularField", {0, 2, 3, 500}},
    {"CellularField", {4, 6, 2, 100}},
    {"CellularField", {5, 4, 0, 1000}},
    {"MinVarianceSmooth", {0}},
    {"MinVarianceSmooth", {1}},
    {"AlphaShadowGlow", {300, 2, 135, static_cast<int32_t>(0xFFFF0000u | 150), 0, 0}},
    {"AlphaShadowGlow", {800, 7, -1, 0x0000FF, 1, 1}},
    {"DirectionalBlur", {1, 20, 100, 30, -1, 0, 0}},
    {"DirectionalBlur", {5, 100, 100, -750, 0, 1, 1}},
    {"DirectionalBlur", {40, 60, 0, 30, 200, 0, 1}},
    {"ZoomBlur", {30, -1, 0, 0}},
    {"ZoomBlur", {-250, 0, 1, 1}},
    {"RotationalBlur", {10, -1, 0}},
    {"RotationalBlur", {-300, 40, 2}},
    {"ScatterShapes", {0, 0xFF0080, 30, 32, -1, 0, 0, 99999999}},
    {"ScatterShapes", {0x02C20005, 0x8000FF, (40 << 16) | 6, 3, (30 << 16) | (90 << 8) | 60, 80, 30, 99999999}},
    {"ScatterShapes", {static_cast<int32_t>(0x8040340Bu), 0xFF0080, 4, 2, 0x123456, 100, 255, 45}},
    {"AccumulateGlow", {2, 0xFF0080, 2, 6, 100, 4}},
    {"AccumulateGlow", {10, 0xFF0080, 0, 9, 30, 0}},
    {"ColourizeGlow", {40, -2, 80, 0}},
    {"ColourizeGlow", {0, 30, 100, 1}},
    {"ColourCloudNoise", {4, 30, 20, (200 << 16) | (50 << 8) | 60, 20, 0, 0}},
    {"ColourCloudNoise", {static_cast<int32_t>(0xC00000FFu), -100, -200, -1, 100, 1234, 1}},
    {"ColourCloudNoise", {static_cast<int32_t>(0x80000000u), 100, 100, 0, 50, -5, 0}},
    {"RandomWalkNoise", {80, 0, 255}},
    {"RandomWalkNoise", {300, 200, 40}},
    {"DomainWarpBands", {12, 60, 50, 70, 20, -30, 1, 0}},
    {"DomainWarpBands", {400, -200, -150, -20, 300, 0, 1, 77}},
    {"MetaballField", {50, 100, 100, 0, 64, 0, 1}},
    {"MetaballField", {0, 250, 0, -370, 1, 1, 0}},
    {"MetaballField", {60, 100, 100, 30, 8, 1, 0}},
    {"ScanLineBands", {2, 1, 100}},
    {"ScanLineBands", {-5, 0, -400}},
    {"ScatterShapes", {0x1C3A00E, 0xFF0080, (900 << 16) | 5, 0, -1, 50, 0, 99999999}},
    {"HistogramEqualize", {0, 100}},
    {"HistogramEqualize", {4, -250}},
    {"HistogramEqualize", {7, 60}},
    {"HistogramStretch", {0, 1000, 1000}},
    {"HistogramStretch", {2, 0, 0}},
    {"HistogramStretch", {4, 9000, 9000}},
    {"ChannelPercentileThreshold", {50, 50, 50}},
    {"ChannelPercentileThreshold", {0, 100, 250}},
    {"PinArtTiles", {8, 100}},
    {"PinArtTiles", {0, 300}},
    {"RandomTileRotation", {6, 30}},
    {"RandomTileRotation", {-3, 2000000000}},
    {"RingMosaicTiles", {5, 20}},
    {"RingMosaicTiles", {0, -7}},
    {"PixelateShrink", {3}},
    {"PixelateShrink", {-1}},
    {"PixelateShrink", {1000}},
    {"PixelateEnlarge", {3, -1}},
    {"PixelateEnlarge", {0, 0x0000FF}},
    {"ScaleAboutCentre", {50}},
    {"ScaleAboutCentre", {-300}},
    {"FencePattern", {7, 5}},
    {"FencePattern", {0, -3}},
    {"FrameBevelProfile", {100}},
    {"FrameBevelProfile", {-10}},
    {"GlossyButtonShade", {}},
    {"BoxFrameProjection", {100}},
    {"BoxFrameProjection", {0}},
    {"RuledPaperLines", {4, 20, 0xFF0000, 0x0000FF, 0xFFFFFF}},
    {"RuledPaperLines", {0, -50, 0, 0, 0}},
    {"CoinDisc", {0, 90}},
    {"CoinDisc", {1, 0}},
    {"CoinDisc", {2, 100}},
    {"DisplaceRandomBlocks", {100}},
    {"DisplaceRandomBlocks", {40}},
    {"GlitchLineShift", {6, 100, 50, 60, 2}},
    {"GlitchLineShift", {0, 100, 50, 60, 2}},
    {"GlitchLineShift", {3, 50, -400, -300, -9}},
    {"GhostEchoBlend", {30, 80}},
    {"GhostEchoBlend", {-40, 300}},
    {"RunningAverageStretch", {0}},
    {"RunningAverageStretch", {1}},
    {"ColourRunSegments", {10, 40, 5}},
    {"ColourRunSegments", {0, -5, -3}},
    {"RandomWallMaze", {4, 0, 30}},
    {"RandomWallMaze", {0, 1, 0}},
    {"PolygonGridLines", {3, 0}},
    {"PolygonGridLines", {2, 1}},
    {"PolygonGridLines", {4, 2}},
    {"PolygonGridLines", {4, 3}},
    {"PolygonGridLines", {4, 4}},
    {"PolygonGridLines", {4, 5}},
    {"PolygonGridLines", {2, 6}},
    {"PolygonGridLines", {3, 7}},
    {"PolygonGridLines", {0, 9}},
    {"NestedShapeSubdivision", {0, 3}},
    {"NestedShapeSubdivision", {2, 99}},
    {"JitteredPolygonMask", {3, 2, -1, 1}},
    {"JitteredPolygonMask", {0, 1, 12345, 0}},
    {"RadialRandomStrands", {5, 80, 40, 30, 25, 1}},
    {"RadialRandomStrands", {2, 100000, 20000, -180, 100, 0}},
    {"RadialBurstCurves", {6, 20, 90}},
    {"RadialBurstCurves", {1, -400, 0}},
    {"SpiderWebLines", {90, 8, 6}},
    {"SpiderWebLines", {100, 3, 2}},
    {"RadialWavePattern", {20, 300, 30, 45, 5, 10}},
    {"RadialWavePattern", {0, -100, 0, 0, 0, 0}},
    {"RandomColourShapes", {0, 20, 30, 50, 0xFFFFFF}},
    {"RandomColourShapes", {9, 10, 100000, 100, -1}},
    {"RecursiveCircleGasket", {40, 3, 10, 50, 0xFF8040}},
    {"RecursiveCircleGasket", {90, 0, 100000, 90, -1}},
    {"BarnsleyFernIfs", {90, 30, 0x00FF00}},
    {"BarnsleyFernIfs", {-400, -3600001, 0xFFFFFF}},
    {"FractalTreeIfs", {80, 0, 0x80FF80}},
    {"FractalTreeIfs", {300, 725, 0x0000FF}},
    {"MandelbrotTexture", {100, 0, 0, 0, 100, 100, 0}},
    {"MandelbrotTexture", {0, -40, 30, -20, 300, -50, 1}},
    {"MandelbrotTexture", {-5, 2000000000, -2000000000, 7, 0, 0, 1}},
    {"StoneNoise", {0, 8, 20, 0, 0}},
    {"StoneNoise", {0, 0, 0, 1, 0}},
    {"StoneNoise", {0, 1000, -5, 0, 0}},
    {"StoneNoise", {1, 3, 100, 1, 50}},
    {"StoneNoise", {1, 1, 0, 0, -200}},
    {"StoneNoise", {1, 300000, 2000000000, 0, 100}},
    {"StoneNoise", {2, 3, 50, 0, 0}},
    {"StoneNoise", {2, 7, -100, 1, 0}},
    {"CompactDiscShade", {90, 30, 0xC0C0C0}},
    {"CompactDiscShade", {0, -400, -1}},
    {"StainSpot", {80, 50, 0x3060A0}},
    {"StainSpot", {-300, -2000, 0x1E06432}},
    {"BurnSpot", {80, 50, 0x102030}},
    {"BurnSpot", {0, 9999, -1}},
    {"SlimeSurface", {3, 50, 50, 0x1E06432, 0, 1}},
    {"SlimeSurface", {0, -300, 0, 0xFF00, 2, 0}},
    {"SlimeSurface", {2000000000, 100, 400, 0xFF, -1, -7}},
    {"LumaSineDisplace", {40, 30}},
    {"LumaSineDisplace", {-2000, -3600000}},
    {"LightSourceGlow", {2, 100, 0x80032, 100, 0, 50, -1, 100, 0}},
    {"LightSourceGlow", {0, 60, 30, 200, 45, 100, 120, 150, 20}},
    {"LightSourceGlow", {1, 0, 90, -50, -400, 80, 400, -100, -300}},
    {"LightSourceGlow", {1, 50, 10, 0, 7, 0, -1, 100, 0}},
    {"LightSourceGlow", {2, -10, 0x7FFFFFFF, 0, 3600001, 50, 0, 0, 0}},
    {"RadialBeams", {12, 30, 80, 20, -2}},
    {"RadialBeams", {1, 0, 0, -3600000, 0}},
    {"RadialBeams", {0, 50, 100, 0, 30}},
    {"RadialBeams", {100000, -5, 300, 7, -7}},
    {"LightLeakRainbow", {50, 30, 20, 100, 100, 0x1E06432, 0}},
    {"LightLeakRainbow", {0, 0, -370, -100, 0, -1, 1}},
    {"LightLeakRainbow", {300, 500, 90, 300, 200, 0xFF, 1}},
    {"AuroraCurtains", {50, 50, 20, -30, 10, 30, 120, 100}},
    {"AuroraCurtains", {0, 0, -200, 200, -3600000, -100, -5, -300}},
    {"AuroraCurtains", {2000000000, 400, 100, -99, 45, 0, 0, 0}},
    {"MagnifierLens", {80, 20, 40, 45, 200, 0x2040C0, 1}},
    {"MagnifierLens", {0, 0, 0, 0, 0, -1, 0}},
    {"MagnifierLens", {300, 100, 100, -3600000, 50, 0x1E06432, 0}},
    {"BacklightFlare", {0, 100, 6, 0, 10, -1, 50, 50, 160, 50, 120, 225, -1, 50, 100}},
    {"BacklightFlare", {3, 0, 0, -400, 300, 400, 200, 0, -160, 0, -50, 90, 400, -100, -100}},
    {"BacklightFlare", {1, -50, 2000000000, 3600000, -100, 0, 0, 2000000000, 2000000000, 2000000000, 2000000000,
                        -2000000000, 0, 0, 2000000000}},
    {"BacklightFlare", {2, 200, 1000, 360, 100, 359, 100, 100, 400, 200, 200, 135, 359, 100, 100}},
    {"StarburstFlash", {50, 16, 200, 100, 0x1686432, 1}},
    {"StarburstFlash", {0, 0, 0, 0, 0, 0}},
    {"StarburstFlash", {-10, 2000000000, -50, -300, 0xFF, 5}},
    {"StarburstFlash", {200, 1, 50, 2000000000, -1, 0}},
    {"SpiralStreaks", {64, 40, 50, 0, 50, 0x1686446, 0x1676400, 0}},
    {"SpiralStreaks", {180, 50, 0, 0, 0, 0x1686432, -1, (50 << 16) | 100}},
    {"SpiralStreaks", {0, 0, 0, 0, 0, 0, 0, 0}},
    {"SpiralStreaks", {2000000000, -100, -300, 2000000000, 300, -1, -1, -1}},
    {"DrawLineEndPads", {2, 128}},
    {"DrawLineEndPads", {-3, -1}},
    {"DrawLineEndPads", {100000, 300}},
    {"ExtendLineEnds", {}},
    {"ChannelDistanceTransform", {20}},
    {"ChannelDistanceTransform", {-2000000000}},
    {"ChannelDistanceTransform", {2000000000}},
    {"SortLineChannels", {0}},
    {"SortLineChannels", {3}},
    {"SortLineChannels", {-1}},
    {"SortChannelsSpiral", {}},
    {"AlphaEdgeCutter", {0, 3, 20, 5000}},
    {"AlphaEdgeCutter", {1, 0, -20, -10000}},
    {"AlphaEdgeCutter", {7, 100000, 2000000000, 2000000000}},
    {"AlphaEdgeCutter", {2, -5, 5, -2000000000}},
    {"AlphaEdgeCutter", {3, 2, 100, 1}},
    {"TracePolylines", {200, 4}},
    {"TracePolylines", {1, 0}},
    {"TracePolylines", {0x7FFFFFFF, -5}},
    {"TracePolylines", {-3, 100000}},
    {"TraceBezierCurves", {2, 500}},
    {"TraceBezierCurves", {-1, 0x7FFFFFFF}},
    {"LumaProfileLines", {4, 3}},
    {"LumaProfileLines", {0, -2000000000}},
    {"LumaProfileLines", {1, 2000000000}},
    {"LineHalftoneBars", {6}},
    {"LineHalftoneBars", {0}},
    {"LineHalftoneBars", {100000}},
    {"LinifyLines", {5, 8, 100, 0}},
    {"LinifyLines", {0, 0, -100, 2000000000}},
    {"LinifyLines", {100000, 100000, 2000000000, -5}},
    {"LinifyLines", {3, 4, 300, 50}},
    {"GoBoardStones", {0x1680010, 0x168005F, 0x3080C0, 0, 5}},
    {"GoBoardStones", {0x1680010, 0x168005F, 0x3080C0, 37, 10}},
    {"GoBoardStones", {0x1680000, 0x16800FF, 0x1E06432, 10000, 0}},
    {"GoBoardStones", {-1, 0, 0, -5, -3}},
    {"JigsawOutlines", {1}},
    {"JigsawOutlines", {2}},
    {"JigsawOutlines", {7}},
    {"JigsawOutlines", {0}},
    {"JigsawOutlines", {-4}},
    {"AsciiArt", {8, 0, 1, 1}},
    {"AsciiArt", {16, 4, 0, 0}},
    {"AsciiArt", {0, -3, 1, 1}},
    {"AsciiArt", {100, 1000, 0, 1}},
    {"HudWidgetGrid", {100, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"HudWidgetGrid", {0, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"HudWidgetGrid", {200, 100, -100, 100, 7, -7, 50, -50, 3, 2, 1, 0}},
    {"HudWidgetGrid", {-50, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"HudWidgetGrid", {30, 12, INT_MIN, INT_MAX, 0, 0, 0, 0, 0, 0, 0, 0}},
};

// The go board's day, fixed so that both runs of a row see the same one.
std::time_t SweepClock() { return 1797328800; }

// Glyphs of 2..6 x 6..8 pixels with a diagonal of ink varying by character.
class SweepRasteriser : public GlyphRasteriser {
public:
    // Accepts every face, so glyph stages always go on to measuring and rendering.
    bool SelectFace(int32_t, bool) override { return true; }
    // Size depends only on the last byte of the character. 'A' (65) gives width 2 + 65 % 5 = 2 and
    // height 6 + 65 % 3 = 8, so widths range over 2..6 and heights over 6..8.
    bool Extent(std::string_view character, int32_t* width, int32_t* height) override {
        const auto c = static_cast<unsigned char>(character.back());
        *width = 2 + c % 5;
        *height = 6 + c % 3;
        return true;
    }
    // Fills the whole kGlyphBlockSide square. Cells where x + y + c is a multiple of 3 get full
    // ink, forming diagonals; the rest get a value below 128 from the x ramp. Different characters
    // therefore give different ink.
    bool Render(std::string_view character, uint8_t* block) override {
        const auto c = static_cast<unsigned char>(character.back());
        for (int32_t y = 0; y < kGlyphBlockSide; ++y) {
            for (int32_t x = 0; x < kGlyphBlockSide; ++x) {
                block[y * kGlyphBlockSide + x] = static_cast<uint8_t>((x + y + c) % 3 == 0 ? 255 : (x * 40 + c) & 0x7F);
            }
        }
        // Rendering never fails, so the sweep never tests a glyph failure path.
        return true;
    }
};

// Turns each entry of the YEM_COLOUR_STAGES list into its name as a string literal followed by a
// comma, ignoring the arity, so kFamily holds one name per stage.
#define YEM_SWEEP_NAME(name, arity) #name,
const char* const kFamily[] = {YEM_COLOUR_STAGES(YEM_SWEEP_NAME)};
#undef YEM_SWEEP_NAME

// A test picture's width and height in pixels and its depth in bits per pixel.
struct Shape {
    int32_t width;
    int32_t height;
    int32_t depth;
};

// Covers a single pixel, a single column, a single row at 32 bits and two odd sizes, one at each
// depth, so every stage meets one-pixel edges and both pixel formats.
const Shape kShapes[] = {{1, 1, 24}, {1, 9, 24}, {9, 1, 32}, {17, 11, 24}, {13, 19, 32}};

class ColourFamilySweep : public ColourStageTest {};

}  // namespace

// A stage in the family with no row, or one the registry cannot find, fails here before the sweeps
// rely on the table.
TEST_F(ColourFamilySweep, EveryStageOfTheFamilyHasARow) {
    std::set<std::string> covered;
    for (const SweepRow& row : kRows) covered.insert(row.stage);
    for (const char* name : kFamily) {
        // count is 1 if any row names the stage, since the set holds each name once.
        EXPECT_TRUE(covered.count(name)) << name << " has no sweep row";
        EXPECT_NE(FindStage(name), nullptr) << name << " is not in the registry";
    }
}

TEST_F(ColourFamilySweep, EveryStageRunsOnEveryShapeRepeatablyAndStaysInTheSelection) {
    // The fixed clock keeps the go board's day the same for both runs of a row. The rasteriser
    // gives the text stages glyphs that depend only on the character.
    engine->wallClock = SweepClock;
    // The rasteriser lives on the stack for the whole loop, and the engine keeps only its address,
    // so it must outlive every run below.
    SweepRasteriser rasteriser;
    engine->glyphRasteriser = &rasteriser;
    for (const SweepRow& row : kRows) {
        for (const Shape& shape : kShapes) {
            for (bool selected : {false, true}) {
                // Names the row, shape and selection in every failure message from this iteration.
                SCOPED_TRACE(std::string(row.stage) + " " + std::to_string(shape.width) + "x" +
                             std::to_string(shape.height) + "x" + std::to_string(shape.depth) +
                             (selected ? " selected" : ""));
                // Every row and shape starts from the same seed-77 noise picture, so a failure can
                // be reproduced alone.
                DibPtr image = MakeNoiseImage(shape.width, shape.height, shape.depth, 77);
                ASSERT_NE(image, nullptr);
                // A selection one pixel in from each side where there is room.
                const int32_t rect[4] = {shape.width > 2 ? 1 : 0, shape.height > 2 ? 1 : 0,
                                         shape.width > 2 ? shape.width - 1 : shape.width,
                                         shape.height > 2 ? shape.height - 1 : shape.height};
                // nullptr makes the stage work on the whole picture.
                const int32_t* area = selected ? rect : nullptr;
                // Both runs share seed base 4321 and arguments, so any difference between them
                // cannot come from the seed.
                DibPtr first = Run(image.get(), row.stage, row.args, area, 4321);
                DibPtr second = Run(image.get(), row.stage, row.args, area, 4321);
                ASSERT_NE(first, nullptr);
                ASSERT_NE(second, nullptr);
                const auto a = AllPixels(first.get());
                const auto b = AllPixels(second.get());
                ASSERT_EQ(a.size(), b.size());
                // Compares every byte of each DibPixel rather than calling SameColour, so the two
                // runs must agree exactly.
                EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(DibPixel)), 0) << "same seed base";
                // Only runs with a selection have an outside to check.
                if (!selected) continue;
                const auto source = AllPixels(image.get());
                for (int32_t y = 0; y < shape.height; ++y) {
                    for (int32_t x = 0; x < shape.width; ++x) {
                        // The right and bottom bounds are exclusive, matching how rect was built
                        // above.
                        if (x >= rect[0] && x < rect[2] && y >= rect[1] && y < rect[3]) continue;
                        const size_t i = static_cast<size_t>(y) * shape.width + x;
                        EXPECT_TRUE(SameColour(a[i], source[i])) << "outside the selection at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// Every stage that marks its passes line-local, with every row of
// arguments, gives the bytes of one thread on 2, 3 and 8.
TEST_F(ColourFamilySweep, LineLocalStagesGiveTheSameBytesOnAnyThreadCount) {
    engine->wallClock = SweepClock;
    SweepRasteriser rasteriser;
    engine->glyphRasteriser = &rasteriser;
    // Counts rows whose stage the helper actually compared across thread counts.
    int32_t marked = 0;
    for (const SweepRow& row : kRows) {
        const StageEntry* entry = FindStage(row.stage);
        ASSERT_NE(entry, nullptr) << row.stage;
        // Builds a label such as "PixelateShrink(3)" so a failure names both the stage and its
        // arguments.
        std::string label = std::string(row.stage) + "(";
        for (size_t i = 0; i < row.args.size(); ++i) label += (i ? "," : "") + std::to_string(row.args[i]);
        label += ")";
        // Queues the stage through its registry entry on whichever engine the helper passes in, so
        // every thread count runs the same call. row and entry are captured by reference and stay
        // alive for this iteration.
        const auto queue = [&](CFilterEngine& e) {
            CallStageEntry(e, *entry, std::span<const int32_t>(row.args.data(), row.args.size()));
        };
        // The helper returns true only for stages marking their passes line-local, which are the
        // rows counted here.
        if (ExpectSameBytesOnAnyThreadCount(*engine, queue, label)) ++marked;
    }
    // At least one row must have been compared, so the test cannot pass by skipping every stage.
    EXPECT_GT(marked, 0);
}

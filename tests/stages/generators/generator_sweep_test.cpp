/*
 * Runs every generator stage over sweep rows. Each row names a stage and gives its positional
 * arguments, and it may add run settings and a second stage with its own arguments, as
 * BuildVoronoiMap is paired with PaintVoronoiCells. GeneratorRows gathers a literal table plus the
 * rows from the helpers and from AddPeripheryRows. Together they cover all-zero arguments, typical
 * values, negative or out-of-range values and set flag bits. One test hands the rows and the full
 * stage list to SweepFamily. The other hands the rows to SweepThreadCounts, to check that results
 * match across thread counts.
 */
#include <string>
#include <vector>

#include "stages/generators/generator_conventions.h"
#include "stages/generators/generator_stages.h"
#include "tests/support/stage_sweep.h"
#include "tests/stages/generators/periphery_sweep_rows.h"

namespace {

// The tile-cell painter in every style on 3 x 2 tiles (staggered in every
// third style), each option bit in a few styles, and tiles of 1, 2, 7
// pixels and larger than any sweep image.
void AddTileCellRows(std::vector<SweepRow>* rows) {
    // Styles 0 to 48 each get 3 x 2 tiles at fourth argument 100. Every style divisible by 3 sets
    // the staggered flag, and the last argument cycles through style % 7 * 8; for example, style
    // 10 gives 24.
    for (int32_t style = 0; style < 49; ++style) {
        rows->push_back({"PaintTileCell", {style, 3, 2, 100, style % 3 == 0 ? 1 : 0, 0, style % 7 * 8}});
    }
    // Single high flag bits from bit 31 down to bit 23. The 0x80000000u entry needs a cast because
    // it does not fit a positive int32_t, and the 0x10000000 entry also carries 50 and 30 in its
    // lower bits.
    const int32_t options[] = {static_cast<int32_t>(0x80000000u), 0x40000000, 0x20000000, 0x10000000 | (50 << 16) | 30,
                               0x08000000, 0x04000000, 0x02000000, 0x01000000, 0x00800000};
    // These styles all stay below bit 23, so OR-ing one into an option word leaves the flag bit
    // intact.
    const int32_t styles[] = {0, 17, 35, 42, 21};
    for (const int32_t option : options) {
        for (const int32_t style : styles) {
            // Nine options times five styles give 45 rows. Only the 0x02000000 bit gets the last
            // argument 0x016764FF; every other option gets 12.
            rows->push_back({"PaintTileCell", {option | style, 4, 3, 60, 1, 0, option == 0x02000000 ? 0x016764FF : 12}});
        }
    }
    // All zeros, including tile size 0 in both directions.
    rows->push_back({"PaintTileCell", {0, 0, 0, 0, 0, 0, 0}});
    // Tiles of 1 x 1 pixel.
    rows->push_back({"PaintTileCell", {7, 1, 1, 100, 0, 0, 0}});
    // Staggered 2 x 2 tiles with a fixed seed of 339.
    rows->push_back({"PaintTileCell", {13, 2, 2, 100, 1, 0, 0}, SeededRun(113 * 3)});
    // Tiles of 7 x 7 with the sixth argument set to 20.
    rows->push_back({"PaintTileCell", {46, 7, 7, 100, 0, 20, 0}});
    // Tiles of 50 x 40, larger than any sweep image.
    rows->push_back({"PaintTileCell", {15, 50, 40, 100, 1, 0, 0}});
    // Long thin tiles, 40 wide and 3 high.
    rows->push_back({"PaintTileCell", {25, 40, 3, 100, 0, 0, 0}});
    // 0xB0000000 sets bits 31, 29 and 28 together with style 9.
    rows->push_back({"PaintTileCell", {static_cast<int32_t>(0xB0000000u) | 9, 5, 4, 70, 1, 0, (60 << 16) | 50}});
    // Style 60 lies past the 0 to 48 range swept above.
    rows->push_back({"PaintTileCell", {60, 3, 3, 100, 0, 0, 0}});
}

// The Voronoi map alone (random placement on the run's empty mask plane
// and grids of every metric), the painter alone, and the pair.
void AddVoronoiRows(std::vector<SweepRow>* rows) {
    // Seed 113 * 11 = 1243. Each helper and the main table use their own multiple of 113.
    const StageRunSettings seeded = SeededRun(113 * 11);
    // The map with zero arguments and no settings.
    rows->push_back({"BuildVoronoiMap", {0, 0}});
    rows->push_back({"BuildVoronoiMap", {0, 200}, seeded});
    // 4 * 65537 = 0x00040004, the value 4 in both 16-bit halves; 64 * 65537 likewise packs 64
    // twice.
    rows->push_back({"BuildVoronoiMap", {1, 4 * 65537}, seeded});
    rows->push_back({"BuildVoronoiMap", {2, 64 * 65537}});
    // All 32 bits set, cast from 0xFFFFFFFFu.
    rows->push_back({"BuildVoronoiMap", {7, static_cast<int32_t>(0xFFFFFFFFu)}});
    // The painter on its own, with no map row paired to it.
    rows->push_back({"PaintVoronoiCells", {0, 0, 0, 0}});
    rows->push_back({"PaintVoronoiCells", {1, 1, 0x00FFFFFF, 20}});
    // From here on, each row pairs the painter with a BuildVoronoiMap row given in its last two
    // fields.
    rows->push_back({"PaintVoronoiCells", {0, 0, 0, 0}, {}, "BuildVoronoiMap", {0, 0}});
    rows->push_back({"PaintVoronoiCells", {1, 1, 0, 20}, seeded, "BuildVoronoiMap", {0, 4 * 65537}});
    rows->push_back({"PaintVoronoiCells", {4, 8, HueCode(200, 80, 50), 0}, {}, "BuildVoronoiMap", {2, 64 * 65537}});
    // Bit 31 set over a first argument of 3.
    rows->push_back({"PaintVoronoiCells", {static_cast<int32_t>(0x80000003u), 3, 0, 10}, seeded, "BuildVoronoiMap",
                     {1, 9 * 65537}});
    // Negative third and fourth arguments.
    rows->push_back({"PaintVoronoiCells", {0x40000002, 100, -1, -5}, {}, "BuildVoronoiMap", {0, 7 * 65537}});
}

// Extruded tiles and peaks with tiles of 1, 2, a few and more pixels than
// any sweep image; packed squares with each kind of preparation.
void AddTileBlockRows(std::vector<SweepRow>* rows) {
    // Seed 113 * 13 = 1469.
    const StageRunSettings seeded = SeededRun(113 * 13);
    // Tile size 0.
    rows->push_back({"ExtrudeTiles", {0, 0, 0, 0}});
    rows->push_back({"ExtrudeTiles", {1, 50, 10, 0}});
    rows->push_back({"ExtrudeTiles", {2, 100, 20, 1}, seeded});
    rows->push_back({"ExtrudeTiles", {5, 60, 30, 0}});
    // Tile size 100, past any sweep image, with mix 150, beyond 100, and lift 255.
    rows->push_back({"ExtrudeTiles", {100, 150, 255, 1}});
    // All zeros, below the clamp range shown by the queue test.
    rows->push_back({"PackFreeSquares", {0, 0, 0, 0, 0, 0}});
    rows->push_back({"PackFreeSquares", {0, 4, 16, 100, 10, 0x102031}});
    // Preparation -2 with a fixed seed.
    rows->push_back({"PackFreeSquares", {3, 4, 8, 80, 0, -2}, seeded});
    // Maximum size 64, the upper clamp.
    rows->push_back({"PackFreeSquares", {7, 6, 64, 100, 20, -2}});
    // Equal sizes of 4, amount 300, a negative fifth argument and preparation -1.
    rows->push_back({"PackFreeSquares", {9, 4, 4, 300, -5, -1}});
    // Peaks with tile size 0.
    rows->push_back({"ZigzagPeaks", {0, 0}});
    rows->push_back({"ZigzagPeaks", {1, 50}});
    rows->push_back({"ZigzagPeaks", {2, 100}});
    rows->push_back({"ZigzagPeaks", {5, 200}});
    // Tile size 100 with a negative height argument.
    rows->push_back({"ZigzagPeaks", {100, -80}});
}

// One row of zeros and typical rows of the stage's users for every stage of
// the generator list; add the rows of a new stage here.
std::vector<SweepRow> GeneratorRows() {
    // Seed 113 * 7 = 791, shared by the seeded rows of the literal table.
    const StageRunSettings seeded = SeededRun(113 * 7);
    // One ClickedRun value, shared by every row of the table that uses clicked.
    const StageRunSettings clicked = ClickedRun(2500, 8000);
    // Most stages get one all-zero row and then rows with typical and edge values; ColourBars gets
    // an empty argument list.
    std::vector<SweepRow> rows = {
        {"ValueNoise", {0, 0, 0}},
        {"ValueNoise", {6, 0, 0}, seeded},
        {"ValueNoise", {10, 1234, 1}},
        {"ImprovedPerlinNoise", {0, 0}},
        {"ImprovedPerlinNoise", {16, 0}, seeded},
        {"ImprovedPerlinNoise", {3, 99}, clicked},
        {"FourCornerGradient", {0, 0, 0, 0, 0, 0, 0}},
        {"FourCornerGradient", {0, 90, 180, 270, 100, 50, 0}},
        {"FourCornerGradient", {0, 0, 0, 0, 80, 60, 1}, seeded},
        {"PiecewiseLinearLine", {0}},
        {"PiecewiseLinearLine", {8}},
        {"PiecewiseLinearLine", {0x7FFFFFFF}},
        {"ThreeToneCheck", {0, 0}},
        {"ThreeToneCheck", {8, HueCode(30, 40, 50)}},
        {"StripeAlphaMask", {0, 0, 0}},
        {"StripeAlphaMask", {0, 4, 4}},
        {"StripeAlphaMask", {5, 2, 3}},
        {"StripeAlphaMask", {3, -3, 2}},
        {"ColourGridLines", {0, 0, 0, 0, 0}},
        {"ColourGridLines", {0, 2, 0x00FF00, 1, 1}},
        {"ColourGridLines", {8, 2, HueCode(30, 20, 30), 1, 1}},
        {"ColourGridLines", {-4, 20, 0x123456, 1, 0}},
        {"PaperFoldCreases", {0, 0}},
        {"PaperFoldCreases", {3, 2}},
        {"LinearNoise", {0, 0}},
        {"LinearNoise", {20, 0}, seeded},
        {"LinearNoise", {5, 2}},
        {"PaintBrushStrokes", {0, 0, 0, 0, 0, 0, 0}},
        {"PaintBrushStrokes", {0x40000001, 16, 0, 1000, 1, 0, 0}},
        {"PaintBrushStrokes", {0x04000003 | (2 << 8), 5, 30, 8000, 2, 11, -1}, seeded},
        {"PaintBrushStrokes", {0x00100013 | (3 << 12), 6, 20 | (-50 << 16), 9000, 1 | (40 << 16), 5, 1 | (20 << 16)}},
        {"PaintBrushStrokes", {0x10000071, (32 << 16) | 8, 0, 10000, 1, 3, -1}},
        {"PaintBrushStrokes", {66 | (1 << 19), 7, 12, 10000, 1, 9, 0}},
        {"PaintBrushStrokes", {81 | (1 << 18), 6, 0, 10000, 1 | (1000 << 16), 4, 0}},
        {"PaintBrushStrokes", {81 | (1 << 21) | (5 << 8), 6, 0, 10000, 1, 4, -1}},
        {"BurstRays", {0, 0, 0, 0, 0}},
        {"BurstRays", {100, 24, 30, 50, 40}, seeded},
        {"BurstRays", {80, 12, -1, 0, 100}, clicked},
        {"HaloRing", {0, 0, 0, 0, 0}},
        {"HaloRing", {20, 60, 100, 80, HueCode(30, 100, 50)}, seeded},
        {"RotatedEllipseRings", {0, 0, 0, 0, 0, 0, 0}},
        {"RotatedEllipseRings", {90, 40, 30, 180, 16, HueCode(0, 100, 50), 0}},
        {"RotatedEllipseRings", {70, 120, -15, 90, 5, HueCode(200, 80, 60), 1}, seeded},
        {"RandomThinRings", {0, 0, 0, 0}},
        {"RandomThinRings", {20, 100, 50, 30}, seeded},
        {"RandomThinRings", {8, 60, 80, -45}, clicked},
        {"RainbowArcs", {0, 0, 0, 0}},
        {"RainbowArcs", {80, 30, 6, 70}, seeded},
        {"RainbowArcs", {120, 5, 20, 100}, clicked},
        {"LumaFlowCurves", {0}},
        {"LumaFlowCurves", {6}},
        {"ShapeDither", {0, 0, 0, 0}},
        {"ShapeDither", {9, 6, 200, 4}, seeded},
        {"ShapeDither", {static_cast<int32_t>(0x80000001u), 3, 255, 2}, AuxRun()},
        {"ColourBars", {}},
        {"SimpleBorderFrame", {0, 0, 0}},
        {"SimpleBorderFrame", {10, 30, HueCode(200, 60, 40)}},
        {"ColourStripes", {0, 0, 0, 0}},
        {"ColourStripes", {10, HueCode(-360, 80, 50), 0x00FFFFFF, 3}, seeded},
        {"ColourStripes", {-4, HueCode(40, 80, 50), HueCode(200, 50, 50), 5}, clicked},
        {"ColourStripes", {3, HueCode(40, 80, 50), 0, 2}},
        {"RandomScratches", {0, 0, 0}},
        {"RandomScratches", {30, 50, 0x00FFFFFF}, seeded},
        {"RandomCurves", {0, 0, 0}},
        {"RandomCurves", {100, 5, 2}, clicked},
        {"RandomCurves", {60, 4, static_cast<int32_t>(0x80000004u)}, seeded},
        {"RandomCurves", {80, 3, 3}},
        {"SpeedLines", {0, 0, 0, 0}},
        {"SpeedLines", {100, 50, 30, 0x00FFFFFF}, seeded},
        {"SpeedLines", {300, 100, -90, HueCode(200, 100, 50)}, clicked},
        {"ChromaShiftBands", {0, 0}},
        {"ChromaShiftBands", {16, 40}, seeded},
        {"ChromaShiftBands", {-3, -60}},
        {"GridBlockFlip", {0, 0, 0, 0}},
        {"GridBlockFlip", {0, 8, 40, 1}, seeded},
        {"GridBlockFlip", {3, 3, 0, 0}},
        {"GridBlockFlip", {4, 5, 0, 1}},
        {"GridBlockFlip", {5, 2, 0, 0}, seeded},
        {"GridBlockFlip", {1, 500, 0, 0}},
        {"SwapTowardMiddle", {0}},
        {"SwapTowardMiddle", {60}, seeded},
        {"SwapTowardMiddle", {250}},
        {"SwapWithRandomNeighbour", {0}},
        {"SwapWithRandomNeighbour", {3}, seeded},
        {"SwapWithRandomNeighbour", {-5}},
        {"MirrorDiagonalRuns", {0, 0}},
        {"MirrorDiagonalRuns", {20, 1}, seeded},
        {"MirrorDiagonalRuns", {8, 0}},
        {"RotateBorderRings", {0}},
        {"RotateBorderRings", {3}},
        {"RotateBorderRings", {-7}},
        {"RotateRandomPatches", {0, 0}},
        {"RotateRandomPatches", {8, 0}, seeded},
        {"RotateRandomPatches", {-4, 3}, seeded},
        {"RotateRandomPatches", {3, 1}},
        {"RotateRandomPatches", {200, 2}},
        {"TexturePattern", {0, 0, 0, 0}},
        {"TexturePattern", {1, -63, -87, 0}, seeded},
        {"TexturePattern", {2, -26, 0, 0}},
        {"TexturePattern", {3, 0, -61, 0}, seeded},
        {"TexturePattern", {4, 48, 0, -25}},
        {"TexturePattern", {5, 85, -35, 0}, seeded},
        {"TexturePattern", {6, 0, 0, 0}},
        {"TexturePattern", {7, 159, -9, 0}, seeded},
        {"TexturePattern", {8, 196, 0, 0}},
        {"TexturePattern", {9, 0, 17, 0}, seeded},
        {"TexturePattern", {10, 270, 0, 0}},
        {"TexturePattern", {11, -93, 43, 0}, seeded},
        {"TexturePattern", {12, 0, 0, 0}},
        {"TexturePattern", {13, -19, 69, 0}, seeded},
        {"TexturePattern", {14, 18, 0, 0}},
        {"TexturePattern", {15, 0, 95, 0}, seeded},
        {"TexturePattern", {16, 92, 0, 0}},
        {"TexturePattern", {17, 129, -79, 0}, seeded},
        {"TexturePattern", {18, 0, 0, 0}},
        {"TexturePattern", {19, 203, -53, 0}, seeded},
        {"TexturePattern", {20, 240, 0, 0}},
        {"TexturePattern", {3, 150, -90, 50}, seeded},
        {"TexturePattern", {0x107, 0, 0, 0}},
        {"RainbowRingGlint", {0, 0, 0, 0}},
        {"RainbowRingGlint", {80, 100, 30, HueCode(0, 100, 50)}},
        {"RainbowRingGlint", {60, 40, -15, HueCode(-1, 80, 60)}, clicked},
        {"RainbowArcs", {0, 0, 0, 0}},
        {"RainbowArcs", {80, 30, 6, 70}, seeded},
        {"RainbowArcs", {150, 50, 3, 100}, clicked},
        {"RainbowVignette", {0, 0}},
        {"RainbowVignette", {50, HueCode(0, 100, 50)}},
        {"RainbowVignette", {300, HueCode(120, 60, 40)}},
        {"CrossLightLines", {0, 0, 0, 0, 0, 0, 0}},
        {"CrossLightLines", {2, 100, 3, 30, 0, -1, 40}, clicked},
        {"CrossLightLines", {1, 60, 6, -45, 200, 30, 0}},
        {"CrossLightLines", {0, 80, 1, 0, 90, 60, 100}},
        {"RaggedColumnRamp", {0, 0, 0}},
        {"RaggedColumnRamp", {100, HueCode(200, 100, 50), 50}, seeded},
        {"RaggedColumnRamp", {60, 0x00FFFFFF, 100}, clicked},
        {"FlickerStreakLines", {0, 0, 0}},
        {"FlickerStreakLines", {30, HueCode(0, 100, 50), 50}, seeded},
        {"FlickerStreakLines", {100, 0x00FFFFFF, 0}},
        {"FlickerStreakLines", {250, HueCode(60, 80, 60), 100}},
        {"KeyColourDiscStamp", {0, 0, 0}},
        {"KeyColourDiscStamp", {4, 30, 80}, seeded},
        {"KeyColourDiscStamp", {3, 255, 100}, clicked},
        {"KeyColourDiscStamp", {200, 40, 50}, clicked},
    };
    // The tile-cell rows follow the literal table, so the row order is the order of the appends
    // below.
    AddTileCellRows(&rows);
    rows.push_back({"FlagQuantisedEdges", {0, 0, 0}});
    rows.push_back({"FlagQuantisedEdges", {4, 5, 50}});
    // A large negative third argument.
    rows.push_back({"FlagQuantisedEdges", {9, 20, -300}});
    rows.push_back({"HalftoneScreen", {0, 0, 0, 0, 0}});
    rows.push_back({"HalftoneScreen", {8, 45, 3, 1, 0}});
    rows.push_back({"HalftoneScreen", {5, 45, 1, 0, 1}});
    // A negative second argument.
    rows.push_back({"HalftoneScreen", {3, -30, 4, 1, 0}});
    // Ten zero arguments.
    rows.push_back({"RandomPaletteFill", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    rows.push_back({"RandomPaletteFill", {0, 1, 50, 0, 360, 0, 100, 20, 80, 0}, seeded});
    rows.push_back({"RandomPaletteFill", {2, 8, 100, 300, 60, 100, 50, 50, 70, 0}});
    rows.push_back({"RandomPaletteFill", {3, 3, 30, 0, 360, 100, 100, 50, 50, 1}});
    rows.push_back({"RandomPaletteFill", {4, 1, 0, 0, 90, 10, 20, 30, 40, 0}});
    rows.push_back({"RandomPaletteFill", {5, 4, 20, 0, 360, 100, 100, 50, 50, 0}, clicked});
    rows.push_back({"RandomPaletteFill", {8, 2, 99, 0, 360, 100, 100, 50, 50, 0}});
    // A negative second argument and 101 in the third, one past the 99 of the row above.
    rows.push_back({"RandomPaletteFill", {9, -3, 101, 0, 360, 100, 100, 50, 50, 0}});
    rows.push_back({"RegionGrowFill", {0, 0}});
    rows.push_back({"RegionGrowFill", {0x080000FF, 8}});
    // Flag word 0x16000000 with a fixed seed.
    rows.push_back({"RegionGrowFill", {0x16000000, 1}, seeded});
    rows.push_back({"ScreenMaskPattern", {0, 0, 0}});
    rows.push_back({"ScreenMaskPattern", {0, 4, 100}});
    rows.push_back({"ScreenMaskPattern", {7, 9, 75}});
    // High flag bits with small low values: 0x20000000 with 3, then bit 31 with 1, then 0x40000000
    // with 20.
    rows.push_back({"ScreenMaskPattern", {0x20000003, 1, 100}});
    rows.push_back({"ScreenMaskPattern", {static_cast<int32_t>(0x80000001u), 2, 100}});
    rows.push_back({"ScreenMaskPattern", {0x40000014, 3, 100}});
    // First argument 99 and a negative second argument.
    rows.push_back({"ScreenMaskPattern", {99, -4, 50}});
    // The Voronoi and tile-block rows come from the helpers above.
    AddVoronoiRows(&rows);
    AddTileBlockRows(&rows);
    rows.push_back({"BevelBorderFrame", {0, 0, 0}});
    // The third argument 0x01676432 is reused in the next three rows while the first two arguments
    // vary.
    rows.push_back({"BevelBorderFrame", {3, 20, 0x01676432}});
    rows.push_back({"BevelBorderFrame", {4, 100, 0x01676432}});
    // Bit 31 set over 1 here, and over 5 in the next row.
    rows.push_back({"BevelBorderFrame", {static_cast<int32_t>(0x80000001u), 35, 0x01676432}});
    rows.push_back({"BevelBorderFrame", {static_cast<int32_t>(0x80000005u), 50, 0x01676432}});
    // Second argument 300.
    rows.push_back({"BevelBorderFrame", {2, 300, 0x0000FF}});
    rows.push_back({"SoapBubble", {0, 0, 0}});
    // Third argument -1 under the click setting.
    rows.push_back({"SoapBubble", {80, 30, -1}, clicked});
    rows.push_back({"SoapBubble", {100, -60, 200}});
    rows.push_back({"TexturedGlobe", {0, 0, 0, 0, 0}});
    // AuxRun supplies the run settings for this row.
    rows.push_back({"TexturedGlobe", {60, 70, -1, 0, 50}, AuxRun()});
    rows.push_back({"TexturedGlobe", {50, 40, HueCode(200, 80, 60), 90, 60}, clicked});
    rows.push_back({"LensSphereShade", {0, 0}});
    rows.push_back({"LensSphereShade", {90, 1}, AuxRun()});
    rows.push_back({"LensSphereShade", {120, 0}, clicked});
    rows.push_back({"CandleFlame", {0, 0, 0, 0}});
    rows.push_back({"CandleFlame", {80, 40, HueCode(30, 100, 50), HueCode(20, 100, 30)}, clicked});
    // Third argument -1, with the plain word 0x0000FF last.
    rows.push_back({"CandleFlame", {200, 300, -1, 0x0000FF}});
    rows.push_back({"StreakShapes", {0, 0, 0, 0, 0, 0, 0}});
    rows.push_back({"StreakShapes", {30, 40, 20, 30, 20, 50, 0}, seeded});
    // Flag words in the last argument: 0x08000003 here, then bit 31 with 1, 0x40000002, 0x38000004
    // and a plain 9.
    rows.push_back({"StreakShapes", {25, 60, 0, 10, 12, 20, 0x08000003}});
    rows.push_back({"StreakShapes", {40, 50, 45, 20, 9, 0, static_cast<int32_t>(0x80000001u)}, clicked});
    rows.push_back({"StreakShapes", {40, 50, 90, 20, 8, 30, 0x40000002}});
    rows.push_back({"StreakShapes", {20, 30, -30, 5, 6, 100, 0x38000004}});
    rows.push_back({"StreakShapes", {20, 30, 0, 5, 3, 0, 9}});
    rows.push_back({"CurtainDrape", {0, 0, 0, 0, 0, 0}});
    rows.push_back({"CurtainDrape", {6, 20, 30, -40, HueCode(0, 70, 40), 1}, seeded});
    rows.push_back({"CurtainDrape", {3, 0, 0, 0, 0x00FF00, 0}, clicked});
    // Oversized and negative values together: 1000, 150, -200 and 200.
    rows.push_back({"CurtainDrape", {1000, 150, -200, 200, -1, 1}});
    rows.push_back({"WeavePattern", {0, 0, 0, 0, 0, 0}});
    rows.push_back({"WeavePattern", {6, 6, 1, 2, 4, HueCode(30, 60, 50)}});
    // Negative third argument.
    rows.push_back({"WeavePattern", {5, 0, -3, 0, 3, 0x00FFFFFF}});
    rows.push_back({"WeavePattern", {3, 4, 0, -7, 9, 0x0000FF}});
    rows.push_back({"BlindSlats", {0, 0, 0, 0, 0}});
    rows.push_back({"BlindSlats", {5, 40, 60, 20, HueCode(0, 0, 90)}});
    rows.push_back({"BlindSlats", {2, 100, 100, -30, 0x00FFFFFF}});
    // Fourth argument 250 and last argument -1.
    rows.push_back({"BlindSlats", {40, 10, 50, 250, -1}});
    rows.push_back({"TapeStrip", {0, 0, 0, 0, 0}});
    rows.push_back({"TapeStrip", {40, 10, 30, HueCode(50, 40, 80), 60}, seeded});
    rows.push_back({"TapeStrip", {100, 40, -75, 0x00FFFFFF, 0}, clicked});
    // Third argument 720 with second argument 100.
    rows.push_back({"TapeStrip", {1, 100, 720, 0x0000FF, 100}});
    rows.push_back({"FilmStripBorder", {0}});
    rows.push_back({"FilmStripBorder", {20}});
    rows.push_back({"FilmStripBorder", {100}});
    // A negative single argument.
    rows.push_back({"FilmStripBorder", {-50}});
    rows.push_back({"ShadedBall", {0, 0, 0, 0, 0}});
    rows.push_back({"ShadedBall", {80, 50, 50, 20, HueCode(200, 80, 50)}, clicked});
    rows.push_back({"ShadedBall", {100, 30, 100, 100, 0x00FFFFFF}});
    // Last argument -1.
    rows.push_back({"ShadedBall", {60, 80, 0, 0, -1}});
    rows.push_back({"FacetedGem", {0}});
    rows.push_back({"FacetedGem", {100}, seeded});
    rows.push_back({"FacetedGem", {70}, clicked});
    rows.push_back({"RandomFacetTiles", {0}});
    rows.push_back({"RandomFacetTiles", {3}, AuxRun()});
    // AuxRun with the arguments 3 and 1.
    rows.push_back({"RandomFacetTiles", {1}, AuxRun()});
    rows.push_back({"RandomFacetTiles", {4}});
    rows.push_back({"DotBallGrid", {0, 0, 0, 0, 0, 0}});
    // Second argument -1 with a fixed seed.
    rows.push_back({"DotBallGrid", {4, -1, 100, 50, 128, 100}, seeded});
    rows.push_back({"DotBallGrid", {9, 120, 80, 40, 200, 50}});
    rows.push_back({"DotBallGrid", {1, -1, 100, 50, 10, 0}});
    // The rows from periphery_sweep_rows.h come last.
    AddPeripheryRows(&rows);
    return rows;
}

// Adds nothing to StageSweep; it groups the sweep tests.
class GeneratorSweep : public StageSweep {};

}  // namespace

TEST_F(GeneratorSweep, EveryStageRunsOnEveryShape) {
    // YEM_SWEEP_STAGE_NAME is applied to each entry of the YEM_GENERATOR_STAGES list, giving the
    // generator stage names in list order.
    const std::vector<std::string> names = {YEM_GENERATOR_STAGES(YEM_SWEEP_STAGE_NAME)};
    // Each test calls GeneratorRows afresh, so each gets its own vector of rows.
    SweepFamily(names, GeneratorRows());
}

TEST_F(GeneratorSweep, LineLocalStagesGiveTheSameBytesOnAnyThreadCount) {
    // The check only requires the returned count to be positive.
    EXPECT_GT(SweepThreadCounts(GeneratorRows()), 0);
}

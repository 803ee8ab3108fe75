/*
 * Queues fixed chains of stages on the shared RecipeEngine(), in the order of the calls in each
 * function. Every recipe reads only its arguments, and some unpack several values from one word.
 * Some recipes set engine fields or pending words before the stages that follow them. On and axis
 * arguments of zero cut a chain short or skip it entirely.
 */
#include "filters/spatial_recipes.h"

#include <algorithm>
#include <array>

#include "filters/recipe_engine.h"

namespace {

// The flame-haze styles: each index picks a variant v; v / 3 picks the
// blend mode (1 is the plain mix, so no blend step) and v mod 3 the form of
// the haze operation.
constexpr std::array<int32_t, 14> kHazeVariants = {0, 1, 2, 3, 6, 9, 10, 11, 12, 15, 16, 17, 18, 23};
// Indexed by variant / 3; the largest variant, 23, gives 7, which is the last entry.
constexpr std::array<int32_t, 8> kHazeBlendModes = {1, 2, 3, 5, 6, 18, 22, 30};

}  // namespace

void RecipeExtractColourRange(int32_t index, int32_t flags) {
    CFilterEngine& e = RecipeEngine();
    if (index == 0) {
        e.ComposeLine(1 | Bits(0x20004000), 100, 0xFFFFFF);
    } else {
        // Any index other than 0 is offset by kColourRangeBase and combined with the caller's
        // flags.
        e.ComposeLine((index + kColourRangeBase) | flags, 100, 1);
    }
}

void RecipeCrayonLines(int32_t on, int32_t strength, int32_t amount) {
    // An on value of 0 queues nothing.
    if (on == 0) return;
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(5, -100, kAllChannels, 0);
    // Strength is scaled by 40, so strength 2 passes 80.
    e.ComposeLine(125, 40 * strength, 0);
    e.ComposeLine(19, 100, 0);
    e.ComposeLine(46, 64, 255);
    e.ComposeLine(182, 100, 0);
    e.ComposeLine(101, 100, 0);
    e.ComposeLine(12 | Bits(0x04000000), 100, 0);
    e.ScatterPixels(1, -85, 0, 64);
    e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
    e.ComposeLine(35, -100, 1);
    e.ComposeLine(147, amount, 0);
    e.ComposeLine(15 | Bits(0x01000000), 100, 0);
}

void RecipeErodedEdges(int32_t amounts) {
    CFilterEngine& e = RecipeEngine();
    const int32_t overlay = amounts & 0xFFFF;
    // The shift is unsigned, so the high half is 0..65535 even when the sign bit is set;
    // 0x00320064 gives overlay 100 and second 50.
    const int32_t second = static_cast<int32_t>(static_cast<uint32_t>(amounts) >> 16);
    e.LinearNoise(150, 0);
    e.ComposeLine(18, overlay, 0);
    e.LinearNoise(150, 0);
    e.ComposeLine(18, overlay, 0);
    // A zero high half ends the chain after the two linear-noise overlays.
    if (second == 0) return;
    e.ValueNoise(2, 0, 0);
    e.SetEdgeAndStyle(28, 1, 100, 1, 0, 0, 0, 0);
    e.ApplyColourAdjust(0);
    e.ComposeLine(18, second, 0);
}

void RecipeWideMeanLevels(int32_t radius, int32_t amount, int32_t limit, int32_t p1, int32_t p2, int32_t p3) {
    CFilterEngine& e = RecipeEngine();
    e.WideBoxFilter(radius, -100, p1, p2, p3);
    // The low byte of limit goes to the top byte and amount to the low 16 bits, so a limit of
    // 0x1FF passes as 0xFF.
    e.ComposeLine(79, Bits((static_cast<uint32_t>(limit) & 0xFF) << 24) | (amount & 0xFFFF), 0);
}

void RecipeMinMaxSharpen(int32_t r) {
    CFilterEngine& e = RecipeEngine();
    e.wantAuxImage1 = 1;
    e.TentBlur(r, 0, 0);
    e.MinimumFilter(r, 100);
    e.ComposeLine(180, 100, 0);
    e.ComposeLine(1, 0, 0);
    e.MaximumFilter(r, 100);
    e.ComposeLine(99 | Bits(0x10000000), 100, 0);
}

void RecipeNoiseOverlay(int32_t octaves, int32_t amount, int32_t seed) {
    CFilterEngine& e = RecipeEngine();
    e.ValueNoise(octaves, seed, 0);
    e.ComposeLine(18, amount, 0);
}

void RecipeGlowingEdges(int32_t on, int32_t colour) {
    if (on == 0) return;
    CFilterEngine& e = RecipeEngine();
    e.wantAuxImage2 = 1;
    e.ComposeLine(181, 100, 0);
    e.ComposeLine(1 | Bits(0x40000000), 0, 0);
    e.EdgeOperator(5, 1, 100);
    e.ComposeLine(156, 100, 0);
    e.ComposeLine(147, -100, 1);
    e.ComposeLine(15, 100, 0);
    // A colour of -1 skips both the tint and the colour-adjust stage.
    if (colour != -1) {
        e.pendingAdjust[AdjustWord::tintColour1] = colour;
        e.ApplyColourAdjust(0);
    }
    e.ComposeLine(17 | Bits(0x08000000), 100, 0);
}

void RecipeFlameHaze(int32_t blur, int32_t index, int32_t axis) {
    CFilterEngine& e = RecipeEngine();
    const int32_t r = blur & 0xFFFF;
    // The index is clamped, so any value picks a table entry. Index 0 gives variant 0, blend 1 and
    // form 0, while index 13 gives variant 23, blend 30 and form 2.
    const int32_t variant = kHazeVariants[static_cast<size_t>(std::clamp(index, 0, 13))];
    const int32_t blend = kHazeBlendModes[static_cast<size_t>(variant / 3)];
    const int32_t form = variant % 3;

    // Blur 20 | 70 << 16 gives radius 20 and a speckle strength of 30.
    e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 100 - (blur >> 16);
    e.wantAuxImage1 = 1;
    e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
    e.AttachWindowTransform();
    e.TentBlur(r, 0, 0);
    // r of 64 gives 126 and r of 0 gives 118, while r of 200 gives 143, which is capped at 127.
    const int32_t level = std::min(127, 126 - ((64 - r) >> 3));
    e.ComposeLine(48, level, 255 - level);
    e.WideBoxFilter(r >> 2, -100, 0, 0, 0);
    // The 0x20000 flag is added only when a blend step follows.
    e.ComposeLine(107 | (blend != 1 ? 0x20000 : 0), form, 0);
    if (blend != 1) e.ComposeLine(blend | Bits(0x24000000), 100, 0);
    if (axis == 0) return;
    e.ComposeLine(180, 100, 0);
    if (axis < 0) {
        // An axis of -30 gives AxisRemap(70, 100, 1), and 30 gives AxisRemap(100, 70, 1).
        e.AxisRemap(axis + 100, 100, 1);
    } else {
        e.AxisRemap(100, 100 - axis, 1);
    }
}

void RecipeOilPaintStrokes(int32_t size, int32_t amount, int32_t variation, int32_t scatter, int32_t prepass) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    if (prepass != 0) {
        e.ComposeLine(160, 100, 1);
        e.ComposeLine(180, 100, 0);
    }
    e.PaintBrushStrokes(0x44000153, size, variation, 1000, 1, 0, 0);
    // Size 40 gives a rank radius of 4, size 8 is raised to 2, and size 100 is capped at 8.
    e.RankFilter(std::clamp(size / 8 - 1, 2, 8), 50);
    e.ComposeLine(137 | Bits(0x10000000), amount, 0);
    // A scatter of 3 passes 30.
    if (scatter != 0) e.ScatterPixels(0, 10 * scatter, 0, 64);
}

void RecipeEdgeGlowMask() {
    CFilterEngine& e = RecipeEngine();
    e.SetEdgeAndStyle(15, 1, 100, 38, 0, 0, 0, 0);
    e.ApplyColourAdjust(1);
    e.TentBlur(16, 0, 0);
    e.ComposeLine(35, -800, 0);
    e.ComposeLine(179, 100, 0);
    e.ComposeLine(1 | Bits(0x40000000), 0, 0);
}

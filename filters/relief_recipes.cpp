/*
 * Turns the current result into a lit relief through one switch on style, where each case queues a
 * fixed run of engine stages. Small helpers stand for pieces that several styles repeat: the blur
 * T, the window W, the noise N and the displacement G. A window transform is written and attached
 * just before the stage it is meant for, so helper calls must stay in their order. Signed
 * parameters are split into a magnitude (radius, depth) and a sign that some styles read to choose
 * a blur or compose variant.
 */
#include "filters/relief_recipes.h"

#include <algorithm>

#include "engine/compose_call.h"
#include "filters/recipe_engine.h"
#include "filters/shared_recipes.h"

namespace {

// Every style from this number up requests both auxiliary images.
constexpr int32_t kLastStyle = 35;
// The light level of every relief stage the styles queue.
constexpr int32_t kReliefLight = 1275;

// T: the style's blur of |p1|; a negative p1 asks for the second blur form.
void BlurT(CFilterEngine& e, int32_t p1) { e.TentBlur(ComposeAbs(p1), p1 >= 0 ? 3 : Bits(0x40000003), 0); }

// W5 and W6: the next stage's window in channel mode 5 (luminance x 256 in
// blue and green) or 6 (luminance in the key byte).
void WindowW(CFilterEngine& e, int32_t mode) {
    // The mode has to be in the pending window word before AttachWindowTransform is called.
    e.pendingWindowTransform[WindowWord::WindowChannelMode] = mode;
    e.AttachWindowTransform();
}

// N: the material's colour-cloud noise.
void NoiseN(CFilterEngine& e) { e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, 7600, 0); }

// G: the gradient displacement.
void DisplaceG(CFilterEngine& e, int32_t amount, uint32_t flags) { e.GradientDisplaceStage(amount, Bits(flags)); }

// The current result kept in auxiliary image 2 for the final compositing.
void KeepResult(CFilterEngine& e) { e.ComposeLine(181, 100, 0); }

// The light angle of styles 3 to 10.
int32_t LitReliefAngle(int32_t style, int32_t p5) {
    switch (style) {
        case 3:
        // Styles 3 and 4 take the angle from p5, falling back to 135 when it is negative: p5 = 45
        // gives 45 and p5 = -1 gives 135. Styles 7 and 10 reach the default of 315.
        case 4: return p5 < 0 ? 135 : p5;
        case 5:
        case 8: return 135;
        case 6:
        case 9: return 180;
        default: return 315;
    }
}

// The start of styles 24 to 26: noise displaced by the blurred luminance.
void NoiseDisplacedByLuma(CFilterEngine& e, int32_t p1, int32_t p2) {
    NoiseN(e);
    KeepResult(e);
    WindowW(e, 5);
    e.TentBlur(p1, 3, 0);
    // Integer division truncates: p1 = 7 and p2 = 10 give 10 * 8 / 4 = 20.
    DisplaceG(e, p2 * (p1 + 1) / 4, 0xB0000000);
    e.ComposeLine(179, 100, 0);
    e.ComposeLine(Bits(0x8000001), 0, 0);
}

}  // namespace

void RecipeReliefMaterial(int32_t style, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5, int32_t p6) {
    CFilterEngine& e = RecipeEngine();
    // Style 35 composes its relief from auxiliary image 2, as 3 to 31 do.
    if ((style >= 3 && style <= 31) || style >= kLastStyle) {
        e.wantAuxImage1 = 1;
        e.wantAuxImage2 = 1;
    }
    // Both are magnitudes only. Where a style cares about the sign of p1, it reads p1 directly.
    const int32_t depth = ComposeAbs(p2);
    const int32_t radius = ComposeAbs(p1);
    switch (style) {
        case 1:
        case 2:
            WindowW(e, 6);
            // Styles 1 and 2 differ only in the light angle, 135 against 315.
            e.DirectionalRelief(2, p1, p2, style == 1 ? 135 : 315, kReliefLight);
            e.ComposeLine(p3 | 0x100000, 100, 0);
            break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10: {
            const bool softened = style == 8 || style == 10;
            KeepResult(e);
            WindowW(e, 5);
            BlurT(e, p1);
            if (softened) e.ComposeLine(187, 1, 100);
            // The depth is doubled, so p2 = -5 gives a relief depth of 10.
            e.DirectionalRelief(0, 1, 2 * depth, LitReliefAngle(style, p5), kReliefLight);
            // Style 4 splits the final compositing into two lines, one carrying p3 and one
            // carrying p4. The other styles of this group use a single line.
            if (style == 4) {
                e.ComposeLine(p3 | Bits(0x8000000), 100, 0);
                e.ComposeLine(p4 | Bits(0x900000), 100, 0);
            } else {
                e.ComposeLine(p3 | Bits(0x8100000), 100, 0);
            }
            if (softened) {
                e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
                e.ComposeLine(79, Bits(0x20000190), 0);
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(149, 100, 0);
                e.ComposeLine(Bits(0x4000005), 100, 0);
                e.ComposeLine(Bits(0x8100001), 100, 0);
            }
            break;
        }
        case 11:
        case 12:
            KeepResult(e);
            e.TentBlur(radius, 1, 0);
            // Styles 11 and 13 pass 1 in the fifth argument, and 12 and 14 pass 0. Styles 13 and
            // 14 also pass 0x870005 to the blur and angle -1 to the glow.
            e.AlphaShadowGlow(p2, 0, 135, 0x1680000, style == 11 ? 1 : 0, 2);
            break;
        case 13:
        case 14:
            KeepResult(e);
            e.TentBlur(radius, 1, 0x870005);
            e.AlphaShadowGlow(p2, 0, -1, 0x1680000, style == 13 ? 1 : 0, 2);
            break;
        case 15:
        case 16:
            KeepResult(e);
            WindowW(e, 5);
            BlurT(e, p1);
            // Style 16 adds bit 31 to style 15's displacement flags.
            DisplaceG(e, depth, style == 15 ? 0x10000000 : 0x90000000);
            if (p5 != 0) e.TentBlur(p5, 2, 0);
            // With p6 at 0 the style ends at once with one compose at amount p4. Any other p6 adds
            // the steps below, and p6 = 2 picks 64/192 while every other nonzero value picks
            // 32/224.
            if (p6 == 0) {
                e.ComposeLine(p3 | Bits(0x28000000), p4, 0);
                break;
            }
            e.ComposeLine(182, 100, 0);
            if (p6 == 2) {
                e.ComposeLine(45, 64, 192);
            } else {
                e.ComposeLine(45, 32, 224);
            }
            e.ComposeLine(p3 | Bits(0x28000000), p4, 0);
            e.ComposeLine(Bits(0x4100001), 100, 0);
            break;
        case 17:
            NoiseN(e);
            KeepResult(e);
            WindowW(e, 5);
            BlurT(e, p1);
            DisplaceG(e, depth, 0xB0000000);
            // Unlike styles 15 and 16, the optional second blur here uses mode 0.
            if (p5 != 0) e.TentBlur(p5, 0, 0);
            if (p6 == 0) {
                e.ComposeLine(p3 | Bits(0x8100000), p4, 0);
            } else {
                e.ComposeLine(p3 | Bits(0x8000000), p4, 0);
                e.ComposeLine(Bits(0x810000C), 100, 0);
            }
            break;
        case 18:
        case 19:
            KeepResult(e);
            e.TentBlur(radius, p1 < 0 ? Bits(0x40000002) : 2, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(style == 18 ? Bits(0x8000001) : Bits(0x2000001), 0, 0);
            DisplaceG(e, depth, 0x80000000);
            // p1 * p1 > 4096 means |p1| is over 64, so the radius is capped at 64: p1 = -80 gives
            // 64 and p1 = 30 gives 30.
            RecipeWideSoftenOrBoost(p1 * p1 > 4096 ? 64 : radius, 200, 0, 0, 0);
            e.ComposeLine(p3 | Bits(0x8000000), p4, 0);
            e.ComposeLine(0x100001, 100, 0);
            break;
        case 20:
            // The rank radius stays between 1 and 8. p1 below 4 gives 1, 4 to 35 gives p1 / 4 (20
            // gives 5, 35 gives 8), and anything larger gives 8.
            e.RankFilter(p1 < 4 ? 1 : (p1 <= 35 ? p1 >> 2 : 8), 50);
            KeepResult(e);
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.ComposeLine(79, Bits(0x10000190), 0);
            e.ComposeLine(2, 100, 0);
            NoiseN(e);
            e.TentBlur(p1, 0, 0);
            e.ComposeLine(158, 2, 1);
            e.TentBlur(p1, 0, 0);
            // The amount is p1 * 100 / 8, so p1 = 8 gives 100.
            DisplaceG(e, p1 * 100 / 8, 0xA0000000);
            e.ComposeLine(22, 100, 0);
            e.ComposeLine(Bits(0x8000012), 100, 0);
            WindowW(e, 6);
            e.DirectionalRelief(2, 1, p2, 135, kReliefLight);
            e.ComposeLine(135, 50, 75);
            e.ComposeLine(p3 | Bits(0x8000000), 100, 0);
            break;
        case 21: {
            // A negative p1 selects the second blur form. The radius + 1 below keeps the blur at 1
            // or more even when p1 is 0.
            const int32_t flags = p1 < 0 ? Bits(0x40000000) : 0;
            NoiseN(e);
            KeepResult(e);
            e.TentBlur(radius + 1, flags, 0);
            e.ComposeLine(158, 7, 1);
            e.TentBlur(radius + 1, flags, 0);
            // For example, p1 = 7 and p2 = 4 give 4 * 8 / 8 = 4.
            DisplaceG(e, p2 * (radius + 1) / 8, 0xA0000000);
            e.ComposeLine(22, 100, 0);
            e.ComposeLine(Bits(0x8100012), 100, 0);
            break;
        }
        case 22:
            e.RankFilter(p1 - 1, 50);
            e.SetColourStyle(30, 8, 200, 0, 0);
            e.ApplyColourAdjust(0);
            KeepResult(e);
            e.ComposeLine(1, 0, 0);
            e.TentBlur(p1 + 1, 0, 0);
            // The edge size follows p1 + 1 but never goes above 8.
            e.SetEdgeAndStyle(0x40000E, std::min(p1 + 1, 8), 300, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.BoxSoftenSharpen(p1 + 1, 400, 800, 0);
            // Written after the ApplyColourAdjust(1) above, so it takes effect in the
            // ApplyColourAdjust(0) that follows.
            e.pendingAdjust[AdjustWord::saturation2] = 25;
            e.ApplyColourAdjust(0);
            e.LumaBucketSmooth(6, 16, 0);
            // The amount is held to 0..100, so p2 = 150 composes at 100 and p2 = -20 at 0.
            e.ComposeLine(Bits(0x8000001), std::clamp(p2, 0, 100), 0);
            break;
        case 23:
            e.TentBlur(radius, kAllChannels, 0);
            e.ComposeLine(Bits(0x200000B5), 100, 0);
            e.TentBlur(radius, kAllChannels, 0);
            e.pendingAdjust[AdjustWord::toneAll + AdjustWord::solarize] = -128;
            e.ApplyColourAdjust(0);
            // The edge strength is radius * depth * 4: radius 3 and depth 5 give 60.
            e.SetEdgeAndStyle(1, 2, radius * depth * 4, 41, 0x1676464, 0x1676464, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(Bits(0x8100002), 100, 0);
            break;
        case 24:
        case 25:
            // Styles 24 and 25 share their start and the two compose lines after it. Style 24 ends
            // at a fixed 100, while style 25 uses p3 and p4.
            NoiseDisplacedByLuma(e, p1, p2);
            e.WideBoxFilter(p1, -75, 0, 0, 0);
            e.ComposeLine(Bits(0x22020013), 100, 0);
            e.ComposeLine(Bits(0x400000C), 100, 0);
            if (style == 24) {
                e.ComposeLine(Bits(0x8100001), 100, 0);
            } else {
                e.ComposeLine(p3 | Bits(0x8100000), p4, 0);
            }
            break;
        case 26:
            NoiseDisplacedByLuma(e, p1, p2);
            e.TentBlur(p1, 0, 0);
            e.ComposeLine(Bits(0x22000016), 100, 0);
            e.ComposeLine(p3 | Bits(0x8100000), 100, 0);
            break;
        case 27:
        case 28:
        case 29:
        case 30:
            NoiseN(e);
            KeepResult(e);
            BlurT(e, p1);
            // The displacement grows with the radius: p1 = -4 and p2 = 3 give 3 * 5 = 15.
            DisplaceG(e, p2 * (radius + 1), 0x90000000);
            e.ComposeLine(Bits(0x8000002), 100, 0);
            // Style 28 ends at 100 and style 29 at 50. Style 30 uses p3 and p4 only when p3 is not
            // negative, and in every other case (style 27, or style 30 with a negative p3) the
            // last line is 0x8100015.
            if (style == 28) {
                e.ComposeLine(Bits(0x8100001), 100, 0);
            } else if (style == 29) {
                e.ComposeLine(Bits(0x8100001), 50, 0);
            } else if (style == 30 && p3 >= 0) {
                e.ComposeLine(p3 | Bits(0x8100000), p4, 0);
            } else {
                e.ComposeLine(Bits(0x8100015), 100, 0);
            }
            break;
        case 31:
            // Like NoiseN except in the last two arguments, which here are p4 + 10000 and 1.
            e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, p4 + 10000, 1);
            KeepResult(e);
            WindowW(e, 5);
            // Blurs by the magnitude of p1 with a fixed mode, so the sign of p1 has no effect in
            // this style.
            e.TentBlur(radius, 3, 0);
            DisplaceG(e, p2 * (radius + 1), 0x90000000);
            e.ComposeLine(p3 | Bits(0x8100000), 100, 0);
            break;
        case 32:
            e.MinVarianceSmooth(1);
            e.SetEdgeAndStyle(0x320015, 4, p2 + 100, 27, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // p1 is the second argument of the luminance smoothing.
            e.LumaBucketSmooth(4, p1, 0);
            e.ScatterPixels(0, 100, 0, 64);
            break;
        case 33:
            // The rank radius is half of p1, and the second edge pass below uses half of p2 plus
            // 100.
            e.RankFilter(p1 >> 1, 50);
            e.SetEdgeAndStyle(0x20000F, 2, 50, 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::toneLuma + AdjustWord::shadow] = -200;
            e.ApplyColourAdjust(1);
            e.SetEdgeAndStyle(0x100015, 8, p2 / 2 + 100, 27, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.TentBlur(p1, 0, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(79, Bits(0xFF140064), 0);
            e.ComposeLine(2, 100, 0);
            e.ScatterPixels(0, 200, 0, 64);
            break;
        case 34:
            e.TentBlur(p1, 0, 0);
            // The edge strength is p1 * p2 * 2: p1 = 4 and p2 = 5 give 40.
            e.SetEdgeAndStyle(Bits(0xFFF0000F), 1, p1 * p2 * 2, 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(12, 50, 0);
            break;
        case 35:
            KeepResult(e);
            WindowW(e, 5);
            BlurT(e, p1);
            // The same path as styles 3 to 10 without softening, lit from a fixed 315 and composed
            // at amount p4.
            e.DirectionalRelief(0, 1, 2 * depth, 315, kReliefLight);
            e.ComposeLine(p3 | Bits(0x8100000), p4, 0);
            break;
        default:
            // Style 0, negative styles and styles above 35 queue no stages. Styles above 35 still
            // requested both images above.
            break;
    }
}

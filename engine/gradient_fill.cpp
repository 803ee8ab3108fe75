/*
 * Works line by line. On the first line of a run it stores the centre, a colour ramp, the rotation
 * and the curve table in the chain state, and every later line reads them back. Each pixel's
 * sample point is measured from the centre in selection half sizes, optionally rippled, then
 * rotated. It is then turned into a shape value, folded into repetitions and looked up in the
 * curve. The 0 to 256 result picks a ramp colour, weights the fade or scales alpha.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/compose_call.h"
#include "engine/filter_engine.h"
#include "engine/wave_shapes.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"

// The gradient fill step: a position per pixel from one of twelve shapes
// around a centre, repeated and bent through a 257-entry curve, then a
// colour ramp, a fade from the input line or an alpha ramp. Its set-up lives
// in the engine's chain state, so a stage's own scratch tables survive it.

namespace {

constexpr int32_t kKindFade = 0;
constexpr int32_t kKindFourStops = 2;
constexpr int32_t kKindHueFirst = 3;
constexpr int32_t kKindHueLast = 5;
constexpr int32_t kKindAlpha = 6;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;
constexpr int32_t kDegrees = 360;
constexpr int32_t kDegreesOffset = 36000;
constexpr int32_t kHalfTurnDegrees = 180;
constexpr int32_t kNeutralCurve = 50;
constexpr double kPercent = 0.01;
constexpr double kHalfSquareRoot2 = 0.707106781186595;
constexpr double kRepeatOffset = 10000.0;
constexpr double kWaveOrigin = 0.3;
constexpr double kShapeEightOffset = 0.875;

// The hue of a colour specification word with its hue turned by `turn`
// degrees; saturation and lightness stay.
int32_t TurnedHue(int32_t word, int32_t turn) {
    // The hue sits in the top 16 bits above kColourSpecHueBase. The turned hue wraps at 360, and
    // the low 16 bits come back unchanged.
    const int32_t hue = (word >> 16) - kColourSpecHueBase;
    const int32_t turned = (hue + turn) % kDegrees + kColourSpecHueBase;
    return static_cast<int32_t>((static_cast<uint32_t>(turned) << 16) | (static_cast<uint32_t>(word) & 0xFFFFu));
}

bool IsOdd(int32_t i) { return (i & 1) != 0; }

}  // namespace

void CFilterEngine::GradientFillStage(int32_t shape, int32_t kind, int32_t colour1, int32_t colour2, int32_t curve,
                                      int32_t angle, int32_t repeat, int32_t frequency, int32_t centreChoice) {
    if (kind == kKindFade && inputLine == nullptr) return;
    ColourChainState& chain = colourChain;
    const bool hueCircle = kind >= kKindHueFirst && kind <= kKindHueLast;
    if (firstLine) {
        chain.gradientCentreX = centreChoice != 0 ? centreX : selection.halfWidth;
        chain.gradientCentreY = centreChoice != 0 ? centreY : selection.halfHeight;

        uint32_t stops[kGradientMaxStops] = {};
        int32_t segments = 1;
        // The ramp runs white, colour2, colour1, black, over three segments.
        if (kind == kKindFourStops) {
            stops[0] = kWhite;
            stops[1] = DecodeColourSpec(colour2);
            stops[2] = DecodeColourSpec(colour1);
            stops[3] = kBlack;
            segments = 3;
        } else if (hueCircle) {
            // Kinds 3 to 5 split the circle into 3, 4 or 6 segments. The last stop is turned a
            // full 360 degrees, so it returns to colour1's hue and closes the circle.
            static constexpr int32_t kSegments[] = {3, 4, 6};
            segments = kSegments[kind - kKindHueFirst];
            const int32_t step = kDegrees / segments;
            for (int32_t j = 0; j <= segments; ++j) stops[j] = DecodeColourSpec(TurnedHue(colour1, j * step));
        } else {
            stops[0] = DecodeColourSpec(colour1);
            stops[1] = DecodeColourSpec(colour2);
        }
        for (int32_t m = 0; m < kGradientEntries; ++m) {
            // Entry m falls in segment k and is blended between its two stops by t in 1/256. With
            // three segments, m = 100 gives k = 1, x0 = 85, x1 = 170 and t = 45. The final entry,
            // 256, lands on the last stop with t = 0, and the min keeps hi in range there.
            const int32_t k = (m * segments) >> 8;
            const uint32_t lo = stops[k];
            const uint32_t hi = stops[std::min(k + 1, segments)];
            const int32_t x0 = k * 256 / segments;
            const int32_t x1 = (k + 1) * 256 / segments;
            const int32_t t = ((m - x0) * 256) / (x1 - x0);
            auto channel = [&](int32_t shift) {
                const int32_t h = static_cast<int32_t>((hi >> shift) & 255);
                const int32_t l = static_cast<int32_t>((lo >> shift) & 255);
                return static_cast<uint8_t>((h * t + l * (256 - t)) >> 8);
            };
            chain.rampRed[m] = channel(0);
            chain.rampGreen[m] = channel(8);
            chain.rampBlue[m] = channel(16);
        }

        // A fade's direction is turned half round. Adding 36000 keeps the remainder non-negative,
        // so -90 becomes 270.
        const int32_t degrees = ((kind == kKindFade ? angle + kHalfTurnDegrees : angle) + kDegreesOffset) % kDegrees;
        chain.gradientSin = std::sin(degrees * kDegreesToRadians);
        chain.gradientCos = std::cos(degrees * kDegreesToRadians);

        // Curve 50 gives no bend, and 0 and 100 give -256 and 256. For a fade, curve 75 gives bend
        // 128 and exponent 9, easing out when the bend is positive and in when it is negative.
        const int32_t bend = ((curve - kNeutralCurve) * 512) / 100;
        const int32_t q = std::min(ComposeAbs(bend), 256);
        const double exponent = (q + 16) / 16.0;
        for (int32_t j = 0; j < kGradientEntries; ++j) {
            int32_t value = 0;
            if (hueCircle) {
                value = j;
            } else if (kind == kKindFade) {
                const double x = j / 256.0;
                value = bend > 0 ? TruncToInt32(256.0 * (1.0 - std::pow(1.0 - x, exponent)))
                                 : TruncToInt32(256.0 * std::pow(x, exponent));
            } else {
                // A positive bend lifts the start to q, and a negative one lowers the end to 256 -
                // q. With q = 128 the entries run 128..256 or 0..128. The hue circle stays linear
                // because it uses curve as its phase instead.
                value = bend >= 0 ? (q * 256 + j * (256 - q)) >> 8 : (j * (256 - q)) >> 8;
            }
            chain.gradientCurve[j] = value;
        }
        chain.gradientRepeat = std::max(repeat, 1);
        chain.gradientHueCircle = hueCircle ? 1 : 0;
    }

    const double cx = chain.gradientCentreX;
    const double cy = chain.gradientCentreY;
    const double sine = chain.gradientSin;
    const double cosine = chain.gradientCos;
    // frequency is both the ripple amplitude in hundredths and the cycle count of shapes 1, 2 and
    // 7.
    const double waveAmplitude = frequency * kPercent;
    const double cycles = frequency;
    const bool angular = shape == 8 || shape == 9;
    const double scale = chain.gradientRepeat * (angular && !hueCircle ? 2.0 : 1.0);
    // On the hue circle, curve turns the colours, and curve 50 gives no turn.
    const double phase = hueCircle ? curve * kPercent - 0.5 : 0.0;
    const bool repeated = chain.gradientRepeat > 1 || hueCircle || angular;

    for (int32_t i = 0; i < lineLength; ++i) {
        const double x = lineX + i * stepX;
        const double y = lineY + i * stepY;
        // With the default centre, e and h reach ±1 at the selection edges. The straight shapes
        // run along q.
        double e = (x - cx) * selection.invHalfWidth;
        double h = (y - cy) * selection.invHalfHeight;
        if (shape == 11 || shape == 12) {
            e += (SmoothWave(FractionOf(y * selection.invLastRow * 3 + kWaveOrigin)) / 2 - 0.5) * waveAmplitude;
            h += (SmoothWave(FractionOf(x * selection.invLastColumn * 3 + kWaveOrigin)) / 2 - 0.5) * waveAmplitude;
        }
        const double p = e * cosine - h * sine;
        const double q = h * cosine + e * sine;

        double v = 0;
        switch (shape) {
            case 1: v = q + SmoothWave(FractionOf(((p + kRepeatOffset) * cycles + 1) * 0.5)) / 4; break;
            case 2: {
                // Adding 10000 keeps t positive so truncation floors it. Odd and even wholes give
                // falling and rising halves, a triangle wave of height 0.5 added to q.
                const double t = (p + kRepeatOffset) * cycles + 1;
                const int32_t whole = TruncToInt32(t);
                const double r = t - whole;
                v = IsOdd(whole) ? q + (1 - r) / 2 : q + r / 2;
                break;
            }
            case 3: v = std::fabs(q); break;
            case 4:
            // The scale of half the square root of two brings the corner (1, 1) to 1.
            case 11: v = std::sqrt(p * p + q * q) * kHalfSquareRoot2; break;
            case 5:
            case 12: v = std::max(std::fabs(p), std::fabs(q)); break;
            case 6: v = std::min(std::fabs(p), std::fabs(q)); break;
            case 7:
                v = std::sqrt(p * p + q * q) *
                    (0.75 + SmoothWave(FractionOf(cycles * PolarTurnsUnwrapped(p, q))) / 8);
                break;
            case 8: v = PolarTurnsUnwrapped(p, q) + kShapeEightOffset; break;
            case 9: v = PolarTurnsUnwrapped(p, q) + std::sqrt(p * p + q * q); break;
            // Shapes 0, 10 and any unlisted number map q from -1..1 onto 0..1.
            default: v = (q + 1) / 2; break;
        }
        if (repeated) {
            // With repeat 2, v = 0.3 gives 0.6 on an even whole. v = 0.7 gives 0.4 on an odd
            // whole, mirrored to 0.6, so bands meet without a jump.
            const double t = v * scale + phase + kRepeatOffset;
            const int32_t whole = TruncToInt32(t);
            v = t - whole;
            // Every second repetition is mirrored; the hue circle just repeats.
            if (IsOdd(whole) && !hueCircle) v = 1 - v;
        }
        const int32_t w = chain.gradientCurve[std::clamp(TruncToInt32(v * 256), 0, kGradientEntries - 1)];

        DibPixel& out = outputLine[i];
        if (kind == kKindFade) {
            const DibPixel& in = inputLine[i];
            // w = 0 keeps the input pixel, and w = 256 keeps what the output line already holds.
            out.red = static_cast<uint8_t>((in.red * (256 - w) + out.red * w) >> 8);
            out.green = static_cast<uint8_t>((in.green * (256 - w) + out.green * w) >> 8);
            out.blue = static_cast<uint8_t>((in.blue * (256 - w) + out.blue * w) >> 8);
        } else if (kind == kKindAlpha) {
            out.alpha = static_cast<uint8_t>((out.alpha * w) >> 8);
        } else {
            out.red = chain.rampRed[w];
            out.green = chain.rampGreen[w];
            out.blue = chain.rampBlue[w];
        }
    }
}

/*
 * Applies the per-pixel colour pre-transform that a stage record's window settings ask for, in
 * place on one line of DibPixel records. TransformWindowLine reads the settings and returns at
 * once when every step is off. Otherwise it runs each pixel through a fixed order: alpha to grey,
 * invert, tone table, saturation, posterise, sparkle, then channel output. BuildWindowToneTable
 * fills windowToneTable from the first settings seen while windowToneReady is 0, and later lines
 * reuse that table until the flag is cleared. Sparkle draws come from StepRandomSeed, so the
 * result depends on the order in which pixels and lines are run.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/window_transform_settings.h"
#include "imagelib/tone_functions.h"

namespace {

// Blends a over b with an 8-bit weight: 256 gives a, 0 gives b, and a = 200, weightA = 128, b =
// 100 gives (25600 + 12800) >> 8 = 150.
int32_t Mix256(int32_t a, int32_t weightA, int32_t b) { return (a * weightA + b * (256 - weightA)) >> 8; }

}  // namespace

// For each input level it chains power curve, brightness, S-curve and contrast into one level t,
// then splits t into three channel outputs by temperature; entries are stored blue, green, red to
// match the lookups in TransformWindowLine.
void CFilterEngine::BuildWindowToneTable(const int32_t* settings) {
    const int32_t power = settings[kWindowPowerCurve];
    const int32_t brightness = settings[kWindowBrightness];
    const int32_t sCurve = settings[kWindowSCurve];
    const int32_t contrast = settings[kWindowContrast];
    const int32_t temperature = settings[kWindowTemperature];
    // Temperature is taken as a percentage of a 256 weight: ±100 gives 256 and 50 gives 128, so w2
    // = 96 and w3 = 64.
    const int32_t d = std::abs(temperature) * 256 / 100;
    const int32_t w1 = d;
    const int32_t w2 = (3 * d) / 4;
    const int32_t w3 = d / 2;
    const uint8_t* c0 = curveTable[kCurveSquare];
    const uint8_t* c1 = curveTable[kCurveInverseSquare];
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t p = ToneCurvePower(i, power);
        // Positive brightness moves p toward 255 by that share of its headroom and negative
        // brightness scales p toward 0: with p = 100, brightness 50 gives 177 and -50 gives 50.
        const int32_t b = std::clamp(p + (brightness > 0 ? 255 - p : p) * brightness / 100, 0, 255);
        const int32_t c = ToneCurveS(b, sCurve);
        const int32_t t = contrast != 0 ? ToneContrast(c, contrast) : c;
        int32_t red;
        int32_t blue;
        // The sign only decides which of red and blue gets the inverse-square curve at full weight
        // and which gets the square curve at three quarters; green takes the inverse-square curve
        // at half weight for either sign.
        if (temperature >= 0) {
            red = Mix256(c1[t], w1, t);
            blue = Mix256(c0[t], w2, t);
        } else {
            red = Mix256(c0[t], w2, t);
            blue = Mix256(c1[t], w1, t);
        }
        const int32_t green = Mix256(c1[t], w3, t);
        windowToneTable[i][0] = static_cast<uint8_t>(blue);
        windowToneTable[i][1] = static_cast<uint8_t>(green);
        windowToneTable[i][2] = static_cast<uint8_t>(red);
    }
    windowToneReady = 1;
}

void CFilterEngine::TransformWindowLine(const int32_t* settings, int32_t recordCount, DibPixel* line) {
    if (settings == nullptr || line == nullptr) return;
    const int32_t alphaToGrey = settings[kWindowAlphaToGrey];
    const int32_t invert = settings[kWindowInvert];
    const bool tone = settings[kWindowPowerCurve] != 0 || settings[kWindowBrightness] != 0 ||
                      settings[kWindowSCurve] != 0 || settings[kWindowContrast] != 0 ||
                      settings[kWindowTemperature] != 0;
    const int32_t saturation = settings[kWindowSaturation];
    // One level would divide by zero; fewer than two levels leave the line alone.
    const int32_t levels = settings[kWindowLevels] >= 2 ? settings[kWindowLevels] : 0;
    const bool sparkle = settings[kWindowSparkleChance] != 0 && settings[kWindowSparkleStrength] != 0;
    const int32_t channelOutput = settings[kWindowChannelOutput];
    if (!alphaToGrey && !invert && !tone && !saturation && !levels && !sparkle && !channelOutput) return;

    // The table is built only on the first toned line, so tone settings that change while
    // windowToneReady stays set have no effect.
    if (tone && !windowToneReady) BuildWindowToneTable(settings);
    const int32_t saturationWeight = std::abs(saturation) * 256 / 100;
    // Chance is a percentage of kSparkleModulus, so chance 10 lets draws below 123456 sparkle.
    const int64_t sparkleThreshold = int64_t{settings[kWindowSparkleChance]} * kSparkleModulus / 100;
    const int32_t sparkleMix = settings[kWindowSparkleStrength] * 256 / 100;
    const int32_t sparkleGrey = settings[kWindowSparkleGrey] * 256 / 100;

    for (int32_t i = 0; i < recordCount; ++i) {
        DibPixel& p = line[i];
        int32_t red = p.red;
        int32_t green = p.green;
        int32_t blue = p.blue;
        if (alphaToGrey) {
            // Grey comes from the inverted alpha, and alpha is then made opaque.
            red = green = blue = 255 - p.alpha;
            p.alpha = 255;
        }
        if (invert) {
            red = 255 - red;
            green = 255 - green;
            blue = 255 - blue;
        }
        if (tone) {
            blue = windowToneTable[blue][0];
            green = windowToneTable[green][1];
            red = windowToneTable[red][2];
        }
        if (saturation < 0) {
            const int32_t luma = Luminance(red, green, blue);
            red = (red * (256 - saturationWeight) + luma * saturationWeight) >> 8;
            green = (green * (256 - saturationWeight) + luma * saturationWeight) >> 8;
            blue = (blue * (256 - saturationWeight) + luma * saturationWeight) >> 8;
        } else if (saturation > 0) {
            const int32_t r = red;
            const int32_t g = green;
            const int32_t b = blue;
            // Each channel moves away from the other two, using copies of the old values so later
            // channels don't see earlier results: r = 200, g = b = 100 at weight 128 gives 200 +
            // 100 = 300, clamped to 255.
            red = std::clamp(r + (((2 * r - g - b) * saturationWeight) >> 8), 0, 255);
            green = std::clamp(g + (((2 * g - r - b) * saturationWeight) >> 8), 0, 255);
            blue = std::clamp(b + (((2 * b - r - g) * saturationWeight) >> 8), 0, 255);
        }
        if (levels) {
            auto posterise = [levels](int32_t v) {
                // Scales into 0..levels-1 and then back out to 0..255: with 4 levels, 100 gives 1
                // and then 85, and 255 gives 3 and then 255.
                return static_cast<int32_t>(((int64_t{v} * levels) >> 8) * 255 / (levels - 1));
            };
            red = posterise(red);
            green = posterise(green);
            blue = posterise(blue);
        }
        if (sparkle) {
            const int32_t draw = StepRandomSeed() % kSparkleModulus;
            if (draw < sparkleThreshold) {
                int32_t sparkRed = (draw & 0x100) ? 255 : 0;
                int32_t sparkGreen = (draw & 0x200) ? 255 : 0;
                int32_t sparkBlue = (draw & 0x400) ? 255 : 0;
                const int32_t sparkLuma = Luminance(sparkRed, sparkGreen, sparkBlue);
                sparkRed = (sparkRed * (256 - sparkleGrey) + sparkLuma * sparkleGrey) >> 8;
                sparkGreen = (sparkGreen * (256 - sparkleGrey) + sparkLuma * sparkleGrey) >> 8;
                sparkBlue = (sparkBlue * (256 - sparkleGrey) + sparkLuma * sparkleGrey) >> 8;
                red = (sparkRed * sparkleMix + red * (256 - sparkleMix)) >> 8;
                green = (sparkGreen * sparkleMix + green * (256 - sparkleMix)) >> 8;
                blue = (sparkBlue * sparkleMix + blue * (256 - sparkleMix)) >> 8;
            }
        }
        switch (channelOutput) {
            case kChannelKeepRed: blue = green = 0; break;
            case kChannelKeepGreen: blue = red = 0; break;
            case kChannelKeepBlue: green = red = 0; break;
            case kChannelGrey: red = green = blue = Luminance(red, green, blue); break;
            // A 16-bit luminance is split, its low byte into blue and its high byte into green;
            // red is left as it was.
            case kChannelLuma16: {
                const int32_t luma16 = (256 * (kLumaRed * red + kLumaGreen * green + kLumaBlue * blue)) / kLumaScale;
                blue = luma16 & 0xFF;
                green = (luma16 >> 8) & 0xFF;
                break;
            }
            // Only the key byte changes here; the colour is written back as computed.
            case kChannelLumaKey: p.key = static_cast<uint8_t>(Luminance(red, green, blue)); break;
            default: break;
        }
        p.red = static_cast<uint8_t>(red);
        p.green = static_cast<uint8_t>(green);
        p.blue = static_cast<uint8_t>(blue);
    }
}

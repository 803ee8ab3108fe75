// Balls drawn round the effect centre: the image refracted in a sphere,
// the image shaded in place as a lit sphere, and the inverted view of a
// crystal ball with its finishes.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine_constants.h"
#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

constexpr double kLensPi = 3.14159265359;
constexpr double kTan85 = 11.430052302761348;  // tan(1.4835298641952777)
// The top bit of options: when set, the lens samples auxiliary image 1 through ReadableImage
// instead of the source image.
constexpr int32_t kLensAuxBit = static_cast<int32_t>(0x80000000u);
// Option bits read by SphereLensStage. Half alpha at the centre scales alpha by (t + 1) / 2, so it
// runs from half at the centre to full at the rim. The highlight whitens toward a spot up and left
// of the centre. Rim darkening scales the colour by 1 - a^4 / 2.
constexpr int32_t kHalfAlphaAtCentre = 0x10000000;
constexpr int32_t kHighlight = 0x20000000;
constexpr int32_t kRimDarkening = 0x40000000;
// Option bits read only by SphereShadeStage. A hard edge cuts the edge factor to 0 or 1. A full
// fade sets k to 1, so mult is 1 whatever the edge factor, and only alpha carries the edge.
constexpr int32_t kHardEdge = 0x10000000;
constexpr int32_t kFullFade = 0x20000000;
// Compared with the low byte of the shade options: 1 picks two offset lights, and any other value
// picks one light at the centre.
constexpr int32_t kOffsetHighlights = 1;

// The colour bytes and alpha of a sample; the key and inside bytes of the
// output keep what the line held.
void TakeColourAndAlpha(DibPixel* out, const DibPixel& sample) {
    out->blue = sample.blue;
    out->green = sample.green;
    out->red = sample.red;
    out->alpha = sample.alpha;
}

// Clamps after the conversion to an integer, so any value above 255 gives 255 and any value below
// 0 gives 0.
uint8_t ToByte(double v) { return static_cast<uint8_t>(std::clamp(TruncToInt32(v), 0, 255)); }

}  // namespace

// Fills each output pixel inside the ball with a refracted sample of the chosen image, and every
// pixel outside it with the background pixel. Optional highlight and rim finishes are then laid
// over the sample.
void CFilterEngine::SphereLensStage(int32_t size, int32_t strength, int32_t options) {
    if (!running) {
        AddStage3(&CFilterEngine::SphereLensStage, 1, 1, 1, size, strength, options);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage((options & kLensAuxBit) != 0 ? 1 : 0);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = (options & kLensAuxBit) != 0 ? ReadableImage(*this, auxImage1) : sourceImage;
    const double r = selection.radius;
    // A size below 0.5 counts as 0.5, as for the crystal ball.
    const double scale = r > 0.0 ? 100.0 / std::max(static_cast<double>(size), 0.5) / r : 0.0;
    const double k = strength / 100.0;
    // Working images under 32 bits keep no alpha, so the colour is premultiplied by alpha instead.
    const bool belowAlpha = workingImage.bitCount < 32;
    const uint8_t* s = curveTable[kCurveS];
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double o = scale * (x - centreX);
        const double m = scale * (y - centreY);
        const double t = std::sqrt(o * o + m * m);
        // A radius unit of 0 (a one-pixel selection) draws no ball.
        if (scale == 0.0 || t > 1.0) {
            out = backgroundPixel;
            continue;
        }
        // At the exact centre tan(t pi/2)/t takes its limit pi/2.
        const double ratio = t > 0.0 ? std::tan(t * kLensPi / 2.0) / t : kLensPi / 2.0;
        // a is the sampling scale: the sample lies a times r times the unit offset from the
        // selection's middle. At strength 0, a is 1 everywhere. At k = 1 and t = 0.5, ratio =
        // tan(pi/4) / 0.5 = 2 and a = 2 / 11.43 ≈ 0.175, so the middle magnifies. The ball ends
        // where a passes 1.
        const double a = (1.0 - k) + k * ratio / kTan85;
        // Just inside t = 1 the rounded pi/2 passes the tangent's pole: a
        // negative ratio lies beyond the cut as well.
        if (!(a <= 1.0) || (k != 0.0 && ratio < 0.0)) {
            out = backgroundPixel;
            continue;
        }
        DibPixel sample;
        SampleSelection(*this, image, r * o * a + selection.halfWidth, r * m * a + selection.halfHeight, &sample);
        int32_t alpha = TruncToInt32((1.0 - SquaredTimes(a, 7)) * 255.0);
        if ((options & kHalfAlphaAtCentre) != 0) alpha = TruncToInt32(alpha * std::clamp((t + 1.0) / 2.0, 0.0, 1.0));
        sample.alpha = static_cast<uint8_t>(alpha);
        if (belowAlpha) {
            sample.blue = static_cast<uint8_t>(sample.blue * alpha / 255);
            sample.green = static_cast<uint8_t>(sample.green * alpha / 255);
            sample.red = static_cast<uint8_t>(sample.red * alpha / 255);
        }
        if ((options & kHighlight) != 0) {
            // The highlight is centred at (-0.4, -0.4) in unit coordinates and reaches a distance
            // of 0.5. 1 - 2d indexes the S curve, and f blends toward white: f = 255 gives white
            // and f = 0 leaves the colour.
            const double d = std::sqrt((o + 0.4) * (o + 0.4) + (m + 0.4) * (m + 0.4));
            const int32_t f = s[TruncToInt32(std::clamp(1.0 - 2.0 * d, 0.0, 1.0) * 255.0)];
            sample.blue = static_cast<uint8_t>((sample.blue * (255 - f) + f * 255) / 255);
            sample.green = static_cast<uint8_t>((sample.green * (255 - f) + f * 255) / 255);
            sample.red = static_cast<uint8_t>((sample.red * (255 - f) + f * 255) / 255);
        }
        if ((options & kRimDarkening) != 0) {
            const double a2 = a * a;
            // At a = 1 the colour is halved; at a = 0.5 it keeps 1 - 0.0625 / 2 ≈ 0.97.
            ScaleColour(&sample, 1.0 - a2 * a2 / 2.0);
        }
        TakeColourAndAlpha(&out, sample);
    }
}

// Shades each pixel of the chosen image in place. It adds S-curve light terms scaled by brightness
// in percent, then multiplies the colour by an edge factor that falls off outside an ellipse round
// the centre, and stores that factor as alpha.
void CFilterEngine::SphereShadeStage(int32_t options, int32_t brightness, int32_t fade) {
    if (!running) {
        AddStage3(&CFilterEngine::SphereShadeStage, 1, 0, 1, options, brightness, fade);
        // Line-local: shades samples of the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(AuxBitsAux(options));
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = AuxBitsImage(*this, options);
    const double k = (options & kFullFade) != 0 ? 1.0 : fade / 100.0;
    // The edge exponent is half the longer side. On a 200-wide selection, 1 - r^100 stays near 1
    // until r nears 1 and then drops to 0, which gives a narrow, soft rim.
    const double exponent = std::max(selection.width, selection.height) / 2;
    // The edge distance divides by the half sizes plus one, so r reaches 1 one pixel beyond the
    // half size.
    const double i1 = 1.0 / (selection.halfWidth + 1.0);
    const double i2 = 1.0 / (selection.halfHeight + 1.0);
    const double hx = selection.halfWidth;
    const double hy = selection.halfHeight;
    const double ihx = selection.invHalfWidth;
    const double ihy = selection.invHalfHeight;
    const uint8_t* s = curveTable[kCurveS];
    const bool offsetLights = (options & 0xFF) == kOffsetHighlights;
    const bool hard = (options & kHardEdge) != 0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel pixel;
        KeepPixel(*this, image, x, y, &pixel);
        int32_t blue = pixel.blue;
        int32_t green = pixel.green;
        int32_t red = pixel.red;
        const double dx = x - centreX;
        const double dy = y - centreY;
        double b = 0.0;
        if (offsetLights) {
            // The first light sits a quarter of the half sizes up and left of the centre and
            // reaches 2/3 of the half sizes. At its centre it adds brightness * s[255] / 100.
            const double u1 = (dx + hx / 4.0) * ihx;
            const double v1 = (dy + hy / 4.0) * ihy;
            const double d1 = std::min(1.0, 1.5 * std::sqrt(u1 * u1 + v1 * v1));
            const int32_t add = brightness * s[TruncToInt32((1.0 - d1) * 255.0) & 255] / 100;
            blue += add;
            green += add;
            red += add;
            // The second, smaller light sits 0.4 of the half sizes right of and above the centre.
            // It reaches a quarter of the half sizes and peaks at index 192 before the curve.
            const double u2 = (dx - 0.4 * hx) * ihx;
            const double v2 = (dy + 0.4 * hy) * ihy;
            b = (1.0 - std::min(1.0, 4.0 * std::sqrt(u2 * u2 + v2 * v2))) * 192.0;
        } else {
            // Without offset lights there is one light at the centre, reaching 2/3 of the half
            // sizes.
            const double u = dx * ihx;
            const double v = dy * ihy;
            b = (1.0 - std::min(1.0, 1.5 * std::sqrt(u * u + v * v))) * 255.0;
        }
        const int32_t add = brightness * s[TruncToInt32(b) & 255] / 100;
        blue += add;
        green += add;
        red += add;
        const double r = std::min(1.0, std::sqrt((dx * i1) * (dx * i1) + (dy * i2) * (dy * i2)));
        const double e = hard ? (r >= 1.0 ? 0.0 : 1.0) : 1.0 - std::pow(r, exponent);
        // With fade 40 (k = 0.4), a pixel on the edge (e = 0) keeps 0.4 of its colour and one at
        // the centre (e = 1) keeps all of it.
        const double mult = (1.0 - k) * e + k;
        DibPixel& out = outputLine[i];
        // Channels are clamped before the multiply because the light terms can push them past 255.
        out.blue = ToByte(std::clamp(blue, 0, 255) * mult);
        out.green = ToByte(std::clamp(green, 0, 255) * mult);
        out.red = ToByte(std::clamp(red, 0, 255) * mult);
        out.alpha = ToByte(e * 255.0);
    }
}

// Draws a ball of radius d round the effect centre. Each pixel inside shows an inverted sample,
// passed through FoldX and FoldY, with alpha falling toward the rim. finish picks how colour and
// alpha are finished. Pixels outside get the background pixel.
void CFilterEngine::CrystalBallStage(int32_t size, int32_t finish, int32_t source) {
    if (!running) {
        AddStage3(&CFilterEngine::CrystalBallStage, 1, 1, 1, size, finish, source);
        // Line-local: its input line and samples of the source (or an auxiliary) image.
        MarkSamplesImage(SourceCodeAux(source));
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = SourceCodeImage(*this, source);
    // d is the ball's radius in pixels: size 50 on selection radius 200 gives d = 100.
    const double d = std::max(static_cast<double>(size), 0.5) * selection.radius * 0.01;
    const double invD = d > 0.0 ? 1.0 / d : 0.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double l = (x - centreX) * invD;
        const double m = (y - centreY) * invD;
        const double o = std::sqrt(l * l + m * m);
        // A ball of no radius (a one-pixel selection) is not drawn.
        if (invD == 0.0 || o > 1.0) {
            out = backgroundPixel;
            continue;
        }
        // A point at distance r from the centre shows the point at d - r.
        const double q = o > 0.0 ? (1.0 - o) / o : 0.0;
        DibPixel sample;
        // The sample's offset is q times the pixel's offset, in the same direction. With d = 100,
        // a pixel 25 out gives q = 3 and samples 75 out. Toward the centre, q grows without bound.
        SampleSelection(*this, image, FoldX(selection, centreX + q * l * d), FoldY(selection, centreY + q * m * d),
                        &sample);
        const int32_t rim = TruncToInt32((1.0 - SquaredTimes(o, 7)) * 255.0);
        const double o2 = o * o;
        // Finish 3 darkens toward the centre by o^4: at o = 0.5 the colour keeps 1/16.
        if (finish == 3) {
            ScaleColour(&sample, o2 * o2);
            sample.alpha = static_cast<uint8_t>(rim);
        } else if (finish == 4) {
            // The disc mapped onto the square, seen without the fold.
            const double base = 2.0 * std::sqrt(2.0);
            const double px = 2.0 + l * l - m * m;
            const double py = 2.0 - l * l + m * m;
            const double sx = 0.5 * std::sqrt(std::max(px + base * l, 0.0)) - 0.5 * std::sqrt(std::max(px - base * l, 0.0));
            const double sy = 0.5 * std::sqrt(std::max(py + base * m, 0.0)) - 0.5 * std::sqrt(std::max(py - base * m, 0.0));
            DibPixel second;
            // The second sample always comes from the source image and fills the middle: at o =
            // 0.5 the mix is 0.75 second sample and 0.25 folded sample.
            SampleSelection(*this, sourceImage, selection.halfWidth + d * sx, selection.halfHeight + d * sy, &second);
            const double inner = 1.0 - o2;
            sample.blue = ToByte(second.blue * inner + sample.blue * o2);
            sample.green = ToByte(second.green * inner + sample.green * o2);
            sample.red = ToByte(second.red * inner + sample.red * o2);
            sample.alpha = ToByte(sample.alpha * o2 + second.alpha * inner);
        } else {
            // Finishes 1 and 2 clear the middle: q255 is 0 at the centre and grows with o and the
            // sample's alpha. Other finishes keep q255 at 255, so only the rim alpha applies.
            const bool clearMiddle = finish == 1 || finish == 2;
            const int32_t q255 = clearMiddle ? TruncToInt32(o * 255.0) * sample.alpha / 255 : 255;
            // Finish 2 fills the clear middle with the input line instead, blending from input to
            // sample by q255 and keeping the rim alpha. Without an input line it falls back to the
            // plain minimum.
            if (finish == 2 && q255 < rim && inputLine != nullptr) {
                const DibPixel& in = inputLine[i];
                sample.blue = static_cast<uint8_t>((in.blue * (255 - q255) + sample.blue * q255) / 255);
                sample.green = static_cast<uint8_t>((in.green * (255 - q255) + sample.green * q255) / 255);
                sample.red = static_cast<uint8_t>((in.red * (255 - q255) + sample.red * q255) / 255);
                sample.alpha = static_cast<uint8_t>(rim);
            } else {
                sample.alpha = static_cast<uint8_t>(std::min(rim, q255));
            }
        }
        TakeColourAndAlpha(&out, sample);
    }
}

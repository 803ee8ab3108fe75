/*
 * Paints three line textures: grey bands warped through five layers of random curves, a field of
 * coloured metaballs, and scan-line bands that brighten or darken whole lines of the input. The
 * two random textures draw their curves, bands or balls only on the pass's first line, inside
 * SetUpAsOnFirstLine, into a stage table or the stage scratch. Later lines read that state
 * unchanged. Pixel positions start at lineX and lineY and advance by stepX and stepY, measured
 * against the selection's centre and size.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/packed_dib.h"
#include "imagelib/numeric.h"

// Line textures: warped grey bands, metaballs and alternating bands of
// lines.

namespace {

constexpr int32_t kWarpLayers = 5;
constexpr int32_t kWarpPeriod = 4096;
constexpr int32_t kWarpMaxBands = 256;
// Points per layer for the curve sampled along v; each six-entry row holds up to four points plus
// two repeats.
constexpr int32_t kSecondCurvePoints[kWarpLayers] = {4, 3, 2, 3, 4};
// The curve sampled along u has two points per layer.
constexpr int32_t kFirstCurvePoints = 2;

struct WarpHeader {
    int32_t first[kWarpLayers][6];
    int32_t second[kWarpLayers][6];
    int32_t waveWarp[kWarpPeriod];
    int32_t wave[kWarpPeriod];
    // count + 1 entries are used, the last a copy of the first, so blending past the last band
    // wraps.
    int32_t bandValues[kWarpMaxBands + 1];
    int32_t permutation[kWarpMaxBands];
    int32_t bandCount;
    int32_t offsetX;
    int32_t offsetY;
};

// A curve of points values (plus two repeated) at 12-bit phase p.
struct CurveSample {
    int32_t value;
    int32_t fraction;
};
CurveSample SampleCurve(const int32_t* curve, int32_t points, uint32_t p) {
    // The low 12 bits of p times points select the segment, and the product's low 12 bits are the
    // blend. With points 3 and p 2048, segment is 1 and fraction 2048, the midpoint of curve[1]
    // and curve[2]. The repeats let segment + 1 pass the last point.
    const int32_t segment = static_cast<int32_t>(((p & 0xFFF) * static_cast<uint32_t>(points)) >> 12);
    const int32_t fraction = static_cast<int32_t>((p * static_cast<uint32_t>(points)) & 0xFFF);
    return {(curve[segment] * (kWarpPeriod - fraction) + curve[segment + 1] * fraction) >> 12, fraction};
}

constexpr int32_t kMaxBalls = 64;

struct Metaballs {
    double inverseX;
    double inverseY;
    double exponent;
    double aspect;
    double sine;
    double cosine;
    double centres[kMaxBalls][2];
    uint8_t colours[kMaxBalls][3];   // red, green, blue
};
static_assert(FitsStageScratch<Metaballs>(1));

double InverseOrZero(double value) { return value > 0.0 ? 1.0 / value : 0.0; }

}  // namespace

void CFilterEngine::DomainWarpBands(int32_t bands, int32_t warp, int32_t fade, int32_t keep, int32_t offsetX,
                                    int32_t offsetY, int32_t verticalFade, int32_t seed) {
    if (!running) {
        AddStage8(&CFilterEngine::DomainWarpBands, 1, 1, 1, bands, warp, fade, keep, offsetX, offsetY, verticalFade,
                  seed);
        // Line-local: paints its line from its position, with the curves
        // and bands drawn as on the pass's first line; its table (for the
        // largest selection) is in the stage scratch of each engine.
        MarkLineLocal(1);
        return;
    }
    const int32_t h = selection.height;
    const int32_t n = lineLength;
    if (h <= 0 || n <= 0) return;
    // The fade table starts at the header size rounded up to 8 bytes, with one entry per row; the
    // line's levels follow it.
    const size_t fadeOffset = (sizeof(WarpHeader) + 7) & ~size_t{7};
    const size_t lineOffset = fadeOffset + static_cast<size_t>(h) * sizeof(int32_t);
    static_assert(FitsStageScratch<uint8_t>(sizeof(WarpHeader) + 8 + (2 * size_t{kDibMaxSide} + 4) * sizeof(int32_t)));
    uint8_t* table = StageTable<uint8_t>(*this, lineOffset + (static_cast<size_t>(n) + 4) * sizeof(int32_t));
    if (table == nullptr) return;
    WarpHeader& t = *reinterpret_cast<WarpHeader*>(table);
    int32_t* fadeTable = reinterpret_cast<int32_t*>(table + fadeOffset);
    // Starting two entries in makes levels[-2] through levels[n + 1] valid for the blur.
    int32_t* levels = reinterpret_cast<int32_t*>(table + lineOffset) + 2;

    if (firstLine) SetUpAsOnFirstLine([&] {
        if (seed != 0) randomState = seed;
        // 100 percent is one 4096-step period. 0x1000000 is a multiple of 65536, so after the
        // 16-bit truncation only the negated offset remains; 50 gives −2048.
        t.offsetX = 0x1000000 - (offsetX * 4096) / 100;
        t.offsetY = 0x1000000 - (offsetY * 4096) / 100;
        for (int32_t layer = 0; layer < kWarpLayers; ++layer) {
            for (int32_t j = 0; j < 4; ++j) {
                t.first[layer][j] = StepRandomSeed() % 4097;
                t.second[layer][j] = StepRandomSeed() % 4097;
            }
            // Repeating the first two points after the last lets the curve wrap.
            t.first[layer][kFirstCurvePoints] = t.first[layer][0];
            t.first[layer][kFirstCurvePoints + 1] = t.first[layer][1];
            const int32_t points = kSecondCurvePoints[layer];
            t.second[layer][points] = t.second[layer][0];
            t.second[layer][points + 1] = t.second[layer][1];
        }
        for (int32_t i = 0; i < kWarpPeriod; ++i) {
            // wave holds one period of the shape scaled to 4096; waveWarp is the same value scaled
            // by the warp percent.
            const int32_t a = TruncToInt32((SmoothWave(i / 4096.0) * 0.5 - 0.5) * 4096);
            t.waveWarp[i] = warp * a / 100;
            t.wave[i] = a;
        }
        // Below 1 no band would be filled, above 256 the table overflows.
        const int32_t count = std::clamp(bands, 1, kWarpMaxBands);
        t.bandCount = count;
        // A remainder below 409700 divided by 100 gives at most 4096.
        for (int32_t j = 0; j < count; ++j) t.bandValues[j] = (StepRandomSeed() % 409700) / 100;
        if (keep < 100) {
            // keep 75 with 8 bands clears 2, chosen through a random permutation so no band is
            // cleared twice.
            const int32_t cleared = std::min((100 - keep) * count / 100, count);
            RandomPermutation(t.permutation, count);
            for (int32_t j = 0; j < cleared; ++j) t.bandValues[t.permutation[j]] = 0;
        }
        t.bandValues[count] = t.bandValues[0];
        // last is at least 1, so the divisions below never divide by zero.
        const int32_t last = std::max(h, 2) - 1;
        // f maps fade 0..100 onto −4096..4096. At 50 (f = 0) the table is a straight ramp from 0
        // on the first row to 4096 on the last. Away from 50, a larger share follows last × (a /
        // last)^16, measured from the top for f < 0 and from the bottom for f > 0.
        const int32_t f = fade * 8192 / 100 - 4096;
        const int32_t m = std::abs(f);
        int32_t ramp = 0;
        for (int32_t j = 0; j < h; ++j) {
            const int32_t a = f > 0 ? last - j : j;
            int32_t b = ((a * a / last) * (a * a / last)) / last;
            b = ((b * b / last) * (b * b / last)) / last;
            fadeTable[j] = (ramp + m * (f > 0 ? last - b : b)) / last;
            ramp += 4096 - m;
        }
    });

    const int32_t count = t.bandCount;
    const auto bandValue = [&](uint32_t u) {
        // Only the low 12 bits of u pick and blend two neighbouring bands.
        const int32_t phase = static_cast<int32_t>(u & 0xFFF) * count;
        const int32_t index = phase >> 12;
        const int32_t fraction = phase & 0xFFF;
        return (t.bandValues[index] * (kWarpPeriod - fraction) + fraction * t.bandValues[index + 1]) >> 12;
    };
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < n; ++j) {
        // u and v are 16-bit phases that advance 2048, half a curve period, over the selection's
        // height on both axes.
        uint16_t u = static_cast<uint16_t>(x * 2048 / h + t.offsetX);
        uint16_t v = static_cast<uint16_t>(y * 2048 / h + t.offsetY);
        int32_t value = 0;
        int32_t d = 0;
        // Each layer warps u by the second curve read at v, and v by the first curve read at u at
        // half strength (shift 13). value ends as the band at the final u; d keeps the band after
        // the third layer.
        for (int32_t layer = 0; layer < kWarpLayers; ++layer) {
            const CurveSample second = SampleCurve(t.second[layer], kSecondCurvePoints[layer], v);
            const CurveSample first = SampleCurve(t.first[layer], kFirstCurvePoints, u);
            u = static_cast<uint16_t>(u + ((second.value * t.waveWarp[second.fraction]) >> 12));
            v = static_cast<uint16_t>(v + ((first.value * t.wave[first.fraction]) >> 13));
            value = bandValue(u);
            if (layer == 2) d = value;
        }
        // b multiplies the two inverted band values on a 12-bit scale.
        int32_t b = ((kWarpPeriod - value) * (kWarpPeriod - d)) >> 12;
        if (verticalFade != 0) {
            const int32_t c = fadeTable[std::clamp(y, 0, h - 1)];
            // Rows with a fade value above 2047 push b towards 0x1000000, the others towards 0; c
            // = 4096 gives 0x1000000 and c = 0 gives 0.
            b = c > 2047 ? 2 * b * (c - 4096) + 0x1000000 : 2 * c * (4096 - b);
        } else {
            // Without a fade the level is inverted: b = 0 gives 0x1000000 and b = 4096 gives 0.
            b = 0x1000000 - b * 4096;
        }
        // Dividing by 65537 takes 0x1000000 to 255.
        levels[j] = (b / 65537) & 0xFF;
        x += stepX;
        y += stepY;
    }
    // Repeating the end levels lets the five-tap mean run at every position; only the colour
    // channels are written.
    levels[-2] = levels[-1] = levels[0];
    levels[n] = levels[n + 1] = levels[n - 1];
    for (int32_t j = 0; j < n; ++j) {
        const int32_t mean = (levels[j - 2] + levels[j - 1] + levels[j] + levels[j + 1] + levels[j + 2]) / 5;
        outputLine[j].blue = outputLine[j].green = outputLine[j].red = static_cast<uint8_t>(mean);
    }
}

void CFilterEngine::MetaballField(int32_t size, int32_t exponent, int32_t aspect, int32_t angle, int32_t count,
                                  int32_t separateAxes, int32_t seed) {
    // The clamped count is what gets stored with the stage, so the running pass sees 1..64.
    const int32_t balls = std::clamp(count, 1, kMaxBalls);
    if (!running) {
        AddStage7(&CFilterEngine::MetaballField, 1, 1, 1, size, exponent, aspect, angle, balls, separateAxes, seed);
        // Line-local: reads its input line and the pixel position, with the
        // balls drawn as on the pass's first line.
        MarkLineLocal(1);
        return;
    }
    Metaballs& t = *StageScratchAs<Metaballs>(*this);
    if (firstLine) {
        SetUpAsOnFirstLine([&] {
            // A local copy of the state draws the balls, so the engine's random state is left
            // unchanged here.
            int32_t s = seed != 0 ? seed : randomState;
            const auto step = [&s]() {
                const int32_t m = (s & kSeedSquareMask) | 1;
                s = (s & kSeedKeepMask) + m * m;
                return s;
            };
            const double theta = ((360000 - angle) % 360) * kDegreesToRadians;
            t.sine = std::sin(theta);
            t.cosine = std::cos(theta);
            // With separateAxes each axis uses its own half side; otherwise both use
            // selection.radius.
            const double hx = separateAxes != 0 ? selection.halfWidth : selection.radius;
            const double hy = separateAxes != 0 ? selection.halfHeight : selection.radius;
            // A zero radius or half side maps every pixel to the centre.
            t.inverseX = InverseOrZero(size * hx * 0.01);
            t.inverseY = InverseOrZero(size * hy * 0.01);
            t.exponent = exponent / 100.0;
            t.aspect = aspect / 100.0;
            for (int32_t k = 0; k < balls; ++k) {
                // Remainders 0..40000 place centres from −2 to 2 ball units; colour remainders
                // divided by 10000 give 0..255.
                t.centres[k][0] = ((step() % 40001) - 20000) * 0.0001;
                t.centres[k][1] = ((step() % 40001) - 20000) * 0.0001;
                for (int32_t c = 0; c < 3; ++c) t.colours[k][c] = static_cast<uint8_t>((step() % 2560000) / 10000);
            }
        });
    }
    const uint8_t* square = curveTable[kCurveSquare];
    // Computes the same rotated coordinate as ry in the pixel loop.
    const auto rotatedY = [&](int32_t x, int32_t y) {
        const double px = (x - centreX) * t.inverseX;
        const double py = (y - centreY) * t.inverseY;
        return t.cosine * py + px * t.sine;
    };
    // The balls that can reach this line, in their order. Along a line ry
    // is affine in the position, so its two ends bound it; a ball whose
    // band |ry - centre| <= 1 lies beyond both ends by more than the
    // rounding of ry is skipped at every pixel anyway.
    int32_t reaching[kMaxBalls];
    int32_t reachingCount = 0;
    if (balls > 1 && lineLength > 0) {
        const double first = rotatedY(lineX, lineY);
        const double last = rotatedY(lineX + (lineLength - 1) * stepX, lineY + (lineLength - 1) * stepY);
        const double lo = std::min(first, last);
        const double hi = std::max(first, last);
        const bool bounded = std::isfinite(lo) && std::isfinite(hi);
        const double margin = 1e-9 * (1 + std::fabs(lo) + std::fabs(hi));
        for (int32_t k = 0; k < balls; ++k) {
            const double c = t.centres[k][1];
            if (bounded && (lo - c > 1 + margin || hi - c < -1 - margin)) continue;
            reaching[reachingCount++] = k;
        }
    }
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j) {
        const double px = (x - centreX) * t.inverseX;
        const double py = (y - centreY) * t.inverseY;
        const double ry = t.cosine * py + px * t.sine;
        // rx is stretched by the aspect percent.
        const double rx = (t.cosine * px - py * t.sine) * t.aspect;
        DibPixel& out = outputLine[j];
        if (balls > 1) {
            int32_t rgb[3] = {0, 0, 0};
            for (int32_t b = 0; b < reachingCount; ++b) {
                const int32_t k = reaching[b];
                const double dy = ry - t.centres[k][1];
                if (dy > 1 || dy < -1) continue;   // no contribution: the screen would change nothing
                const double dx = rx - t.centres[k][0];
                const double d2 = dy * dy + dx * dx;
                if (d2 > 1) continue;
                // The weight comes from the square curve table at (1 − d²) × 255; ScreenLevels
                // folds each ball's scaled colour into the running level.
                const int32_t a = square[TruncToInt32((1 - d2) * 255) & 0xFF];
                for (int32_t c = 0; c < 3; ++c) rgb[c] = ScreenLevels(rgb[c], t.colours[k][c] * a / 255);
            }
            out.red = static_cast<uint8_t>(rgb[0]);
            out.green = static_cast<uint8_t>(rgb[1]);
            out.blue = static_cast<uint8_t>(rgb[2]);
        } else {
            const double d2 = rx * rx + ry * ry;
            // With one ball, pixels outside the unit disc take the background; inside, grey falls
            // from 255 at the centre as distance^exponent, so exponent 100 gives a linear cone.
            if (d2 > 1) {
                out = backgroundPixel;
            } else {
                const uint8_t grey = static_cast<uint8_t>(TruncToInt32((1 - std::pow(std::sqrt(d2), t.exponent)) * 255));
                out.blue = out.green = out.red = grey;
            }
        }
        x += stepX;
        y += stepY;
    }
}

void CFilterEngine::ScanLineBands(int32_t width, int32_t gap, int32_t strength) {
    if (!running) {
        AddStage3(&CFilterEngine::ScanLineBands, 1, 1, 1, width, gap, strength);
        // Line-local: reads its input line and the line position.
        MarkLineLocal(1);
        return;
    }
    // A period below 1 would divide by zero.
    const int32_t period = std::max(width + gap, 1);
    // The band depends only on lineX + lineY, so a whole line shifts together. Width 3 and gap 1
    // give period 4, darkening lines with k % 4 == 0 and brightening the rest.
    const int32_t k = lineX + lineY;
    // strength 100 shifts levels by 64.
    const int32_t amount = 64 * strength / 100;
    const int32_t delta = k % period < gap ? -amount : amount;
    // The shifted level is limited to −256..511 and offset by 256 to index clampTable.
    const auto level = [&](int32_t v) { return clampTable[std::clamp(v + delta, -256, 511) + 256]; };
    for (int32_t j = 0; j < lineLength; ++j) {
        outputLine[j].blue = level(inputLine[j].blue);
        outputLine[j].green = level(inputLine[j].green);
        outputLine[j].red = level(inputLine[j].red);
    }
}

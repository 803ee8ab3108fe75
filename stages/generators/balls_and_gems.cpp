// Round shaded objects and the material of mirror balls: a lit ball, a
// cut gem, tiles copied from random places into auxiliary image 1, and a
// checkerboard of small balls.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine_constants.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Entries 0..256 of the falloff table; ShadedBall's lookups t[k + 416] and t[96 - k] stay inside
// it because k runs from -416 to 0.
constexpr int32_t kFalloffEntries = 257;
// The count of values in FacetedGem's random permutation; facet indices wrap with n % kGemFacets.
constexpr int32_t kGemFacets = 10;
// The most cells along a side that DotBallGrid builds a colour table for, n x n entries.
constexpr int32_t kLargestDotGrid = 4096;
constexpr double kThreeHalfPi = 4.7123889803850005;
constexpr double kRadiansToDegrees = 57.29577951308232;

// ShadedBall's set-up, kept in the stage scratch between lines: filled on the first line of a pass
// and read on every later one.
struct BallSetup {
    DibPixel tone;
    int32_t falloff[kFalloffEntries];
};
static_assert(FitsStageScratch<BallSetup>(1));

void PutGrey(DibPixel* out, int32_t grey, int32_t alpha) {
    WriteGrey(out, grey);
    out->alpha = static_cast<uint8_t>(alpha);
}

}  // namespace

// When the engine is not running, registers the stage with its five arguments. Once running,
// paints one line of a ball lit from the upper left, mixing each input pixel with a flat tone.
void CFilterEngine::ShadedBall(int32_t size, int32_t ratio, int32_t falloff, int32_t reflectance, int32_t colour) {
    if (!running) {
        AddStage5(&CFilterEngine::ShadedBall, 1, 1, 1, size, ratio, falloff, reflectance, colour);
        // Line-local: paints its line from its position; its set-up depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    BallSetup* setup = StageScratchAs<BallSetup>(*this);
    if (firstLine) {
        setup->tone = DibPixel{};
        ColourCodeToPixel(&setup->tone, colour);
        // falloff is a percentage, and the division is on integers. 100 gives falloff[i] = i and 0
        // gives 256 everywhere. With 50, i = 0 maps to 256 - 50 * 256 / 100 = 128.
        for (int32_t i = 0; i < kFalloffEntries; ++i) setup->falloff[i] = 256 - falloff * (256 - i) / 100;
    }
    const double mx = selection.halfWidth;
    const double my = selection.halfHeight;
    const double ox = TruncToInt32(mx - centreX);
    // Adding the truncated offset to x centres the ball on centreX, centreY, moved by the fraction
    // the truncation drops.
    const double oy = TruncToInt32(my - centreY);
    // size is a percentage of the selection radius. ratio squeezes one axis: 25 halves rx, 75
    // halves ry and 50 leaves a circle.
    const double base = size * selection.radius / 100.0;
    const double rx = base * (ratio <= 50 ? 2.0 * ratio / 100.0 : 1.0);
    const double ry = base * (ratio > 50 ? 2.0 * (100 - ratio) / 100.0 : 1.0);
    // A ball of no width or height (ratio 0 or 100, a one-pixel selection)
    // is all background.
    const bool drawn = size >= 1 && rx > 0.0 && ry > 0.0;
    const int32_t* t = setup->falloff;
    const DibPixel tone = setup->tone;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double bx = drawn ? (x + ox - mx) / rx : 0.0;
        const double by = drawn ? (y + oy - my) / ry : 0.0;
        const double r = std::sqrt(bx * bx + by * by);
        if (!drawn || r > 1.0) {
            PutGrey(&out, 128, 0);
            continue;
        }
        const int32_t alpha = TruncToInt32((1.0 - SquaredTimes(r, 8)) * 255.0);
        // The light sits up and to the left.
        const double w = std::min(0.8 * std::sqrt((bx + 0.5) * (bx + 0.5) + (by + 0.5) * (by + 0.5)), 1.0);
        // w is 0 at the lit point (-0.5, -0.5) and reaches 1 at a distance of 1.25 from it, so k
        // runs from -416 there to 0 far away.
        const int32_t k = TruncToInt32((1.0 - w) * -416.0);
        // v dims the whole ball towards its rim: 256 at the centre, 192 at r = 1.
        const int32_t v = TruncToInt32((1.0 - r / 4.0) * 256.0);
        // When k is below -160 the point is near the light: it reads t[k + 416] in 0..255 and
        // lightens. All other points read t[96 - k] in 96..256 and darken.
        const bool lighten = 96 - k > 256;
        const int32_t tt = lighten ? t[k + 416] : t[96 - k];
        // With no input line, the background pixel serves as the reflected colour.
        const DibPixel& in = inputLine != nullptr ? inputLine[i] : backgroundPixel;
        auto shade = [&](int32_t input, int32_t toneChannel) {
            // reflectance is a percentage mixing the input pixel with the tone: 100 reflects the
            // input only, 0 gives the flat tone.
            const int32_t b = (reflectance * input + (100 - reflectance) * toneChannel) / 100;
            // Lightening pulls b towards 255 by tt/256, and darkening scales b by tt/256; either
            // result is then scaled by v/256. For example, darkening with tt = 256, b = 100 and v
            // = 256 gives 100.
            const int32_t o = lighten ? v * (255 - (tt * (255 - b)) / 256) / 256 : v * (tt * b / 256) / 256;
            return static_cast<uint8_t>(std::clamp(o, 0, 255));
        };
        out.blue = shade(in.blue, tone.blue);
        out.green = shade(in.green, tone.green);
        out.red = shade(in.red, tone.red);
        out.alpha = static_cast<uint8_t>(alpha);
    }
}

// Shades a round gem at centreX, centreY: an inner table of horizontal bands inside an outer ring
// of ten wedges. Each facet is lit by a value from a random permutation of 0..9, blended with its
// neighbour through the S curve.
void CFilterEngine::FacetedGem(int32_t size) {
    if (!running) {
        AddStage1(&CFilterEngine::FacetedGem, 1, 1, 1, size);
        // Line-local: shades its own pixels by their position, with the
        // facet order drawn as on the pass's first line.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    int32_t* order = StageScratchAs<int32_t>(*this);
    static_assert(FitsStageScratch<int32_t>(kGemFacets));
    if (firstLine) SetUpAsOnFirstLine([&] { RandomPermutation(order, kGemFacets); });
    // The radius is size percent of the selection radius, floored at 0.5 percent so it is never
    // zero. A size below 1 still gives inverse 0, and so an all-background line.
    const double radius = std::max(static_cast<double>(size), 0.5) / 100.0 * selection.radius;
    const double inverse = size >= 1 ? InverseOrZero(radius) : 0.0;
    // The S curve is applied twice to the fraction within a facet before that fraction weights the
    // two neighbouring facets.
    const uint8_t* s = curveTable[kCurveS];
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double gx = (x - centreX) * inverse;
        const double gy = (y - centreY) * inverse;
        const double r = std::sqrt(gx * gx + gy * gy);
        if (inverse == 0.0 || r >= 1.0) {
            WriteBackground(*this, &out);
            continue;
        }
        double u = 0.0;
        int32_t offset = 0;
        if (r >= 0.6) {
            // Ten outer facets round the turn.
            const double degrees = (kThreeHalfPi - std::atan2(gy, gx)) * kRadiansToDegrees;
            // Adding 360000 degrees keeps the angle positive before TruncFraction. The fraction of
            // a turn times 10 gives u in 0..10, so a quarter turn lands at u = 2.5, halfway
            // between facets 2 and 3.
            u = 10.0 * TruncFraction((degrees + 360000.0) / 360.0);
            offset = -32;
        } else {
            // The table: ten horizontal bands.
            u = (gy + 1.0) * 5.0;
            // Here gy lies within -0.6..0.6, so u runs from 2 to 8 and only the middle bands are
            // used.
            offset = 32;
        }
        const int32_t n = TruncToInt32(u);
        const double w = s[s[TruncToInt32((u - n) * 256.0) & 255]] / 256.0;
        // Permutation values of 0..9 times 0.15 reach 1.35 and are clamped to 1, so a value of 7
        // or more gives full strength.
        const double a = std::clamp(((1.0 - w) * order[n % kGemFacets] + w * order[(n + 1) % kGemFacets]) * 0.15,
                                    0.0, 1.0);
        const double b = 0.9 * a;
        const DibPixel& in = inputLine != nullptr ? inputLine[i] : backgroundPixel;
        auto facet = [&](int32_t channel) {
            // b mixes white into the shifted input: b = 0 keeps the input and b = 0.9 leaves a
            // tenth of it. Outer facets shift the input by -32 and the table by +32. clampTable's
            // index carries a bias of 256 so that negative sums stay in range.
            return static_cast<uint8_t>(TruncToInt32(255.0 * b + (1.0 - b) * clampTable[channel + offset + 256]));
        };
        out.blue = facet(in.blue);
        out.green = facet(in.green);
        out.red = facet(in.red);
        out.alpha = static_cast<uint8_t>(TruncToInt32((1.0 - SquaredTimes(r, 8)) * 255.0));
    }
}

// Copies one randomly placed, tile-sized block of the working image into auxiliary image 1 at the
// current tile's place, shaded with a diagonal ramp. It does nothing unless the stage has tile
// sides.
void CFilterEngine::RandomFacetTiles(int32_t size) {
    if (!running) {
        const uint32_t side = static_cast<uint32_t>(size) & 0xFFFFu;
        // The side goes into both 16-bit halves of the stage's first value, so size 32 gives (32
        // << 16) | 32.
        AddStage1(&CFilterEngine::RandomFacetTiles, static_cast<int32_t>((side << 16) | side), 0, 0, size);
        return;
    }
    // Outside tile mode (a tile side of 0) the tile fields are stale.
    const FilterStage& stage = stages[static_cast<size_t>(stageIndex)];
    if (stage.tileWidth == 0 || stage.tileHeight == 0 || tileWidth <= 0 || tileHeight <= 0) return;
    // Without auxiliary image 1 there is nowhere to put the tiles.
    if (auxImage1.bits == nullptr || workingImage.bits == nullptr) return;
    const int32_t tw = tileWidth;
    const int32_t th = tileHeight;
    const int32_t spareX = selection.width - tw;
    const int32_t spareY = selection.height - th;
    // The random corner is taken modulo the spare room, so the selection must be at least one
    // pixel wider and taller than the tile.
    if (spareX < 1 || spareY < 1) return;
    DibPixel* block = StageTable<DibPixel>(*this, static_cast<size_t>(tw) * static_cast<size_t>(th));
    if (block == nullptr) return;
    const int32_t e = StepRandomSeed();
    const int32_t h = StepRandomSeed();
    const int32_t left = selection.left + e % spareX;
    const int32_t top = selection.top + h % spareY;
    DibReadPixels(&workingImage, left, top, DibRunWord(tw, th), kRunRect, block);
    // A diagonal ramp: light at the top left, dark at the bottom right.
    for (int32_t i = 0; i < th; ++i) {
        for (int32_t j = 0; j < tw; ++j) {
            DibPixel& p = block[static_cast<size_t>(i) * tw + j];
            // v falls from 128 at the top left corner. For an 8 x 8 tile the bottom right pixel (i
            // + j = 14) gets 128 - 3584 / 16 = -96.
            const int32_t v = 128 - (256 * (i + j)) / (tw + th);
            p.blue = clampTable[p.blue + v + 256];
            p.green = clampTable[p.green + v + 256];
            p.red = clampTable[p.red + v + 256];
            p.alpha = 255;
        }
    }
    // The tile lands at its own offset in auxiliary image 1, not where it was read.
    DibWritePixels(&auxImage1, selection.left + tileLeft, selection.top + tileTop, DibRunWord(tw, th), kRunRect,
                   block);
}

// Fills the line with flat grey and draws shaded balls on every other cell of an n x n
// checkerboard. Each ball takes its cell's colour from a table built on the first line.
void CFilterEngine::DotBallGrid(int32_t cells, int32_t hue, int32_t saturation, int32_t lightness, int32_t grey,
                                int32_t chance) {
    if (!running) {
        AddStage6(&CFilterEngine::DotBallGrid, 1, 1, 1, cells, hue, saturation, lightness, grey, chance);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // Fewer than one cell draws no balls; grids past the largest are not
    // built either.
    const int32_t n = cells >= 1 && cells <= kLargestDotGrid ? cells : 0;
    DibPixel* colours = n > 0 ? StageTable<DibPixel>(*this, static_cast<size_t>(n) * static_cast<size_t>(n)) : nullptr;
    if (firstLine && colours != nullptr) {
        for (int32_t c = 0; c < n * n; ++c) {
            int32_t cellHue = hue;
            // A negative hue draws a random hue from 0 to 359 for each cell.
            if (hue < 0) cellHue = (StepRandomSeed() % 10000) * 360 / 10000;
            // chance is a percentage: with 30, a cell is coloured when the draw mod 10000 falls
            // below 3000. Other cells take a colour built from grey.
            const bool coloured = StepRandomSeed() % 10000 < int64_t{chance} * 100;
            colours[c] = DibPixel{};
            ColourCodeToPixel(&colours[c], coloured ? HueCode(cellHue, saturation, lightness) : 0x1676400 + grey);
        }
    }
    const uint8_t g = static_cast<uint8_t>(grey);
    // k is n cells per selection radius. When no table exists, k stays 0 and the line stays grey.
    const double k = colours != nullptr ? n * InverseOrZero(selection.radius) : 0.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        PutGrey(&out, g, 255);
        if (k == 0.0) continue;
        // The grid is centred on the selection's middle.
        const double uu = k * (x - selection.halfWidth) + 10000.5;
        // The 0.5 puts the selection's middle at the centre of cell (10000, 10000), which has even
        // parity and so holds a ball. The 10000 keeps uu positive for points within that many
        // cells.
        const double vv = k * (y - selection.halfHeight) + 10000.5;
        const int32_t u = TruncToInt32(uu);
        const int32_t v = TruncToInt32(vv);
        // Only cells with an even u + v hold a ball, which gives the checkerboard.
        if (((u + v) & 1) != 0) continue;
        const double dx = 2.0 * (uu - u - 0.5);
        // dx and dy run from -1 to 1 across the cell, so r < 1 is the ball inscribed in it.
        const double dy = 2.0 * (vv - v - 0.5);
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r >= 1.0) continue;
        const double f = 1.0 - SquaredTimes(r, 3);
        // NonNegativeMod wraps cell numbers into the table, so the colours repeat every n cells in
        // both directions.
        const DibPixel& cell = colours[static_cast<size_t>(NonNegativeMod(v, n)) * n + NonNegativeMod(u, n)];
        out.blue = static_cast<uint8_t>(TruncToInt32(f * cell.blue + (1.0 - f) * g));
        out.green = static_cast<uint8_t>(TruncToInt32(f * cell.green + (1.0 - f) * g));
        out.red = static_cast<uint8_t>(TruncToInt32(f * cell.red + (1.0 - f) * g));
    }
}

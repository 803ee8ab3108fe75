// Stages that move pixels only along the current line: the sway, the wind
// smear, the tear, the fluted glass and the luminance extrusion.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/engine_constants.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// Luminance of the three colour channels only; alpha plays no part. Both the smear length and the
// extrusion trail grow with it.
int32_t PixelLuma(const DibPixel& p) { return Luminance(p.red, p.green, p.blue); }

}  // namespace

void CFilterEngine::LineSwayStage(int32_t waves, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::LineSwayStage, 1, 1, 1, waves, amount);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    // A negative wave count has no factors to choose from: it counts as 0.
    const int32_t n = std::max(waves, 0);
    // One sway factor per wave, plus one more, is held in the stage table for the whole run, so
    // every line reads the same draws.
    double* factors = StageTable<double>(*this, static_cast<size_t>(n) + 1);
    if (factors == nullptr) return;
    if (firstLine) {
        // The factors are drawn on the first line only. For a non-negative draw, % 7500 gives
        // 0..7499, so each factor runs from 0.25 to just under 1.0.
        for (int32_t k = 0; k <= n; ++k) factors[k] = (StepRandomSeed() % 7500) * 0.0001 + 0.25;
    }
    const int32_t length = lineLength;
    const double c = std::max(length - 1, 1);
    const int32_t e = std::max(lineCount - 1, 1);
    // g scales lineX + lineY by n / (lineCount - 1). Its whole part picks the factor and its
    // fraction drives SmoothWave. Example: position 50 with lineCount 101 and n 4 gives g 2.0, so
    // k is 2 and f is 0.
    const double g = static_cast<double>(lineX + lineY) * n / e;
    const int32_t k = std::clamp(TruncToInt32(g), 0, n);
    const double f = TruncFraction(g);
    // The peak displacement is amount percent of a quarter of the line, scaled by the wave term
    // and by this band's factor.
    const double shift = amount * 0.01 * (length - 1) * 0.25 * (SmoothWave(f) / 2.0 - 0.5) * factors[k];
    for (int32_t i = 0; i < length; ++i) {
        // The tent 1 - |2i/c - 1| is 0 at both ends and 1 in the middle, so the end pixels stay
        // put and the middle moves by the full shift. With length 101 (c 100), pixel 25 moves by
        // half the shift.
        const double p = std::max(i + (1.0 - std::fabs(2.0 * i / c - 1.0)) * shift, 0.0);
        // a and b are the two input pixels around p, both kept inside the line; w is the share
        // taken from b.
        const int32_t a = std::min(TruncToInt32(p), length - 1);
        const int32_t b = std::min(a + 1, length - 1);
        double w = p - a;
        const DibPixel& pa = inputLine[a];
        const DibPixel& pb = inputLine[b];
        DibPixel& out = outputLine[i];
        const int32_t alpha = TruncToInt32(pb.alpha * w + pa.alpha * (1.0 - w));
        // When the weighted alpha comes to zero, the pixel takes the background whole instead of a
        // blend.
        if (alpha == 0) {
            out.blue = backgroundPixel.blue;
            out.green = backgroundPixel.green;
            out.red = backgroundPixel.red;
            out.alpha = backgroundPixel.alpha;
            out.key = backgroundPixel.key;
            continue;
        }
        // With one neighbour transparent, the colour comes wholly from the other, so no colour
        // from a transparent pixel bleeds in. Alpha above still used the plain weight.
        if (pa.alpha == 0) w = 1.0;
        if (pb.alpha == 0) w = 0.0;
        out.alpha = static_cast<uint8_t>(alpha);
        out.blue = static_cast<uint8_t>(TruncToInt32(pb.blue * w + pa.blue * (1.0 - w)));
        out.green = static_cast<uint8_t>(TruncToInt32(pb.green * w + pa.green * (1.0 - w)));
        out.red = static_cast<uint8_t>(TruncToInt32(pb.red * w + pa.red * (1.0 - w)));
    }
}

void CFilterEngine::WindSmearStage(int32_t amount) {
    if (!running) {
        AddStage1(&CFilterEngine::WindSmearStage, 1, 1, 1, amount);
        // Line-local: smears its own input line.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    const int32_t length = lineLength;
    std::copy(inputLine, inputLine + length, outputLine);
    // A negative amount makes the scan start from the line's end, so the smear runs the other way.
    // at() maps a scan index to a position in the line.
    const bool backward = amount < 0;
    // This is 64-bit so that the magnitude of the most negative amount, and its product with
    // luminance, cannot overflow.
    const int64_t strength = std::llabs(static_cast<int64_t>(amount));
    auto at = [&](int32_t scan) { return backward ? length - 1 - scan : scan; };
    int32_t i = 0;
    while (i < length) {
        const DibPixel& source = inputLine[at(i)];
        if (source.alpha == 0) {
            ++i;
            continue;
        }
        // The trail length in pixels is luminance times amount percent, so brighter pixels smear
        // further. Luminance 200 with amount 50 gives 100; a dark pixel can give 0.
        const int64_t count = PixelLuma(source) * strength / 100;
        for (int32_t j = 0; j < count && i + j < length; ++j) {
            DibPixel& out = outputLine[at(i + j)];
            // Trail pixel j is (count - j)/count source and j/count of what the copied line holds
            // there. j 0 is the source itself, and the source fades along the trail.
            out.blue = static_cast<uint8_t>(((count - j) * source.blue + j * out.blue) / count);
            out.green = static_cast<uint8_t>(((count - j) * source.green + j * out.green) / count);
            out.red = static_cast<uint8_t>(((count - j) * source.red + j * out.red) / count);
            out.alpha = static_cast<uint8_t>(((count - j) * source.alpha + j * out.alpha) / count);
        }
        // The scan resumes past the trail and the pixel after it, so a smeared pixel never starts
        // a trail of its own. A zero count steps by one, so the loop always advances.
        i = static_cast<int32_t>(std::min<int64_t>(i + (count == 0 ? 1 : count + 1), length));
    }
}

void CFilterEngine::TearApartStage(int32_t gap) {
    if (!running) {
        AddStage1(&CFilterEngine::TearApartStage, 1, 1, 1, gap);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0 || lineCount <= 0) return;
    // One tear position per line, held in the stage table for the run.
    int32_t* tears = StageTable<int32_t>(*this, static_cast<size_t>(lineCount));
    if (tears == nullptr) return;
    // On the first line this builds a random walk. It starts at the centre coordinate and steps
    // outward from the middle line in both directions. Each step is in -2..2 for a non-negative
    // draw, since % 50000 / 10000 gives 0..4.
    if (firstLine) {
        const int32_t start = TruncToInt32(alongRows ? centreX : centreY);
        const int32_t middle = lineCount / 2;
        int32_t p = start;
        for (int32_t index = middle - 1; index >= 0; --index) {
            p += StepRandomSeed() % 50000 / 10000 - 2;
            tears[index] = p;
        }
        p = start;
        for (int32_t index = middle; index < lineCount; ++index) {
            p += StepRandomSeed() % 50000 / 10000 - 2;
            tears[index] = p;
        }
    }
    const int32_t length = lineLength;
    // This line's tear position. The index is clamped, so any line position reads a filled entry.
    const int32_t e = tears[std::clamp(lineX + lineY, 0, lineCount - 1)];
    // v is half the opening: gap percent of the line, split over both sides. Gap 10 on a 400-pixel
    // line gives v 20, an opening of 40 pixels around e.
    const int32_t v = gap * length / 200;
    for (int32_t i = 0; i < length; ++i) {
        DibPixel& out = outputLine[i];
        out = DibPixel{};
        // Before the opening the picture is read v pixels further on; after it, v pixels back.
        // Each side thus pulls away from the tear. Pixels inside the opening, or reading outside
        // the line, stay all zero.
        if (i < e - v) {
            if (i + v >= 0 && i + v < length) out = inputLine[i + v];
        } else if (i >= e + v) {
            if (i - v >= 0 && i - v < length) out = inputLine[i - v];
        }
    }
}

void CFilterEngine::FlutedGlassStage(int32_t ribs) {
    if (!running) {
        AddStage1(&CFilterEngine::FlutedGlassStage, 1, 1, 1, ribs);
        // Line-local: rearranges its own input line.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    // Fewer than two ribs would divide by zero: they count as two.
    const int32_t n = std::max(ribs, 2);
    const int32_t length = lineLength;
    const double spread = 2.0 / (n - 1);
    for (int32_t i = 0; i < length; ++i) {
        // f is the position in rib units: g is the rib, and t is the place within it, from -1 to
        // 1.
        const double f = static_cast<double>(i) * n / length;
        const int32_t g = TruncToInt32(f);
        const double t = 2.0 * (f - g) - 1.0;
        // p keeps p(-1) = -1, p(0) = 0 and p(1) = 1, but its slope is 0.25 at a rib's middle and
        // 2.5 at its edges, so the middle of each rib is magnified.
        const double p = t * (t * t + (1.0 - t * t) * 0.25);
        // Each rib reads a stretch four ribs long, starting g * (1 - spread) ribs in, rounded and
        // clamped into the line. With 4 ribs on 400 pixels, pixel 50 (rib 0, t 0) reads pixel 200.
        const int32_t from = TruncToInt32(length * (g + 2.0 * (p + 1.0) - g * spread) / n + 0.5);
        outputLine[i] = inputLine[std::clamp(from, 0, length - 1)];
    }
}

void CFilterEngine::LumaExtrudeStage(int32_t height) {
    if (!running) {
        AddStage1(&CFilterEngine::LumaExtrudeStage, 1, 1, 1, height);
        // Line-local: extrudes its own input line.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    // A negative height could make the trail length 0 and divide by it.
    const int32_t k = std::max(height, 0);
    const int32_t length = lineLength;
    std::copy(inputLine, inputLine + length, outputLine);
    // Later pixels draw their trails after earlier ones, so where trails overlap, the later trail
    // lies on top.
    for (int32_t i = 0; i < length; ++i) {
        const DibPixel& source = inputLine[i];
        if (source.alpha == 0) continue;
        // The trail length is height times luminance over 256, plus one. Height 100 on luminance
        // 128 gives 50 + 1 = 51.
        const int64_t b = ((int64_t{k} * PixelLuma(source)) >> 8) + 1;
        const int32_t clear = 255 - source.alpha;
        // Positions before the line's start are skipped.
        for (int64_t n = std::min<int64_t>(b, i); n >= 0; --n) {
            const int32_t j = i - static_cast<int32_t>(n);
            DibPixel& out = outputLine[j];
            // e grows with distance from the source: 256 at n = b and 0 at the source pixel
            // itself.
            const int32_t e = static_cast<int32_t>(n * 256 / b);
            // f is the share of the pixel underneath that shows through the source's transparency.
            // An opaque source gives f 0, so the trail colour replaces the pixel outright.
            const int32_t f = clear * out.alpha / 255;
            auto channel = [&](uint8_t src, uint8_t dst) {
                return static_cast<uint8_t>((f * dst + (e * src / 256) * (255 - f)) / 255);
            };
            out.blue = channel(source.blue, out.blue);
            out.green = channel(source.green, out.green);
            out.red = channel(source.red, out.red);
            // Alpha is composited over: only the source's clear part lets the old transparency
            // through.
            out.alpha = static_cast<uint8_t>(255 - clear * (255 - out.alpha) / 255);
        }
    }
}

// LensBlur: an out-of-focus lens. Each pixel is spread over an aperture at
// half resolution in a boosted light scale (so highlights bloom), with the
// radius varying by depth codes when a centre point is set, and the result
// is enlarged with a sharpening mix.
#include "stages/neighbourhood/lens_blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"

namespace {

// Largest blur radius in half-resolution pixels; the stage's size is clamped to 1..32, and the
// aperture table holds radii 0..32.
constexpr int32_t kMaxRadius = 32;
// The ring holds half-resolution lines h-32..h+32, each in slot kk mod 65, and each aperture row
// gives one height per column offset -32..32.
constexpr int32_t kOffsets = 2 * kMaxRadius + 1;   // ring lines and offsets along the line
// Entry 0 of a column stays zero, entry 1 is line h alone, and entry e adds the e-1 lines above
// and below, covering 2e-1 lines.
constexpr int32_t kEntries = kMaxRadius + 2;        // prefix-sum entries 0..33
constexpr int32_t kLightScale = 6528000;            // 25500 x 256
constexpr int32_t kHighlightCeiling = 100;

// Blur radius of a mask code.
int32_t RadiusOfCode(int32_t code) {
    // Codes 1..32 are radii, 33..127 give the largest radius, and 0 and codes from 128 give radius
    // 1. Codes from 128 are fractional depths that LensBlurWriteLine blends with the source.
    if (code >= 1 && code <= kMaxRadius) return code;
    if (code > kMaxRadius && code < 128) return kMaxRadius;
    return 1;
}

// Tests one cell against the aperture. Shape 2 is a diamond, shape 3 keeps cells near the axes,
// shape 1 stretches the disc test along dy by r/2, and any other shape is a disc.
bool InAperture(int32_t shape, int32_t r, int32_t dx, int32_t dy, int64_t threshold) {
    const int64_t x = dx;
    const int64_t y = dy;
    switch (shape) {
        case 1: {
            const double along = std::max(std::abs(dy) - r / 2.0, 0.0);
            const int64_t m = TruncToInt32(along * 256.0 / 160.0) + std::abs(dx);
            return m * m < threshold;
        }
        case 2: return (std::abs(x) + std::abs(y)) * (std::abs(x) + std::abs(y)) < threshold;
        case 3: return x * x < threshold && y * y < threshold && x * x * y * y < threshold;
        default: return x * x + y * y < threshold;
    }
}

// Half-heights of the aperture per radius and offset along the line.
void BuildAperture(uint8_t (*table)[kOffsets], int32_t shape) {
    for (int32_t r = 0; r <= kMaxRadius; ++r) {
        // Radius 0 uses the radius-1 aperture. Example: r=3 gives edge 3.5 and threshold 12, so
        // the disc column u=0 counts v=-3..3, n=7, and stores (7>>1)+1 = 4, the prefix entry that
        // covers exactly those 7 lines.
        const double edge = std::max(r, 1) + 0.5;
        const auto threshold = static_cast<int64_t>(edge * edge);
        for (int32_t u = -kMaxRadius; u <= kMaxRadius; ++u) {
            int32_t n = 0;
            for (int32_t v = -kMaxRadius; v <= kMaxRadius; ++v) n += InAperture(shape, r, u, v, threshold) ? 1 : 0;
            // Every test is symmetric in v and is least strict at v=0, so n is 0 or odd. An odd
            // n=2m+1 maps to entry m+1.
            table[r][u + kMaxRadius] = static_cast<uint8_t>(n > 1 ? (n >> 1) + 1 : n);
        }
    }
}

// The stage's scratch, laid out in the stage scratch area.
struct LensScratch {
    int32_t* light;                  // 256 entries
    uint8_t (*aperture)[kOffsets];   // 33 radii
    uint16_t* ring;                  // 65 lines x half width x 4
    int32_t* prefix;                 // (half width + 64) x 34 x 4
    DibPixel* results;               // 4 lines x half width
    DibPixel* enlarged;              // 2 lines x width
    DibPixel* row;                   // width
    DibPixel* sourceRows;            // 2 x width
    size_t bytes;
};

// Carves the stage scratch into blocks, each rounded up to 16 bytes. The total in bytes is checked
// against the scratch size before any block is used.
LensScratch LayOut(uint8_t* base, int32_t halfWidth, int32_t width) {
    LensScratch s;
    size_t at = 0;
    auto take = [&](size_t bytes) {
        uint8_t* p = base + at;
        at += (bytes + 15) & ~size_t{15};
        return p;
    };
    s.light = reinterpret_cast<int32_t*>(take(256 * sizeof(int32_t)));
    s.aperture = reinterpret_cast<uint8_t(*)[kOffsets]>(take((kMaxRadius + 1) * kOffsets));
    s.ring = reinterpret_cast<uint16_t*>(take(size_t{kOffsets} * halfWidth * 4 * sizeof(uint16_t)));
    // The prefix table has 32 zero columns on each side of the real ones. A pixel's offsets 0..64
    // then read columns j..j+64 without bounds tests, and only columns j+32 are ever rewritten.
    s.prefix = reinterpret_cast<int32_t*>(take((static_cast<size_t>(halfWidth) + 2 * kMaxRadius) * kEntries * 4 * sizeof(int32_t)));
    s.results = reinterpret_cast<DibPixel*>(take(4 * static_cast<size_t>(halfWidth) * sizeof(DibPixel)));
    s.enlarged = reinterpret_cast<DibPixel*>(take(2 * static_cast<size_t>(width) * sizeof(DibPixel)));
    s.row = reinterpret_cast<DibPixel*>(take(static_cast<size_t>(width) * sizeof(DibPixel)));
    s.sourceRows = reinterpret_cast<DibPixel*>(take(2 * static_cast<size_t>(width) * sizeof(DibPixel)));
    s.bytes = at;
    return s;
}

// Floor of the mean, so 3 and 4 give 3.
uint8_t Average(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b) >> 1); }

}  // namespace

void LensBlurWriteLine(CFilterEngine& engine, int32_t x, int32_t y, DibPixel* line) {
    const DibArea& area = engine.selection;
    // Rows and columns outside the selection are dropped; the pixels come from the selection's
    // left edge onward.
    if (y < area.top || y >= area.bottom || x < area.left || x >= area.right) return;
    const int32_t width = area.right - x;
    DibPixel source[kWorkLineRecords];
    DibReadPixels(&engine.sourceImage, x, y, DibRunWord(width, 1), kRunRect, source);
    // Without a centre point and a mask plane, the blurred colour replaces the source colour
    // outright. The alpha and the other fields always come from the source row.
    const bool mix = engine.HasCentrePoint() && engine.maskPlane != nullptr;
    const uint8_t* codes = mix ? engine.maskPlane + static_cast<int64_t>(y) * engine.sourceImage.width + x : nullptr;
    for (int32_t i = 0; i < width; ++i) {
        DibPixel out = source[i];
        out.blue = line[i].blue;
        out.green = line[i].green;
        out.red = line[i].red;
        if (mix && codes[i] >= 128) {
            const int32_t m = codes[i];
            // The two weights sum to 128, hence >>7. Code 128 keeps the source, 192 mixes half and
            // half, and 255 is 127/128 blurred. Codes below 128 keep the full blur.
            out.blue = static_cast<uint8_t>((line[i].blue * (m - 128) + source[i].blue * (256 - m)) >> 7);
            out.green = static_cast<uint8_t>((line[i].green * (m - 128) + source[i].green * (256 - m)) >> 7);
            out.red = static_cast<uint8_t>((line[i].red * (m - 128) + source[i].red * (256 - m)) >> 7);
        }
        line[i] = out;
    }
    DibWritePixels(&engine.workingImage, x, y, DibRunWord(width, 1), kRunRect, line);
}

void CFilterEngine::LensBlur(int32_t shape, int32_t size, int32_t highlight, int32_t amount, int32_t depthMode,
                             int32_t focus) {
    if (!running) {
        // Queued with the size clamped to 1..32, so later calls index the aperture table within
        // range.
        AddStage6(&CFilterEngine::LensBlur, 1, 0, 0, shape, std::clamp(size, 1, kMaxRadius), highlight, amount,
                  depthMode, focus);
        return;
    }
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    // Only even lines do work, each one for half-resolution line h = lineIndex/2.
    if ((lineIndex & 1) != 0 || width <= 0 || height <= 0 || width > kWorkLineRecords) return;
    const int32_t halfWidth = (width + 1) / 2;
    const int32_t halfHeight = (height + 1) / 2;
    const int32_t h = lineIndex / 2;
    if (h >= halfHeight) return;
    const LensScratch s = LayOut(stageScratch, halfWidth, width);
    if (s.bytes > kStageTableBytes) return;

    // A highlight above 100 would overflow the 16-bit light table.
    const int32_t boost = std::clamp(highlight, 0, kHighlightCeiling);
    // Sets the light curve. With boost 100, k=25600, light[255] = 6528000/100 = 65280, which still
    // fits 16 bits. With boost 0, k=45500 and the curve is nearly flat (143 to 326). A larger
    // boost lets bright pixels weigh more in every average.
    const int32_t k = boost == 0 ? 25500 + 20000 : 25500 + 10000 / boost;
    // The sharpening weight in 256ths: amount 100 gives 256, the centre pixel alone.
    const int32_t a = amount * 256 / 100;
    const bool depth = HasCentrePoint() && maskPlane != nullptr;
    const double diagonal = std::sqrt(selection.halfWidth * selection.halfWidth +
                                      selection.halfHeight * selection.halfHeight);
    const double depthScale = size / (diagonal + 1.0);
    const double focusDistance = focus * (diagonal + 1.0) * 0.01;
    // The focus value, taken as degrees, becomes the gradient direction for depth mode 1. Adding
    // 3600000 keeps the operand positive, so focus 90 gives 270°.
    const double theta = static_cast<double>((3600000 - int64_t{focus}) % 360) * std::numbers::pi / 180.0;
    const double sine = std::sin(theta);
    const double cosine = std::cos(theta);

    auto depthCode = [&](int32_t x, int32_t y) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        double d;
        if (depthMode == 1) {
            const double across = selection.halfWidth > 0.0 ? dx / selection.halfWidth : 0.0;
            const double down = selection.halfHeight > 0.0 ? dy / selection.halfHeight : 0.0;
            d = (sine * across + cosine * down) * 0.5 * size;
        } else {
            d = (std::sqrt(dx * dx + dy * dy) - focusDistance) * depthScale;
        }
        const int32_t whole = TruncToInt32(d);
        if (whole >= 1) return static_cast<uint8_t>(std::min(whole, kMaxRadius));
        // Depths below 1 become codes 128..255: d=0.5 gives 192, and negative depths give 128, the
        // unblurred source.
        return static_cast<uint8_t>(128 + TruncToInt32(128.0 * std::max(d, 0.0)));
    };
    auto codeAt = [&](int32_t x, int32_t y) -> uint8_t& {
        return maskPlane[static_cast<int64_t>(selection.top + y) * sourceImage.width + selection.left + x];
    };

    // Half-resolution line kk into its ring slot, from rows 2kk and 2kk + 1.
    DibPixel* rows = s.sourceRows;
    auto fillRing = [&](int32_t kk) {
        // Slot kk mod 65, corrected for negative kk. The slot is zeroed first, so lines outside
        // the image add neither light nor count.
        uint16_t* slot = s.ring + static_cast<size_t>(((kk % kOffsets) + kOffsets) % kOffsets) * halfWidth * 4;
        std::memset(slot, 0, size_t{static_cast<uint32_t>(halfWidth)} * 4 * sizeof(uint16_t));
        if (kk < 0 || kk >= halfHeight) return;
        const int32_t y0 = 2 * kk;
        // The last half line of an odd height repeats the final row, and the last column of an odd
        // width likewise repeats at 183.
        const int32_t y1 = std::min(2 * kk + 1, height - 1);
        DibReadPixels(&sourceImage, selection.left, selection.top + y0, DibRunWord(width, 1), kRunRect, rows);
        DibReadPixels(&sourceImage, selection.left, selection.top + y1, DibRunWord(width, 1), kRunRect, rows + width);
        for (int32_t j = 0; j < halfWidth; ++j) {
            const int32_t x0 = 2 * j;
            const int32_t x1 = std::min(2 * j + 1, width - 1);
            const DibPixel* p[4] = {rows + x0, rows + x1, rows + width + x0, rows + width + x1};
            uint16_t* out = slot + static_cast<size_t>(j) * 4;
            out[0] = static_cast<uint16_t>((s.light[p[0]->red] + s.light[p[1]->red] + s.light[p[2]->red] + s.light[p[3]->red]) >> 2);
            out[1] = static_cast<uint16_t>((s.light[p[0]->green] + s.light[p[1]->green] + s.light[p[2]->green] + s.light[p[3]->green]) >> 2);
            out[2] = static_cast<uint16_t>((s.light[p[0]->blue] + s.light[p[1]->blue] + s.light[p[2]->blue] + s.light[p[3]->blue]) >> 2);
            // Each half-resolution pixel counts once. At the edges the blur divides by the covered
            // count, not by the aperture area.
            out[3] = 1;
        }
        if (depth) {
            // Writes the depth codes for these rows 32 half lines ahead of their use at row 2h.
            for (int32_t y = y0; y <= std::min(2 * kk + 1, height - 1); ++y) {
                for (int32_t x = 0; x < width; ++x) codeAt(x, y) = depthCode(x, y);
            }
        }
    };

    if (firstLine) {
        for (int32_t v = 0; v < 256; ++v) s.light[v] = kLightScale / (k - 100 * v);
        BuildAperture(s.aperture, shape);
        std::memset(s.prefix, 0, (size_t{static_cast<uint32_t>(halfWidth)} + 2 * kMaxRadius) * kEntries * 4 * sizeof(int32_t));
        // The first call fills the whole ring around h.
        for (int32_t kk = h - kMaxRadius; kk <= h + kMaxRadius; ++kk) fillRing(kk);
    } else {
        // Later calls assume h grows by one per call. The new line h+32 takes the slot of h-33,
        // which no later sum needs.
        fillRing(h + kMaxRadius);
    }

    // Symmetric column sums over the ring around line h.
    for (int32_t j = 0; j < halfWidth; ++j) {
        int32_t* entry = s.prefix + (static_cast<size_t>(j) + kMaxRadius) * kEntries * 4;
        auto ringAt = [&](int32_t kk) {
            return s.ring + (static_cast<size_t>(((kk % kOffsets) + kOffsets) % kOffsets) * halfWidth + j) * 4;
        };
        const uint16_t* centre = ringAt(h);
        // Entry 0 stays zero from the memset, so an empty aperture column adds nothing.
        for (int32_t c = 0; c < 4; ++c) entry[4 + c] = centre[c];
        for (int32_t e = 2; e < kEntries; ++e) {
            const uint16_t* up = ringAt(h - (e - 1));
            const uint16_t* down = ringAt(h + (e - 1));
            for (int32_t c = 0; c < 4; ++c) entry[e * 4 + c] = entry[(e - 1) * 4 + c] + up[c] + down[c];
        }
    }

    // Blur into result line h.
    DibPixel* result = s.results + static_cast<size_t>(h & 3) * halfWidth;
    for (int32_t j = 0; j < halfWidth; ++j) {
        // The radius comes from the depth code at the full-resolution pixel (2j, 2h).
        const int32_t r = depth ? RadiusOfCode(codeAt(std::min(2 * j, width - 1), 2 * h)) : size;
        const uint8_t* heights = s.aperture[r];
        int64_t sum[4] = {0, 0, 0, 0};
        for (int32_t u = 0; u < kOffsets; ++u) {
            // Offset u reads column j+u, which is horizontal offset u-32 from this pixel, taking
            // the prefix entry for that column's aperture height.
            const int32_t* entry = s.prefix + (static_cast<size_t>(j) + u) * kEntries * 4 + heights[u] * 4;
            for (int32_t c = 0; c < 4; ++c) sum[c] += entry[c];
        }
        auto unlight = [&](int64_t channel) -> uint8_t {
            if (channel == 0) return 0;
            // This inverts the light table on the mean light. For example, at k=25600 a mean of
            // 65280 gives 256-1 = 255.
            return static_cast<uint8_t>(std::clamp<int64_t>(k / 100 - (sum[3] * 65280) / channel, 0, 255));
        };
        // The sums are in red, green, blue order and the pixel takes blue first, hence sum[2]
        // comes first.
        result[j] = DibPixel{unlight(sum[2]), unlight(sum[1]), unlight(sum[0]), 255, 0, 1};
    }

    // Enlarged half-resolution line e: sharpening mix, odd columns between.
    auto enlarge = [&](int32_t e) {
        // The enlarged lines alternate between two buffers, so lines e and e+1 are both present
        // for writeBetween.
        DibPixel* out = s.enlarged + static_cast<size_t>(e & 1) * width;
        auto at = [&](int32_t line, int32_t j) -> const DibPixel& {
            line = std::clamp(line, 0, halfHeight - 1);
            j = std::clamp(j, 0, halfWidth - 1);
            return s.results[static_cast<size_t>(line & 3) * halfWidth + j];
        };
        for (int32_t j = 0; j < halfWidth; ++j) {
            int32_t sums[3] = {0, 0, 0};
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const DibPixel& q = at(e + dy, j + dx);
                    sums[0] += q.blue;
                    sums[1] += q.green;
                    sums[2] += q.red;
                }
            }
            const DibPixel& c = at(e, j);
            auto mixed = [&](int32_t neighbours, int32_t centre) {
                // Divides by 8·256. With a=0 the result is the mean of the eight neighbours, with
                // a=256 it is the centre alone, and a larger amount gives more than the centre
                // minus a share of the neighbours, clamped to 0..255.
                return static_cast<uint8_t>(std::clamp((neighbours * (256 - a) + 8 * centre * a) >> 11, 0, 255));
            };
            out[2 * j] = DibPixel{mixed(sums[0], c.blue), mixed(sums[1], c.green), mixed(sums[2], c.red), 255, 0, 1};
        }
        for (int32_t x = 1; x < width; x += 2) {
            const DibPixel& left = out[x - 1];
            // Odd columns average their two even neighbours. A final odd column copies its left
            // neighbour.
            out[x] = x + 1 < width ? DibPixel{Average(left.blue, out[x + 1].blue), Average(left.green, out[x + 1].green),
                                              Average(left.red, out[x + 1].red), 255, 0, 1}
                                   : left;
        }
    };
    auto writeRow = [&](int32_t y, const DibPixel* values) {
        // A copy is needed because LensBlurWriteLine overwrites its line with the mixed result,
        // and the enlarged line must stay intact for the next writeBetween.
        std::memcpy(s.row, values, static_cast<size_t>(width) * sizeof(DibPixel));
        LensBlurWriteLine(*this, selection.left, selection.top + y, s.row);
    };
    auto writeBetween = [&](int32_t e) {   // row 2e + 1, between enlarged lines e and e + 1
        const DibPixel* upper = s.enlarged + static_cast<size_t>(e & 1) * width;
        const DibPixel* lower = s.enlarged + static_cast<size_t>((e + 1) & 1) * width;
        for (int32_t x = 0; x < width; ++x) {
            s.row[x] = DibPixel{Average(upper[x].blue, lower[x].blue), Average(upper[x].green, lower[x].green),
                                Average(upper[x].red, lower[x].red), 255, 0, 1};
        }
        LensBlurWriteLine(*this, selection.left, selection.top + 2 * e + 1, s.row);
    };

    if (h >= 1) {
        // Line h-1 can be enlarged only once line h exists. The results ring of four lines still
        // holds h-2..h.
        enlarge(h - 1);
        if (h >= 2) writeBetween(h - 2);
        writeRow(2 * (h - 1), s.enlarged + static_cast<size_t>((h - 1) & 1) * width);
    }
    // The last half line flushes everything that remains. Example: height 6 gives halfHeight 3,
    // and h=2 writes rows 3 and 4, then row 5 as a copy of row 4. Height 5 skips that copy.
    if (h == halfHeight - 1) {
        enlarge(h);
        if (h >= 1) writeBetween(h - 1);
        const DibPixel* last = s.enlarged + static_cast<size_t>(h & 1) * width;
        writeRow(2 * h, last);
        if (2 * h + 1 < height) writeRow(2 * h + 1, last);
    }
}

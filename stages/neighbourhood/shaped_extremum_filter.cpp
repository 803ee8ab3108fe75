// ShapedExtremumFilter: each pixel moves toward the pixel of smallest key
// inside a brush-shaped neighbourhood.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"

namespace {

constexpr int32_t kShapeCount = 8;
constexpr int32_t kBrushColumns = 15;   // template columns -7 .. +7
constexpr int32_t kBrushReach = 7;
constexpr int32_t kNotInBrush = 7;      // half-heights above this leave the column out
constexpr int32_t kRadiusMin = 2;
constexpr int32_t kRadiusMax = 7;

// Half-height of each template column, per shape.
constexpr int8_t kShapes[kShapeCount][kBrushColumns] = {
    {2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2},           // disc
    {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},           // square
    {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0},           // diamond
    {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7},           // wedge
    {0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0},           // cross
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // bar along the line
    {99, 99, 99, 99, 99, 99, 99, 7, 99, 99, 99, 99, 99, 99, 99},  // bar across the line
    {1, 3, 5, 6, 5, 4, 6, 7, 6, 7, 5, 7, 5, 3, 1},           // blot
};

// Key kinds (flags AND 0x0FFF0000).
constexpr uint32_t kKindMask = 0x0FFF0000u;
constexpr uint32_t kKindCalmBlock = 0x100000u;
constexpr uint32_t kKindBusyBlock = 0x200000u;
constexpr uint32_t kKindDark = 0x400000u;
constexpr uint32_t kKindBright = 0x800000u;
constexpr uint32_t kKindNearGrey = 0x1000000u;
constexpr uint32_t kKindFarGrey = 0x2000000u;
constexpr uint32_t kKindGreyish = 0x4000000u;
constexpr uint32_t kKindColourful = 0x8000000u;
constexpr uint32_t kRandomRadius = 0x20000000u;
constexpr uint32_t kReverseRadius = 0x40000000u;
constexpr uint32_t kPositionRadius = 0x80000000u;
constexpr int32_t kMidGreyLuma = 127500;

struct KeyRecord {
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t key;
};

constexpr KeyRecord kOutsideBrush = {0, 0, 0, INT32_MAX};

// The key lines and the column references of the longest line fit the
// stage scratch.
static_assert(kBrushColumns * (kWorkLineRecords + 2 * kBrushReach) * sizeof(KeyRecord) +
                      (kWorkLineRecords + 2 * kBrushReach) * 8 * sizeof(const KeyRecord*) <=
              static_cast<size_t>(kWindowRingOffset - kStageScratchOffset));

// Key records of one window line, with kBrushReach repeated records at each end.
void BuildKeyLine(DibPixel* const* window, int32_t dy, int32_t n, uint32_t kind, KeyRecord* out) {
    const DibPixel* line = window[kWindowCentre + dy];
    KeyRecord* keys = out + kBrushReach;
    for (int32_t i = 0; i < n; ++i) {
        const DibPixel& p = line[i];
        const int32_t r = p.red, g = p.green, b = p.blue;
        const int32_t weighted = 299 * r + 587 * g + 114 * b;
        KeyRecord record = {r, g, b, 0};
        switch (kind) {
            case kKindCalmBlock:
            case kKindBusyBlock: {
                int32_t sr = 0, sg = 0, sb = 0, q = 0;
                for (int32_t k = -1; k <= 1; ++k) {
                    const DibPixel* row = window[kWindowCentre + dy + k];
                    for (int32_t j = i - 1; j <= i + 1; ++j) {
                        sr += row[j].red;
                        sg += row[j].green;
                        sb += row[j].blue;
                        q += row[j].red * row[j].red + row[j].green * row[j].green + row[j].blue * row[j].blue;
                    }
                }
                const int32_t dispersion = 9 * q - sr * sr - sg * sg - sb * sb;
                record = {sr / 9, sg / 9, sb / 9, kind == kKindCalmBlock ? dispersion : -dispersion};
                break;
            }
            case kKindDark: record.key = weighted; break;
            case kKindBright: record.key = -weighted; break;
            case kKindNearGrey: record.key = std::abs(weighted - kMidGreyLuma); break;
            case kKindFarGrey: record.key = -std::abs(weighted - kMidGreyLuma); break;
            case kKindGreyish:
            case kKindColourful: {
                const int32_t spread = std::max({(r - g) * (r - g), (g - b) * (g - b), (b - r) * (b - r)});
                record.key = kind == kKindGreyish ? spread : -spread;
                break;
            }
            default: {
                const int32_t m = (r + g + b) / 3;
                const int32_t colour = std::max({3 * std::abs(r - m), 2 * std::abs(g - m), std::abs(b - m)});
                record.key = weighted / 1000 - colour - 255;
                break;
            }
        }
        keys[i] = record;
    }
    for (int32_t k = 1; k <= kBrushReach; ++k) {
        keys[-k] = keys[0];
        keys[n - 1 + k] = keys[n - 1];
    }
}

}  // namespace

void CFilterEngine::ShapedExtremumFilter(int32_t flags, int32_t radii, int32_t amount) {
    if (!running) {
        AddStage3(&CFilterEngine::ShapedExtremumFilter, 1, 1, 1, flags, radii, amount);
        // Line-local: its ring of key lines comes from the window and is rebuilt on a band's first line.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    const uint32_t bits = static_cast<uint32_t>(flags);
    // Shapes without a template and unlisted key kinds fall back to the disc
    // and the default key, so every record is set and every read in bounds.
    const int32_t shape = static_cast<int32_t>(bits & 0xFFu) < kShapeCount ? static_cast<int32_t>(bits & 0xFFu) : 0;
    uint32_t kind = bits & kKindMask;
    switch (kind) {
        case kKindCalmBlock: case kKindBusyBlock: case kKindDark: case kKindBright:
        case kKindNearGrey: case kKindFarGrey: case kKindGreyish: case kKindColourful: break;
        default: kind = 0; break;
    }
    const int32_t a = (amount & 0xFFFF) * 256 / 100;
    const int32_t smallest = std::clamp(radii & 0xFFFF, kRadiusMin, kRadiusMax);
    const int32_t largest = std::max(std::clamp((radii >> 16) & 0xFFFF, kRadiusMin, kRadiusMax), smallest);
    const bool positional = (bits & kPositionRadius) != 0 || (largest != smallest && HasCentrePoint());

    // Scratch: the 15 key lines, then 8 references for each column position
    // of the line and the reach on both sides, so that the brush finds a
    // column by its position alone.
    const int32_t keyLength = n + 2 * kBrushReach;
    KeyRecord* keyRing = reinterpret_cast<KeyRecord*>(stageScratch);
    const KeyRecord** columns =
        reinterpret_cast<const KeyRecord**>(keyRing + static_cast<size_t>(kBrushColumns) * keyLength);
    auto keyLine = [&](int32_t line) {
        const int32_t slot = ((line % kBrushColumns) + kBrushColumns) % kBrushColumns;
        return keyRing + static_cast<size_t>(slot) * keyLength + kBrushReach;
    };
    const int32_t li = lineIndex;
    if (firstLine) {
        for (int32_t dy = -kBrushReach; dy <= kBrushReach; ++dy)
            BuildKeyLine(window, dy, n, kind, keyLine(li + dy) - kBrushReach);
    } else {
        BuildKeyLine(window, kBrushReach, n, kind, keyLine(li + kBrushReach) - kBrushReach);
    }
    const KeyRecord* lines[2 * kBrushReach + 1];
    for (int32_t dy = -kBrushReach; dy <= kBrushReach; ++dy) lines[dy + kBrushReach] = keyLine(li + dy);

    // Brush columns at every radius: where the reference of each column
    // lies from the first one of the pixel's own position (-1 outside).
    int32_t places[kRadiusMax + 1][kBrushColumns];
    for (int32_t r = 0; r <= kRadiusMax; ++r) {
        for (int32_t j = 0; j < kBrushColumns; ++j) {
            const int32_t h = kShapes[shape][j];
            const int32_t offset = (j - kBrushReach) * r / 8;
            places[r][j] = h > kNotInBrush ? -1 : (offset + kBrushReach) * 8 + h * r / 8;
        }
    }

    // Column slot of position p: the record of smallest key among lines -k..k.
    auto updateColumn = [&](int32_t p) {
        const KeyRecord** slot = columns + static_cast<size_t>(p + kBrushReach) * 8;
        const KeyRecord* best = &lines[kBrushReach][p];
        slot[0] = best;
        for (int32_t k = 1; k <= kBrushReach; ++k) {
            const KeyRecord* upper = &lines[kBrushReach - k][p];
            const KeyRecord* lower = &lines[kBrushReach + k][p];
            if (upper->key < best->key) {
                best = lower->key < upper->key ? lower : upper;
            } else if (lower->key < best->key) {
                best = lower;
            }
            slot[k] = best;
        }
    };
    for (int32_t p = -kBrushReach; p <= kBrushReach - 1; ++p) updateColumn(p);

    const double halfWidth = selection.halfWidth > 0 ? selection.halfWidth : 1.0;
    const double halfHeight = selection.halfHeight > 0 ? selection.halfHeight : 1.0;
    for (int32_t c = 0; c < n; ++c) {
        updateColumn(c + kBrushReach);
        int32_t r = largest;
        if (positional) {
            const int32_t s = StepRandomSeed();
            const double u = (lineX + c * stepX - centreX) / halfWidth;
            const double v = (lineY + c * stepY - centreY) / halfHeight;
            const double reach = smallest + (u * u + v * v) * (largest - smallest);
            const int32_t whole = TruncToInt32(reach);
            r = whole + ((s % 100) <= TruncToInt32((reach - whole) * 100) ? 1 : 0);
            r = std::clamp(r, smallest, largest);
            if (bits & kReverseRadius) r = largest - r + smallest;
        } else if (bits & kRandomRadius) {
            const int32_t s = StepRandomSeed();
            r = std::clamp(smallest + ((largest - smallest + 2) * (s % 10000)) / 10000, smallest, largest);
        }
        const KeyRecord* const* own = columns + static_cast<size_t>(c) * 8;
        auto record = [&](int32_t j) -> const KeyRecord* {
            const int32_t place = places[r][j];
            return place < 0 ? &kOutsideBrush : own[place];
        };
        const KeyRecord* k6 = record(6);
        const KeyRecord* k7 = record(7);
        const KeyRecord* k8 = record(8);
        const KeyRecord* best;
        if (k6->key < k7->key) {
            best = k8->key < k6->key ? k8 : k6;
        } else {
            best = k8->key < k7->key ? k8 : k7;
        }
        for (int32_t step = 1; step <= kBrushReach - 1; ++step) {
            const KeyRecord* left = record(kBrushReach - 1 - step);
            const KeyRecord* right = record(kBrushReach + 1 + step);
            if (left->key < best->key) {
                best = right->key < left->key ? right : left;
            } else if (right->key < best->key) {
                best = right;
            }
        }
        DibPixel out = inputLine[c];
        out.blue = static_cast<uint8_t>(std::clamp((out.blue * (256 - a) + best->blue * a) >> 8, 0, 255));
        out.green = static_cast<uint8_t>(std::clamp((out.green * (256 - a) + best->green * a) >> 8, 0, 255));
        out.red = static_cast<uint8_t>(std::clamp((out.red * (256 - a) + best->red * a) >> 8, 0, 255));
        outputLine[c] = out;
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "stages/neighbourhood/shaped_extremum_codes.h"
#include "tests/stages/neighbourhood/smoother_fixture.h"

// The shaped extremum filter's line as it first ran: a record and a ring of
// column references per position, the brush's fifteen columns looked up and
// compared for every pixel. The stage must give the same bytes.
namespace former_shaped_extremum {

using namespace shaped_extremum;

struct KeyRecord {
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t key;
};

constexpr KeyRecord kOutsideBrush = {0, 0, 0, INT32_MAX};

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


void Line(CFilterEngine& e, uint8_t* scratch, int32_t flags, int32_t radii, int32_t amount) {
    const int32_t n = e.lineLength;
    if (n <= 0) return;
    const uint32_t bits = static_cast<uint32_t>(flags);
    const ShapedExtremumArguments args = DecodeShapedExtremum(flags, radii, amount, e.HasCentrePoint());
    const int32_t shape = args.shape;
    const uint32_t kind = args.kind;
    const int32_t a = args.amountFactor;
    const int32_t smallest = args.smallest;
    const int32_t largest = args.largest;
    const bool positional = args.positional;

    // Scratch: the 15 key lines, then 8 references for each column position
    // of the line and the reach on both sides, so that the brush finds a
    // column by its position alone.
    const int32_t keyLength = n + 2 * kBrushReach;
    KeyRecord* keyRing = reinterpret_cast<KeyRecord*>(scratch);
    const KeyRecord** columns =
        reinterpret_cast<const KeyRecord**>(keyRing + static_cast<size_t>(kBrushColumns) * keyLength);
    auto keyLine = [&](int32_t line) {
        const int32_t slot = ((line % kBrushColumns) + kBrushColumns) % kBrushColumns;
        return keyRing + static_cast<size_t>(slot) * keyLength + kBrushReach;
    };
    const int32_t li = e.lineIndex;
    if (e.firstLine) {
        for (int32_t dy = -kBrushReach; dy <= kBrushReach; ++dy)
            BuildKeyLine(e.window, dy, n, kind, keyLine(li + dy) - kBrushReach);
    } else {
        BuildKeyLine(e.window, kBrushReach, n, kind, keyLine(li + kBrushReach) - kBrushReach);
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

    const double halfWidth = e.selection.halfWidth > 0 ? e.selection.halfWidth : 1.0;
    const double halfHeight = e.selection.halfHeight > 0 ? e.selection.halfHeight : 1.0;
    for (int32_t c = 0; c < n; ++c) {
        updateColumn(c + kBrushReach);
        int32_t r = largest;
        if (positional) {
            const int32_t s = e.StepRandomSeed();
            const double u = (e.lineX + c * e.stepX - e.centreX) / halfWidth;
            const double v = (e.lineY + c * e.stepY - e.centreY) / halfHeight;
            const double reach = smallest + (u * u + v * v) * (largest - smallest);
            const int32_t whole = TruncToInt32(reach);
            r = whole + ((s % 100) <= TruncToInt32((reach - whole) * 100) ? 1 : 0);
            r = std::clamp(r, smallest, largest);
            if (bits & kReverseRadius) r = largest - r + smallest;
        } else if (bits & kRandomRadius) {
            const int32_t s = e.StepRandomSeed();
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
        DibPixel out = e.inputLine[c];
        out.blue = static_cast<uint8_t>(std::clamp((out.blue * (256 - a) + best->blue * a) >> 8, 0, 255));
        out.green = static_cast<uint8_t>(std::clamp((out.green * (256 - a) + best->green * a) >> 8, 0, 255));
        out.red = static_cast<uint8_t>(std::clamp((out.red * (256 - a) + best->red * a) >> 8, 0, 255));
        e.outputLine[c] = out;
    }
}

}  // namespace former_shaped_extremum

namespace {

using ShapedExtremumLineTest = SmootherTest;

// How the lines of a test run are laid out: the image, the part of it the
// lines cover (the window reads the image round it, clamped at its edges),
// the lines that start a band, and where the centre lies.
struct LineLayout {
    const Picture* image;
    int32_t left, top, right, bottom;   // right and bottom exclusive
    std::vector<int32_t> bandStarts;
    const int32_t* centrePoint;
};

// The rows the windows of a layout's lines show: each line's row and
// kWindowCentre rows beyond each end, kWindowMargin pixels wider each side.
std::vector<std::vector<DibPixel>> WindowRows(const LineLayout& layout) {
    const Picture& image = *layout.image;
    const int32_t n = layout.right - layout.left;
    std::vector<std::vector<DibPixel>> rows;
    for (int32_t y = layout.top - kWindowCentre; y < layout.bottom + kWindowCentre; ++y) {
        std::vector<DibPixel>& row = rows.emplace_back();
        for (int32_t i = -kWindowMargin; i < n + kWindowMargin; ++i)
            row.push_back(image.at(std::clamp(layout.left + i, 0, image.width - 1), std::clamp(y, 0, image.height - 1)));
    }
    return rows;
}

// Runs line over every line of the layout along rows as the runner does,
// from the same random state on each line, and returns the output lines. A
// band's engine starts with scratch of its own: at a band's first line the
// scratch the line keeps from line to line is overwritten.
std::vector<DibPixel> RunLines(const LineLayout& layout, std::vector<std::vector<DibPixel>>& rows, uint8_t* scratch,
                               size_t keptScratch, const std::function<void(CFilterEngine&, uint8_t*)>& line) {
    const int32_t n = layout.right - layout.left;
    const int32_t lines = layout.bottom - layout.top;
    auto engine = std::make_unique<CFilterEngine>();
    CFilterEngine& e = *engine;
    e.running = 1;
    e.alongRows = 1;
    e.stepX = 1;
    e.stepY = 0;
    e.lineLength = n;
    e.lineCount = lines;
    e.centreX = n / 3.0;
    e.centreY = lines * 0.6;
    e.selection.halfWidth = (n - 1) / 2.0;
    e.selection.halfHeight = (lines - 1) / 2.0;
    e.centrePoint = layout.centrePoint;
    std::vector<DibPixel> out(static_cast<size_t>(n) * static_cast<size_t>(lines));
    for (int32_t y = 0; y < lines; ++y) {
        for (int32_t k = 0; k < kWindowLines; ++k) e.window[k] = rows[static_cast<size_t>(y + k)].data() + kWindowMargin;
        e.firstLine = y == 0 || std::count(layout.bandStarts.begin(), layout.bandStarts.end(), y) > 0;
        if (e.firstLine) std::memset(scratch, 0xA5, keptScratch);
        e.lineIndex = y;
        e.lineX = 0;
        e.lineY = y;
        e.randomState = y * 7919 + 12345;
        e.inputLine = e.window[kWindowCentre];
        e.outputLine = out.data() + static_cast<size_t>(y) * static_cast<size_t>(n);
        line(e, scratch);
    }
    return out;
}

// Full-range noise, or noise of few levels (many equal keys, so that the
// order of ties shows), with every byte of the record random.
Picture TestImage(int32_t width, int32_t height, uint32_t seed, int32_t levels) {
    Picture picture = NoisePicture(width, height, seed);
    uint32_t s = seed;
    for (DibPixel& p : picture.pixels) {
        s = s * 1103515245u + 12345u;
        p.key = static_cast<uint8_t>(s >> 16);
        p.inside = static_cast<uint8_t>(s >> 24);
        if (levels > 0) {
            p.blue = static_cast<uint8_t>(p.blue % levels * 70);
            p.green = static_cast<uint8_t>(p.green % levels * 70);
            p.red = static_cast<uint8_t>(p.red % levels * 70);
        }
    }
    return picture;
}

constexpr int32_t kKinds[] = {0,        0x100000, 0x200000,  0x400000,  0x800000, 0x1000000,
                              0x2000000, 0x4000000, 0x8000000, 0x0300000};
constexpr int32_t kPositional = static_cast<int32_t>(0x80000000u);
constexpr int32_t kRandom = 0x20000000;
constexpr int32_t kReverse = 0x40000000;

struct Radius {
    int32_t bits;     // radius flags
    int32_t radii;
    int32_t amount;
    bool centre;      // a centre point is set
};

// Fixed radii from below the smallest to above the largest, the random,
// positional and reversed radii the catalogue uses, a centre point with
// unequal radii, a low radius above the high one, and amounts from none to
// beyond the whole.
constexpr Radius kRadii[] = {
    {0, 1, 100, false},           {0, 2, 66, false},          {0, 3, 100, false},
    {0, 4, 37, false},            {0, 5, 100, false},         {0, 6, 0, false},
    {0, 7, 100, false},           {0, 9, 300, false},         {kRandom, 0x70004, 66, false},
    {kRandom, 0x70004, 70, true}, {kPositional, 0x70000, 100, false}, {kPositional | kReverse, 0x60002, 100, false},
    {0, 0x70003, 100, true},      {kRandom, 0x20007, 0x10064, false},
};

}  // namespace

// Every shape (and one without a template), every key kind (and an unlisted
// one) and every radius rule, on a part of an image whose window reads the
// image round it, on whole images of one line or one column, and on a line
// longer than the stretch the brush is compared in; bands start afresh on
// some lines.
TEST_F(ShapedExtremumLineTest, MatchesTheFormerLineByteForByte) {
    const Picture coarse = TestImage(41, 29, 11, 4);
    const Picture fine = TestImage(23, 19, 12, 0);
    const Picture column = TestImage(1, 13, 13, 3);
    const Picture row = TestImage(11, 1, 14, 0);
    const Picture wide = TestImage(1100, 3, 15, 3);
    const int32_t middle[2] = {5000, 4000};
    struct Case {
        LineLayout layout;
        bool everyRule;   // all radius rules, else every third
    };
    const Case cases[] = {
        {{&coarse, 3, 2, 38, 27, {9, 10, 20}, nullptr}, true},
        {{&fine, 0, 0, 23, 19, {7}, middle}, true},
        {{&column, 0, 0, 1, 13, {}, nullptr}, false},
        {{&row, 0, 0, 11, 1, {}, middle}, false},
        {{&wide, 5, 0, 1093, 3, {2}, nullptr}, false},
    };
    for (const Case& c : cases) {
        const int32_t n = c.layout.right - c.layout.left;
        std::vector<std::vector<DibPixel>> rows = WindowRows(c.layout);
        // The former line keeps its ring of 16-byte key records, the stage
        // its ring of keys and colours, 8 bytes a position.
        const size_t keptScratch = static_cast<size_t>(n + 14) * 15 * 16;
        std::vector<uint8_t> formerScratch(keptScratch + static_cast<size_t>(n + 14) * 64);
        int32_t variant = 0;
        for (int32_t shape : {0, 1, 2, 3, 4, 5, 6, 7, 9}) {
            for (int32_t kind : kKinds) {
                for (const Radius& radius : kRadii) {
                    if (!c.everyRule && variant++ % 3 != 0) continue;
                    LineLayout layout = c.layout;
                    if (!radius.centre) layout.centrePoint = nullptr;
                    const int32_t flags = shape | kind | radius.bits;
                    SCOPED_TRACE(testing::Message() << n << " wide, flags " << std::hex << flags << " radii "
                                                    << radius.radii << std::dec << " amount " << radius.amount);
                    const std::vector<DibPixel> former =
                        RunLines(layout, rows, formerScratch.data(), keptScratch, [&](CFilterEngine& e, uint8_t* scratch) {
                            former_shaped_extremum::Line(e, scratch, flags, radius.radii, radius.amount);
                        });
                    const std::vector<DibPixel> stage = RunLines(layout, rows, WorkBuffer(), keptScratch, [&](CFilterEngine& e, uint8_t* scratch) {
                        e.stageScratch = scratch;
                        e.ShapedExtremumFilter(flags, radius.radii, radius.amount);
                    });
                    ASSERT_EQ(std::memcmp(former.data(), stage.data(), former.size() * sizeof(DibPixel)), 0);
                }
            }
        }
    }
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/window_transform_settings.h"
#include "imagelib/numeric.h"
#include "stages/colour/relief_taps.h"

// Random scatter with a 3 x 3 sharpen or soften, and relief shading of a
// height field lit from one direction.

namespace {

// Scatter ring: three rows of a line of up to 8192 pixels with one margin
// record at each end; row k holds the scattered copy of line k for k mod 3.
constexpr int32_t kScatterRowRecords = 8194;
constexpr int32_t kScatterMaxRadius = 6;
constexpr int32_t kScatterQueueMaxRadius = 7;
constexpr int32_t kScatterModulus = 123456789;

constexpr double kDegreesToRadians = 0.01745329251994;
constexpr double kThreeQuarterTurn = 4.7123889803850005;  // 3 pi / 2
constexpr double kInverseTurn = 0.15915494309188485;      // 1 / (2 pi)
constexpr int32_t kReliefMaxDistance = 4;

// Draws are below the modulus, under 2^27, and spans at most 13, so
// (d x ceil(2^32 / span)) >> 32 is d / span exactly: the error term stays
// below d x span / 2^32 < 1 / span.
constexpr int32_t kScatterMaxSpan = 2 * kScatterMaxRadius + 1;
static_assert(kScatterModulus < (1 << 27) && kScatterMaxSpan < 16);

inline constexpr std::array<uint64_t, kScatterMaxSpan + 1> kSpanReciprocals = [] {
    std::array<uint64_t, kScatterMaxSpan + 1> table{};
    for (uint64_t span = 1; span <= kScatterMaxSpan; ++span) table[span] = ((uint64_t{1} << 32) + span - 1) / span;
    return table;
}();

// d % span for 0 <= d < kScatterModulus and 1 <= span <= kScatterMaxSpan.
int32_t SpanRemainder(int32_t d, int32_t span) {
    const int32_t quotient =
        static_cast<int32_t>((static_cast<uint64_t>(d) * kSpanReciprocals[static_cast<size_t>(span)]) >> 32);
    return d - quotient * span;
}

DibPixel* ScatterRow(uint8_t* scratch, int32_t line) {
    const int32_t slot = ((line % 3) + 3) % 3;
    return reinterpret_cast<DibPixel*>(scratch) + static_cast<size_t>(slot) * kScatterRowRecords + 1;
}

// Relief tap table in the stage scratch: four (offset, window line) taps
// (left, right, upper, lower) for the slope types, two bilinear sets for
// the embossed types.
struct ReliefTaps {
    int32_t taps[4][2];
    int32_t setA[kReliefTapSetWords];
    int32_t setB[kReliefTapSetWords];
};

}  // namespace

void ReliefSampleOffsets(int32_t* tapSet, int32_t distance, int32_t angle) {
    const double theta = ((angle + 3600000) % 360) * kDegreesToRadians;
    const double x = 8 + distance * std::sin(theta);
    const double y = 8 - distance * std::cos(theta);
    const int32_t ix = TruncToInt32(x);
    const int32_t iy = TruncToInt32(y);
    const int32_t corners[4][2] = {{ix, iy}, {ix + 1, iy}, {ix, iy + 1}, {ix + 1, iy + 1}};
    for (int32_t k = 0; k < 4; ++k) {
        tapSet[2 * k] = corners[k][0];
        tapSet[2 * k + 1] = corners[k][1];
    }
    tapSet[8] = TruncToInt32((x - ix) * 256);
    tapSet[9] = TruncToInt32((y - iy) * 256);
}

void CFilterEngine::ScatterPixels(int32_t radius, int32_t amount, int32_t spread, int32_t limit) {
    if (!running) {
        AddStage4(&CFilterEngine::ScatterPixels, 1, 1, 1, std::min(radius, kScatterQueueMaxRadius), amount, spread,
                  limit);
        // Line-local: each row of its ring is scattered from the window of
        // the line that fills it, at that line's position and from its
        // random state, and a band's first line fills the two rows before
        // its own as those lines did.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0 || n > kScatterRowRecords - 2) return;
    const int32_t r = std::clamp(radius, 0, kScatterMaxRadius);
    const int32_t l = lineIndex;

    // Fills the ring row of line `line` as pass line `on` does (l - 2 <= on
    // <= l): scattered from the window around line on, the random draws
    // going on from the current state. The first line fills the rows of
    // the line before it, its own and the next, every later line k the row
    // of line k + 1.
    const auto fillRow = [&](int32_t line, int32_t on) {
        DibPixel* row = ScatterRow(stageScratch, line);
        const int32_t centre = kWindowCentre + on - l;
        if (r == 0) {
            std::memcpy(row, window[centre + line - on], static_cast<size_t>(n) * sizeof(DibPixel));
        } else {
            double x = lineX + (on - l) * nextLineStepX;
            double y = lineY + (on - l) * nextLineStepY;
            for (int32_t j = 0; j < n; ++j) {
                const int32_t s = StepRandomSeed();
                const int32_t d = s % kScatterModulus;
                int32_t e = r;
                if (spread != 0) {
                    const double u = (x - centreX) * selection.invHalfWidth;
                    const double v = (y - centreY) * selection.invHalfHeight;
                    const double q = r * (u * u + v * v);
                    const double whole = std::floor(q);
                    e = TruncToInt32(whole);
                    if (TruncToInt32(std::floor((q - whole) * 100)) >= s % 100) e += 1;
                    e = std::clamp(e, 0, r);
                }
                const int32_t span = 2 * e + 1;
                const int32_t across = SpanRemainder(d, span) - e;
                const int32_t along = SpanRemainder(d / 16, span) - e;
                row[j] = window[centre + across][j + along];
                x += stepX;
                y += stepY;
            }
        }
        row[-1] = row[0];
        row[n] = row[n - 1];
    };
    // In a band, a row as the line that filled it on one thread did, from
    // the random state that line started from (after the rows line 0
    // filled before it).
    const auto refillRow = [&](int32_t line) {
        const int32_t on = std::max(line - 1, 0);
        const int32_t own = randomState;
        randomState = LineSeed(on);
        const int32_t before = on == 0 && r != 0 ? (line + 1) * n : 0;
        for (int32_t k = 0; k < before; ++k) StepRandomSeed();
        fillRow(line, on);
        randomState = own;
    };
    if (firstLine && passBand != nullptr && l > 0) {
        refillRow(l - 1);
        refillRow(l);
    } else if (firstLine) {
        fillRow(l - 1, l);
        fillRow(l, l);
    }
    fillRow(l + 1, l);

    const DibPixel* current = ScatterRow(stageScratch, l);
    if (amount == 0) {
        std::memcpy(outputLine, current, static_cast<size_t>(n) * sizeof(DibPixel));
        return;
    }
    const DibPixel* rows[3] = {ScatterRow(stageScratch, l - 1), current, ScatterRow(stageScratch, l + 1)};
    const int32_t o = std::abs(amount) * 256 / 100;
    const int32_t t = 256 - o;
    // Column sums of the three rows, slid along the line: the 3 x 3 sum at j
    // is the columns j - 1, j and j + 1.
    const auto column = [&](int32_t j, int32_t channel) {
        const auto at = [&](const DibPixel* row) { return int32_t{reinterpret_cast<const uint8_t*>(&row[j])[channel]}; };
        return at(rows[0]) + at(rows[1]) + at(rows[2]);
    };
    int32_t left[3], middle[3];
    for (int32_t channel = 0; channel < 3; ++channel) {
        left[channel] = column(-1, channel);
        middle[channel] = column(0, channel);
    }
    for (int32_t j = 0; j < n; ++j) {
        uint8_t* out = reinterpret_cast<uint8_t*>(&outputLine[j]);
        const uint8_t* centre = reinterpret_cast<const uint8_t*>(&current[j]);
        for (int32_t channel = 0; channel < 3; ++channel) {
            const int32_t right = column(j + 1, channel);
            const int32_t sum = left[channel] + middle[channel] + right;
            left[channel] = middle[channel];
            middle[channel] = right;
            const int32_t c = centre[channel];
            const int32_t m = sum / 9;
            int32_t value;
            if (amount > 0) {
                // Two bounds rather than a clamp: a negative limit is
                // no range.
                int32_t delta = ((c - m) * o) >> 8;
                if (delta > limit) delta = limit;
                if (delta < -limit) delta = -limit;
                value = c + delta;
            } else {
                value = (o * m + t * c) >> 8;
            }
            out[channel] = static_cast<uint8_t>(std::clamp(value, 0, 255));
        }
    }
}

void CFilterEngine::DirectionalRelief(int32_t type, int32_t distance, int32_t strength, int32_t angle,
                                      int32_t level) {
    if (!running) {
        AddStage5(&CFilterEngine::DirectionalRelief, 1, 1, 1, type, std::clamp(distance, 0, kReliefMaxDistance),
                  strength, angle, level);
        // Line-local: shades its line from its window and input line alone;
        // its taps depend on the arguments alone. The kinds that read keys
        // only when its window makes them from the luminance: otherwise
        // they read the keys earlier lines left in the window's records.
        const bool readsKeys = type >= 1 && type <= 4;
        if (!readsKeys || StageRecord(stageCount - 1).windowTransform[kWindowChannelOutput] == kChannelLumaKey) {
            MarkLineLocal(1);
        }
        return;
    }
    const int32_t d = std::clamp(distance, 0, kReliefMaxDistance);
    const bool embossed = type >= 2 && type <= 4;
    ReliefTaps& taps = *reinterpret_cast<ReliefTaps*>(stageScratch);
    if (firstLine) {
        const int32_t slope[4][2] = {{8 - d, 8}, {8 + d, 8}, {8, 8 - d}, {8, 8 + d}};
        std::memcpy(taps.taps, slope, sizeof(slope));
        ReliefSampleOffsets(taps.setA, d, angle + 180);
        ReliefSampleOffsets(taps.setB, d, angle + 360);
    }
    const double turn = (angle + 900) / 360.0;
    const int32_t k = strength * 256 / 100;

    // Pixel j's tap at (offset, window line), offset 8 being pixel j.
    const auto at = [this](int32_t j, int32_t offset, int32_t line) -> const DibPixel& {
        return window[line][j + offset - kWindowCentre];
    };
    const auto orientation = [turn](double dy, double dx) {
        const double value = turn + (kThreeQuarterTurn - std::atan2(dy, dx)) * kInverseTurn + 1000000;
        return value - std::floor(value);
    };
    const auto sample = [&](int32_t j, const int32_t* set) {
        const int32_t wx = set[8];
        const int32_t wy = set[9];
        const int32_t k00 = at(j, set[0], set[1]).key;
        const int32_t k10 = at(j, set[2], set[3]).key;
        const int32_t k01 = at(j, set[4], set[5]).key;
        const int32_t k11 = at(j, set[6], set[7]).key;
        return ((wx * k11 + (256 - wx) * k01) * wy + (wx * k10 + (256 - wx) * k00) * (256 - wy)) >> 16;
    };

    for (int32_t j = 0; j < lineLength; ++j) {
        int32_t grey;
        if (embossed) {
            const int32_t g = (((sample(j, taps.setB) - sample(j, taps.setA)) * k) >> 8) + 128;
            grey = type == 4 ? std::clamp(g, 128, 255) : type == 3 ? std::clamp(g, 0, 128) : std::clamp(g, 0, 255);
        } else if (type == 1) {
            const auto key = [&](int32_t t) { return static_cast<double>(at(j, taps.taps[t][0], taps.taps[t][1]).key); };
            const double x = key(0) - key(1);
            const double y = key(2) - key(3);
            const double p = std::clamp(std::sqrt(x * x + y * y) * k * 0.000390625, 0.0, 1.0);
            const double b = std::fabs(2 * orientation(y, x) - 1);
            const double h = inputLine[j].key;
            const double e = (h * level * 0.1 + (255 - h) * 127.5) * 0.00392156862745098;
            const int32_t lit = TruncToInt32(e * (1 - p) + p * (0.75 * b + 0.25) * 255);
            grey = std::clamp(TruncToInt32((h * e + lit * (255 - h)) * 0.00392156862745098), 0, 255);
        } else {
            // Heights of 16 bits in blue (low) and green (high), as a 16-bit
            // blur before this stage leaves them.
            const auto height = [&](int32_t t) {
                const DibPixel& p = at(j, taps.taps[t][0], taps.taps[t][1]);
                return static_cast<double>(p.blue | (p.green << 8));
            };
            const double x = (height(0) - height(1)) / 65536;
            const double y = (height(2) - height(3)) / 65536;
            const double p = std::clamp(strength / std::sqrt(2.0) * std::sqrt(x * x + y * y), 0.0, 1.0);
            double e = 2 * orientation(y, x);
            if (e > 1) e = 2 - e;
            grey = TruncToInt32(std::clamp((1 - p) * level * 0.1 + p * e * 255, 0.0, 255.0));
        }
        DibPixel& out = outputLine[j];
        out.blue = out.green = out.red = static_cast<uint8_t>(grey);
    }
}

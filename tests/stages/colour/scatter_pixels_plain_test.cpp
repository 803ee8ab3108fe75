// The scatter draws its offsets with multiplications for the divisions and
// slides column sums along the line for the 3 x 3 mean; its bytes and its
// draws must be those of the plain loop below, line after line, for every
// radius, amount, limit and spread, one-pixel lines included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/stages/neighbourhood/window_stage_support.h"

namespace {

using namespace window_test;

// Records per scratch row. With one guard record before and one after the line, each row has room
// for lines of up to 8192 pixels.
constexpr int32_t kRowRecords = 8194;

// Maps a line to one of three rotating slots, made non-negative so that line -1 lands in slot 2.
// Returns a pointer just past the slot's leading guard record.
DibPixel* PlainRow(uint8_t* scratch, int32_t line) {
    const int32_t slot = ((line % 3) + 3) % 3;
    return reinterpret_cast<DibPixel*>(scratch) + static_cast<size_t>(slot) * kRowRecords + 1;
}

// The scatter pixel by pixel, with divisions and nine taps a channel; its
// three rows live in scratch.
void ScatterPlain(CFilterEngine& e, uint8_t* scratch, int32_t radius, int32_t amount, int32_t spread,
                  int32_t limit) {
    const int32_t n = e.lineLength;
    const int32_t r = std::clamp(radius, 0, 6);
    const int32_t l = e.lineIndex;
    // Fills the scratch row for one line. With a radius above 0 it draws one seed per pixel, so
    // the number and order of fillRow calls fix the random state the real stage must match.
    const auto fillRow = [&](int32_t line) {
        DibPixel* row = PlainRow(scratch, line);
        if (r == 0) {
            std::memcpy(row, e.window[kWindowCentre + line - l], static_cast<size_t>(n) * sizeof(DibPixel));
        } else {
            double x = e.lineX;
            double y = e.lineY;
            for (int32_t j = 0; j < n; ++j) {
                const int32_t s = e.StepRandomSeed();
                const int32_t d = s % 123456789;
                int32_t spreadRadius = r;
                if (spread != 0) {
                    const double u = (x - e.centreX) * e.selection.invHalfWidth;
                    const double v = (y - e.centreY) * e.selection.invHalfHeight;
                    // q grows with the squared normalised distance from the centre: it is 0 at the
                    // centre and r on the ellipse through the selection's half-width and
                    // half-height.
                    const double q = r * (u * u + v * v);
                    const double whole = std::floor(q);
                    spreadRadius = TruncToInt32(whole);
                    // The fractional part, in hundredths, rounds q up when it reaches the seed's
                    // last two digits: q = 2.37 gives 3 when s % 100 is 37 or less, and 2
                    // otherwise.
                    if (TruncToInt32(std::floor((q - whole) * 100)) >= s % 100) spreadRadius += 1;
                    spreadRadius = std::clamp(spreadRadius, 0, r);
                }
                // Both offsets come from one draw. Radius 2 gives span 5, and d = 1234 yields
                // across 1234 % 5 - 2 = 2 and along 77 % 5 - 2 = 0.
                const int32_t span = 2 * spreadRadius + 1;
                const int32_t across = d % span - spreadRadius;
                const int32_t along = (d / 16) % span - spreadRadius;
                row[j] = e.window[kWindowCentre + across][j + along];
                x += e.stepX;
                y += e.stepY;
            }
        }
        // The guards repeat the end pixels so the 3 x 3 mean sees repeated edges; on a one-pixel
        // line both guards copy row[0].
        row[-1] = row[0];
        row[n] = row[n - 1];
    };
    // Only the first line fills the row above and its own row. Later lines reuse the two rows left
    // in scratch by the previous call and draw only the next row.
    if (e.firstLine) {
        fillRow(l - 1);
        fillRow(l);
    }
    fillRow(l + 1);
    const DibPixel* current = PlainRow(scratch, l);
    if (amount == 0) {
        std::memcpy(e.outputLine, current, static_cast<size_t>(n) * sizeof(DibPixel));
        return;
    }
    const DibPixel* rows[3] = {PlainRow(scratch, l - 1), current, PlainRow(scratch, l + 1)};
    // Blend weights in 256ths. Amount -50 gives o = 128 and t = 128; amount -100 gives o = 256 and
    // t = 0, which yields the plain mean.
    const int32_t o = std::abs(amount) * 256 / 100;
    const int32_t t = 256 - o;
    uint8_t DibPixel::*const channels[3] = {&DibPixel::blue, &DibPixel::green, &DibPixel::red};
    for (int32_t j = 0; j < n; ++j) {
        for (uint8_t DibPixel::*channel : channels) {
            int32_t sum = 0;
            for (const DibPixel* row : rows) sum += row[j - 1].*channel + row[j].*channel + row[j + 1].*channel;
            const int32_t c = current[j].*channel;
            const int32_t m = sum / 9;
            int32_t value;
            if (amount > 0) {
                // Sharpen pushes the channel away from the mean by o / 256 of the difference, held
                // to the limit either way.
                int32_t delta = ((c - m) * o) >> 8;
                if (delta > limit) delta = limit;
                if (delta < -limit) delta = -limit;
                value = c + delta;
            } else {
                value = (o * m + t * c) >> 8;
            }
            e.outputLine[j].*channel = static_cast<uint8_t>(std::clamp(value, 0, 255));
        }
    }
}

using ScatterPixelsPlainTest = WindowStageTest;

TEST_F(ScatterPixelsPlainTest, GivesThePlainLoopsBytesAndDrawsLineAfterLine) {
    // Radii 9 and -2 fall outside 0 to 6 and are clamped. Amounts beyond plus or minus 100 and
    // limits of 0 and below are covered too.
    struct Case { int32_t radius, amount, spread, limit; } const cases[] = {
        {0, 400, 0, 64}, {0, -100, 0, 64}, {1, -50, 0, 64}, {2, 0, 0, 64}, {6, 100, 0, 16}, {9, -85, 0, 64},
        {2, -50, 1, 64}, {6, 200, 1, 32}, {3, 1000, 0, -5}, {-2, -300, 0, 64}, {4, 50, 1, 0}};
    // Lengths run from a single pixel up to 301, each tested along rows and along columns.
    const int32_t lengths[] = {1, 2, 5, 64, 301};
    CrtRandom random(63);
    std::vector<uint8_t> plainScratch(static_cast<size_t>(3 * kRowRecords) * sizeof(DibPixel));
    std::vector<DibPixel> want;
    for (const Case& c : cases) {
        for (const int32_t n : lengths) {
            for (const bool alongRows : {true, false}) {
                SCOPED_TRACE("ScatterPixels " + std::to_string(c.radius) + "," + std::to_string(c.amount) + "," +
                             std::to_string(c.spread) + "," + std::to_string(c.limit) + " n " + std::to_string(n) +
                             (alongRows ? " rows" : " columns"));
                // Each combination starts from its own random state and runs six lines in turn,
                // because rows drawn for one line are reused by the next.
                engine->randomState = 12345 + n;
                for (int32_t line = 0; line < 6; ++line) {
                    SetWindow(n, [&](int32_t, int32_t) {
                        auto v = [&] { return static_cast<uint8_t>(random.Next()); };
                        return DibPixel{v(), v(), v(), v(), v(), 1};
                    });
                    // A selection of n x 6 (or 6 x n), its centre a little off the middle.
                    engine->firstLine = line == 0 ? 1 : 0;
                    engine->lineIndex = line;
                    engine->lineX = alongRows ? 0 : line;
                    engine->lineY = alongRows ? line : 0;
                    engine->stepX = alongRows ? 1 : 0;
                    engine->stepY = alongRows ? 0 : 1;
                    engine->centreX = alongRows ? n / 3.0 : 2.5;
                    engine->centreY = alongRows ? 2.5 : n / 3.0;
                    // The factors are 2 / size, so normalised coordinates run from about -1 to 1
                    // across the selection.
                    engine->selection.invHalfWidth = 2.0 / (alongRows ? n : 6);
                    engine->selection.invHalfHeight = 2.0 / (alongRows ? 6 : n);
                    // Runs the stage and keeps its output and final state. Then it rewinds the
                    // state so the plain loop makes the same draws from the same start.
                    const int32_t state = engine->randomState;
                    engine->ScatterPixels(c.radius, c.amount, c.spread, c.limit);
                    const int32_t stateAfter = engine->randomState;
                    const std::vector<DibPixel> got = output;
                    engine->randomState = state;
                    // Pre-filled with 0xEE. Because memcmp compares every byte of each record,
                    // bytes the plain loop leaves unwritten are compared too.
                    want.assign(static_cast<size_t>(n), DibPixel{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
                    engine->outputLine = want.data();
                    ScatterPlain(*engine, plainScratch.data(), c.radius, c.amount, c.spread, c.limit);
                    EXPECT_EQ(engine->randomState, stateAfter) << "line " << line;
                    for (int32_t i = 0; i < n; ++i) {
                        const DibPixel& g = got[static_cast<size_t>(i)];
                        const DibPixel& w = want[static_cast<size_t>(i)];
                        ASSERT_EQ(std::memcmp(&g, &w, sizeof g), 0)
                            << "line " << line << " at " << i << ": got " << int{g.blue} << "," << int{g.green} << ","
                            << int{g.red} << " want " << int{w.blue} << "," << int{w.green} << "," << int{w.red};
                    }
                }
            }
        }
    }
}

}  // namespace

// The flow field's disc smoothing, bilinear luminance and flow-line walkers
// must give the values of their plain definitions (the loops they replace,
// below, over records that held everything) for every pixel of fields of
// any size, disc radius, strength spread, sample position and walk length.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "imagelib/numeric.h"
#include "stages/neighbourhood/flow_field_records.h"
#include "stages/neighbourhood/flow_walk_wavefront.h"

namespace {

// One pixel of the field as the reference loops see it: a tangent of length about 256, a strength
// and a luminance. PlanesOf splits these into the separate planes the stage code reads.
struct WholeRecord {
    int32_t tangentX;
    int32_t tangentY;
    int32_t value;
    int32_t luma;
};

// Every record of the square around (cx, cy) whose offset passes the disc
// test, one by one.
void ReferenceSmoothTangent(const WholeRecord* field, int32_t width, int32_t height, int32_t cx, int32_t cy,
                            int32_t radius, int32_t* tangentX, int32_t* tangentY) {
    const WholeRecord& c = field[static_cast<int64_t>(cy) * width + cx];
    int32_t sumX = 0;
    int32_t sumY = 0;
    // The square is clipped to the field. A negative radius makes y0 > y1 and x0 > x1, so nothing
    // is summed and the result falls back to (256, 0).
    const int32_t y0 = std::max(cy - radius, 0);
    const int32_t y1 = std::min(cy + radius, height - 1);
    const int32_t x0 = std::max(cx - radius, 0);
    const int32_t x1 = std::min(cx + radius, width - 1);
    for (int32_t ny = y0; ny <= y1; ++ny) {
        const int32_t oy = ny - cy;
        const WholeRecord* row = field + static_cast<int64_t>(ny) * width;
        for (int32_t nx = x0; nx <= x1; ++nx) {
            const int32_t ox = nx - cx;
            // Disc test on the squared offset. At radius 2, (2,0) is in and (2,1) is out, since 5
            // > 4.
            if (ox * ox + oy * oy > radius * radius) continue;
            const WholeRecord& q = row[nx];
            // The dot product of two length-256 tangents, brought back to scale 256: 256 for
            // parallel, -256 for opposite and 0 for perpendicular tangents.
            const int32_t d = (q.tangentX * c.tangentX + q.tangentY * c.tangentY) >> 8;
            // The strength weight. With strengths 0..256 it runs from 0 (q weakest, c strongest)
            // through 128 (equal) to 256.
            const int32_t w = (q.value - c.value + 256) >> 1;
            // For example, q equal to c with tangent (256, 0) gives d 256, w 128 and k 128, so
            // sumX gains 128.
            const int32_t k = (d * w) >> 8;
            sumX += (q.tangentX * k) >> 8;
            sumY += (q.tangentY * k) >> 8;
        }
    }
    // The sums go back to whole units, and the direction is rescaled to length 256. A single equal
    // neighbour with sumX 128 gives sx 0.5, length 0.5 and tangentX 256.
    const double sx = sumX / 256.0;
    const double sy = sumY / 256.0;
    const double length = std::sqrt(sx * sx + sy * sy);
    // An empty disc, or tangents that cancel, leave no direction; (256, 0) is the fallback.
    if (length == 0.0) {
        *tangentX = 256;
        *tangentY = 0;
    } else {
        *tangentX = TruncToInt32(256.0 / length * sx);
        *tangentY = TruncToInt32(256.0 / length * sy);
    }
}

int32_t ReferenceLumaAt(const WholeRecord* field, int32_t width, int32_t height, int32_t x, int32_t y) {
    // Coordinates are clamped to the edge, so (-3, 2) reads pixel (0, 2).
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return field[static_cast<int64_t>(y) * width + x].luma;
}

int32_t ReferenceSampleLuma(const WholeRecord* field, int32_t width, int32_t height, int32_t x, int32_t y) {
    // Positions are in 1/256 pixel: ix and iy pick the upper-left pixel, and fx and fy the
    // fraction. As an arithmetic shift, x = -100 gives ix = -1 and fx = 156.
    const int32_t ix = x >> 8;
    const int32_t iy = y >> 8;
    const int32_t fx = x & 255;
    const int32_t fy = y & 255;
    // The four weights sum to 65536, hence the shift by 16. For example, x = 384 and y = 512 give
    // fx 128 and fy 0, the mean of pixels (1, 2) and (2, 2), truncated.
    const int32_t sum = ReferenceLumaAt(field, width, height, ix, iy) * (256 - fx) * (256 - fy) +
                        ReferenceLumaAt(field, width, height, ix + 1, iy) * fx * (256 - fy) +
                        ReferenceLumaAt(field, width, height, ix, iy + 1) * (256 - fx) * fy +
                        ReferenceLumaAt(field, width, height, ix + 1, iy + 1) * fx * fy;
    return sum >> 16;
}

void ReferenceStepWalker(WholeRecord* field, int32_t width, int32_t height, int32_t sign, int32_t& x, int32_t& y,
                         int32_t& dx, int32_t& dy) {
    // Moves by half the current direction, forward or back according to sign, so a length-256
    // tangent moves half a pixel.
    x += sign * (dx >> 1);
    y += sign * (dy >> 1);
    const int32_t px = x >> 8;
    const int32_t py = y >> 8;
    // Outside the field the walker keeps its direction and no record is touched.
    if (px < 0 || py < 0 || px >= width || py >= height) return;
    WholeRecord& r = field[static_cast<int64_t>(py) * width + px];
    // The record's tangent is flipped in the field itself when it points against the walker. Later
    // walks that cross this pixel see the turned tangent, which is why the order of walks changes
    // the results.
    if (r.tangentX * dx + r.tangentY * dy < 0) {
        r.tangentX = -r.tangentX;
        r.tangentY = -r.tangentY;
    }
    // The walker then follows the record's, possibly turned, tangent.
    dx = r.tangentX;
    dy = r.tangentY;
}

int32_t ReferenceWalkFlowLine(WholeRecord* field, int32_t width, int32_t height, int32_t cx, int32_t cy,
                              int32_t steps) {
    const WholeRecord& c = field[static_cast<int64_t>(cy) * width + cx];
    // The sum starts with the centre's own luminance rather than a bilinear sample. Both walkers
    // start on the pixel's whole-number position with the centre's tangent.
    int32_t sum = c.luma;
    int32_t fx = cx * 256;
    int32_t fy = cy * 256;
    int32_t bx = fx;
    int32_t by = fy;
    int32_t fdx = c.tangentX;
    int32_t fdy = c.tangentY;
    int32_t bdx = fdx;
    int32_t bdy = fdy;
    // Each step moves the forward walker before the backward one, because both can turn the same
    // record. Each walker adds one bilinear sample, giving 1 + 2 * steps samples in all. A steps
    // value of 0 or less leaves only the centre luminance and turns nothing.
    for (int32_t s = 0; s < steps; ++s) {
        ReferenceStepWalker(field, width, height, 1, fx, fy, fdx, fdy);
        ReferenceStepWalker(field, width, height, -1, bx, by, bdx, bdy);
        sum += ReferenceSampleLuma(field, width, height, fx, fy);
        sum += ReferenceSampleLuma(field, width, height, bx, by);
    }
    return sum;
}

// Tangents of length about 256 in any direction, now and then a flat run
// of one tangent or one along an axis (at right angles to the tangents of
// the other axis, which keep the sign they had), strengths 0..spread - 1
// (often at either end) and luminances 0..255.
std::vector<WholeRecord> RandomField(int32_t width, int32_t height, int32_t spread, CrtRandom& random) {
    std::vector<WholeRecord> field(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Used as-is if the first draw repeats or only changes the axis, giving strength and luminance
    // 0.
    WholeRecord last{256, 0, 0, 0};
    for (WholeRecord& r : field) {
        // Kinds 3..9 (seven in ten) draw a fresh record. Kinds 1..2 keep the strength and
        // luminance but take an axis tangent. Kind 0 repeats the last record.
        const int32_t kind = random.Next() % 10;
        if (kind >= 3) {
            const double angle = random.Next() * (6.283185307179586 / 32768.0);
            last.tangentX = TruncToInt32(256.0 * std::cos(angle));
            last.tangentY = TruncToInt32(256.0 * std::sin(angle));
            const int32_t end = random.Next() % 8;
            // End draws 0 and 1 force the strength to 0 or spread - 1. Otherwise two draws,
            // combined as a high and a low part, are reduced modulo spread.
            last.value = end == 0 ? 0 : end == 1 ? spread - 1 : (random.Next() * 32768 + random.Next()) % spread;
            last.luma = random.Next() % 256;
        } else if (kind >= 1) {
            const int32_t axis[4][2] = {{256, 0}, {0, 256}, {-256, 0}, {0, -256}};
            const int32_t* a = axis[random.Next() % 4];
            last.tangentX = a[0];
            last.tangentY = a[1];
        }
        r = last;
    }
    return field;
}

// The field's planes, as the stage keeps them.
struct Planes {
    // Tangents are narrowed to int16, which holds the ±256 components RandomField makes.
    std::vector<FlowTangent> tangents;
    std::vector<int32_t> values;
    std::vector<uint8_t> luma;
    // Start inverted so the first record sets both; they only stay inverted for an empty field.
    int32_t lowest = INT32_MAX;
    int32_t highest = INT32_MIN;
};

Planes PlanesOf(const std::vector<WholeRecord>& field) {
    Planes planes;
    for (const WholeRecord& r : field) {
        planes.tangents.push_back(FlowTangent{static_cast<int16_t>(r.tangentX), static_cast<int16_t>(r.tangentY)});
        planes.values.push_back(r.value);
        planes.luma.push_back(static_cast<uint8_t>(r.luma));
        planes.lowest = std::min(planes.lowest, r.value);
        planes.highest = std::max(planes.highest, r.value);
    }
    return planes;
}

// Row by row, with the lanes where the strengths let them and without.
TEST(FlowFieldRecords, DiscSmoothingGivesThePlainLoopsTangents) {
    CrtRandom random(31);
    const int32_t sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {5, 4}, {13, 9}, {40, 33}, {71, 12}};
    // The radii include a negative one, zero and values larger than any size.
    const int32_t radii[] = {-2, 0, 1, 2, 3, 4, 6, 50, 46341};
    // Stretched strengths (0..256), the widest spread the lanes take, and
    // one beyond it.
    const int32_t spreads[] = {257, 32001, 65536};
    // A single reach table, refilled for each radius before any smoothing with it.
    std::vector<int32_t> reach(kFlowReachRows);
    int32_t laneFields = 0;
    for (const auto& size : sizes) {
        const int32_t width = size[0];
        const int32_t height = size[1];
        for (const int32_t spread : spreads) {
            const std::vector<WholeRecord> field = RandomField(width, height, spread, random);
            const Planes planes = PlanesOf(field);
            // Whether the strength range allows the lane path. laneFields makes sure at least one
            // field really ran it.
            const bool fit = FlowWeightsFitLanes(planes.lowest, planes.highest);
            laneFields += fit ? 1 : 0;
            for (const int32_t radius : radii) {
                // The row count is 0 for a negative radius. Otherwise it covers offsets 0 to the
                // radius, capped at height - 1.
                FillDiscReach(radius, radius < 0 ? 0 : std::min(radius, height - 1) + 1, reach.data());
                // When fit is false this runs the one-by-one path twice.
                for (const bool lanes : {false, fit}) {
                    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " radius " +
                                 std::to_string(radius) + " spread " + std::to_string(spread) +
                                 (lanes ? " in lanes" : " one by one"));
                    const FlowSmoothing smoothing{planes.tangents.data(), planes.values.data(), width, height,
                                                  radius, reach.data(), lanes};
                    std::vector<FlowTangent> row(static_cast<size_t>(width));
                    int32_t mismatches = 0;
                    // At most three failures are reported per run, and the loops stop once three
                    // are found.
                    for (int32_t cy = 0; cy < height && mismatches < 3; ++cy) {
                        SmoothTangentRow(smoothing, cy, row.data());
                        for (int32_t cx = 0; cx < width && mismatches < 3; ++cx) {
                            int32_t want[2];
                            ReferenceSmoothTangent(field.data(), width, height, cx, cy, radius, &want[0], &want[1]);
                            if (want[0] != row[cx].x || want[1] != row[cx].y) {
                                ++mismatches;
                                ADD_FAILURE() << "at " << cx << "," << cy << ": " << row[cx].x << "," << row[cx].y
                                              << ", not " << want[0] << "," << want[1];
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(laneFields, 0);
}

TEST(FlowFieldRecords, BilinearLuminanceGivesTheClampedSamplesEverywhere) {
    CrtRandom random(47);
    const int32_t sizes[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {7, 5}};
    for (const auto& size : sizes) {
        const int32_t width = size[0];
        const int32_t height = size[1];
        const std::vector<WholeRecord> field = RandomField(width, height, 257, random);
        Planes planes = PlanesOf(field);
        // Only tangents and luminance are needed for sampling, so the strengths are not passed.
        const FlowWalkPlanes walk{planes.tangents.data(), planes.luma.data(), width, height};
        // Every 1/256 step from two pixels before the field to two after.
        for (int32_t y = -512; y < (height + 2) * 256; y += 37) {
            // The strides of 37 and 29 in 1/256 units are odd, so fractions and whole parts vary
            // together. The first difference aborts the test.
            for (int32_t x = -512; x < (width + 2) * 256; x += 29) {
                ASSERT_EQ(SampleFlowLuma(walk, x, y), ReferenceSampleLuma(field.data(), width, height, x, y))
                    << width << "x" << height << " at " << x << "," << y;
            }
        }
    }
}

// The walkers turn the tangents they cross, so each pixel's sum hangs on
// every walk before it: pixel after pixel, along rows and along columns,
// the sums and the turned tangents must stay those of the plain loops.
TEST(FlowFieldRecords, FlowLineWalksGiveThePlainLoopsSums) {
    CrtRandom random(53);
    const int32_t sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {13, 9}, {40, 33}};
    const int32_t walks[] = {-1, 0, 1, 3, 10, 20};
    for (const auto& size : sizes) {
        const int32_t width = size[0];
        const int32_t height = size[1];
        const std::vector<WholeRecord> start = RandomField(width, height, 257, random);
        for (const int32_t steps : walks) {
            for (const bool alongRows : {true, false}) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " steps " +
                             std::to_string(steps) + (alongRows ? " along rows" : " along columns"));
                // Each run starts from the untouched field, so tangents turned by one run do not
                // carry into the next.
                std::vector<WholeRecord> field = start;
                Planes planes = PlanesOf(field);
                const FlowWalkPlanes walk{planes.tangents.data(), planes.luma.data(), width, height};
                int32_t mismatches = 0;
                for (int32_t k = 0; k < width * height && mismatches < 3; ++k) {
                    // Along columns, k / height picks the column and k % height the row, so each
                    // column is walked top to bottom.
                    const int32_t cx = alongRows ? k % width : k / height;
                    const int32_t cy = alongRows ? k / width : k % height;
                    // The reference turns tangents in field, and WalkFlowLine turns them in
                    // planes. The two copies must stay in step.
                    const int32_t want = ReferenceWalkFlowLine(field.data(), width, height, cx, cy, steps);
                    const int32_t got = WalkFlowLine(walk, cx, cy, steps);
                    if (want != got) {
                        ++mismatches;
                        ADD_FAILURE() << "sum at " << cx << "," << cy << ": " << got << ", not " << want;
                    }
                }
                // After every pixel is walked, the turned tangents of both copies must agree.
                for (size_t i = 0; i < field.size(); ++i) {
                    EXPECT_EQ(planes.tangents[i].x, field[i].tangentX) << "pixel " << i;
                    EXPECT_EQ(planes.tangents[i].y, field[i].tangentY) << "pixel " << i;
                }
            }
        }
    }
}

// Side by side, each line trailing the one before, the walks of a run of
// lines must give each pixel the sum of the plain loop, and leave the
// tangents it leaves, with any number of workers, along rows and along
// columns, for walks that reach a few pixels, most of a line or all of it.
// The lines before the run are walked first, one by one, so that it starts
// on tangents they turned. Each sum must come once, on its worker's thread.
TEST(FlowFieldRecords, WalksSideBySideGiveThePlainLoopsSums) {
    CrtRandom random(59);
    const int32_t sizes[][2] = {{1, 1}, {1, 40}, {40, 1}, {13, 9}, {90, 70}, {301, 23}};
    const int32_t walks[] = {-2, 0, 1, 2, 5, 10, 20, 60, 400};
    const int32_t workerCounts[] = {1, 2, 3, 8};
    // The polls must come from this thread; it is the one that calls WalkFlowLinesSideBySide.
    const std::thread::id caller = std::this_thread::get_id();
    for (const auto& size : sizes) {
        const int32_t width = size[0];
        const int32_t height = size[1];
        const std::vector<WholeRecord> start = RandomField(width, height, 257, random);
        for (const int32_t steps : walks) {
            if (steps > 100 && width * height > 2000) continue;   // its walks reach every line anyway
            for (const bool alongRows : {true, false}) {
                const int32_t lines = alongRows ? height : width;
                const int32_t length = alongRows ? width : height;
                std::vector<WholeRecord> reference = start;
                std::vector<int32_t> want(reference.size());
                for (int32_t line = 0; line < lines; ++line) {
                    for (int32_t p = 0; p < length; ++p) {
                        const int32_t cx = alongRows ? p : line;
                        const int32_t cy = alongRows ? line : p;
                        want[static_cast<size_t>(cy) * width + cx] =
                            ReferenceWalkFlowLine(reference.data(), width, height, cx, cy, steps);
                    }
                }
                // The first fifth of the lines, walked by one worker, turns tangents before the
                // run starts.
                const int32_t runFirst = lines / 5;
                for (const int32_t workers : workerCounts) {
                    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " steps " +
                                 std::to_string(steps) + (alongRows ? " along rows, " : " along columns, ") +
                                 std::to_string(workers) + " workers");
                    Planes planes = PlanesOf(start);
                    const FlowWalkPlanes walk{planes.tangents.data(), planes.luma.data(), width, height};
                    // A value of -1 marks a pixel no sink call reached, and calls counts how often
                    // each pixel was reported.
                    std::vector<int32_t> got(want.size(), -1);
                    std::vector<int32_t> calls(want.size(), 0);
                    std::vector<std::thread::id> threads(static_cast<size_t>(workers));
                    std::mutex lock;
                    bool threadsKept = true;
                    // Records the sum and checks that each worker index stays on one thread, and
                    // that the index is within 0..workers - 1.
                    const auto sink = [&](int32_t worker, int32_t cx, int32_t cy, int32_t sum) {
                        const size_t at = static_cast<size_t>(cy) * width + cx;
                        got[at] = sum;
                        ++calls[at];
                        const std::lock_guard<std::mutex> guard(lock);
                        if (worker < 0 || worker >= workers) {
                            threadsKept = false;
                        } else if (threads[worker] == std::thread::id()) {
                            threads[worker] = std::this_thread::get_id();
                        } else if (threads[worker] != std::this_thread::get_id()) {
                            threadsKept = false;
                        }
                    };
                    int32_t polls = 0;
                    bool pollsOnCaller = true;
                    // Never asks to stop, but records that polling happens on the caller at least
                    // once.
                    const auto poll = [&](int32_t, int32_t) {
                        ++polls;
                        pollsOnCaller = pollsOnCaller && std::this_thread::get_id() == caller;
                        return false;
                    };
                    EXPECT_TRUE(WalkFlowLinesSideBySide(walk, alongRows, 0, runFirst, steps, 1, sink, poll));
                    // Worker 0 of the second call is bound afresh, since it need not run on the
                    // thread worker 0 used in the first call.
                    threads[0] = std::thread::id();
                    EXPECT_TRUE(WalkFlowLinesSideBySide(walk, alongRows, runFirst, lines, steps, workers, sink, poll));
                    EXPECT_TRUE(threadsKept);
                    EXPECT_TRUE(pollsOnCaller);
                    EXPECT_GT(polls, 0);
                    int32_t mismatches = 0;
                    for (size_t i = 0; i < want.size() && mismatches < 3; ++i) {
                        // Each pixel needs the reference sum from exactly one call.
                        if (got[i] != want[i] || calls[i] != 1) {
                            ++mismatches;
                            ADD_FAILURE() << "pixel " << i << ": " << got[i] << " in " << calls[i] << " calls, not "
                                          << want[i];
                        }
                    }
                    for (size_t i = 0; i < reference.size() && mismatches < 3; ++i) {
                        if (planes.tangents[i].x != reference[i].tangentX ||
                            planes.tangents[i].y != reference[i].tangentY) {
                            ++mismatches;
                            ADD_FAILURE() << "tangent " << i << " left " << planes.tangents[i].x << ","
                                          << planes.tangents[i].y;
                        }
                    }
                }
            }
        }
    }
}

// A walk told to stop takes no new line, finishes those it took, and says
// it stopped.
TEST(FlowFieldRecords, WalksSideBySideStopWhenThePollSaysSo) {
    CrtRandom random(61);
    const int32_t width = 200;
    const int32_t height = 64;
    for (const int32_t workers : {1, 3, 8}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        Planes planes = PlanesOf(RandomField(width, height, 257, random));
        const FlowWalkPlanes walk{planes.tangents.data(), planes.luma.data(), width, height};
        std::atomic<int32_t> walked{0};
        std::atomic<bool> polled{false};
        // On a loaded machine the other workers could walk every line before
        // the calling thread first gets to poll: they hold back until it has,
        // or for a while (a worker can hold up a line the caller waits for).
        const std::thread::id caller = std::this_thread::get_id();
        // Caps how long other workers hold back, so the test cannot hang if the caller never
        // polls.
        const auto holdUntil = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        const auto sink = [&](int32_t, int32_t, int32_t, int32_t) {
            walked.fetch_add(1);
            while (std::this_thread::get_id() != caller && !polled.load() &&
                   std::chrono::steady_clock::now() < holdUntil) {
                std::this_thread::yield();
            }
        };
        // Asks to stop at the first poll.
        const auto stopAtOnce = [&](int32_t, int32_t) {
            polled.store(true);
            return true;
        };
        // A walk that was stopped returns false.
        EXPECT_FALSE(WalkFlowLinesSideBySide(walk, true, 0, height, 10, workers, sink, stopAtOnce));
        EXPECT_GT(walked.load(), 0);
        EXPECT_LT(walked.load(), width * height);
        // With one worker the count is expected to be whole lines plus kFlowWalkChunk pixels. With
        // several workers it is expected to be whole lines only.
        EXPECT_EQ(walked.load() % width, workers == 1 ? kFlowWalkChunk : 0);
    }
}

}  // namespace

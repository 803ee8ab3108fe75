#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "stages/neighbourhood/rank_window_lines.h"
#include "stages/neighbourhood/window_kernels.h"
#include "tests/stages/neighbourhood/window_stage_support.h"
#include "tests/support/thread_identity.h"

namespace {

using window_test::ExpectPixels;
using window_test::Pixels;
using window_test::RandomImage;
using window_test::ReadAll;
using window_test::RunStage;

class RankFilterTest : public window_test::WindowStageTest {};

// Values of one channel over the clipped square |dx|, |dy| <= r,
// |dx| + |dy| <= r + 1, within rect.
std::vector<int32_t> Neighbourhood(const Pixels& image, const int32_t* rect, int32_t x, int32_t y, int32_t r,
                                   uint8_t DibPixel::*channel) {
    std::vector<int32_t> values;
    for (int32_t dy = -r; dy <= r; ++dy) {
        for (int32_t dx = -r; dx <= r; ++dx) {
            if (std::abs(dx) + std::abs(dy) > r + 1) continue;
            if (!window_test::InRect(rect, x + dx, y + dy)) continue;
            values.push_back(image(x + dx, y + dy).*channel);
        }
    }
    std::sort(values.begin(), values.end());
    return values;
}

DibPixel RankOf(const Pixels& image, const int32_t* rect, int32_t x, int32_t y, int32_t r, int32_t percentile) {
    DibPixel out{};
    for (uint8_t DibPixel::*channel : {&DibPixel::blue, &DibPixel::green, &DibPixel::red}) {
        const auto values = Neighbourhood(image, rect, x, y, r, channel);
        const int32_t n = static_cast<int32_t>(values.size());
        const int32_t k = std::max(1, (n * (percentile * 256 / 100)) >> 8);
        out.*channel = static_cast<uint8_t>(values[static_cast<size_t>(k - 1)]);
    }
    return out;
}

// Window contents for the line tests: how the inside flags lie and what
// values the channels take.
enum class Flags { kAll, kStretch, kScattered, kNone };
enum class Values { kNoise, kTwoLevels, kTopHeavy };

DibPixel WindowSample(CrtRandom& random, Flags flags, Values values, int32_t dy, int32_t x, int32_t n) {
    auto value = [&]() -> uint8_t {
        const int32_t v = random.Next() & 0xFF;
        switch (values) {
            case Values::kTwoLevels: return v & 1 ? 255 : 0;
            // Mostly 255, the value the selection by bits gives the pixels
            // that do not count.
            case Values::kTopHeavy: return v < 200 ? 255 : static_cast<uint8_t>(v);
            default: return static_cast<uint8_t>(v);
        }
    };
    bool inside = true;
    switch (flags) {
        // A selection from 2 to n - 3 and down to 3 lines below.
        case Flags::kStretch: inside = x >= 2 && x < n - 2 && dy <= 3; break;
        case Flags::kScattered: inside = (random.Next() & 3) != 0; break;
        case Flags::kNone: inside = false; break;
        default: break;
    }
    return DibPixel{value(), value(), value(), static_cast<uint8_t>(random.Next()), static_cast<uint8_t>(random.Next()),
                    static_cast<uint8_t>(inside ? 1 : 0)};
}

// The first pixel of the stage's line that differs from the plain loop's.
void ExpectSameLine(const std::vector<DibPixel>& got, const std::vector<DibPixel>& want, const testing::Message& what) {
    for (size_t i = 0; i < want.size(); ++i) {
        const DibPixel& g = got[i];
        const DibPixel& w = want[i];
        if (std::memcmp(&g, &w, sizeof g) == 0) continue;
        ADD_FAILURE() << what << " at " << i << ": got " << int{g.blue} << "," << int{g.green} << "," << int{g.red}
                      << "," << int{g.alpha} << " want " << int{w.blue} << "," << int{w.green} << "," << int{w.red}
                      << "," << int{w.alpha};
        return;
    }
}

}  // namespace

// The rank filter works sixteen pixels at a time bit by bit; its bytes must
// be those of the plain sliding histogram for every radius and percentile,
// line lengths around the block size, and inside flags that clip the square
// at a selection's edges, here and there, or everywhere.
TEST_F(RankFilterTest, LinesMatchThePlainSlidingHistogram) {
    CrtRandom random(71);
    const int32_t lengths[] = {1, 2, 3, 15, 16, 17, 33, 70};
    const int32_t percentiles[] = {0, 1, 25, 33, 50, 55, 66, 99, 100};
    std::vector<DibPixel> want;
    engine->backgroundPixel = DibPixel{11, 22, 33, 44, 55, 1};
    for (const Flags flags : {Flags::kAll, Flags::kStretch, Flags::kScattered, Flags::kNone}) {
        for (const Values values : {Values::kNoise, Values::kTwoLevels, Values::kTopHeavy}) {
            for (const int32_t n : lengths) {
                for (int32_t radius = 1; radius <= kWindowRadiusMax; ++radius) {
                    for (const int32_t percentile : percentiles) {
                        SetWindow(n, [&](int32_t dy, int32_t x) { return WindowSample(random, flags, values, dy, x, n); });
                        engine->RankFilter(radius, percentile);
                        want.assign(engine->inputLine, engine->inputLine + n);
                        std::vector<uint8_t> scratch(rank_window::kPlainScratchBytes);
                        rank_window::RankLinePlain(engine->window, want.data(), n, radius, percentile * 256 / 100,
                                                   engine->backgroundPixel, scratch.data());
                        ExpectSameLine(output, want, testing::Message()
                                                         << "flags " << static_cast<int>(flags) << " values "
                                                         << static_cast<int>(values) << " n " << n << " radius "
                                                         << radius << " percentile " << percentile);
                    }
                }
            }
        }
    }
}

// The mode filter counts small squares sixteen pixels at a time and slides
// a histogram over larger ones; its bytes must be the plain loop's, where
// buckets tie (two levels), where few pixels count and where none do.
TEST_F(RankFilterTest, ModeLinesMatchThePlainSlidingCounts) {
    CrtRandom random(72);
    const int32_t lengths[] = {1, 2, 3, 17, 70};
    std::vector<DibPixel> want;
    engine->backgroundPixel = DibPixel{11, 22, 33, 44, 55, 1};
    for (const Flags flags : {Flags::kAll, Flags::kStretch, Flags::kScattered, Flags::kNone}) {
        for (const Values values : {Values::kNoise, Values::kTwoLevels, Values::kTopHeavy}) {
            for (const int32_t n : lengths) {
                for (int32_t radius = 1; radius <= kWindowRadiusMax; ++radius) {
                    SetWindow(n, [&](int32_t dy, int32_t x) { return WindowSample(random, flags, values, dy, x, n); });
                    engine->ModeFilter(radius);
                    want.assign(engine->inputLine, engine->inputLine + n);
                    rank_window::ModeLinePlain(engine->window, engine->inputLine, want.data(), n, radius,
                                               engine->backgroundPixel);
                    ExpectSameLine(output, want, testing::Message() << "flags " << static_cast<int>(flags)
                                                                    << " values " << static_cast<int>(values) << " n "
                                                                    << n << " radius " << radius);
                }
            }
        }
    }
}

// The mode filter keeps the window's lines spread from one call to the
// next: a window that moves down a line at a time, jumps ahead or back (a
// band starting without the first-line flag) must give the plain loop's
// bytes on every line, at radii counted by pairs and by sliding.
TEST_F(RankFilterTest, ModeLinesCarriedFromCallToCallMatchThePlainLoop) {
    CrtRandom random(73);
    constexpr int32_t n = 37;
    constexpr int32_t height = 30;
    const int32_t visits[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 13, 14, 15, 2, 3, 20, 21};
    std::vector<std::vector<DibPixel>> image(height + kWindowLines);
    std::vector<DibPixel> want;
    engine->backgroundPixel = DibPixel{11, 22, 33, 44, 55, 1};
    for (const Values values : {Values::kNoise, Values::kTwoLevels}) {
        for (size_t row = 0; row < image.size(); ++row) {
            image[row].resize(static_cast<size_t>(n + 2 * kWindowMargin));
            for (int32_t x = -kWindowMargin; x < n + kWindowMargin; ++x) {
                const Flags flags = row % 5 == 0 ? Flags::kScattered : Flags::kAll;
                image[row][static_cast<size_t>(x + kWindowMargin)] = WindowSample(random, flags, values, 0, x, n);
            }
        }
        for (int32_t radius = 1; radius <= kWindowRadiusMax; ++radius) {
            SetWindow(n, [](int32_t, int32_t) { return DibPixel{}; });
            for (const int32_t line : visits) {
                for (int32_t k = 0; k < kWindowLines; ++k) {
                    engine->window[k] = image[static_cast<size_t>(line + k)].data() + kWindowMargin;
                }
                engine->inputLine = engine->window[kWindowCentre];
                engine->firstLine = line == visits[0] ? 1 : 0;
                engine->ModeFilter(radius);
                want.assign(engine->inputLine, engine->inputLine + n);
                rank_window::ModeLinePlain(engine->window, engine->inputLine, want.data(), n, radius,
                                           engine->backgroundPixel);
                ExpectSameLine(output, want, testing::Message() << "values " << static_cast<int>(values)
                                                                << " radius " << radius << " line " << line);
            }
        }
    }
}

// No state passes from line to line: bands on any number of threads give
// the bytes of one, over tiny images and selections at the edges.
TEST_F(RankFilterTest, SameBytesOnAnyThreadCount) {
    for (const auto& [radius, percentile] : {std::pair{2, 50}, std::pair{5, 33}, std::pair{8, 100}}) {
        EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(
            *engine, [&](CFilterEngine& e) { e.RankFilter(radius, percentile); },
            "RankFilter " + std::to_string(radius) + " " + std::to_string(percentile)));
    }
    for (const int32_t radius : {2, 5, 8}) {
        EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(
            *engine, [&](CFilterEngine& e) { e.ModeFilter(radius); }, "ModeFilter " + std::to_string(radius)));
    }
}

// Radius 1 selects directly where all nine pixels count and through the
// histograms at the borders; both must agree with the definition. Larger
// squares select each rank from where the last one ended: images of two and
// five levels make it jump from one end of the range to the other.
TEST_F(RankFilterTest, MatchesThePlainDefinitionInsideAndAtBorders) {
    struct Case {
        int32_t radius;
        int32_t percentile;
        bool selection;
    };
    const Case cases[] = {{1, 50, false}, {1, 50, true}, {1, 0, false}, {1, 100, true}, {1, 37, false},
                          {2, 50, true},  {3, 20, false}, {4, 50, true}, {5, 66, true},  {6, 0, false},
                          {7, 100, true}, {8, 90, false}};
    const int32_t whole[4] = {0, 0, 37, 23};
    const int32_t part[4] = {2, 4, 31, 21};
    const int32_t images[][2] = {{1, 0}, {2, 0}, {3, 2}, {4, 5}};  // seed, levels
    for (const auto& [seed, levels] : images) {
        const int32_t depth = seed % 2 ? 24 : 32;
        SCOPED_TRACE(testing::Message() << "seed " << seed << " levels " << levels << " depth " << depth);
        DibPtr image = RandomImage(37, 23, depth, static_cast<uint32_t>(seed), levels);
        const Pixels source = ReadAll(image.get());
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "radius " << c.radius << " percentile " << c.percentile);
            const int32_t* rect = c.selection ? part : whole;
            DibPtr result = RunStage(*engine, "RankFilter", {c.radius, c.percentile}, image.get(), rect);
            ASSERT_NE(result, nullptr);
            ExpectPixels(source, ReadAll(result.get()), rect, [&](int32_t x, int32_t y, const DibPixel&) {
                return RankOf(source, rect, x, y, c.radius, c.percentile);
            });
        }
    }
}

TEST_F(RankFilterTest, MedianOfNineIsTheFourthSmallest) {
    SetWindow(1, [](int32_t dy, int32_t dx) {
        const int32_t v = 10 * ((dy + 1) * 3 + (dx + 1)) + 10;  // 10 .. 90 over the 3 x 3 block
        return DibPixel{static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255, 0, 1};
    });
    engine->RankFilter(1, 50);
    EXPECT_EQ(output[0].blue, 40);
}

TEST_F(RankFilterTest, ExtremePercentilesEqualMinimumAndMaximum) {
    DibPtr image = RandomImage(25, 19, 24, 5);
    for (int32_t radius : {1, 3, 8}) {
        DibPtr top = RunStage(*engine, "RankFilter", {radius, 100}, image.get());
        DibPtr max = RunStage(*engine, "MaximumFilter", {radius, 100}, image.get());
        DibPtr bottom = RunStage(*engine, "RankFilter", {radius, 0}, image.get());
        DibPtr min = RunStage(*engine, "MinimumFilter", {radius, 100}, image.get());
        const Pixels a = ReadAll(top.get()), b = ReadAll(max.get()), c = ReadAll(bottom.get()), d = ReadAll(min.get());
        EXPECT_EQ(std::memcmp(a.at.data(), b.at.data(), a.at.size() * sizeof(DibPixel)), 0) << radius;
        EXPECT_EQ(std::memcmp(c.at.data(), d.at.data(), c.at.size() * sizeof(DibPixel)), 0) << radius;
    }
}

TEST_F(RankFilterTest, RadiusZeroCopiesAndQueueClamps) {
    DibPtr image = RandomImage(9, 7, 32, 8);
    const Pixels source = ReadAll(image.get());
    for (const char* name : {"RankFilter", "ModeFilter"}) {
        DibPtr result = RunStage(*engine, name, {0, 50}, image.get());
        const Pixels out = ReadAll(result.get());
        EXPECT_EQ(std::memcmp(out.at.data(), source.at.data(), out.at.size() * sizeof(DibPixel)), 0) << name;
    }
    engine->ResetEngine();
    engine->RankFilter(12, 130);
    engine->ModeFilter(-4);
    EXPECT_EQ(engine->stages[0].args[0], 8);
    EXPECT_EQ(engine->stages[0].args[1], 100);
    EXPECT_EQ(engine->stages[1].args[0], 0);
}

TEST_F(RankFilterTest, ModeKeepsTheOwnBucketOnATieElseTheLowest) {
    // Radius 1: the centre and four more pixels at level 200, four at 20:
    // no tie, 200 wins. With the centre at 100 (a bucket of one) the four
    // at 20 and the four at 200 tie and the lower bucket wins.
    auto block = [](int32_t centre) {
        return [centre](int32_t dy, int32_t dx) {
            const int32_t v = dy == 0 && dx == 0 ? centre : ((dy + 1) * 3 + dx + 1) % 2 ? 20 : 200;
            return DibPixel{static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255, 0, 1};
        };
    };
    SetWindow(1, block(200));
    engine->ModeFilter(1);
    EXPECT_EQ(output[0].red, 200);
    SetWindow(1, block(100));
    engine->ModeFilter(1);
    EXPECT_EQ(output[0].red, 20);
    // A real tie: the centre 201 and three at 200 share bucket 100, four at
    // 20 fill bucket 10; the own bucket wins over the lower one.
    SetWindow(1, [](int32_t dy, int32_t dx) {
        const int32_t index = (dy + 1) * 3 + dx + 1;
        const int32_t v = index == 4 ? 201 : index < 4 ? 20 : index < 8 ? 200 : 120;
        return DibPixel{static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255, 0, 1};
    });
    engine->ModeFilter(1);
    EXPECT_EQ(output[0].red, (3 * 200 + 201) / 4);
}

TEST_F(RankFilterTest, ModeFilterAveragesTheMostFrequentBucket) {
    DibPtr image = RandomImage(23, 17, 24, 17, 3);
    const Pixels source = ReadAll(image.get());
    const int32_t whole[4] = {0, 0, 23, 17};
    DibPtr result = RunStage(*engine, "ModeFilter", {2}, image.get());
    ExpectPixels(source, ReadAll(result.get()), whole, [&](int32_t x, int32_t y, const DibPixel& p) {
        int32_t count[128] = {};
        int32_t sums[128][3] = {};
        for (int32_t dy = -2; dy <= 2; ++dy) {
            for (int32_t dx = -2; dx <= 2; ++dx) {
                if (std::abs(dx) + std::abs(dy) > 3 || !window_test::InRect(whole, x + dx, y + dy)) continue;
                const DibPixel& q = source(x + dx, y + dy);
                const int32_t b = (299 * q.red + 587 * q.green + 114 * q.blue) / 1000 / 2;
                ++count[b];
                sums[b][0] += q.blue;
                sums[b][1] += q.green;
                sums[b][2] += q.red;
            }
        }
        int32_t winner = (299 * p.red + 587 * p.green + 114 * p.blue) / 1000 / 2;
        for (int32_t b = 0; b < 128; ++b) {
            if (count[b] > count[winner]) winner = b;
        }
        return DibPixel{static_cast<uint8_t>(sums[winner][0] / count[winner]),
                        static_cast<uint8_t>(sums[winner][1] / count[winner]),
                        static_cast<uint8_t>(sums[winner][2] / count[winner]), 0, 0, 0};
    });
}

// The mode by its definition: buckets of two luminance levels over the
// clipped square within the selection, the own bucket first on a tie,
// then the lowest, and the mean colour of the winning bucket. Few levels
// fill buckets up and tie them; full-range noise keeps the counts low, so
// the largest count often falls as the square moves; one-pixel lines and
// columns clip the square to a line.
TEST_F(RankFilterTest, ModeMatchesThePlainDefinitionOnOddSizes) {
    struct Image {
        int32_t width;
        int32_t height;
        uint32_t seed;
        int32_t levels;
        int32_t part[4];
    };
    const Image images[] = {{37, 23, 3, 4, {3, 2, 30, 21}},
                            {37, 23, 4, 4, {3, 2, 30, 21}},
                            {29, 17, 7, 0, {1, 5, 27, 16}},
                            {1, 13, 5, 3, {0, 2, 1, 11}},
                            {19, 1, 6, 3, {4, 0, 15, 1}}};
    auto bucketOf = [](const DibPixel& q) { return Luminance(q.red, q.green, q.blue) / 2; };
    for (const Image& sample : images) {
        DibPtr image = RandomImage(sample.width, sample.height, 24, sample.seed, sample.levels);
        const Pixels source = ReadAll(image.get());
        const int32_t whole[4] = {0, 0, sample.width, sample.height};
        for (int32_t radius : {1, 2, 3, 4, 5, 8}) {
            for (const int32_t* rect : {whole, sample.part}) {
                SCOPED_TRACE(testing::Message() << sample.width << " x " << sample.height << " seed "
                                                << sample.seed << " radius " << radius << " part "
                                                << (rect == sample.part));
                DibPtr result = RunStage(*engine, "ModeFilter", {radius}, image.get(), rect);
                ASSERT_NE(result, nullptr);
                ExpectPixels(source, ReadAll(result.get()), rect, [&](int32_t x, int32_t y, const DibPixel& own) {
                    int32_t counts[128] = {}, red[128] = {}, green[128] = {}, blue[128] = {};
                    for (int32_t dy = -radius; dy <= radius; ++dy) {
                        for (int32_t dx = -radius; dx <= radius; ++dx) {
                            if (std::abs(dx) + std::abs(dy) > radius + 1) continue;
                            if (!window_test::InRect(rect, x + dx, y + dy)) continue;
                            const DibPixel q = source(x + dx, y + dy);
                            const int32_t b = bucketOf(q);
                            ++counts[b];
                            red[b] += q.red;
                            green[b] += q.green;
                            blue[b] += q.blue;
                        }
                    }
                    int32_t winner = bucketOf(own);
                    for (int32_t b = 0; b < 128; ++b) {
                        if (counts[b] > counts[winner]) winner = b;
                    }
                    DibPixel out = own;
                    out.red = static_cast<uint8_t>(red[winner] / counts[winner]);
                    out.green = static_cast<uint8_t>(green[winner] / counts[winner]);
                    out.blue = static_cast<uint8_t>(blue[winner] / counts[winner]);
                    return out;
                });
            }
        }
    }
}

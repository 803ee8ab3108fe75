/*
 * Checks the tent blur's work on single lines: BlurLine puts the engine in run mode with one input
 * and one output line, so calling TentBlur processes that line at once. Results are compared,
 * channel by channel, with ReferenceTent, a truncating triangle-weighted mean taken straight from
 * its definition, for colour, alpha only, alpha-weighted colour, a 16-bit value in two bytes,
 * per-channel radii and radii in per mille of the larger side. The last test uses a freshly reset
 * engine and checks the stage records TentBlur queues.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "stages/neighbourhood/tent_blur_modes.h"

namespace {

// Triangle-weighted mean straight from its definition.
std::vector<int32_t> ReferenceTent(const std::vector<int32_t>& v, int32_t r) {
    const int32_t n = static_cast<int32_t>(v.size());
    std::vector<int32_t> out(v.size());
    for (int32_t m = 0; m < n; ++m) {
        int64_t sum = 0;
        int64_t weight = 0;
        // The window is clipped to the line, so near the ends the weights sum to less than (r +
        // 1)^2; for n = 1 the only weight is r + 1 and the output equals the input.
        for (int32_t k = std::max(0, m - r); k <= std::min(n - 1, m + r); ++k) {
            const int32_t w = r + 1 - std::abs(k - m);
            sum += int64_t{w} * v[static_cast<size_t>(k)];
            weight += w;
        }
        // Truncating quotient, the rounding the stage must reproduce byte for byte.
        out[static_cast<size_t>(m)] = static_cast<int32_t>(sum / weight);
    }
    return out;
}

class TentBlurTest : public ::testing::Test {
protected:
    // Every test needs the work buffer; a failed allocation stops the test in SetUp.
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
    void TearDown() override { WorkBufferFree(); }

    // Runs the stage on one line in run mode, as the runner would call it.
    std::vector<DibPixel> BlurLine(const std::vector<DibPixel>& line, int32_t radius, int32_t mode,
                                   int32_t largerSide = 1000) {
        // Run mode: TentBlur reads inputLine and writes outputLine at once instead of leaving a
        // stage queued.
        engine->running = 1;
        engine->lineLength = static_cast<int32_t>(line.size());
        // largerSide scales per-mille radii: with the default 1000, r per mille is r pixels.
        engine->largerSide = largerSide;
        // The line is copied into a member so its storage outlives this call, which hands out a
        // pointer into it.
        input = line;
        // Output starts as 0xEE in every byte, so any byte the stage does not write shows up
        // against the expected values.
        output.assign(line.size(), DibPixel{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
        engine->inputLine = input.data();
        engine->outputLine = output.data();
        engine->TentBlur(radius, mode, 0);
        return output;
    }

    std::unique_ptr<CFilterEngine> engine = std::make_unique<CFilterEngine>();
    std::vector<DibPixel> input;
    std::vector<DibPixel> output;
};

// Blue, green, red, alpha and key are random and inside is always 1; the seed alone fixes the
// line.
std::vector<DibPixel> PseudoRandomLine(int32_t n, uint32_t seed) {
    CrtRandom random(seed);
    std::vector<DibPixel> line(static_cast<size_t>(n));
    for (DibPixel& p : line) {
        p = DibPixel{static_cast<uint8_t>(random.Next()), static_cast<uint8_t>(random.Next()),
                     static_cast<uint8_t>(random.Next()), static_cast<uint8_t>(random.Next()),
                     static_cast<uint8_t>(random.Next()), 1};
    }
    return line;
}

// Pulls one field of every pixel out as ints so it can be compared with ReferenceTent's output.
std::vector<int32_t> Channel(const std::vector<DibPixel>& line, uint8_t DibPixel::*channel) {
    std::vector<int32_t> values;
    for (const DibPixel& p : line) values.push_back(p.*channel);
    return values;
}

}  // namespace

// Worked: out[0] = 120 / 3 = 40, out[1] = 241 / 4 = 60, out[2] = 242 / 3 = 80, each truncated.
TEST_F(TentBlurTest, RadiusOneOnThreePixels) {
    const std::vector<DibPixel> line = {{30, 0, 0, 255, 0, 1}, {60, 0, 0, 255, 0, 1}, {91, 0, 0, 255, 0, 1}};
    const auto out = BlurLine(line, 1, 0);
    EXPECT_EQ(out[0].blue, (2 * 30 + 60) / 3);
    EXPECT_EQ(out[1].blue, (30 + 2 * 60 + 91) / 4);
    EXPECT_EQ(out[2].blue, (60 + 2 * 91) / 3);
}

TEST_F(TentBlurTest, RunningSumsMatchTheDefinitionForEveryRadius) {
    // Lines shorter than the window, exactly 2r + 1 long as 7 at radius 3, and much longer, up to
    // radius 255 on 300 pixels.
    struct Case { int32_t length, radius; } const cases[] = {{1, 3}, {2, 1}, {7, 3}, {7, 10}, {50, 4}, {300, 255},
                                                            {600, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " r" + std::to_string(c.radius));
        // Seed from length and radius, so each case has its own line, the same on every run.
        const auto line = PseudoRandomLine(c.length, static_cast<uint32_t>(c.length * 31 + c.radius));
        const auto out = BlurLine(line, c.radius, 0);
        EXPECT_EQ(Channel(out, &DibPixel::blue), ReferenceTent(Channel(line, &DibPixel::blue), c.radius));
        EXPECT_EQ(Channel(out, &DibPixel::green), ReferenceTent(Channel(line, &DibPixel::green), c.radius));
        EXPECT_EQ(Channel(out, &DibPixel::red), ReferenceTent(Channel(line, &DibPixel::red), c.radius));
        // Colour mode hands alpha and key through as they came in.
        EXPECT_EQ(Channel(out, &DibPixel::alpha), Channel(line, &DibPixel::alpha));
        EXPECT_EQ(Channel(out, &DibPixel::key), Channel(line, &DibPixel::key));
    }
}

// Lines from one pixel to a few past 2r + 1, so that the edges meet,
// overlap and part: each blurred byte against the definition, every other
// byte as it came in.
TEST_F(TentBlurTest, EveryLengthAroundTheRadiusMatchesTheDefinition) {
    using Channels = std::vector<uint8_t DibPixel::*>;
    const Channels colour = {&DibPixel::blue, &DibPixel::green, &DibPixel::red};
    const Channels others = {&DibPixel::alpha, &DibPixel::key, &DibPixel::inside};
    for (const int32_t r : {1, 2, 3, 9, 15, 16, 255}) {
        for (int32_t length = 1; length <= 2 * r + 4; ++length) {
            // Every length for the small radii; near 1, r and 2r + 1 for the largest.
            if (r > 9 && length > 3 && std::abs(length - r) > 2 && std::abs(length - 2 * r - 1) > 3) continue;
            SCOPED_TRACE(std::to_string(length) + " r" + std::to_string(r));
            const auto line = PseudoRandomLine(length, static_cast<uint32_t>(length * 7 + r));
            auto expect = [&](const std::vector<DibPixel>& out, const Channels& blurred, const Channels& kept,
                              int32_t radius) {
                for (uint8_t DibPixel::*channel : blurred) {
                    EXPECT_EQ(Channel(out, channel), ReferenceTent(Channel(line, channel), radius));
                }
                for (uint8_t DibPixel::*channel : kept) EXPECT_EQ(Channel(out, channel), Channel(line, channel));
            };
            // Colour mode: blue, green and red blurred; alpha, key and inside kept.
            expect(BlurLine(line, r, 0), colour, others, r);
            // Alpha mode blurs only alpha and keeps all five other fields.
            expect(BlurLine(line, r, kTentAlpha), {&DibPixel::alpha},
                   {&DibPixel::blue, &DibPixel::green, &DibPixel::red, &DibPixel::key, &DibPixel::inside}, r);
            // Per channel: green alone at r, blue and red together at 1.
            const auto out = BlurLine(line, (1 << 16) | (r << 8) | 1, kTentPerChannel);
            // The radius word's bytes run blue, green, red from bit 16 down, as
            // PerChannelModeGivesEachChannelItsRadius also shows.
            expect(out, {&DibPixel::green}, others, r);
            expect(out, {&DibPixel::blue, &DibPixel::red}, {}, 1);
        }
    }
}

TEST_F(TentBlurTest, ZeroRadiusCopiesTheWholeRecord) {
    const auto line = PseudoRandomLine(20, 5);
    // One per mille of 999 truncates to 999 / 1000 = 0 and -5 is below zero, so every case here
    // has zero radius; the whole record, key and inside included, must come back untouched.
    struct Case { int32_t radius, mode, largerSide; } const cases[] = {
        {0, 0, 1000}, {0, kTentAlpha, 1000}, {1, static_cast<int32_t>(kTentPerMille), 999}, {-5, 0, 1000},
        {0, kTentPerChannel, 1000}};
    for (const Case& c : cases) {
        const auto out = BlurLine(line, c.radius, c.mode, c.largerSide);
        // Compares every byte of the record, so a field left at the 0xEE fill also fails.
        EXPECT_EQ(std::memcmp(out.data(), line.data(), line.size() * sizeof(DibPixel)), 0) << c.radius << " " << c.mode;
    }
}

TEST_F(TentBlurTest, ConstantLineStaysConstantAtItsEnds) {
    // All pixels are equal, so even the clipped windows at the ends divide a sum of equal values
    // by its own weight and return that value.
    const std::vector<DibPixel> line(40, DibPixel{200, 100, 50, 255, 0, 1});
    // Radii 39 and 255 give windows longer than the 40-pixel line, clipped at both ends for every
    // pixel.
    for (int32_t r : {1, 9, 39, 255}) {
        for (const DibPixel& p : BlurLine(line, r, 0)) {
            EXPECT_EQ(p.blue, 200);
            EXPECT_EQ(p.green, 100);
            EXPECT_EQ(p.red, 50);
        }
    }
}

TEST_F(TentBlurTest, PerMilleRadiusScalesWithTheLargerSide) {
    const auto line = PseudoRandomLine(64, 9);
    const auto out = BlurLine(line, 50, static_cast<int32_t>(kTentPerMille), 200);  // 50 * 200 / 1000 = 10
    EXPECT_EQ(Channel(out, &DibPixel::red), ReferenceTent(Channel(line, &DibPixel::red), 10));
}

TEST_F(TentBlurTest, AlphaModeBlursOnlyAlpha) {
    const auto line = PseudoRandomLine(30, 3);
    const auto out = BlurLine(line, 4, kTentAlpha);
    EXPECT_EQ(Channel(out, &DibPixel::alpha), ReferenceTent(Channel(line, &DibPixel::alpha), 4));
    EXPECT_EQ(Channel(out, &DibPixel::red), Channel(line, &DibPixel::red));
    EXPECT_EQ(Channel(out, &DibPixel::blue), Channel(line, &DibPixel::blue));
}

TEST_F(TentBlurTest, AlphaWeightedModeSpreadsColourIntoTransparency) {
    std::vector<DibPixel> line(9, DibPixel{0, 0, 0, 0, 0, 1});
    // With no opaque pixel anywhere, colour and alpha are expected to stay zero.
    const auto clear = BlurLine(line, 3, kTentAlphaWeighted);
    for (const DibPixel& p : clear) {
        EXPECT_EQ(p.red, 0);
        EXPECT_EQ(p.alpha, 0);
    }
    line[4] = DibPixel{10, 20, 200, 255, 0, 1};
    // Only pixel 4 is opaque. Radius 3 weighs 4 - |k - m|: at m = 2 the window 0..5 weighs 2 + 3 +
    // 4 + 3 + 2 + 1 = 15, pixel 4 having 2; at m = 4 it is 4 of 16; at m = 1, 1 of 13.
    const auto out = BlurLine(line, 3, kTentAlphaWeighted);
    EXPECT_EQ(out[2].red, 200);  // colour of the one opaque neighbour
    EXPECT_EQ(out[2].green, 20);
    EXPECT_EQ(out[2].alpha, 2 * 255 / 15);  // weight 2 of 15
    EXPECT_EQ(out[4].alpha, 4 * 255 / 16);
    EXPECT_EQ(out[1].alpha, 255 / 13);
    EXPECT_EQ(out[1].red, 200);
    EXPECT_EQ(out[0].alpha, 0);  // beyond the radius: black, transparent
    EXPECT_EQ(out[0].red, 0);
}

TEST_F(TentBlurTest, Value16ModeBlursTheTwoLowBytesWithAtLeastRadiusOne) {
    const std::vector<DibPixel> line = {{0xFF, 0x00, 7, 1, 2, 1}, {0x01, 0x01, 7, 1, 2, 1}, {0x00, 0x10, 7, 1, 2, 1}};
    // Blue is the low and green the high byte of one 16-bit value per pixel; radius 0 is raised to
    // 1, so the values 255, 257 and 4096 get the radius-1 three-pixel arithmetic.
    const auto out = BlurLine(line, 0, kTentValue16);
    const int32_t a = 0x00FF, b = 0x0101, c = 0x1000;
    // Worked: 767 / 3 = 255, 4865 / 4 = 1216, 8449 / 3 = 2816, all truncated.
    const int32_t expected[3] = {(2 * a + b) / 3, (a + 2 * b + c) / 4, (b + 2 * c) / 3};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out[static_cast<size_t>(i)].blue | (out[static_cast<size_t>(i)].green << 8), expected[i]) << i;
        // Red lies outside the 16-bit value and is kept.
        EXPECT_EQ(out[static_cast<size_t>(i)].red, 7);
    }
}

TEST_F(TentBlurTest, PerChannelModeGivesEachChannelItsRadius) {
    const auto line = PseudoRandomLine(40, 11);
    // Blue radius 6, green 0, red 2; a zero byte leaves its channel as it came in.
    const auto out = BlurLine(line, (6 << 16) | (0 << 8) | 2, kTentPerChannel);
    EXPECT_EQ(Channel(out, &DibPixel::blue), ReferenceTent(Channel(line, &DibPixel::blue), 6));
    EXPECT_EQ(Channel(out, &DibPixel::green), Channel(line, &DibPixel::green));
    EXPECT_EQ(Channel(out, &DibPixel::red), ReferenceTent(Channel(line, &DibPixel::red), 2));
}

TEST_F(TentBlurTest, PerChannelModeCopiesTheLineWhenTheWholeRadiusWordClampsToZero) {
    const auto line = PseudoRandomLine(24, 13);
    // The channel bytes alone would blur; the word as a whole is negative.
    struct Case { uint32_t radius; int32_t mode; } const cases[] = {
        {0xFF030303u, kTentPerChannel},
        {0x80000502u, kTentPerChannel},
        {0xFF030303u, static_cast<int32_t>(kTentPerMille) | kTentPerChannel},
    };
    for (const Case& c : cases) {
        const auto out = BlurLine(line, static_cast<int32_t>(c.radius), c.mode);
        EXPECT_EQ(std::memcmp(out.data(), line.data(), line.size() * sizeof(DibPixel)), 0) << std::hex << c.radius;
    }
}

TEST_F(TentBlurTest, QueueingChoosesPassesWindowAndOffsetWord) {
    // Without an offset the window is 1, with one it is 0. The offset word holds dx in its low 16
    // bits and dy in its high 16 bits, each signed: angle 90, distance 5 gives dx = -5, low half
    // 0xFFFB; angle 0, distance 7 gives dy = 7; angle 0xFF4C, which is -180 as a signed 16-bit
    // value, with distance 4 gives dy = -4, high half 0xFFFC.
    struct Case { int32_t mode, offset, count, window, offsetWord; } const cases[] = {
        {0, 0, 2, 1, 0},
        {static_cast<int32_t>(kTentOnePass), 0, 1, 1, 0},
        {0, (90 << 16) | 5, 2, 0, 0x0000FFFB},                          // dx = -5, dy = 0
        {0, (0 << 16) | 7, 2, 0, 7 << 16},                              // dx = 0, dy = 7
        {0, static_cast<int32_t>((0xFF4Cu << 16) | 4), 2, 0, static_cast<int32_t>(0xFFFC0000u)},  // -180 degrees: dy = -4
    };
    for (const Case& c : cases) {
        // Reset clears the stages queued by the previous case, so stageCount counts only this
        // call's passes.
        engine->ResetEngine();
        engine->TentBlur(3, c.mode, c.offset);
        // Two passes by default, one with kTentOnePass.
        ASSERT_EQ(engine->stageCount, c.count);
        const FilterStage& record = engine->stages[0];
        EXPECT_EQ(record.window, c.window);
        EXPECT_EQ(record.writeBack, 1);
        // The first record keeps radius and mode as given and holds the converted offset word in
        // args[2].
        EXPECT_EQ(record.args[0], 3);
        EXPECT_EQ(record.args[1], c.mode);
        EXPECT_EQ(static_cast<uint32_t>(record.args[2]), static_cast<uint32_t>(c.offsetWord) & 0xFFFFFFFFu)
            << c.offset;
    }
}

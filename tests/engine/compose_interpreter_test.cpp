/*
 * Checks how ComposeLine builds its queue and how each triple of flags, value and arg is then
 * carried out. Some tests inspect the stage table directly: which stage takes a triple, how its
 * sixteen compose slots fill, and which post-op codes it records. Others drive the one-line
 * ComposeHarness to trace operand filling, the roles of A and B, destinations, after-effects and
 * the key and inside bytes. The rest queue stages and run them over real images through RunStages,
 * comparing pixels with hand-computed mixes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "compose_line_harness.h"
#include "engine_test_images.h"
#include "imagelib/blend_kernel.h"

namespace {

// Combines the flag bits above an op code into the signed word ComposeLine takes.
constexpr int32_t Flags(uint32_t bits, int32_t op) { return static_cast<int32_t>(bits | static_cast<uint32_t>(op)); }

// Counts the postOps entries equal to code, showing how many compose steps a stage holds.
int32_t CountCodes(const FilterStage& stage, int32_t code) {
    int32_t n = 0;
    for (const int32_t c : stage.postOps) n += c == code ? 1 : 0;
    return n;
}

// The ops that write the whole background or white pixel, key and inside
// bytes included.
bool WritesWholeFixedPixel(int32_t op) {
    // These ops may write a background or white pixel whole, key and inside bytes included, so the
    // extreme test allows 0/0 or 255/255 there.
    return op == kComposeRandomDashes || op == kComposeCutNotBrighter || op == kComposeLevelSlice ||
           op == kComposeEllipseGradient || op == kComposeDisc || op == kComposePrimaryDots;
}

}  // namespace

TEST_F(EngineTest, ComposeQueuesOnTheLastStageThatWritesBack) {
    struct Case {
        const char* name;
        int32_t before;          // 0 nothing, 1 LoadLine, 2 AddEmptyStage
        int32_t stages;          // stage count afterwards
    } const cases[] = {{"nothing queued", 0, 1}, {"after LoadLine", 1, 1}, {"after a stage without write-back", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetEngine();
        // With nothing queued, ComposeLine makes its own stage. After LoadLine it joins that
        // stage; after AddEmptyStage, which has no write-back, it adds a second stage.
        if (c.before == 1) engine->LoadLine();
        if (c.before == 2) engine->AddEmptyStage();
        engine->ComposeLine(Flags(0, 1), 50, 7);
        ASSERT_EQ(engine->stageCount, c.stages);
        const FilterStage& last = engine->stages[static_cast<size_t>(c.stages - 1)];
        // The stage that takes the triple ends up with write-back and window set, and the triple
        // sits in slot 0 under a compose post-op.
        EXPECT_EQ(last.writeBack, 1);
        EXPECT_EQ(last.window, 1);
        EXPECT_EQ(last.compose[0][0], 1);
        EXPECT_EQ(last.compose[0][1], 50);
        EXPECT_EQ(last.compose[0][2], 7);
        EXPECT_EQ(last.postOps[0], kPostOpCompose);
    }
}

TEST_F(EngineTest, SeventeenthComposeTripleReplacesTheSixteenth) {
    engine->LoadLine();
    // Values 1 to 17 mark the slots. Only sixteen exist, so the seventeenth triple overwrites slot
    // 15 while slot 14 still holds 15.
    for (int32_t k = 1; k <= 17; ++k) engine->ComposeLine(kComposeInvert, k, 0);
    const FilterStage& stage = engine->stages[0];
    EXPECT_EQ(CountCodes(stage, kPostOpCompose), 16);
    EXPECT_EQ(stage.compose[14][1], 15);
    EXPECT_EQ(stage.compose[15][1], 17);
}

TEST_F(EngineTest, TripleWithZeroFlagsLeavesItsSlotFree) {
    engine->LoadLine();
    engine->ComposeLine(0, 5, 5);
    engine->ComposeLine(kComposeInvert, 0, 0);
    const FilterStage& stage = engine->stages[0];
    // The zero-flags triple still records a compose post-op, but its slot stays empty, so the
    // invert triple lands in slot 0.
    EXPECT_EQ(CountCodes(stage, kPostOpCompose), 2);
    EXPECT_EQ(stage.compose[0][0], kComposeInvert);
    EXPECT_EQ(stage.compose[1][0], 0);
}

TEST_F(ComposeHarness, OperandLinesAreFilledFromTheFirstOperandBit) {
    SetLength(2);
    Put(saved, {Rgb(1, 2, 3, 4), Rgb(5, 6, 7, 8)});
    Put(output, {Rgb(9, 9, 9, 9), Rgb(8, 8, 8, 8)});
    mask = {40, 200};
    // Every byte is 0xAA, so any byte a fill leaves alone shows up.
    const DibPixel stale{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};

    Put(operand, {stale, stale});
    // Constant fills B from arg: 0x000000FF gives opaque red with key 0 and inside 1.
    engine->ComposeLine(Flags(kComposeConstant, kComposeNothing), 0, 0x000000FF);
    for (const DibPixel& p : operand) {
        EXPECT_RGB(p, 255, 0, 0);
        EXPECT_EQ(p.alpha, 255);
        EXPECT_EQ(p.key, 0) << "no stale key byte";
        EXPECT_EQ(p.inside, 1) << "no stale inside byte";
    }

    Put(operand, {stale, stale});
    // When both the mask and the output bit are set, the mask wins; it writes its level as grey
    // and leaves alpha alone.
    engine->ComposeLine(Flags(kComposeFromMask | kComposeFromOutput, kComposeNothing), 0, 0);
    EXPECT_RGB(operand[0], 40, 40, 40);
    EXPECT_RGB(operand[1], 200, 200, 200);
    EXPECT_EQ(operand[1].alpha, 0xAA) << "the mask sets colour only";

    // The saved line wins over the mask and copies whole pixels.
    engine->ComposeLine(Flags(kComposeFromSaved | kComposeFromMask, kComposeNothing), 0, 0);
    EXPECT_EQ(std::memcmp(operand.data(), saved.data(), 2 * sizeof(DibPixel)), 0);

    // The output line wins over constant.
    engine->ComposeLine(Flags(kComposeFromOutput | kComposeConstant, kComposeNothing), 0, 0);
    EXPECT_EQ(std::memcmp(operand.data(), output.data(), 2 * sizeof(DibPixel)), 0);
}

TEST_F(ComposeHarness, OperandRolesAndDestinations) {
    const DibPixel a = Rgb(200, 200, 200);
    const DibPixel b = Rgb(100, 100, 100);
    // B is the base and A the top: subtract gives B - A, clamped, at 50%.
    EXPECT_RGB(Apply(kBlendSubtract, 50, 0, a, b), 50, 50, 50);
    EXPECT_RGB(Apply(Flags(kComposeSwap, kBlendSubtract), 50, 0, a, b), 150, 150, 150);
    EXPECT_RGB(Apply(kBlendPlain, 50, 0, a, b), 150, 150, 150);

    operand[0] = Rgb(0, 0, 0);
    // OperandAsIs takes B from the operand line, here black, so half of 200 is 100.
    EXPECT_RGB(Apply(Flags(kComposeOperandAsIs, kBlendPlain), 50, 0, a, b), 100, 100, 100);

    const DibPixel kept = Apply(Flags(kComposeToSaved, kComposeInvert), 0, 0, Rgb(10, 20, 30));
    EXPECT_RGB(kept, 10, 20, 30);
    // ToSaved sends the inverted pixel 245, 235, 225 to the saved line and leaves the output as A.
    EXPECT_RGB(saved[0], 245, 235, 225);

    // The scratch line wins over the saved line; the mask plane gets the
    // luminance of the inverted line while the output stays.
    saved[0] = Rgb(1, 1, 1);
    const DibPixel out = Apply(Flags(kComposeToMask | kComposeToSaved, kComposeInvert), 0, 0, Rgb(10, 20, 30));
    EXPECT_RGB(out, 10, 20, 30);
    EXPECT_RGB(saved[0], 1, 1, 1);
    // The mask gets the luminance of 245, 235, 225, which is 236.
    EXPECT_EQ(mask[0], 236);
}

TEST_F(ComposeHarness, AfterEffects) {
    const DibPixel a = Rgb(200, 200, 200, 255);
    const DibPixel b = Rgb(100, 100, 100, 255);

    mask[0] = 51;
    // Mask level 51 of 255 moves B's 100 a fifth of the way toward A's 200, so 100 + 100 x 51 /
    // 255 = 120; A's alpha of 9 is kept.
    DibPixel d = Apply(Flags(kComposeMaskMix, 0), 100, 0, Rgb(200, 200, 200, 9), b);
    EXPECT_RGB(d, 120, 120, 120);
    EXPECT_EQ(d.alpha, 9);

    // Blend at 100%, then laid over B with A's alpha scaled to 76/256.
    d = Apply(Flags(kComposeAlphaPass, kBlendPlain), 30, 1, a, b);
    // (200 x 76 + 100 x 180) >> 8 = 33200 >> 8 = 129.
    EXPECT_RGB(d, 129, 129, 129);
    EXPECT_EQ(d.alpha, 255);
    d = Apply(Flags(kComposeAlphaPass, kComposeNothing), 50, 0, Rgb(1, 2, 3, 200), b);
    // Value 50 halves A's alpha, so 200 becomes 100.
    EXPECT_EQ(d.alpha, 100);

    // Codes above 188 compute nothing, but alpha-over still runs.
    d = Apply(Flags(kComposeAlphaOver, 200), 0, 0, Rgb(200, 200, 200, 0), b);
    EXPECT_RGB(d, 100, 100, 100);
    EXPECT_EQ(d.alpha, 255);

    // With a 24-bit working image A's alpha is kept; with 32 bits B's alpha is copied.
    engine->workingImage.bitCount = 24;
    EXPECT_EQ(Apply(Flags(kComposeCopyAlpha, kComposeNothing), 0, 0, Rgb(1, 1, 1, 10), Rgb(0, 0, 0, 90)).alpha, 10);
    engine->workingImage.bitCount = 32;
    EXPECT_EQ(Apply(Flags(kComposeCopyAlpha, kComposeNothing), 0, 0, Rgb(1, 1, 1, 10), Rgb(0, 0, 0, 90)).alpha, 90);
}

TEST_F(ComposeHarness, KeepOperandsWhereTheResultIsTransparent) {
    struct Case {
        const char* name;
        int32_t bAlpha, inAlpha;
        DibPixel expected;
    } const cases[] = {
        {"both opaque: A's colour", 40, 90, Rgb(200, 200, 200, 90)},
        {"only B", 40, 0, Rgb(7, 7, 7, 40)},
        {"only the input", 0, 90, Rgb(3, 3, 3, 90)},
        {"neither: background", 0, 0, DibPixel{0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        operand[0] = Rgb(7, 7, 7, c.bAlpha);
        input[0] = Rgb(3, 3, 3, c.inAlpha);
        output[0] = Rgb(200, 200, 200, 0);
        // Output holds A at alpha 0. If B and the input are both opaque, the result keeps A's
        // colour with the input's alpha. Otherwise it takes whichever one is opaque, or the
        // background with inside 0 if neither is.
        engine->ComposeLine(Flags(kComposeOperandAsIs | kComposeKeepOperands, kComposeNothing), 0, 0);
        EXPECT_RGB(output[0], c.expected.red, c.expected.green, c.expected.blue);
        EXPECT_EQ(output[0].alpha, c.expected.alpha);
        EXPECT_EQ(output[0].inside, c.expected.inside);
    }
}

TEST_F(ComposeHarness, EveryBlendModeAtHalfOpacityIsTheKernelsBlendOfAOverB) {
    SetLength(4);
    const std::vector<DibPixel> a = {Rgb(0, 64, 255, 255), Rgb(200, 100, 50, 128), Rgb(128, 128, 128, 0),
                                     Rgb(30, 220, 90, 255)};
    const std::vector<DibPixel> b = {Rgb(255, 0, 128, 255), Rgb(10, 240, 60, 255), Rgb(90, 90, 200, 77),
                                     Rgb(128, 127, 129, 255)};
    // Input holds B for every mode, output is reset to A each time, and BlendRow run on a copy of
    // A gives the expected line.
    Put(input, b);
    for (int32_t mode = 1; mode <= kComposeLastBlend; ++mode) {
        SCOPED_TRACE(mode);
        Put(output, a);
        std::vector<DibPixel> expected = a;
        BlendRow(static_cast<uint32_t>(mode), expected.data(), b.data(), a.data(), 4, 50);
        engine->ComposeLine(mode, 50, 0);
        EXPECT_EQ(std::memcmp(output.data(), expected.data(), 4 * sizeof(DibPixel)), 0);
    }
    Put(output, a);
    engine->ComposeLine(0, 50, 0);
    EXPECT_EQ(std::memcmp(output.data(), a.data(), 4 * sizeof(DibPixel)), 0) << "op 0 blends nothing";
}

TEST_F(ComposeHarness, OnlyCodesZeroFiftyFourAndAboveTheLastComputeNothing) {
    // Every code computes something on some pixel, except 0, 54 and the
    // codes above the last; the after-effects run for all of them.
    SetLength(4);
    // A non-empty selection and applyRun are set, so ops that consult them see non-zero values.
    engine->selection.width = 16;
    engine->selection.height = 16;
    engine->applyRun = 1;
    auto changesSomething = [&](int32_t op) {
        // Four args, one of them packed, so an op that does nothing with one arg can still show a
        // change with another.
        for (const int32_t arg : {0, 1, 100, 0x00080004}) {
            Put(output, {Rgb(10, 20, 30, 128), Rgb(200, 100, 50, 255), Rgb(0, 0, 0, 60), Rgb(255, 255, 255, 255)});
            Put(input, {Rgb(40, 50, 60, 100), Rgb(90, 180, 30), Rgb(128, 128, 128), Rgb(1, 2, 3)});
            const std::vector<DibPixel> before = output;
            engine->firstLine = 1;
            engine->ComposeLine(op, 60, arg);
            if (std::memcmp(output.data(), before.data(), 4 * sizeof(DibPixel)) != 0) return true;
        }
        return false;
    };
    for (int32_t op = 0; op < 256; ++op) {
        SCOPED_TRACE(op);
        // 73 and 130 need a centre point, 114 and 185 the window, 126 a
        // source image, 115 and 133 the passes set up by earlier triples;
        // 179..182 write only elsewhere.
        const bool needsMore = op == 73 || op == 130 || op == 114 || op == 115 || op == 126 || op == 133 ||
                               (op >= kComposeToMaskPlane && op <= kComposeSaveLine) || op == 185;
        const bool idle = op == 0 || op == kComposeNothing || op > kComposeLastOp;
        if (idle) {
            EXPECT_FALSE(changesSomething(op));
            // Idle codes with alpha-over and a fully clear A return B unchanged at alpha 255.
            const DibPixel d = Apply(Flags(kComposeAlphaOver, op), 100, 1, Rgb(10, 20, 30, 0), Rgb(40, 50, 60));
            EXPECT_RGB(d, 40, 50, 60);
            EXPECT_EQ(d.alpha, 255);
        } else if (!needsMore) {
            EXPECT_TRUE(changesSomething(op));
        }
    }
}

TEST_F(ComposeHarness, AmountOfAPackedValueWrapsAsThirtyTwoBitArithmetic) {
    // |0x00FF0080| x 256 wraps to -16744448, so a = -167444 and the alpha
    // pass gives (1 x a) >> 8 = -655, stored as 113.
    const DibPixel d = Apply(Flags(kComposeAlphaPass, kComposeNothing), 0x00FF0080, 0, Rgb(1, 2, 3, 1));
    EXPECT_EQ(d.alpha, 113);
}

TEST_F(ComposeHarness, ExtremeParametersNeverFaultNorTouchKeyOrInside) {
    SetLength(3);
    engine->workingImage.bitCount = 32;
    const int32_t extremes[] = {-2147483647 - 1, -1000, -1, 0, 1, 2, 255, 65536, 2147483647};
    for (int32_t op = 0; op < 256; ++op) {
        for (const int32_t value : extremes) {
            for (const int32_t arg : extremes) {
                Put(output, {Rgb(0, 0, 0, 0), Rgb(255, 255, 255, 255), Rgb(10, 200, 90, 128)});
                Put(input, {Rgb(255, 0, 0, 255), Rgb(0, 0, 0, 0), Rgb(128, 128, 128, 77)});
                // Each op runs once as a first line and once as a later line, so both paths run on
                // the same pixels.
                engine->firstLine = 1;
                engine->ComposeLine(op, value, arg);
                engine->firstLine = 0;
                engine->ComposeLine(op, value, arg);
                for (const DibPixel& p : output) {
                    // Only the fixed-pixel ops may leave 0/0 or 255/255 in key and inside; all
                    // others must leave key 0 and inside 1.
                    if (WritesWholeFixedPixel(op) && ((p.key == 0 && p.inside == 0) || (p.key == 255 && p.inside == 255))) {
                        continue;
                    }
                    ASSERT_EQ(p.inside, 1) << "op " << op << " value " << value << " arg " << arg;
                    ASSERT_EQ(p.key, 0) << "op " << op << " value " << value << " arg " << arg;
                }
            }
        }
    }
}

TEST_F(EngineTest, TwoTriplesOfOneOpKeepTheirOwnTables) {
    // Every row is the same, so every row must come out the same.
    struct Case {
        int32_t op;
        int32_t value1, arg1, value2, arg2;
    } const cases[] = {
        {kComposePowerCurve, 60, 0, -60, 0},
        {kComposeHueMix, 50, 120, 80, 240},
        {kComposeGradientMap, 0x000000FF, 0x00FF0000, 0x0000FF00, 0x00FFFFFF},
    };
    DibPtr image(DibCreate(4, 3, 24, 0));
    DibInfo info;
    DibGetInfo(image.get(), &info);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            const DibPixel p = Rgb(x * 60, x * 30, 200 - x * 40);
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        engine->ResetEngine();
        engine->fixedOrientation = 1;
        engine->LoadLine();
        // Both triples use the same op with different parameters. Rows match only if each triple
        // applies its own parameters the same way on every line.
        engine->ComposeLine(Flags(kComposeFromSource, c.op), c.value1, c.arg1);
        engine->ComposeLine(Flags(kComposeFromSource, c.op), c.value2, c.arg2);
        DibPtr result(engine->RunStages(image.get(), nullptr));
        ASSERT_NE(result, nullptr);
        for (int32_t x = 0; x < 4; ++x) {
            const DibPixel first = PixelAt(result.get(), x, 0);
            for (int32_t y = 1; y < 3; ++y) {
                const DibPixel p = PixelAt(result.get(), x, y);
                EXPECT_RGB(p, first.red, first.green, first.blue);
            }
        }
    }
}

TEST_F(EngineTest, ResultOverTheUnchangedSourceAtThirtyPercent) {
    DibPtr image = MakeGradientImage(6, 3);
    engine->LoadLine();
    // The line is inverted first, then laid over the source pixels at 30.
    engine->ComposeLine(kComposeInvert, 0, 0);
    engine->ComposeLine(Flags(kComposeFromSource, kBlendPlain), 30, 0);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    // 30% is 76/256 of the inverted pixel plus 180/256 of the source, so a source channel c gives
    // ((255 - c) x 76 + c x 180) >> 8.
    auto mix = [](int32_t c) { return ((255 - c) * 76 + c * 180) >> 8; };
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const DibPixel s = PixelAt(image.get(), x, y);
            EXPECT_RGB(PixelAt(result.get(), x, y), mix(s.red), mix(s.green), mix(s.blue));
        }
    }
}

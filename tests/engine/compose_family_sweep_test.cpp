/*
 * RunTwice resets the engine, fixes the seed base, applies one Setting and lets a lambda queue the
 * stages, then runs them twice and demands identical pictures. MakeImage fills every pixel with
 * values that differ by position, so ops that depend on position, selection or colour all see
 * variety. TypicalParameters supplies value and arg words, packed where halves or bytes carry
 * separate numbers. Further tests compare the two orientations for position ops and feed extreme
 * integers through QuantizeDither and every compose op.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "compose_line_harness.h"
#include "engine_test_images.h"
#include "tests/support/same_block.h"

// Every compose operation of the engine and QuantizeDither over small
// images of every awkward shape, through the runner: each run is repeated
// with the same seed base and must give the same picture, and nothing may
// fault under the sanitizers.

namespace {

// Puts the operand and destination bits above the op code in one signed word.
constexpr int32_t Flags(uint32_t bits, int32_t op) { return static_cast<int32_t>(bits | static_cast<uint32_t>(op)); }

struct Shape {
    int32_t width, height, depth;
};
// The shapes are a single pixel, a single column, a single row, an odd-sized 24-bit image and a
// 32-bit one.
constexpr Shape kShapes[] = {{1, 1, 24}, {1, 6, 24}, {6, 1, 24}, {7, 5, 24}, {9, 7, 32}};

// Selection, centre point and real run or preview.
struct Setting {
    bool rect;
    bool centre;
    int32_t applyRun;
};
// Four of the eight combinations, which between them mix a selection, a centre point and applyRun.
constexpr Setting kSettings[] = {{false, false, 0}, {true, true, 1}, {true, false, 0}, {false, true, 1}};

// A typical value and arg for each op.
struct Parameters {
    int32_t value, arg;
};

// Ops not listed get value 60 and arg 1; the listed ones take words whose halves or bytes hold
// separate numbers.
Parameters TypicalParameters(int32_t op) {
    switch (op) {
        case 71: return {80, 0x00FF0080};
        case 74: return {0x00320032, 0x00100004};
        case 79:
        case 80:
        case 81: return {0x08040032, 0};
        case 83:
        case 84: return {0x00640000, 0};
        case 88: return {60, 120};
        case 90: return {50, 0x0032000A};
        case 103: return {70, 3};
        case 105: return {0x00020032, 0x00FF8040};
        case 117: return {0x00400060, 0};
        case 118: return {0x000000FF, 0x00FF0000};
        case 124: return {60, 0x00060002};
        case 126: return {20, 0x01F40032};
        // The unsigned literal is cast because it is larger than INT_MAX and would otherwise be a
        // narrowing conversion in the brace initialiser.
        case 128: return {static_cast<int32_t>(0xC0000050u), 40};
        case 140: return {50, 2};
        case 152: return {0x00102030, 0x00F0E0D0};
        case 186: return {0x00326432, 0};
        case 187: return {50, 30};
        default: return {60, 1};
    }
}

class ComposeFamilySweep : public EngineTest {
protected:
    DibPtr MakeImage(const Shape& s) {
        // The block starts zeroed, then each pixel is written as a 1 x 1 run.
        DibPtr block(DibCreate(s.width, s.height, s.depth, kDibCreateFillZero));
        DibInfo info;
        DibGetInfo(block.get(), &info);
        for (int32_t y = 0; y < s.height; ++y) {
            for (int32_t x = 0; x < s.width; ++x) {
                // The channel formulas mix x and y and wrap at 256, so red differs between
                // neighbouring pixels and rows (steps of 53 and 31).
                const DibPixel p = Rgb((x * 53 + y * 31) & 255, (x * 17 + 200 - y * 40) & 255, (x * y * 29 + 7) & 255,
                                       (x * 40 + 100) & 255);
                DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
            }
        }
        return block;
    }

    // Runs the queue that queue() builds twice and checks both results
    // agree; returns false when a run fails.
    template <typename Queue>
    void RunTwice(PackedDib* image, const Shape& shape, const Setting& setting, Queue queue) {
        // The selection starts at 1 only where the image is wider or taller than 2 pixels, so
        // small images still get a non-empty selection; its far corner is the full size.
        const int32_t rect[4] = {shape.width > 2 ? 1 : 0, shape.height > 2 ? 1 : 0, shape.width, shape.height};
        const int32_t point[2] = {3000, 7000};
        DibPtr results[2];
        for (DibPtr& result : results) {
            // Both runs start from a reset engine with the same seed base, so any difference comes
            // from the run itself and not from leftover state.
            engine->ResetEngine();
            engine->seedBase = 4321;
            engine->applyRun = setting.applyRun;
            engine->centrePoint = setting.centre ? point : nullptr;
            engine->alphaWanted = 1;
            queue();
            result.reset(engine->RunStages(image, setting.rect ? rect : nullptr));
            // An ASSERT failure in this void template returns from RunTwice at once and skips the
            // comparison.
            ASSERT_NE(result, nullptr);
        }
        EXPECT_TRUE(SameBlock(results[0].get(), results[1].get()));
    }
};

}  // namespace

TEST_F(ComposeFamilySweep, EveryOpOverEveryShape) {
    for (const Shape& shape : kShapes) {
        DibPtr image = MakeImage(shape);
        for (const Setting& setting : kSettings) {
            // Covers codes 34 up to the last op, each run on the working line and from the source
            // image.
            for (int32_t op = 34; op <= kComposeLastOp; ++op) {
                const Parameters p = TypicalParameters(op);
                for (const uint32_t bits : {0u, kComposeFromSource}) {
                    SCOPED_TRACE(testing::Message()
                                 << shape.width << " x " << shape.height << " op " << op << " bits " << bits << " rect "
                                 << setting.rect << " centre " << setting.centre);
                    RunTwice(image.get(), shape, setting, [&] {
                        engine->LoadLine();
                        engine->ComposeLine(Flags(bits, op), p.value, p.arg);
                    });
                }
            }
        }
    }
}

TEST_F(ComposeFamilySweep, QuantizeDitherOverEverySelectorModeAndMethod) {
    using Params = std::array<int32_t, 16>;
    std::vector<Params> cases;
    // Thirteen selectors by six modes, all with one fixed parameter list; the std::array entries
    // left out are zero.
    for (int32_t selector = -1; selector <= 11; ++selector) {
        for (int32_t mode = 0; mode <= 5; ++mode)
            cases.push_back({selector, mode, 100, 3, 7, 2, -1, 3, 1, 0xF0, 5, 0, 250, 1});
    }
    for (int32_t method = 0; method <= 10; ++method) {
        for (const int32_t levels : {1, 2, 4, 300}) {
            // Each dither method 0..10 meets level counts from 1 to 300 with three selectors.
            for (const int32_t selector : {0, 4, 8}) cases.push_back({selector, 2, method, levels, 128, 2});
        }
    }
    for (const Shape& shape : kShapes) {
        DibPtr image = MakeImage(shape);
        for (const Setting& setting : kSettings) {
            for (const Params& q : cases) {
                SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height << " selector " << q[0]
                                                << " mode " << q[1] << " P1 " << q[2] << " P2 " << q[3]);
                RunTwice(image.get(), shape, setting, [&] {
                    engine->QuantizeDither(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9], q[10], q[11],
                                           q[12], q[13], q[14], q[15]);
                });
            }
        }
    }
}

TEST_F(ComposeFamilySweep, PositionOpsGiveTheSamePictureAlongRowsAndColumns) {
    const int32_t ops[] = {83, 84, 89, 100, 122, 124, 127, 128, 129, 130, 131, 132, 139, 160, 161};
    const Shape shape{9, 7, 32};
    DibPtr image = MakeImage(shape);
    const int32_t point[2] = {3000, 7000};
    for (const int32_t op : ops) {
        SCOPED_TRACE(op);
        const Parameters p = TypicalParameters(op);
        DibPtr results[2];
        for (int32_t columns = 0; columns < 2; ++columns) {
            engine->ResetEngine();
            // With the orientation fixed, firstOrientation alternates between 0 and 1, and the two
            // pictures must match.
            engine->fixedOrientation = 1;
            engine->firstOrientation = columns;
            engine->centrePoint = point;
            engine->alphaWanted = 1;
            engine->LoadLine();
            engine->ComposeLine(Flags(kComposeFromSource, op), p.value, p.arg);
            results[columns].reset(engine->RunStages(image.get(), nullptr));
            ASSERT_NE(results[columns], nullptr);
        }
        EXPECT_TRUE(SameBlock(results[0].get(), results[1].get()));
    }
}

TEST_F(ComposeFamilySweep, QuantizeDitherWithExtremeArgumentsNeverFaults) {
    const int32_t extremes[] = {-2147483647 - 1, -1000, -1, 0, 1, 2, 7, 8, 255, 65536, 2147483647};
    const Shape shape{5, 3, 32};
    DibPtr image = MakeImage(shape);
    for (const int32_t selector : {0, 4, 8}) {
        for (int32_t mode = 0; mode <= 5; ++mode) {
            for (const int32_t x : extremes) {
                // The method is either the extreme value itself or one of the ordinary methods 1
                // and 8.
                for (const int32_t method : {x, 1, 8}) {
                    SCOPED_TRACE(testing::Message() << "selector " << selector << " mode " << mode << " value " << x
                                                    << " method " << method);
                    RunTwice(image.get(), shape, kSettings[1], [&] {
                        // Every other parameter takes the same extreme value.
                        engine->QuantizeDither(selector, mode, method, x, x, x, x, x, x, x, x, x, x, x, x, x);
                    });
                }
            }
        }
    }
}

TEST_F(ComposeFamilySweep, ExtremeParametersThroughTheRunnerNeverFault) {
    // The runner gives the ops what the one-line harness cannot: the
    // window, the source image, a centre point, one-pixel selections.
    const int32_t extremes[] = {-2147483647 - 1, -1, 0, 3, 65536, 2147483647};
    const Shape shapes[] = {{1, 1, 24}, {3, 2, 32}};
    for (const Shape& shape : shapes) {
        DibPtr image = MakeImage(shape);
        for (int32_t op = 34; op <= kComposeLastOp; ++op) {
            for (const int32_t value : extremes) {
                for (const int32_t arg : extremes) {
                    SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height << " op " << op << " value "
                                                    << value << " arg " << arg);
                    // kSettings[3] runs without a selection but with the centre point and applyRun
                    // set.
                    RunTwice(image.get(), shape, kSettings[3], [&] {
                        engine->LoadLine();
                        engine->ComposeLine(Flags(kComposeFromSource, op), value, arg);
                    });
                }
            }
        }
    }
}

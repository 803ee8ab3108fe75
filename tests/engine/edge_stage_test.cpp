#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "colour_chain_harness.h"
#include "engine/compose_codes.h"

namespace {

using Vector = std::array<int32_t, 4>;

// Edge kernels over a window the test fills: 17 lines of exactly the line
// length plus the margins, so a read outside the window is caught.
class EdgeHarness : public ColourChainHarness {
protected:
    void SetUp() override {
        ColourChainHarness::SetUp();
        vectors.assign(4 * 64, 0);
        Resize(5);
    }

    void Resize(int32_t n) {
        SetLength(n);
        for (auto& line : lines) line.assign(static_cast<size_t>(n) + 2 * kWindowMargin, DibPixel{});
        for (int32_t k = 0; k < kWindowLines; ++k) engine->window[k] = lines[k].data() + kWindowMargin;
        engine->inputLine = engine->window[kWindowCentre];
        engine->edgeVectors = reinterpret_cast<uint8_t*>(vectors.data());
        block = Block();
        engine->StageRecord(0).window = 1;
    }

    // Every pixel of the window (margins included) painted by paint(l, p).
    template <typename Paint>
    void Fill(Paint paint) {
        for (int32_t k = 0; k < kWindowLines; ++k) {
            for (size_t j = 0; j < lines[k].size(); ++j) {
                lines[k][j] = paint(k - kWindowCentre, static_cast<int32_t>(j) - kWindowMargin);
            }
        }
    }

    Vector At(int32_t i) const {
        const int32_t* v = vectors.data() + 4 * i;
        return {v[0], v[1], v[2], v[3]};
    }

    std::array<std::vector<DibPixel>, kWindowLines> lines;
    std::vector<int32_t> vectors;
    int32_t* block = nullptr;
};

}  // namespace

TEST_F(EdgeHarness, KernelsOnSmallWindows) {
    using namespace AdjustWord;
    // Kernel 31 passes the pixel and its largest channel.
    Fill([](int32_t, int32_t) { return Rgb(10, 200, 30); });
    engine->EdgeVectors(31, 1, 100);
    EXPECT_EQ(At(2), (Vector{10, 200, 30, 200}));
    EXPECT_EQ(block[edgePolarity], 0);

    // Kernels 0 and 32 give zero vectors and polarity 0.
    for (const int32_t kernel : {0, 32}) {
        block[edgePolarity] = 1;
        engine->EdgeVectors(kernel, 1, 100);
        EXPECT_EQ(At(1), (Vector{0, 0, 0, 0})) << kernel;
        EXPECT_EQ(block[edgePolarity], 0) << kernel;
    }

    // Kernel 24: flat gives zeros; a change at (n, n) gives -255.
    engine->EdgeVectors(24, 2, 100);
    EXPECT_EQ(At(2), (Vector{0, 0, 0, 0}));
    EXPECT_EQ(block[edgePolarity], 1);
    lines[kWindowCentre + 1][kWindowMargin + 3] = Rgb(10, 201, 30);
    engine->EdgeVectors(24, 2, 100);
    EXPECT_EQ(At(2), (Vector{0, -255, 0, -255}));
}

TEST_F(EdgeHarness, FirstDifferenceFollowsTheImageOnRowsAndColumns) {
    // A ramp rising by 1 per pixel along the line: kernel 4, radius 3 gives 4.
    Fill([](int32_t, int32_t p) { return Rgb(100 + p, 100 + p, 100 + p); });
    engine->EdgeVectors(4, 3, 100);
    EXPECT_EQ(At(2), (Vector{4, 4, 4, 4}));
    // Over columns the image rows run across the lines.
    engine->alongColumns = 1;
    Fill([](int32_t l, int32_t) { return Rgb(100 + l, 100 + l, 100 + l); });
    engine->EdgeVectors(4, 3, 100);
    EXPECT_EQ(At(2), (Vector{4, 4, 4, 4}));
    // Negative amounts take the plain channel mean for K.
    engine->alongColumns = 0;
    Fill([](int32_t, int32_t p) { return Rgb(100 + 3 * p, 100, 100); });
    engine->EdgeVectors(4, 3, -100);
    EXPECT_EQ(At(2), (Vector{12, 0, 0, 4}));
}

TEST_F(EdgeHarness, NegationLimitAndDeadZone) {
    using namespace AdjustWord;
    // Kernel 15 gives magnitudes as values of 0 or less; negated: 0 or more.
    Fill([](int32_t l, int32_t p) { return Rgb(l * 20 + 100, p * 7 + 100, 90); });
    engine->EdgeVectors(15, 1, 100);
    const Vector plain = At(2);
    EXPECT_EQ(block[edgePolarity], 1);
    EXPECT_LT(plain[0], 0);
    engine->EdgeVectors(15 | 0x8000, 1, 100);
    EXPECT_EQ(At(2), (Vector{-plain[0], -plain[1], -plain[2], -plain[3]}));
    EXPECT_EQ(block[edgePolarity], 0);

    // Red -120 across the lines, green -42 along them, K (299 x -120 + 587 x -42) / 1000.
    EXPECT_EQ(plain, (Vector{-120, -42, 0, -60}));
    const auto word = [](int32_t h) { return static_cast<int32_t>((static_cast<uint32_t>(h) << 16) | 15u); };
    engine->EdgeVectors(word(50), 1, 100);
    EXPECT_EQ(At(2), (Vector{-50, -42, 0, -50}));
    engine->EdgeVectors(word(-50), 1, 100);
    EXPECT_EQ(At(2), (Vector{-70, 0, 0, -10}));
}

TEST_F(EdgeHarness, RandomNeighbourOfOneSamplesThePixelItself) {
    using namespace AdjustWord;
    Fill([](int32_t l, int32_t p) { return Rgb(100 + 10 * l + p, 50, 200 - 5 * p); });
    block[edgeRadius] = 1;
    const DibPixel before = Rgb(1, 2, 3);
    std::fill(output.begin(), output.end(), before);
    engine->EdgeVectors(29, 1, 100);
    for (int32_t i = 0; i < 5; ++i) {
        const DibPixel& p = lines[kWindowCentre][kWindowMargin + i];
        EXPECT_RGB(output[static_cast<size_t>(i)], p.red, p.green, p.blue);
        // 2P - S - Q: red 2r - (r + 10) - (r + 1) < 0, blue 2b - b - (b - 5) = 5.
        EXPECT_EQ(At(i)[0], 0);
        EXPECT_EQ(At(i)[2], -5);
    }
    EXPECT_EQ(block[edgePolarity], 1);
}

TEST_F(EdgeHarness, WindowKernelsOnAStageWithoutTheWindowGiveZeroVectors) {
    Fill([](int32_t l, int32_t p) { return Rgb(l * 30 + 100, p * 30 + 100, 7); });
    engine->StageRecord(0).window = 0;
    const DibPixel before = Rgb(9, 9, 9);
    std::fill(output.begin(), output.end(), before);
    for (const int32_t kernel : {1, 4, 13, 15, 22, 29, 31}) {
        std::fill(vectors.begin(), vectors.end(), 77);
        engine->EdgeVectors(kernel, 3, 100);
        EXPECT_EQ(At(3), (Vector{0, 0, 0, 0})) << kernel;
    }
    EXPECT_RGB(output[0], 9, 9, 9);
}

TEST_F(EdgeHarness, EveryKernelAndRadiusStaysInsideTheWindow) {
    // Radius words outside 1..8 and kernel 13's far offsets read only the
    // window (the sanitizers watch the exact-size lines).
    Fill([](int32_t l, int32_t p) { return Rgb((l * 37 + p * 11) & 255, (l * 5 + 100) & 255, (p * 3 + 50) & 255); });
    std::vector<uint8_t> plane(64 * 64, 0);
    engine->maskPlane = plane.data();
    engine->sourceImage.width = 64;
    engine->lineImageX = 20;
    engine->lineImageY = 20;
    engine->selection.left = 0;
    engine->selection.top = 0;
    engine->selection.right = 64;
    engine->selection.bottom = 64;
    for (int32_t kernel = 0; kernel <= 32; ++kernel) {
        for (const int32_t radius : {-3, 0, 1, 8, 9, 100}) {
            for (const int32_t amount : {-300, 0, 100}) engine->EdgeVectors(kernel, radius, amount);
        }
    }
    // Kernel 13 at radius 8 equals radius 6 once both reach the window's edge.
    engine->EdgeVectors(13, 8, 100);
    const Vector far = At(2);
    engine->EdgeVectors(13, 7, 100);
    EXPECT_EQ(At(2), far);
    engine->maskPlane = nullptr;
}

TEST_F(EdgeHarness, EdgeStageWritesEdgesOrLuminanceIntoTheMask) {
    using namespace AdjustWord;
    Fill([](int32_t, int32_t) { return Rgb(255, 255, 255); });
    std::fill(output.begin(), output.end(), Rgb(255, 255, 255));
    engine->EdgeStage(0x4000, 1, 100);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(mask[static_cast<size_t>(i)], 255);
    EXPECT_RGB(output[0], 255, 255, 255);

    // With 0x2000 the input line comes back into the output line.
    std::fill(output.begin(), output.end(), Rgb(100, 0, 0));
    engine->EdgeStage(0x6000, 1, 100);
    EXPECT_EQ(mask[0], Luminance(100, 0, 0));
    EXPECT_RGB(output[0], 255, 255, 255);

    // Kernel 28 against the previous output line: +-765 stored as 127 and -128.
    std::fill(output.begin(), output.end(), Rgb(0, 0, 0));
    engine->EdgeStage(28, 1, 300);
    engine->firstLine = 0;
    std::fill(output.begin(), output.end(), Rgb(255, 255, 255));
    engine->EdgeStage(28, 1, 300);
    EXPECT_EQ(static_cast<int8_t>(mask[1]), 127);
    std::fill(output.begin(), output.end(), Rgb(0, 0, 0));
    engine->EdgeStage(28, 1, 300);
    EXPECT_EQ(static_cast<int8_t>(mask[1]), -128);
}

TEST_F(EdgeHarness, QueueModeStoresTheWordsAndTheMaskSetting) {
    using namespace AdjustWord;
    engine->running = 0;
    engine->EdgeStage(0x4000, 12, 100);
    EXPECT_EQ(engine->pendingAdjust[edgeStageFlags], 0x4000);
    EXPECT_EQ(engine->pendingAdjust[edgeStageRadius], 8);
    EXPECT_EQ(engine->maskHoldsLuma, 1);
    engine->EdgeStage(15, -2, 60);
    EXPECT_EQ(engine->pendingAdjust[edgeStageRadius], 1);
    EXPECT_EQ(engine->maskHoldsLuma, 0);
    engine->ColourKeyStage(0x405, 0, 100, 7);
    EXPECT_EQ(engine->pendingAdjust[colourKeyMode], 0x405);
    EXPECT_EQ(engine->pendingAdjust[colourKeyRadius], 1);
    EXPECT_EQ(engine->pendingAdjust[colourKeyThreshold], 100);
    EXPECT_EQ(engine->pendingAdjust[colourKeyRate], 7);
}

TEST_F(ColourChainHarness, ModulateByMaskModes) {
    struct Case {
        uint32_t word;
        int8_t mask;
        DibPixel in;
        int32_t r, g, b;
    } const cases[] = {
        {100, -10, Rgb(100, 50, 5), 80, 30, 0},                  // offset by 2m
        {50 | 0x00400000u, 64, Rgb(100, 50, 5), 255, 255, 255},  // threshold: 2m = 128 >= s
        {50 | 0x00400000u, -64, Rgb(100, 50, 5), 0, 0, 0},
        {50 | 0x00400000u, 50, Rgb(100, 50, 5), 100, 50, 5},
        {100 | 0x08000000u, -128, Rgb(100, 50, 5), 255, 255, 255},  // toward 255 with w = 256
        {100 | 0x02000000u | 0x08000000u, -128, Rgb(100, 50, 5), 0, 0, 0},   // 0x02000000 is tested first
        {100 | 0x00800000u, static_cast<int8_t>(200), Rgb(100, 100, 100), 200, 200, 200},  // unsigned mask
        {100 | 0x01000000u, 0, Rgb(100, 50, 5), 100, 50, 5},   // no mask, no saturation change
        {100 | 0x01000000u, 64, Rgb(100, 50, 5), 172, 47, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << " mask " << std::dec << int{c.mask});
        output[0] = c.in;
        mask[0] = static_cast<uint8_t>(c.mask);
        engine->ModulateByMask(static_cast<int32_t>(c.word));
        EXPECT_RGB(output[0], c.r, c.g, c.b);
    }
    // Curve mode: table 0 through itself where w = 256, at s = 256.
    output[0] = Rgb(100, 50, 5);
    mask[0] = static_cast<uint8_t>(-128);
    engine->ModulateByMask(static_cast<int32_t>(100 | 0x80000000u));
    const uint8_t* t = engine->curveTable[0];
    EXPECT_RGB(output[0], t[t[((100 * 224) >> 8) + 16]], t[t[((50 * 224) >> 8) + 16]], t[t[((5 * 224) >> 8) + 16]]);
}

TEST_F(EdgeHarness, ColourKeyModes) {
    using namespace AdjustWord;
    Resize(10);
    engine->selection.width = 10;
    engine->selection.height = 10;
    engine->lineY = 5;
    struct Case {
        int32_t mode, threshold;
        DibPixel in;
        int32_t r, g, b;        // output line at pixel 4
        int32_t opR, opG, opB;  // operand line at pixel 4
    } const cases[] = {
        {0, 0, Rgb(100, 101, 100), 100, 100, 101, 100, 100, 101},
        {0x100, 128, Rgb(10, 10, 10), 10, 10, 11, 10, 10, 11},
        {0x100, 128, Rgb(200, 200, 200), 200, 200, 200, 200, 200, 200},
        // Band -20 on 10 x 10: 1 pixel of border; pixel 4 of line 5 is inside.
        {0x200, -20, Rgb(100, 101, 100), 100, 100, 101, 100, 100, 101},
        // Band 100 with probability 0: nothing tagged.
        {0x200, 100, Rgb(101, 101, 101), 100, 100, 100, 100, 100, 100},
        {0xB00, 0, Rgb(101, 101, 101, 200), 100, 100, 101, 100, 100, 101},
        // Threshold 0: every pixel is an edge.
        {0x30F, 0, Rgb(100, 100, 100), 101, 101, 101, 101, 101, 101},
        {0x60F, 0, Rgb(100, 100, 100), 101, 101, 100, 101, 101, 100},
        {0x70F, 0, Rgb(100, 100, 100), 0, 0, 0, 101, 101, 100},
    };
    Fill([](int32_t, int32_t) { return Rgb(100, 100, 100); });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mode);
        std::fill(output.begin(), output.end(), c.in);
        engine->ColourKeyStage(c.mode, 1, c.threshold, 0);
        EXPECT_RGB(output[4], c.r, c.g, c.b);
        EXPECT_RGB(operand[4], c.opR, c.opG, c.opB);
    }
    // The border of band -20 turns near-white and is cleared in the operand.
    std::fill(output.begin(), output.end(), Rgb(101, 101, 101));
    engine->ColourKeyStage(0x200, 1, -20, 0);
    EXPECT_RGB(output[0], 254, 254, 254);
    EXPECT_RGB(operand[0], 100, 100, 100);
    EXPECT_RGB(output[1], 100, 100, 101);

    // Encoding 0x400 with kernel 15: edges keep their colour, the rest black.
    Fill([](int32_t, int32_t p) { return p < 5 ? Rgb(20, 20, 20) : Rgb(220, 220, 220); });
    std::fill(output.begin(), output.end(), Rgb(120, 120, 120));
    engine->ColourKeyStage(0x40F, 1, 100, 0);
    EXPECT_RGB(output[1], 0, 0, 0);
    EXPECT_RGB(output[4], 121, 121, 121);
    EXPECT_RGB(output[5], 121, 121, 121);
    EXPECT_RGB(output[8], 0, 0, 0);
}

TEST_F(EdgeHarness, ColourKeyEdgeTestSquaresInSixtyFourBits) {
    // A corner at pixel 4 gives kernel 15 magnitudes of 510; kernel 16
    // squares them to 260100, whose square wraps 32 bits.
    Fill([](int32_t l, int32_t p) {
        const int32_t v = std::clamp(128 + 128 * (p - 4) + 128 * l, 0, 255);
        return Rgb(v, v, v);
    });
    std::fill(output.begin(), output.end(), Rgb(120, 120, 120));
    engine->ColourKeyStage(0x310, 1, 100000, 0);
    EXPECT_EQ(At(4)[3], -260100);
    EXPECT_RGB(output[4], 121, 121, 121);
    EXPECT_RGB(output[0], 120, 120, 120);
}

TEST_F(ColourChainRunTest, EdgeStageLuminanceReachesALaterMaskReader) {
    DibPtr image = MakeGradientImage(9, 7);
    const auto source = AllPixels(image.get());
    engine->ResetEngine();
    engine->LoadLine();
    engine->EdgeStage(0x4000, 1, 100);
    engine->ColourKeyStage(0, 1, 100, 0);
    engine->ApplyColourAdjust(0);
    EXPECT_EQ(engine->maskHoldsLuma, 1);
    // The grey line of the mask plane, swapped in front and mixed at 100 percent.
    engine->ComposeLine(static_cast<int32_t>(kComposeFromMask | kComposeSwap | 1u), 100, 0);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    const auto out = AllPixels(result.get());
    for (size_t i = 0; i < out.size(); ++i) {
        const int32_t luma = Luminance(source[i].red, source[i].green, source[i].blue);
        ASSERT_EQ(out[i].green, luma) << i;
        ASSERT_EQ(out[i].red, luma) << i;
    }
}

TEST_F(ColourChainRunTest, EdgeVectorsAndTheKeyStayInsideEveryShape) {
    using namespace AdjustWord;
    // Every kernel with radius words written straight into the block, and
    // every key mode, on a windowed stage and on one without the window.
    struct Shape { int32_t w, h; } const shapes[] = {{1, 1}, {1, 6}, {7, 1}, {9, 5}};
    const int32_t keyModes[] = {0, 0x100, 0x200, 0x900, 0xA00, 0xB00, 0xC00, 0x30F, 0x421, 0x51A, 0x61B, 0x71D,
                                0x81E, 0xA05, 0x321};
    for (const Shape& s : shapes) {
        DibPtr image = MakeGradientImage(s.w, s.h, 32);
        for (int32_t kernel = 0; kernel <= 32; kernel += 1) {
            for (const int32_t radius : {0, 9}) {
                for (const bool windowed : {true, false}) {
                    const int32_t mode = keyModes[static_cast<size_t>(kernel) % std::size(keyModes)];
                    const auto run = [&] {
                        OpenQueue(windowed, 99);
                        engine->wantAuxImage1 = kernel & 1;
                        int32_t* w = engine->pendingAdjust;
                        w[edgeKernel] = kernel | 0x4000;
                        w[edgeRadius] = radius;
                        w[edgeAmount] = 100;
                        w[edgeStageFlags] = 0x1000 | (kernel + 1);
                        w[edgeStageRadius] = radius;
                        w[edgeStageAmount] = 60;
                        w[MaskPlaneMix] = static_cast<int32_t>(50 | (0x00400000u << (kernel % 8)));
                        w[colourKeyMode] = mode;
                        w[colourKeyRadius] = radius;
                        w[colourKeyThreshold] = 20;
                        w[colourKeyRate] = 500;
                        engine->ApplyColourAdjust(0);
                        return DibPtr(engine->RunStages(image.get(), nullptr));
                    };
                    EXPECT_TRUE(RunsAlike(run))
                        << kernel << " " << radius << " " << windowed;
                }
            }
        }
    }
}

// Kernels 15 to 17 work the gradient sums on many channels at a time; every
// vector must be that of the pixel-by-pixel sums, over lines that cross the
// chunks of the lanes, for every radius.
TEST_F(EdgeHarness, GradientKernelsGiveThePixelByPixelSums) {
    const auto abs255 = [](int32_t x) { return std::min(std::abs(x), 255); };
    const auto luma = [](int32_t r, int32_t g, int32_t b) { return Luminance(r, g, b); };
    uint32_t seed = 7;
    for (const int32_t n : {1, 3, 255, 256, 257, 530}) {
        Resize(n);
        vectors.assign(static_cast<size_t>(4 * n), 0);
        engine->edgeVectors = reinterpret_cast<uint8_t*>(vectors.data());
        for (const int32_t radius : {1, 2, 5, 8}) {
            for (const int32_t kernel : {15, 16, 17}) {
                const int32_t amount = kernel == 16 ? 37 : 140;
                Fill([&](int32_t, int32_t) {
                    seed = seed * 1103515245u + 12345u;
                    return Rgb(static_cast<int32_t>(seed >> 8) & 255, static_cast<int32_t>(seed >> 16) & 255,
                               static_cast<int32_t>(seed >> 24) & 255);
                });
                engine->EdgeVectors(kernel, radius, amount);
                const int32_t v = amount * 256 / 100;
                int32_t mismatches = 0;
                for (int32_t i = 0; i < n && mismatches < 3; ++i) {
                    int32_t channel[3];  // red, green, blue
                    for (int32_t c = 0; c < 3; ++c) {
                        const auto at = [&](int32_t l, int32_t p) {
                            const DibPixel& q = engine->window[kWindowCentre + l][i + p];
                            return c == 0 ? q.red : c == 1 ? q.green : q.blue;
                        };
                        int32_t gy = 0, gx = 0;
                        for (int32_t k = -1; k <= 1; ++k) {
                            gy += at(-radius, k) - at(radius, k);
                            gx += at(k, -radius) - at(k, radius);
                        }
                        channel[c] = -(((abs255(gx) + abs255(gy)) * v) >> 8);
                    }
                    Vector want{channel[0], channel[1], channel[2], luma(channel[0], channel[1], channel[2])};
                    const auto negSquare = [](int32_t x) { return -(x * x); };
                    if (kernel == 16) {
                        want = {negSquare(want[0]), negSquare(want[1]), negSquare(want[2]), negSquare(want[3])};
                    } else if (kernel == 17) {
                        want = {negSquare(want[0]), negSquare(want[1]), negSquare(want[2]),
                                want[3] * want[3] < 256 ? 0 : -255};
                    }
                    if (At(i) != want) {
                        ++mismatches;
                        ADD_FAILURE() << "n " << n << " radius " << radius << " kernel " << kernel << " at " << i;
                    }
                }
            }
        }
    }
}

// The Gaussian blur sums the pixels that share a weight before multiplying
// and works on many bytes at once; its bytes must stay those of the plain
// definition: every weight of the (2k+1) x (2k+1) square truncated on its
// own, the products summed one by one and the sum divided by the weights'
// total, truncating.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stages/neighbourhood/gaussian_lanes.h"
#include "tests/stages/neighbourhood/window_stage_support.h"

namespace {

using namespace window_test;

// The blur's weights as the stage defines them: k = sigma / 100 rounded
// (at most 8), weights row-major.
struct Kernel {
    int32_t k = 0;
    int32_t total = 0;
    std::vector<int32_t> weights;
};

Kernel ReferenceKernel(int32_t sigma) {
    const double s = std::clamp(sigma, 1, 800) * 0.01;
    Kernel kernel;
    kernel.k = std::clamp(TruncToInt32(std::round(s)), 0, 8);
    std::vector<double> g;
    double sum = 0;
    for (int32_t dy = -kernel.k; dy <= kernel.k; ++dy)
        for (int32_t dx = -kernel.k; dx <= kernel.k; ++dx) {
            g.push_back(std::exp(-(double{1} * (dx * dx + dy * dy)) / (2 * s * s)) / (6.28318530718 * s * s));
            sum += g.back();
        }
    for (const double v : g) {
        kernel.weights.push_back(TruncToInt32(v / sum * 10000));
        kernel.total += kernel.weights.back();
    }
    return kernel;
}

// One channel of the blurred pixel around (x, y); at(u, v) gives the
// window's pixel at offset (u, v).
template <typename At>
uint8_t ReferenceChannel(const Kernel& kernel, At at) {
    int32_t sum = 0;
    const int32_t side = 2 * kernel.k + 1;
    for (int32_t dy = -kernel.k; dy <= kernel.k; ++dy)
        for (int32_t dx = -kernel.k; dx <= kernel.k; ++dx)
            sum += kernel.weights[static_cast<size_t>((dy + kernel.k) * side + dx + kernel.k)] * at(dx, dy);
    return static_cast<uint8_t>(sum / kernel.total);
}

const int32_t kSigmas[] = {1, 49, 50, 99, 149, 150, 151, 230, 250, 333, 449, 450, 551, 649, 650, 749, 750, 777, 800};

using GaussianLineTest = WindowStageTest;

// One line at a time over every length up to past two lane chunks, with
// random bytes, the extremes and a saturated window.
TEST_F(GaussianLineTest, EveryLengthAndSigmaGivesTheDefinitionsBytes) {
    CrtRandom random(11);
    const int32_t lengths[] = {1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 31, 63, 255, 256, 257, 300, 513, 700};
    for (const int32_t sigma : kSigmas) {
        const Kernel kernel = ReferenceKernel(sigma);
        for (const int32_t n : lengths) {
            for (const int32_t fill : {-1, 0, 255}) {
                SetWindow(n, [&](int32_t, int32_t) {
                    auto v = [&] { return static_cast<uint8_t>(fill >= 0 ? fill : random.Next() & 0xFF); };
                    return DibPixel{v(), v(), v(), v(), static_cast<uint8_t>(random.Next()), 1};
                });
                engine->GaussianBlur(sigma);
                for (int32_t i = 0; i < n; ++i) {
                    const DibPixel& got = output[static_cast<size_t>(i)];
                    const DibPixel& in = engine->inputLine[i];
                    const uint8_t want[3] = {
                        ReferenceChannel(
                            kernel,
                            [&](int32_t dx, int32_t dy) { return engine->window[kWindowCentre + dy][i + dx].blue; }),
                        ReferenceChannel(
                            kernel,
                            [&](int32_t dx, int32_t dy) { return engine->window[kWindowCentre + dy][i + dx].green; }),
                        ReferenceChannel(kernel, [&](int32_t dx, int32_t dy) {
                            return engine->window[kWindowCentre + dy][i + dx].red;
                        })};
                    ASSERT_TRUE(got.blue == want[0] && got.green == want[1] && got.red == want[2] &&
                                got.alpha == in.alpha && got.key == in.key && got.inside == in.inside)
                        << "sigma " << sigma << " length " << n << " fill " << fill << " pixel " << i;
                }
            }
        }
    }
}

// Whole runs through the engine: odd sizes, one-pixel lines and columns,
// with and without a selection, at 24 and 32 bits. The window repeats the
// selection's edge pixels beyond it.
TEST_F(GaussianLineTest, WholeImagesMatchTheDefinition) {
    struct Case {
        int32_t width, height, bits;
        std::vector<int32_t> rect;  // empty: the whole image
    };
    const Case cases[] = {
        {37, 23, 24, {}},
        {23, 37, 32, {}},
        {1, 29, 24, {}},
        {29, 1, 32, {}},
        {1, 1, 24, {}},
        {41, 19, 24, {5, 3, 30, 17}},
        {19, 41, 32, {2, 7, 11, 40}},
        {17, 17, 24, {16, 0, 17, 17}},
    };
    const int32_t sigmas[] = {1, 100, 150, 350, 551, 800};
    uint32_t seed = 5;
    for (const Case& c : cases) {
        const DibPtr image = RandomImage(c.width, c.height, c.bits, ++seed);
        ASSERT_NE(image, nullptr);
        const Pixels source = ReadAll(image.get());
        const int32_t whole[4] = {0, 0, c.width, c.height};
        const int32_t* rect = c.rect.empty() ? whole : c.rect.data();
        for (const int32_t sigma : sigmas) {
            const Kernel kernel = ReferenceKernel(sigma);
            const DibPtr out = RunStage(*engine, "GaussianBlur", {sigma}, image.get(), c.rect.empty() ? nullptr : rect);
            ASSERT_NE(out, nullptr);
            const Pixels result = ReadAll(out.get());
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bits << " sigma " << sigma);
            ExpectPixels(source, result, rect, [&](int32_t x, int32_t y, const DibPixel& p) {
                auto channel = [&](auto pick) {
                    return ReferenceChannel(kernel, [&](int32_t dx, int32_t dy) {
                        const int32_t u = std::clamp(x + dx, rect[0], rect[2] - 1);
                        const int32_t v = std::clamp(y + dy, rect[1], rect[3] - 1);
                        return pick(source(u, v));
                    });
                };
                DibPixel want = p;
                want.blue = channel([](const DibPixel& q) { return q.blue; });
                want.green = channel([](const DibPixel& q) { return q.green; });
                want.red = channel([](const DibPixel& q) { return q.red; });
                return want;
            });
        }
    }
}

// The vector form against the plain one, on the largest class sums and
// weights the blur can meet and on random ones, over lengths that end
// inside and outside a step.
TEST(GaussianLanes, BothFormsGiveTheSameSums) {
    constexpr int32_t kPlane = 400;
    CrtRandom random(7);
    for (const bool saturated : {true, false}) {
        std::vector<uint8_t> rows[2];
        for (auto& row : rows) {
            row.resize(3 * kPlane);
            for (uint8_t& v : row) v = saturated ? 255 : static_cast<uint8_t>(random.Next());
        }
        for (const int32_t length : {1, 15, 16, 17, 100, 3 * kPlane}) {
            std::vector<uint16_t> plain(static_cast<size_t>(length)), vector(static_cast<size_t>(length), 1);
            gaussian_lanes_portable::FoldRows(rows[0].data(), rows[1].data(), plain.data(), length);
            for (int32_t j = 0; j < length; ++j)
                ASSERT_EQ(plain[static_cast<size_t>(j)],
                          rows[0][static_cast<size_t>(j)] + rows[1][static_cast<size_t>(j)]);
#if defined(__SSE2__)
            gaussian_lanes_sse2::FoldRows(rows[0].data(), rows[1].data(), vector.data(), length);
            ASSERT_EQ(plain, vector);
            gaussian_lanes_sse2::FoldRows(rows[0].data(), nullptr, vector.data(), length);
            for (int32_t j = 0; j < length; ++j)
                ASSERT_EQ(vector[static_cast<size_t>(j)], rows[0][static_cast<size_t>(j)]);
#endif
        }
        // Three planes of folded pairs; classes of one to eight pixels.
        std::vector<uint16_t> planes(3 * kPlane);
        for (int32_t j = 0; j < 3 * kPlane; ++j)
            planes[static_cast<size_t>(j)] =
                static_cast<uint16_t>(rows[0][static_cast<size_t>(j)] + rows[1][static_cast<size_t>(j)]);
        const std::vector<int32_t> offsets = {0,
                                              6,
                                              -6,
                                              kPlane,
                                              kPlane + 12,
                                              kPlane - 12,
                                              2 * kPlane + 6,
                                              2 * kPlane - 6,
                                              kPlane + 48,
                                              kPlane - 48,
                                              2 * kPlane + 42,
                                              2 * kPlane - 42};
        for (const int32_t classCount : {1, 2, 3, 4}) {
            const GaussianClass all[] = {{10000, 0, 1}, {9999, 1, 3}, {1, 4, 4}, {5000, 8, 4}};
            const int32_t length = kPlane - 2 * 48 - 5;
            std::vector<uint32_t> plain(static_cast<size_t>(length)), vector(static_cast<size_t>(length), 1);
            const uint16_t* base = planes.data() + 48;
            gaussian_lanes_portable::WeighClasses(base, all, classCount, offsets.data(), plain.data(), length);
            for (int32_t j = 0; j < length; ++j) {
                uint32_t want = 0;
                for (int32_t c = 0; c < classCount; ++c)
                    for (int32_t t = 0; t < all[c].count; ++t)
                        want += static_cast<uint32_t>(all[c].weight) *
                                base[j + offsets[static_cast<size_t>(all[c].first + t)]];
                ASSERT_EQ(plain[static_cast<size_t>(j)], want) << j;
            }
#if defined(__SSE2__)
            gaussian_lanes_sse2::WeighClasses(base, all, classCount, offsets.data(), vector.data(), length);
            ASSERT_EQ(plain, vector) << classCount;
#endif
        }
    }
}

}  // namespace

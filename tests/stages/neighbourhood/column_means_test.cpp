/*
 * Tests the column_means routines that keep per-column blue, green and red sums with a count and
 * turn them into box means along a line. They are checked against exact integer division and
 * against the column_means_portable loops. The first test tries every count a box of the widest
 * radius can hold. The second slides a three-line window down seven random lines, comparing the
 * sums after every step. At each position it also compares the emitted means and the softened and
 * sharpened output for several radii and weights.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "imagelib/numeric.h"
#include "stages/neighbourhood/column_means.h"

namespace {

// A line of pixels with random bytes; `inside` is 0, 1 or another value.
std::vector<DibPixel> RandomLine(CrtRandom& random, int32_t n) {
    std::vector<DibPixel> line(static_cast<size_t>(n));
    for (DibPixel& p : line) {
        p.blue = static_cast<uint8_t>(random.Next());
        p.green = static_cast<uint8_t>(random.Next());
        p.red = static_cast<uint8_t>(random.Next());
        p.alpha = static_cast<uint8_t>(random.Next());
        p.key = static_cast<uint8_t>(random.Next());
        // Values 0, 1, 2 and 3 map to 0, 1, 0 and 7. So a quarter of the pixels carry the flag 7,
        // which is neither 0 nor 1.
        const int32_t inside = random.Next() % 4;
        p.inside = static_cast<uint8_t>(inside == 3 ? 7 : inside % 2);
    }
    return line;
}

bool SameBytes(const void* a, const void* b, size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

// One emitted mean: position m and the three channel means, compared member by member.
struct Mean {
    int32_t m, blue, green, red;
    bool operator==(const Mean&) const = default;
};

// Collects every mean a slide routine emits, in order, so two routines can be compared as whole
// vectors.
template <typename Slide>
std::vector<Mean> Means(Slide slide, const ColumnSums* columns, int32_t n, int32_t r) {
    std::vector<Mean> means;
    slide(columns, n, r, [&](int32_t m, int32_t b, int32_t g, int32_t red) { means.push_back({m, b, g, red}); });
    return means;
}

}  // namespace

// The single-precision quotient truncates as the integer one wherever a
// rounding error could show: just below, at and just above every whole
// quotient, for every count a box of the widest radius can hold.
TEST(ColumnMeans, DivisionTruncatesLikeTheIntegerDivision) {
    // A radius of 64 spans 129 columns, so its box holds at most 129 x 129 = 16641 pixels.
    constexpr int32_t kLargestCount = 129 * 129;
    // Radius 0: position k's mean is column k's, with sums around k x count.
    std::vector<ColumnSums> columns(256);
    for (int32_t count = 1; count <= kLargestCount; ++count) {
        for (int32_t k = 0; k < 256; ++k) {
            ColumnSums& c = columns[static_cast<size_t>(k)];
            // Sums of k·count-1, k·count and k·count+1 put the quotient just below, at and just
            // above k. For example, k=3 and count=10 give 29, 30 and 31, which truncate to 2, 3
            // and 3. The clamps keep each sum within 0..255·count.
            c[0] = std::max(k * count - 1, 0);
            c[1] = k * count;
            c[2] = std::min(k * count + 1, 255 * count);
            c[3] = count;
        }
        int32_t wrong = -1;
        int32_t emitted = 0;
        // Radius 0 makes each position's mean come from its own column only, so the emitted m
        // indexes the expected sums directly.
        column_means::SlideColumnMeans(columns.data(), 256, 0, [&](int32_t m, int32_t b, int32_t g, int32_t r) {
            const ColumnSums& c = columns[static_cast<size_t>(m)];
            if (b != c[0] / count || g != c[1] / count || r != c[2] / count) wrong = m;
            ++emitted;
        });
        // A bad count ends the test with the last wrong position. A missing or extra emission
        // fails too.
        if (wrong >= 0 || emitted != 256) FAIL() << "sums near " << wrong << " x " << count << ", " << emitted;
    }
}

// The lane forms of the column and line steps give the bytes of the plain
// loops, for lines shorter and longer than the window, pixels inside and
// outside the clip, and weights in and out of the lanes' range.
TEST(ColumnMeans, LanesMatchThePlainLoops) {
    // The lengths run below and above the widest window, and the weights include 0, the ends of
    // their ranges, and values past them or negative.
    const int32_t lengths[] = {1, 2, 5, 37, 333};
    const int32_t radii[] = {0, 1, 3, 8, 64};
    const int32_t softens[] = {0, 1, 128, 255, 256, -5, 300};
    const int32_t sharpens[] = {0, 1, 256, 512, 1024, 32767, 32768, 100000, -3};
    CrtRandom random(74);
    for (const int32_t n : lengths) {
        for (const bool insideOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << "n " << n << " insideOnly " << insideOnly);
            std::vector<ColumnSums> lanes(static_cast<size_t>(n)), plain(static_cast<size_t>(n));
            // Both arrays start from all-zero bytes, so the byte comparison after each step starts
            // equal.
            std::memset(lanes.data(), 0, lanes.size() * sizeof(ColumnSums));
            std::memset(plain.data(), 0, plain.size() * sizeof(ColumnSums));
            // A window of three lines that slides down four times, then empties.
            std::vector<std::vector<DibPixel>> lines;
            for (int32_t k = 0; k < 7; ++k) lines.push_back(RandomLine(random, n));
            // Applies one window step to both arrays. When a line both enters and leaves, plain
            // uses SlideLine; a lone entering or leaving line uses CountLine with +1 or -1. The
            // step then requires identical bytes.
            auto follow = [&](const DibPixel* enter, const DibPixel* leave) {
                FollowLines(lanes.data(), enter, leave, n, insideOnly);
                if (enter != nullptr && leave != nullptr) {
                    column_means_portable::SlideLine(plain.data(), enter, leave, n, insideOnly);
                } else {
                    column_means_portable::CountLine(plain.data(), enter != nullptr ? enter : leave, n,
                                                     enter != nullptr ? 1 : -1, insideOnly);
                }
                ASSERT_TRUE(SameBytes(lanes.data(), plain.data(), lanes.size() * sizeof(ColumnSums)));
            };
            for (int32_t k = 0; k < 3; ++k) follow(lines[k].data(), nullptr);
            for (int32_t k = 3; k < 7; ++k) {
                // Line k enters as line k-3 leaves, keeping three lines in the window. The middle
                // line, k-1, is the input to soften and sharpen.
                follow(lines[k].data(), lines[k - 3].data());
                const std::vector<DibPixel>& in = lines[k - 1];
                for (const int32_t r : radii) {
                    SCOPED_TRACE(testing::Message() << "line " << k << " radius " << r);
                    const auto slideLanes = [](auto... a) { column_means::SlideColumnMeans(a...); };
                    const auto slidePlain = [](auto... a) { column_means_portable::SlideColumnMeans(a...); };
                    // Both slides read the same plain sums, so only the mean computation is
                    // compared.
                    ASSERT_EQ(Means(slideLanes, plain.data(), n, r), Means(slidePlain, plain.data(), n, r));
                    std::vector<DibPixel> outLanes(static_cast<size_t>(n)), outPlain(static_cast<size_t>(n));
                    const size_t bytes = outLanes.size() * sizeof(DibPixel);
                    for (const int32_t g : softens) {
                        column_means::SoftenLine(plain.data(), n, r, in.data(), outLanes.data(), g);
                        column_means_portable::SoftenLine(plain.data(), n, r, in.data(), outPlain.data(), g);
                        ASSERT_TRUE(SameBytes(outLanes.data(), outPlain.data(), bytes)) << "soften " << g;
                    }
                    for (const int32_t g : sharpens) {
                        column_means::SharpenLine(plain.data(), n, r, in.data(), outLanes.data(), g);
                        column_means_portable::SharpenLine(plain.data(), n, r, in.data(), outPlain.data(), g);
                        ASSERT_TRUE(SameBytes(outLanes.data(), outPlain.data(), bytes)) << "sharpen " << g;
                    }
                }
            }
            for (int32_t k = 4; k < 7; ++k) follow(nullptr, lines[k].data());
            // Every line that entered has now left, so every sum and count must be back to 0.
            for (const ColumnSums& c : plain) ASSERT_TRUE(c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0);
        }
    }
}

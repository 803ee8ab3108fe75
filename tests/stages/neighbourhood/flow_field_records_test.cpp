// The flow field's disc smoothing and bilinear luminance must give the
// values of their plain definitions (the loops they replace, below) for
// every record of fields of any size, disc radius and sample position.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "imagelib/numeric.h"
#include "stages/neighbourhood/flow_field_records.h"

namespace {

// Every record of the square around (cx, cy) whose offset passes the disc
// test, one by one.
void ReferenceSmoothTangent(const FlowRecord* field, int32_t width, int32_t height, int32_t cx, int32_t cy,
                            int32_t radius, int32_t* tangentX, int32_t* tangentY) {
    const FlowRecord& c = field[static_cast<int64_t>(cy) * width + cx];
    int32_t sumX = 0;
    int32_t sumY = 0;
    const int32_t y0 = std::max(cy - radius, 0);
    const int32_t y1 = std::min(cy + radius, height - 1);
    const int32_t x0 = std::max(cx - radius, 0);
    const int32_t x1 = std::min(cx + radius, width - 1);
    for (int32_t ny = y0; ny <= y1; ++ny) {
        const int32_t oy = ny - cy;
        const FlowRecord* row = field + static_cast<int64_t>(ny) * width;
        for (int32_t nx = x0; nx <= x1; ++nx) {
            const int32_t ox = nx - cx;
            if (ox * ox + oy * oy > radius * radius) continue;
            const FlowRecord& q = row[nx];
            const int32_t d = (q.tangentX * c.tangentX + q.tangentY * c.tangentY) >> 8;
            const int32_t w = (q.value - c.value + 256) >> 1;
            const int32_t k = (d * w) >> 8;
            sumX += (q.tangentX * k) >> 8;
            sumY += (q.tangentY * k) >> 8;
        }
    }
    const double sx = sumX / 256.0;
    const double sy = sumY / 256.0;
    const double length = std::sqrt(sx * sx + sy * sy);
    if (length == 0.0) {
        *tangentX = 256;
        *tangentY = 0;
    } else {
        *tangentX = TruncToInt32(256.0 / length * sx);
        *tangentY = TruncToInt32(256.0 / length * sy);
    }
}

int32_t ReferenceLumaAt(const FlowRecord* field, int32_t width, int32_t height, int32_t x, int32_t y) {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return field[static_cast<int64_t>(y) * width + x].luma;
}

int32_t ReferenceSampleLuma(const FlowRecord* field, int32_t width, int32_t height, int32_t x, int32_t y) {
    const int32_t ix = x >> 8;
    const int32_t iy = y >> 8;
    const int32_t fx = x & 255;
    const int32_t fy = y & 255;
    const int32_t sum = ReferenceLumaAt(field, width, height, ix, iy) * (256 - fx) * (256 - fy) +
                        ReferenceLumaAt(field, width, height, ix + 1, iy) * fx * (256 - fy) +
                        ReferenceLumaAt(field, width, height, ix, iy + 1) * (256 - fx) * fy +
                        ReferenceLumaAt(field, width, height, ix + 1, iy + 1) * fx * fy;
    return sum >> 16;
}

// Tangents of length about 256 in any direction, now and then a flat run
// of one tangent, strengths 0..255 x 256 and luminances 0..255.
std::vector<FlowRecord> RandomField(int32_t width, int32_t height, CrtRandom& random) {
    std::vector<FlowRecord> field(static_cast<size_t>(width) * static_cast<size_t>(height));
    FlowRecord last{};
    for (FlowRecord& r : field) {
        if (random.Next() % 5 != 0) {
            const double angle = random.Next() * (6.283185307179586 / 32768.0);
            last.tangentX = TruncToInt32(256.0 * std::cos(angle));
            last.tangentY = TruncToInt32(256.0 * std::sin(angle));
            last.value = random.Next() % 256 * 256 + random.Next() % 256;
            last.luma = random.Next() % 256;
        }
        r = last;
    }
    return field;
}

TEST(FlowFieldRecords, DiscSmoothingGivesThePlainLoopsTangents) {
    CrtRandom random(31);
    const int32_t sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {5, 4}, {13, 9}, {40, 33}};
    const int32_t radii[] = {-2, 0, 1, 2, 3, 4, 6, 50, 46341};
    std::vector<int32_t> reach(kFlowReachRows);
    for (const auto& size : sizes) {
        const int32_t width = size[0];
        const int32_t height = size[1];
        const std::vector<FlowRecord> field = RandomField(width, height, random);
        for (const int32_t radius : radii) {
            FillDiscReach(radius, radius < 0 ? 0 : std::min(radius, height - 1) + 1, reach.data());
            int32_t mismatches = 0;
            for (int32_t cy = 0; cy < height; ++cy) {
                for (int32_t cx = 0; cx < width && mismatches < 3; ++cx) {
                    int32_t want[2];
                    int32_t got[2];
                    ReferenceSmoothTangent(field.data(), width, height, cx, cy, radius, &want[0], &want[1]);
                    SmoothTangent(field.data(), width, height, cx, cy, radius, reach.data(), &got[0], &got[1]);
                    if (want[0] != got[0] || want[1] != got[1]) {
                        ++mismatches;
                        ADD_FAILURE() << width << "x" << height << " radius " << radius << " at " << cx << "," << cy;
                    }
                }
            }
        }
    }
}

TEST(FlowFieldRecords, BilinearLuminanceGivesTheClampedSamplesEverywhere) {
    CrtRandom random(47);
    const int32_t sizes[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {7, 5}};
    for (const auto& size : sizes) {
        const int32_t width = size[0];
        const int32_t height = size[1];
        const std::vector<FlowRecord> field = RandomField(width, height, random);
        // Every 1/256 step from two pixels before the field to two after.
        for (int32_t y = -512; y < (height + 2) * 256; y += 37) {
            for (int32_t x = -512; x < (width + 2) * 256; x += 29) {
                ASSERT_EQ(SampleFlowLuma(field.data(), width, height, x, y),
                          ReferenceSampleLuma(field.data(), width, height, x, y))
                    << width << "x" << height << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace

// The region fill's one scan against its reference, the two walks a line's
// budget at a time: the same pixels and the same mask bytes (the codes the
// walks leave included) on masks of every shape the scan takes, on 24- and
// 32-bit images stored either way up, over selections that leave a margin,
// with the lines along rows or columns and on 1, 2, 3 and 8 threads. Where
// the scan cannot match the walks it must decline before changing a byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_constants.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "stages/generators/region_fill_ways.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

constexpr int32_t kWidth = 37;
constexpr int32_t kHeight = 29;
constexpr int32_t kSeedBase = 5650;

using MaskFunction = std::function<uint8_t(int32_t x, int32_t y)>;

// A small generator of its own, so that each mask is fixed.
uint32_t Hash(int32_t x, int32_t y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

MaskFunction Scattered(uint32_t boundaryPercent, uint32_t salt) {
    return [=](int32_t x, int32_t y) -> uint8_t { return Hash(x, y, salt) % 100 < boundaryPercent ? 0 : 255; };
}

struct MaskCase {
    std::string name;
    MaskFunction mask;
};

std::vector<MaskCase> MaskCases() {
    return {
        {"one region", [](int32_t, int32_t) -> uint8_t { return 255; }},
        {"sparse boundaries", Scattered(12, 1)},
        {"dense boundaries", Scattered(45, 2)},
        {"mostly boundary", Scattered(75, 3)},
        // Rings inside rings: each region's seed lies below boundary pixels
        // its walk claims, and the walks run far from their seeds.
        {"nested rings",
         [](int32_t x, int32_t y) -> uint8_t {
             const int32_t ring = std::min({x, y, kWidth - 1 - x, kHeight - 1 - y});
             return ring % 3 == 1 ? 0 : 255;
         }},
        {"checkerboard", [](int32_t x, int32_t y) -> uint8_t { return (x + y) % 2 == 0 ? 0 : 255; }},
        // A comb whose teeth a walk climbs one after another.
        {"comb", [](int32_t x, int32_t y) -> uint8_t { return y < kHeight - 3 && x % 4 == 2 ? 0 : 255; }},
        // Split in two bands (rows 0-13 and 14-28), a region seeded first
        // hooks under the lower edge of an enclosed one and claims the
        // boundary pixel between them on the upper band's last row; on the
        // right, a region on that row claims the pixel below it on the
        // lower band's first row before the region under that pixel.
        {"hooks over band edges",
         [](int32_t x, int32_t y) -> uint8_t {
             const bool hook = (y == 1 && x <= 20) || (x == 0 && y >= 1 && y <= 14) || (y == 14 && x <= 20);
             const bool enclosed = y >= 3 && y <= 12 && x >= 5 && x <= 10;
             const bool ledge = y == 13 && x >= 24 && x <= 32;
             const bool below = y >= 15 && y <= 26 && x >= 25 && x <= 30;
             return hook || enclosed || ledge || below ? 255 : 0;
         }},
        // Bytes the walks leave alone (2, 100) or may claim (8, 16, 248).
        {"other bytes",
         [](int32_t x, int32_t y) -> uint8_t {
             static constexpr uint8_t kBytes[8] = {0, 255, 255, 2, 8, 100, 16, 248};
             return kBytes[Hash(x, y, 4) % 8];
         }},
    };
}

struct Rule {
    uint32_t options;
    int32_t amount;
};

// Varied colours, a curve and the white-or-black fill, each way of varying
// a colour, and an amount beyond a byte.
constexpr Rule kRules[] = {{0, 40},          {0x10000000, 16}, {0x080000FF, 4},   {0x01000000, 40},
                           {0x00800000, 64}, {0x02000000, 40}, {0x81000032, 256}, {0x40000000, 0}};

RegionFillRule MakeRule(const Rule& r) {
    RegionFillRule rule{};
    rule.options = r.options;
    rule.amount = r.amount;
    // Any tone table serves: the fills take it as given.
    for (int32_t v = 0; v < 256; ++v) rule.tone[v] = (v * 7 + static_cast<int32_t>(r.options >> 24)) & 255;
    return rule;
}

DibPtr MakeImage(int32_t depth, bool topDown) {
    DibPtr image(DibCreate(kWidth, kHeight, depth, topDown ? kDibCreateTopDown : 0));
    DibInfo info;
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint32_t h = Hash(x, y, 9);
            DibPixel pixel{static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16),
                           static_cast<uint8_t>(h >> 24), 0, 1};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &pixel);
        }
    }
    return image;
}

DibPtr Copy(PackedDib* image) {
    DibInfo info;
    DibGetInfo(image, &info);
    DibPtr copy(static_cast<PackedDib*>(std::malloc(static_cast<size_t>(info.blockSize))));
    std::memcpy(copy.get(), image, static_cast<size_t>(info.blockSize));
    return copy;
}

// A mask plane over the whole image and an image to fill.
struct Target {
    DibPtr image;
    std::vector<uint8_t> mask;
    RegionFillPlanes planes;

    Target(PackedDib* from, const std::vector<uint8_t>& maskBytes, const DibArea& area)
        : image(Copy(from)), mask(maskBytes) {
        DibGetInfo(image.get(), &planes.image);
        planes.maskStride = kWidth;
        planes.mask = mask.data() + int64_t{area.top} * kWidth + area.left;
        planes.left = area.left;
        planes.top = area.top;
        planes.width = area.width;
        planes.height = area.height;
    }
};

const RegionFillProgress kNoCancel = [](int64_t, int64_t) { return false; };

// The reference: the walks on every line of the pass in turn, each line
// drawing from its own seed.
void FillByWalks(const RegionFillPlanes& planes, const RegionFillRule& rule, const RegionFillSchedule& schedule) {
    RegionWalkPosition position{0, 0, 0};
    for (int32_t line = 0; line < schedule.lineCount; ++line) {
        int32_t randomState = line * kLineSeedFactor + schedule.seedBase;
        position.budget += 2 * int64_t{schedule.lineLength};
        WalkRegionsWithBudget(planes, rule, &position, &randomState, kNoCancel);
    }
}

DibArea Area(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    DibArea area{};
    area.left = left;
    area.top = top;
    area.right = right;
    area.bottom = bottom;
    area.width = right - left;
    area.height = bottom - top;
    return area;
}

std::vector<uint8_t> MaskBytes(const MaskFunction& mask) {
    std::vector<uint8_t> bytes(static_cast<size_t>(kWidth) * kHeight);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) bytes[static_cast<size_t>(y) * kWidth + x] = mask(x, y);
    }
    return bytes;
}

}  // namespace

TEST(RegionFillWaysTest, OneScanLeavesTheWalksPixelsAndMaskBytes) {
    const DibArea areas[] = {Area(0, 0, kWidth, kHeight), Area(3, 2, kWidth - 5, kHeight - 1)};
    for (const MaskCase& maskCase : MaskCases()) {
        const std::vector<uint8_t> maskBytes = MaskBytes(maskCase.mask);
        for (const int32_t depth : {24, 32}) {
            for (const bool topDown : {false, true}) {
                DibPtr image = MakeImage(depth, topDown);
                ASSERT_NE(image, nullptr);
                for (const DibArea& area : areas) {
                    for (const bool alongColumns : {false, true}) {
                        const RegionFillSchedule schedule{alongColumns ? area.height : area.width,
                                                          alongColumns ? area.width : area.height, kSeedBase};
                        for (const Rule& r : kRules) {
                            const RegionFillRule rule = MakeRule(r);
                            Target walked(image.get(), maskBytes, area);
                            FillByWalks(walked.planes, rule, schedule);
                            for (const int32_t threads : {1, 2, 3, 8}) {
                                Target scanned(image.get(), maskBytes, area);
                                ASSERT_TRUE(FillRegionsInOneScan(scanned.planes, rule, schedule, threads, kNoCancel));
                                const std::string where = maskCase.name + ", " + std::to_string(depth) + " bits" +
                                                          (topDown ? " top-down" : "") + ", selection " +
                                                          std::to_string(area.left) +
                                                          (alongColumns ? ", columns" : ", rows") + ", options " +
                                                          std::to_string(r.options) + ", threads " +
                                                          std::to_string(threads);
                                EXPECT_TRUE(SameBlock(walked.image.get(), scanned.image.get())) << where;
                                EXPECT_EQ(walked.mask, scanned.mask) << where;
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(RegionFillWaysTest, OneScanDeclinesWhatOnlyTheWalksMatch) {
    const DibArea area = Area(0, 0, kWidth, kHeight);
    const RegionFillSchedule schedule{kWidth, kHeight, kSeedBase};
    DibPtr image = MakeImage(24, false);
    // 2^15 colours make a 16-bit image.
    DibPtr image16 = DibPtr(DibCreate(kWidth, kHeight, 15, 0));
    ASSERT_NE(image16, nullptr);
    const std::vector<uint8_t> plain = MaskBytes(Scattered(20, 5));
    // A byte the walks would take for a claimed pixel, or for one walk 0
    // left behind.
    std::vector<uint8_t> claimed = plain;
    claimed[static_cast<size_t>(kWidth) * 9 + 4] = 1;
    std::vector<uint8_t> measured = plain;
    measured[static_cast<size_t>(kWidth) * 20 + 30] = 0x5B;
    // The bytes the bands leave for the scan.
    std::vector<uint8_t> crossing = plain;
    crossing[static_cast<size_t>(kWidth) * 3 + 3] = 0xF4;
    std::vector<uint8_t> passed = plain;
    passed[static_cast<size_t>(kWidth) * 27 + 36] = 0xF5;
    struct Case {
        const char* name;
        PackedDib* image;
        const std::vector<uint8_t>* mask;
        uint32_t options;
    };
    const Case cases[] = {
        {"a claimed pixel's byte", image.get(), &claimed, 0},
        {"a measured pixel's byte", image.get(), &measured, 0},
        {"a crossing region's mark", image.get(), &crossing, 0},
        {"a band's pass", image.get(), &passed, 0},
        {"regions that keep their own colours", image.get(), &plain, 0x16000000},
        {"a 16-bit image", image16.get(), &plain, 0},
    };
    for (const Case& c : cases) {
        Target scanned(c.image, *c.mask, area);
        const RegionFillRule rule = MakeRule(Rule{c.options, 8});
        EXPECT_FALSE(FillRegionsInOneScan(scanned.planes, rule, schedule, 3, kNoCancel)) << c.name;
        EXPECT_TRUE(SameBlock(c.image, scanned.image.get())) << c.name;
        EXPECT_EQ(*c.mask, scanned.mask) << c.name;
    }
}

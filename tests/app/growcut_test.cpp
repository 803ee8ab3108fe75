#include <gtest/gtest.h>

#include "app/growcut.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "tests/support/pixel_at.h"

namespace {

// Left half dark, right half light, with the given step between them.
DibPtr TwoHalves(int32_t w, int32_t h, uint8_t left, uint8_t right, uint8_t alpha = 255) {
    DibPtr image(DibCreate(w, h, 32, kDibCreateFillZero));
    DibInfo info{};
    DibGetInfo(image.get(), &info);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t v = x < w / 2 ? left : right;
            const DibPixel p{v, v, v, alpha, 0, 0};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return image;
}

int32_t OpaqueCount(PackedDib* image, int32_t w, int32_t h) {
    int32_t n = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) n += PixelAt(image, x, y).alpha == 255;
    }
    return n;
}

TEST(GrowCut, NoSeedsMakesEverythingTransparent) {
    DibPtr image = TwoHalves(8, 6, 10, 200);
    GrowCutSeeds seeds;
    GrowCutOutcome outcome;
    DibPtr result(RunGrowCut(image.get(), seeds, 0, 0, &outcome));
    ASSERT_TRUE(result);
    EXPECT_EQ(OpaqueCount(result.get(), 8, 6), 0);
    EXPECT_EQ(outcome.statusText, "0/48 (0.000000)");
    EXPECT_EQ(outcome.passes, 1);
}

TEST(GrowCut, AFullRangeStepStopsTheObject) {
    DibPtr image = TwoHalves(10, 6, 0, 255, 0);  // transparent before: replaced
    GrowCutSeeds seeds;
    seeds.Toggle(2, 3, 0);
    GrowCutOutcome outcome;
    DibPtr result(RunGrowCut(image.get(), seeds, 0, 0, &outcome));
    ASSERT_TRUE(result);
    EXPECT_EQ(OpaqueCount(result.get(), 10, 6), 30);  // the whole left half and nothing more
    EXPECT_EQ(PixelAt(result.get(), 4, 0).alpha, 255);
    EXPECT_EQ(PixelAt(result.get(), 5, 0).alpha, 0);
    EXPECT_EQ(outcome.status, GrowCutStatus::kDone);

    // A background seed on the right takes its half; the object keeps its own.
    seeds.Toggle(8, 3, 1);
    DibPtr both(RunGrowCut(image.get(), seeds, 0, 0, &outcome));
    EXPECT_EQ(OpaqueCount(both.get(), 10, 6), 30);
}

TEST(GrowCut, SeedsToggleCapAndOffsets) {
    GrowCutSeeds seeds;
    seeds.Toggle(10, 10, 0);
    EXPECT_EQ(seeds.Count(), 1);
    seeds.Toggle(13, 7, 1);  // within 3 both ways: removes
    EXPECT_EQ(seeds.Count(), 0);
    seeds.Toggle(10, 10, 0);
    seeds.Toggle(14, 10, 1);  // 4 away: a second seed
    EXPECT_EQ(seeds.Count(), 2);
    seeds.Reset();
    for (int32_t i = 0; i < kGrowCutSeedSlots + 1; ++i) seeds.Toggle(i * 10, 0, 0);
    EXPECT_EQ(seeds.Count(), kGrowCutSeedSlots);
    EXPECT_EQ(seeds.Slots().back().x, (kGrowCutSeedSlots - 1) * 10);

    // A corner seed sets its clamped block; seeds outside the layer count not.
    DibPtr image = TwoHalves(6, 6, 0, 255);
    GrowCutSeeds corner;
    corner.Toggle(105, 105, 1);  // (5, 5) after the offset
    corner.Toggle(50, 50, 0);    // outside
    GrowCutOutcome outcome;
    DibPtr result(RunGrowCut(image.get(), corner, 100, 100, &outcome));
    ASSERT_TRUE(result);
    EXPECT_EQ(OpaqueCount(result.get(), 6, 6), 0);
}

int32_t CancelTick() { return 1; }
void NoBegin(int32_t) {}
void NoEnd() {}

TEST(GrowCut, CancelLeavesNoResult) {
    DibPtr image = TwoHalves(6, 6, 0, 20);
    GrowCutSeeds seeds;
    seeds.Toggle(1, 1, 0);
    ProgressSetCallbacks(NoBegin, CancelTick, NoEnd);
    GrowCutOutcome outcome;
    DibPtr result(RunGrowCut(image.get(), seeds, 0, 0, &outcome));
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    EXPECT_FALSE(result);
    EXPECT_EQ(outcome.status, GrowCutStatus::kCancelled);
    EXPECT_EQ(seeds.Count(), 1);
    EXPECT_EQ(PixelAt(image.get(), 1, 1).alpha, 255);
}

TEST(GrowCut, OversizedRunsAreRefused) {
    EXPECT_TRUE(GrowCutFitsMemory(100, 100));
    EXPECT_FALSE(GrowCutFitsMemory(int64_t{1} << 24, int64_t{1} << 24));
}

}  // namespace

/*
 * Tests the cellular noise kernel and the CellularField stage that paints it. CellularNoise and
 * CellularNoiseCached are called directly with a 256-entry permutation table. The tests check the
 * distance metrics, and the ways the nearest and second-nearest distances (F1, F2) are combined,
 * at and just beside a known feature point. They also check that the cached line kernel returns
 * bit-exact results. The fixture tests run the stage through ColourStageTest and read the stretch
 * range it leaves in engine->colourState. The run block test drives the engine's single scratch
 * block, which has one owner at a time and is looked up by owner and size.
 */
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "imagelib/numeric.h"
#include "stages/colour/cellular_noise.h"
#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class CellularFieldTest : public ColourStageTest {};

// The identity table puts cell (cx, cy)'s point at cx + ((cy + 1 + cx) & 255) / 256.
std::vector<int32_t> IdentityTable() {
    // With the identity table, cell (3, 5) gets an x offset of (5 + 1 + 3) & 255 = 9, which the
    // first test relies on.
    std::vector<int32_t> table(256);
    std::iota(table.begin(), table.end(), 0);
    return table;
}

}  // namespace

TEST(CellularNoise, DistancesAndCombinationsAtAFeaturePoint) {
    const auto table = IdentityTable();
    // Cell (3, 5): point at 3 + 9/256, 5 + 10/256.
    const float px = 3.0f + 9.0f / 256.0f;
    const float py = 5.0f + 10.0f / 256.0f;
    // Combination 0 is checked as 1 - F1, so at the feature point itself, where F1 = 0, the value
    // is exactly 1.
    EXPECT_EQ(CellularNoise(table.data(), px, py, 0, 0), 1.0f);   // F1 = 0
    EXPECT_EQ(CellularNoise(table.data(), px, py, 2, 4), -CellularNoise(table.data(), px, py, 2, 3));   // F1 - F2 = -F2
    EXPECT_EQ(CellularNoise(table.data(), px, py, 1, 6), 1.0f);   // 1 - 0 / F2
    // Combination 5 and the undefined combination 99 are both expected to give 0 here.
    EXPECT_EQ(CellularNoise(table.data(), px, py, 0, 5), 0.0f);
    EXPECT_EQ(CellularNoise(table.data(), px, py, 0, 99), 0.0f);
    // Off the point, the metrics differ as their definitions say.
    const float x = px + 0.1f;
    const float y = py + 0.05f;
    EXPECT_NEAR(1.0f - CellularNoise(table.data(), x, y, 0, 0), 0.1f * 0.1f + 0.05f * 0.05f, 1e-5);
    EXPECT_NEAR(1.0f - CellularNoise(table.data(), x, y, 1, 0), 0.15f, 1e-5);
    EXPECT_NEAR(1.0f - CellularNoise(table.data(), x, y, 2, 0), 0.1f, 1e-5);
    // Type 7 is out of range and is expected to act as type 0.
    EXPECT_FLOAT_EQ(CellularNoise(table.data(), x, y, 7, 0), CellularNoise(table.data(), x, y, 0, 0));
    EXPECT_GE(CellularNoise(table.data(), x, y, 0, 2), 0.0f);
}

TEST_F(CellularFieldTest, TextureDependsOnTheSeedBaseNotTheImage) {
    // Seed base 10 must give the same texture on a noise picture and on a flat one, and seed base
    // 11 a different texture. Equal red and blue shows the output is grey.
    DibPtr noise = MakeNoiseImage(24, 16, 24, 1);
    DibPtr flat = MakeImage(24, 16, 24, [](int32_t, int32_t) { return Rgb(9, 9, 9); });
    const auto a = AllPixels(Run(noise.get(), "CellularField", {0, 2, 3, 500}, nullptr, 10).get());
    const auto b = AllPixels(Run(flat.get(), "CellularField", {0, 2, 3, 500}, nullptr, 10).get());
    const auto c = AllPixels(Run(flat.get(), "CellularField", {0, 2, 3, 500}, nullptr, 11).get());
    bool differs = false;
    int32_t darkest = 255, brightest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_TRUE(SameColour(a[i], b[i])) << i;
        ASSERT_EQ(a[i].red, a[i].blue);
        differs |= !SameColour(a[i], c[i]);
        darkest = std::min<int32_t>(darkest, a[i].red);
        brightest = std::max<int32_t>(brightest, a[i].red);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(darkest, 0);   // stretched to the full range
    EXPECT_GE(brightest, 254);
}

TEST_F(CellularFieldTest, UniformFieldPaintsBlack) {
    DibPtr image = MakeNoiseImage(9, 7, 24, 2);
    // The test expects these arguments to give a field of a single value, and the stretch to paint
    // such a field black everywhere.
    for (const DibPixel& p : AllPixels(Run(image.get(), "CellularField", {0, 2, 0, 500}).get())) {
        ASSERT_TRUE(SameColour(p, Rgb(0, 0, 0)));
    }
}

TEST_F(CellularFieldTest, DifferenceBelowZeroKeepsTheMaximumAtZero) {
    DibPtr image = MakeNoiseImage(20, 20, 24, 2);
    const auto out = AllPixels(Run(image.get(), "CellularField", {0, 4, 1, 300}).get());
    // The stage stores the field's range in engine->colourState for the stretch. With these
    // arguments every value is at most 0, so the maximum is exactly 0 and the minimum lies below
    // it.
    EXPECT_EQ(engine->colourState.cellularMaximum, 0.0f);
    EXPECT_LT(engine->colourState.cellularMinimum, 0.0f);
    int32_t brightest = 0;
    for (const DibPixel& p : out) brightest = std::max<int32_t>(brightest, p.red);
    EXPECT_LT(brightest, 255);   // F1 meets F2 nowhere on this grid
    EXPECT_GT(brightest, 128);
}

TEST_F(CellularFieldTest, FailedFieldLeavesTheImageUntouched) {
    DibPtr image = MakeNoiseImage(11, 9, 32, 4);
    // When run block allocation fails, the stage must still return an image, an unchanged copy
    // with alpha included, rather than nullptr.
    engine->failRunBlocks = true;
    DibPtr result = Run(image.get(), "CellularField", {0, 2, 3, 500});
    ASSERT_NE(result, nullptr);
    const auto in = AllPixels(image.get());
    const auto out = AllPixels(result.get());
    for (size_t i = 0; i < in.size(); ++i) {
        ASSERT_TRUE(SameColour(in[i], out[i])) << i;
        ASSERT_EQ(in[i].alpha, out[i].alpha) << i;
    }
}

TEST_F(CellularFieldTest, AnotherOwnersRunBlockIsNotTheField) {
    // Sets up a 64-byte block owned by the pass sums by hand, so the lookups below start from a
    // known owner and size.
    engine->runBlock = std::malloc(64);
    engine->runBlockOwner = kRunBlockOwnerPassSums;
    engine->runBlockRecorded = engine->runBlock;
    engine->runBlockBytes = 64;
    // RunBlockOf returns the block only when the owner matches and the request fits the recorded
    // size. A wrong owner and a request of 65 bytes both give nullptr, while exactly 64 succeeds.
    EXPECT_EQ(engine->RunBlockOf(kRunBlockOwnerCellularField, 16), nullptr);
    EXPECT_EQ(engine->RunBlockOf(kRunBlockOwnerPassSums, 65), nullptr);
    EXPECT_EQ(engine->RunBlockOf(kRunBlockOwnerPassSums, 64), engine->runBlock);
    void* block = engine->AllocateRunBlock(kRunBlockOwnerCellularField, 32);   // frees the older one
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(engine->RunBlockOf(kRunBlockOwnerCellularField, 32), block);
    EXPECT_EQ(engine->RunBlockOf(kRunBlockOwnerPassSums, 1), nullptr);
    engine->failRunBlocks = true;
    // A failed allocation still leaves no block and no owner behind, so a later lookup cannot
    // return the old contents.
    EXPECT_EQ(engine->AllocateRunBlock(kRunBlockOwnerCellularField, 32), nullptr);
    EXPECT_EQ(engine->runBlock, nullptr);
    EXPECT_EQ(engine->runBlockOwner, kRunBlockOwnerNone);
}

// The line kernel keeps a cell's feature points between calls; it must give
// the single-point function's value bit for bit, for every metric and
// combination, on walks that stay in a cell, cross cells and jump, and for
// coordinates beyond int32_t.
TEST(CellularNoise, CachedPointsGiveTheSameBits) {
    std::vector<int32_t> table(256);
    std::iota(table.begin(), table.end(), 0);
    CrtRandom random(77);
    // Shuffles the table with CrtRandom(77) swaps, so the feature points do not line up the way
    // they do with the identity table.
    for (int32_t k = 0; k < 256; ++k) std::swap(table[k], table[random.Next() & 255]);
    std::vector<std::pair<float, float>> points;
    for (int32_t j = 0; j < 301; ++j) points.emplace_back(3.0f + 0.013f * j, 7.5f + 0.0071f * j);   // a line
    for (int32_t j = 0; j < 97; ++j) points.emplace_back(2.0f + 0.21f * j, 40.0f - 0.17f * j);    // crossing cells
    for (int32_t j = 0; j < 50; ++j) {
        points.emplace_back(random.Next() / 97.0f, random.Next() / 131.0f);                         // jumps
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN and 3e9, which is beyond int32_t, test that both kernels give the same bits even when no
    // normal cell index can be formed.
    points.insert(points.end(), {{nan, 2.5f}, {2.5f, nan}, {3e9f, 2.5f}, {2.5f, 3e9f}, {2.5f, 2.5f}, {nan, nan}});
    for (int32_t type = 0; type <= 6; ++type) {
        for (int32_t combination = 0; combination <= 7; ++combination) {
            // A fresh cache for each metric and combination makes every walk start empty, so the
            // first point also tests how the cache is filled.
            CellularCellPoints cache;
            for (const auto& [x, y] : points) {
                const float plain = CellularNoise(table.data(), x, y, type, combination);
                const float cached = CellularNoiseCached(table.data(), x, y, type, combination, &cache);
                // Comparing raw bits makes two identical NaN results count as equal and tells -0
                // from 0, which a float comparison would not.
                uint32_t a = 0, b = 0;
                std::memcpy(&a, &plain, sizeof a);
                std::memcpy(&b, &cached, sizeof b);
                ASSERT_EQ(a, b) << "type " << type << " combination " << combination << " at " << x << ", " << y;
            }
        }
    }
}

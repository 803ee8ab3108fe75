/*
 * Checks ColourTransfer, which returns a new image whose colours are pulled toward a reference
 * image's: a flat reference gives its colour everywhere, and a flat target takes the reference's
 * colour instead of going black. The third argument sets how much of the new luminance is kept,
 * and at 0 each channel is shifted back to the target's own luminance. A 32-bit target keeps its
 * depth and alpha, a paletted target comes back as 24-bit, an unreadable reference gives a plain
 * copy and an unreadable target gives null.
 */
#include "imagelib/colour_transfer.h"

#include <algorithm>
#include <cstring>

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

class ColourTransferTest : public WholeImageTest {};

// Integer luminance, weights 299, 587 and 114 per thousand, truncated.
int32_t Luminance(const Rgba& c) { return (299 * c.red + 587 * c.green + 114 * c.blue) / 1000; }

void ExpectNear(const Rgba& actual, const Rgba& expected, int32_t tolerance) {
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
}

DibPtr Varied(int32_t depth = 24) {
    DibPtr image = MakeImage(6, 5, depth);
    for (int32_t y = 0; y < 5; ++y) {
        // Colour varies with both x and y so the image is not flat; alpha 77 only matters for the
        // 32-bit variant.
        for (int32_t x = 0; x < 6; ++x) SetColour(image.get(), x, y, Rgba{20 + 35 * x, 40 + 30 * y, 200 - 20 * x, 77});
    }
    return image;
}

TEST_F(ColourTransferTest, OntoItselfChangesOnlyByTheForwardMapping) {
    DibPtr image = Varied();
    DibPtr result(ColourTransfer(image.get(), image.get(), 100, 100));
    ASSERT_TRUE(result);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const Rgba c = ColourAt(image.get(), x, y);
            // v x 254/255 + 1, give or take the rounding of logarithms.
            const auto mapped = [](int32_t v) { return static_cast<int32_t>(v * 0.996078431372549 + 1.0); };
            ExpectNear(ColourAt(result.get(), x, y), Rgba{mapped(c.red), mapped(c.green), mapped(c.blue)}, 1);
        }
    }
}

TEST_F(ColourTransferTest, FlatReferenceGivesItsColourEverywhere) {
    DibPtr image = Varied();
    DibPtr flat = MakeImage(3, 3, 24);
    Fill(flat.get(), Rgba{100, 150, 200});
    DibPtr result(ColourTransfer(image.get(), flat.get(), 100, 100));
    ASSERT_TRUE(result);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) ExpectNear(ColourAt(result.get(), x, y), Rgba{100, 150, 200}, 2);
    }
}

TEST_F(ColourTransferTest, FlatTargetTakesReferenceMeanInsteadOfBlack) {
    DibPtr flatTarget = MakeImage(4, 4, 24);
    Fill(flatTarget.get(), Rgba{30, 30, 30});
    DibPtr flatReference = MakeImage(2, 2, 24);
    Fill(flatReference.get(), Rgba{180, 90, 45});
    DibPtr result(ColourTransfer(flatTarget.get(), flatReference.get(), 100, 100));
    ASSERT_TRUE(result);
    // The whole flat target becomes the reference colour to within 2, and every pixel the same.
    ExpectNear(ColourAt(result.get(), 0, 0), Rgba{180, 90, 45}, 2);
    EXPECT_EQ(ColourAt(result.get(), 3, 3), ColourAt(result.get(), 0, 0));

    DibPtr varied = Varied();
    DibPtr fromVaried(ColourTransfer(flatTarget.get(), varied.get(), 100, 100));
    ASSERT_TRUE(fromVaried);
    const Rgba c = ColourAt(fromVaried.get(), 0, 0);
    // With a varied reference the flat target must still come out well above black.
    EXPECT_GT(c.red + c.green + c.blue, 150);
}

TEST_F(ColourTransferTest, ZeroLuminanceStrengthKeepsTargetLuminance) {
    DibPtr image = Varied();
    DibPtr reference = MakeImage(2, 1, 24);
    SetColour(reference.get(), 0, 0, Rgba{250, 20, 20});
    SetColour(reference.get(), 1, 0, Rgba{200, 60, 10});
    DibPtr full(ColourTransfer(image.get(), reference.get(), 100, 100));
    // Third argument 0: the target's luminance is kept while the transferred colour is taken.
    DibPtr mixed(ColourTransfer(image.get(), reference.get(), 0, 100));
    ASSERT_TRUE(full);
    ASSERT_TRUE(mixed);
    bool differs = false;
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const Rgba before = ColourAt(image.get(), x, y);
            const Rgba after = ColourAt(mixed.get(), x, y);
            const Rgba transferred = ColourAt(full.get(), x, y);
            // Each channel is the untreated luminance plus the transferred
            // pixel's offset from its own luminance.
            const int32_t shift = Luminance(before) - Luminance(transferred);
            EXPECT_EQ(after.red, std::clamp(transferred.red + shift, 0, 255));
            EXPECT_EQ(after.green, std::clamp(transferred.green + shift, 0, 255));
            EXPECT_EQ(after.blue, std::clamp(transferred.blue + shift, 0, 255));
            const bool clamped = after.red == 0 || after.red == 255 || after.green == 0 || after.green == 255 ||
                                 after.blue == 0 || after.blue == 255;
            // A clamped channel breaks the luminance match, so only unclamped pixels are held to
            // within 2.
            if (!clamped) {
                EXPECT_NEAR(Luminance(after), Luminance(before), 2) << x << "," << y;
            }
            differs |= !(after == before);
        }
    }
    // At least one pixel must change, so a plain copy of the target fails.
    EXPECT_TRUE(differs);
}

TEST_F(ColourTransferTest, KeepsAlphaAndWidensPalettedTargets) {
    DibPtr image = Varied(32);
    DibPtr flat = MakeImage(1, 1, 24);
    Fill(flat.get(), Rgba{100, 150, 200});
    DibPtr result(ColourTransfer(image.get(), flat.get(), 100, 100));
    ASSERT_TRUE(result);
    EXPECT_EQ(InfoOf(result.get()).bitCount, 32);
    EXPECT_EQ(ColourAt(result.get(), 2, 2).alpha, 77);

    DibPtr paletted = MakeImage(2, 2, 8);
    const uint8_t table[8] = {10, 10, 10, 0, 240, 240, 240, 0};
    DibSetPalette(paletted.get(), 0, 2, table);
    // Pixel (1, 1) takes entry 1, the light grey.
    SetColour(paletted.get(), 1, 1, Rgba{}, 1);
    DibPtr recoloured(ColourTransfer(paletted.get(), flat.get(), 100, 100));
    ASSERT_TRUE(recoloured);
    EXPECT_EQ(InfoOf(recoloured.get()).bitCount, 24);
    ExpectNear(ColourAt(recoloured.get(), 1, 1), Rgba{100, 150, 200}, 2);
}

TEST_F(ColourTransferTest, UnreadableReferenceGivesPlainCopy) {
    DibPtr image = Varied();
    uint8_t junk[64] = {};
    // A zero-filled 64-byte block as reference must give back the target byte for byte over its
    // whole block.
    DibPtr result(ColourTransfer(image.get(), junk, 100, 100));
    ASSERT_TRUE(result);
    EXPECT_EQ(std::memcmp(result.get(), image.get(), InfoOf(image.get()).blockSize), 0);
    // The same block as target gives null.
    EXPECT_EQ(ColourTransfer(junk, image.get(), 100, 100), nullptr);
}

}  // namespace

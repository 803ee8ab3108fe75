/*
 * These tests check the geometry commands in two ways. MakeGeometryResult builds a new image for a
 * command id from a given picture. RunGeometryCommand applies a command to a CYemDoc's current
 * image, honours its selection and records undo steps. The fixture allocates the shared work
 * buffer before each test and frees it afterwards.
 */
#include <gtest/gtest.h>

#include "app/geometry_commands.h"
#include "app/yem_doc.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "resources/command_ids.h"
#include "tests/support/pixel_at.h"

namespace {

class GeometryCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
    void TearDown() override { WorkBufferFree(); }
};

// Makes a zero-filled picture with one white pixel at (1, 0). Rotations and flips can then be
// traced by where that pixel lands.
PackedDib* Marked(int32_t width, int32_t height, int32_t bits) {
    PackedDib* image = DibCreate(width, height, bits, kDibCreateFillZero);
    DibInfo info{};
    DibGetInfo(image, &info);
    const DibPixel white{255, 255, 255, 255, 0, 0};
    DibWritePixels(&info, 1, 0, DibRunWord(1, 1), kRunRect, &white);
    return image;
}

TEST_F(GeometryCommands, EachCommandGivesItsSizeAndDepth) {
    struct Case {
        int32_t id, width, height, bits;
    };
    // These are the expected results for a 10×8 source. Quarter turns swap the sides to 8×10. The
    // scale commands multiply both sides: 2x gives 20×16 and 3x gives 30×24. The conversions keep
    // the size and set only the bit depth, and the web-palette reduction gives 8 bits.
    const Case cases[] = {
        {kIdRotateRight, 8, 10, 24}, {kIdRotateLeft, 8, 10, 24}, {kIdRotate180, 10, 8, 24},
        {kIdScale2x, 20, 16, 24},    {kIdScale3x, 30, 24, 24},   {kIdHq2x, 20, 16, 24},
        {kIdConvert1Bit, 10, 8, 1},  {kIdConvert4Bit, 10, 8, 4}, {kIdConvert8Bit, 10, 8, 8},
        {kIdConvert16Bit, 10, 8, 16}, {kIdConvert32Bit, 10, 8, 32}, {kIdReduceToWebPalette, 10, 8, 8},
        {kIdFlipHorizontal, 10, 8, 24},
    };
    for (const Case& c : cases) {
        DibPtr image(Marked(10, 8, 24));
        DibPtr result(MakeGeometryResult(c.id, image.get(), nullptr));
        ASSERT_TRUE(result) << c.id;
        DibInfo info{};
        ASSERT_TRUE(DibGetInfo(result.get(), &info));
        EXPECT_EQ(info.width, c.width) << c.id;
        EXPECT_EQ(info.height, c.height) << c.id;
        EXPECT_EQ(info.bitCount, c.bits) << c.id;
    }
    // Crop with no image gives no result rather than an image.
    EXPECT_EQ(MakeGeometryResult(kIdCrop, nullptr, nullptr), nullptr);
}

TEST_F(GeometryCommands, RightThenLeftRestoresAndFlipStaysInTheRectangle) {
    CYemDoc doc;
    doc.CommitImage(Marked(10, 8, 24));
    // A right turn followed by a left turn must bring back the original orientation, with each
    // command counting as its own undo step.
    RunGeometryCommand(doc, kIdRotateRight);
    RunGeometryCommand(doc, kIdRotateLeft);
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(doc.imageState.currentImage, &info));
    EXPECT_EQ(info.width, 10);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 1, 0).red, 255);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 0, 0).red, 0);
    EXPECT_EQ(doc.imageState.undoCount, 2) << "one step each";

    // Only the selected rectangle is flipped, so the mirror is taken inside columns 0..3. A
    // whole-picture flip would move x = 1 to 10 − 1 − 1 = 8, which is why column 8 must stay
    // black.
    doc.imageState.selectionRect = {0, 0, 4, 4};
    doc.UpdateLayerSelection();
    RunGeometryCommand(doc, kIdFlipHorizontal);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 2, 0).red, 255) << "mirrored inside 0..3";
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 8, 0).red, 0);
}

}  // namespace

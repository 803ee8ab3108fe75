/*
 * Tests the edit commands on packed DIB images and on a CYemDoc. It covers flattening transparency
 * onto a colour, inverting alpha, erasing, moving a palette into the document, and paste, copy,
 * crop and join with the undo steps they add. Every test runs with the shared work buffer
 * allocated by the fixture's SetUp and freed in TearDown. The assertions read the document's
 * imageState directly: its current image, its selection rectangle and its undo count.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/edit_commands.h"
#include "app/yem_doc.h"
#include "codecs/bmp_codec.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/support/pixel_at.h"

namespace {

// Root of the test images, taken from a macro set at build time.
const std::string kData = YEM_TESTDATA_DIR;

// Writes one pixel through the run writer. An ASSERT failure here returns only from this helper,
// not from the calling test.
void SetPixel(PackedDib* image, int32_t x, int32_t y, DibPixel pixel) {
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(image, &info));
    DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &pixel);
}

class EditCommands : public ::testing::Test {
protected:
    // A failed allocation ends the test here, before any command needs the buffer.
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
    void TearDown() override { WorkBufferFree(); }
};

TEST_F(EditCommands, TransparencyPixelRules) {
    DibPtr image(DibCreate(3, 1, 32, kDibCreateFillZero));
    // DibPixel fields run blue, green, red, alpha: the checks below read 10 back as blue and 30 as
    // red.
    SetPixel(image.get(), 0, 0, {10, 20, 30, 0, 0, 0});
    SetPixel(image.get(), 1, 0, {10, 20, 30, 255, 0, 0});
    SetPixel(image.get(), 2, 0, {0, 0, 0, 128, 0, 0});

    // Alpha 0 takes the colour fully, alpha 255 keeps the pixel's own colour, and alpha 128 over
    // black gives 255 * (255 - 128) / 255 = 127 of the white.
    DibPtr coloured(MakeTransparentToColour(image.get(), 0xFFFFFF));
    ASSERT_TRUE(coloured);
    const DibPixel clear = PixelAt(coloured.get(), 0, 0);
    EXPECT_EQ(clear.red, 255);
    EXPECT_EQ(clear.blue, 255);
    const DibPixel opaque = PixelAt(coloured.get(), 1, 0);
    EXPECT_EQ(opaque.blue, 10);
    EXPECT_EQ(opaque.red, 30);
    const DibPixel half = PixelAt(coloured.get(), 2, 0);
    EXPECT_EQ(half.red, 127);
    EXPECT_EQ(half.green, 127);
    EXPECT_EQ(half.blue, 127);
    // The colour's lowest byte is red: 0x0000FF turns the clear pixel red with no blue.
    DibPtr tinted(MakeTransparentToColour(image.get(), 0x0000FF));
    EXPECT_EQ(PixelAt(tinted.get(), 0, 0).red, 255);
    EXPECT_EQ(PixelAt(tinted.get(), 0, 0).blue, 0);

    // Alpha becomes 255 - alpha (0 to 255, 128 to 127), so a second inversion restores both alpha
    // and colour.
    DibPtr inverted(MakeInvertedAlpha(image.get()));
    ASSERT_TRUE(inverted);
    EXPECT_EQ(PixelAt(inverted.get(), 0, 0).alpha, 255);
    EXPECT_EQ(PixelAt(inverted.get(), 2, 0).alpha, 127);
    DibPtr back(MakeInvertedAlpha(inverted.get()));
    for (int32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(PixelAt(back.get(), x, 0).alpha, PixelAt(image.get(), x, 0).alpha) << x;
        EXPECT_EQ(PixelAt(back.get(), x, 0).green, PixelAt(image.get(), x, 0).green) << x;
    }

    // Erasing keeps 32 bits and the width, and even the fully opaque pixel ends with alpha 0.
    DibPtr erased(MakeErasedImage(coloured.get()));
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(erased.get(), &info));
    EXPECT_EQ(info.bitCount, 32);
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(PixelAt(erased.get(), 1, 0).alpha, 0);
    EXPECT_EQ(MakeTransparentToColour(nullptr, 0), nullptr);
}

TEST_F(EditCommands, PaletteTransferFromASixteenColourImage) {
    // A 4-bit item carries a colour table of sixteen entries.
    CYemDoc doc;
    // A 24-bit document image receives the palette of the 4-bit item.
    doc.CommitImage(BmpLoad((kData + "/bmpsuite/g/rgb24.bmp").c_str(), 0));
    ASSERT_TRUE(doc.HasImage());
    DibPtr item(DibCreate(4, 4, 4, kDibCreateFillZero));
    ASSERT_TRUE(item);
    TransferPalette(doc, item.get());
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(doc.imageState.currentImage, &info));
    // Room for the largest table, 256 RGBA entries. The call returns how many entries the image
    // has.
    uint8_t rgba[256 * 4];
    EXPECT_EQ(DibGetPalette(doc.imageState.currentImage, 0, 256, rgba), 16);
    EXPECT_TRUE(doc.CanUndo());
}

// Paste scales to the auto-resize size keeping the aspect ratio: 1280 x 960 to 640 wide gives 960
// * 640 / 1280 = 480 high. Size 0 turns this off before the next paste.
TEST_F(EditCommands, PasteReplacesOrScalesIntoTheSelectionAndJoinsAndCropsAreOneStep) {
    CYemDoc doc;
    doc.SetAutoResizeSize(640);
    PasteImage(doc, DibCreate(1280, 960, 24, kDibCreateFillZero));
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(doc.imageState.currentImage, &info));
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);
    doc.SetAutoResizeSize(0);

    // Left, top, right, bottom: 10 wide and 20 high. The 2 x 2 white paste is stretched over it,
    // so (15, 20) is white while (25, 20) and (5, 5) stay black.
    doc.imageState.selectionRect = {10, 10, 20, 30};
    doc.UpdateLayerSelection();
    PasteImage(doc, DibCreate(2, 2, 24, kDibCreateFillWhite));
    ASSERT_TRUE(DibGetInfo(doc.imageState.currentImage, &info));
    EXPECT_EQ(info.width, 640) << "scaled into the selection";
    EXPECT_GT(PixelAt(doc.imageState.currentImage, 15, 20).red, 240);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 25, 20).red, 0);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 5, 5).red, 0);

    DibPtr copy(CopySelection(doc));
    ASSERT_TRUE(DibGetInfo(copy.get(), &info));
    EXPECT_EQ(info.width, 10);
    EXPECT_EQ(info.height, 20);
    CropToSelection(doc);
    ASSERT_TRUE(DibGetInfo(doc.imageState.currentImage, &info));
    EXPECT_EQ(info.width, 10);

    // Joining the 10-wide copy beside the 10-wide image gives 20, as one undo step. A null image
    // to paste or join adds none.
    const int32_t undo = doc.imageState.undoCount;
    JoinImage(doc, copy.get(), 1);
    ASSERT_TRUE(DibGetInfo(doc.imageState.currentImage, &info));
    EXPECT_EQ(info.width, 20);
    EXPECT_EQ(doc.imageState.undoCount, undo + 1);
    PasteImage(doc, nullptr);
    JoinImage(doc, nullptr, 0);
    EXPECT_EQ(doc.imageState.undoCount, undo + 1) << "no image, no step";
}

}  // namespace

#include <gtest/gtest.h>

#include "app/brush_stroke.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/support/pixel_at.h"

namespace {

PackedDib* Filled(int32_t w, int32_t h, int32_t bits, DibPixel fill) {
    PackedDib* image = DibCreate(w, h, bits, kDibCreateFillZero);
    DibInfo info{};
    DibGetInfo(image, &info);
    std::vector<DibPixel> pixels(static_cast<size_t>(w) * h, fill);
    DibWritePixels(&info, 0, 0, DibRunWord(w, h), kRunRect, pixels.data());
    return image;
}

struct StrokeFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);  // conversions run through the work buffer
        brush.random = false;
        brush.SetColourOverride(0x000000FF);
        ASSERT_TRUE(brush.SelectTip(DibPtr(MakeRoundTip(8)).get()));
    }
    void TearDown() override { WorkBufferFree(); }
    CYemDoc doc;
    BrushModel brush;
};

}  // namespace

TEST_F(StrokeFixture, StrokePaintsImageAndDisplayInOneUndoStep) {
    ASSERT_EQ(doc.CommitImage(Filled(40, 20, 32, {255, 255, 255, 255, 0, 0})), 1);
    const int32_t undoBefore = doc.imageState.undoCount;
    ASSERT_TRUE(BeginBrushStroke(doc));
    EXPECT_EQ(doc.imageState.undoCount, undoBefore + 1);
    StampBrushStroke(doc, brush, 5, 10, 5, 10, 0, 0);
    StampBrushStroke(doc, brush, 5, 10, 30, 10, 0, 0);
    const DibPixel painted = PixelAt(doc.imageState.currentImage, 30, 10);
    EXPECT_EQ(painted.red, 255);
    EXPECT_EQ(painted.green, 0);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 18, 10).green, 0);  // along the segment
    EXPECT_EQ(doc.imageState.displayBitmap->PixelFromTop(30, 10)[1], 0);  // display green
    EXPECT_EQ(doc.imageState.displayBitmap->PixelFromTop(30, 10)[2], 255);
    EXPECT_EQ(PixelAt(doc.imageState.undoSlots[0], 30, 10).green, 255);  // the step before is untouched
}

TEST_F(StrokeFixture, TwentyFourBitImageBecomes32BitWithAnExtraStep) {
    ASSERT_EQ(doc.CommitImage(Filled(10, 10, 24, {0, 0, 0, 255, 0, 0})), 1);
    const int32_t undoBefore = doc.imageState.undoCount;
    ASSERT_TRUE(BeginBrushStroke(doc));
    EXPECT_EQ(doc.imageState.undoCount, undoBefore + 2);
    EXPECT_EQ(doc.imageState.imageInfo.bitCount, 32);
}

TEST_F(StrokeFixture, EraseThenRestore) {
    ASSERT_EQ(doc.CommitImage(Filled(20, 20, 32, {10, 20, 30, 255, 0, 0})), 1);
    brush.eraser = true;
    brush.strokeKind = kStrokeErase;
    ASSERT_TRUE(BeginBrushStroke(doc));
    StampBrushStroke(doc, brush, 10, 10, 10, 10, 0, 0);
    DibPixel erased = PixelAt(doc.imageState.currentImage, 10, 10);
    EXPECT_EQ(erased.alpha, 0);
    EXPECT_EQ(erased.red, 30);  // the colour stays under the erased alpha
    brush.strokeKind = kStrokeRestore;
    ASSERT_TRUE(BeginBrushStroke(doc));
    StampBrushStroke(doc, brush, 10, 10, 10, 10, 0, 0);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 10, 10).alpha, 255);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 10, 10).red, 30);
}

TEST_F(StrokeFixture, EyedropperTakesThePixelColour) {
    ASSERT_EQ(doc.CommitImage(Filled(4, 4, 32, {30, 20, 10, 255, 0, 0})), 1);
    uint32_t colour = 0;
    EXPECT_FALSE(PickBrushColour(doc, 4, 0, &colour));
    ASSERT_TRUE(PickBrushColour(doc, 3, 3, &colour));
    EXPECT_EQ(colour, 0x001E140Au);
    brush.LoadBrushes("/nonexistent-folder");
    SetBrushColour(doc, brush, static_cast<int32_t>(colour));
    EXPECT_EQ(doc.imageState.drawingColour, 0x001E140Au);
    EXPECT_EQ(brush.Points()[0].red, 10);
    EXPECT_EQ(brush.Points()[0].blue, 30);
}

/*
 * Tests drive a brush stroke through a document: the fixture allocates the work buffer, fixes the
 * brush colour and selects a round tip, then each test commits a filled image, opens the stroke
 * with BeginBrushStroke and paints with StampBrushStroke. The checks read back the image, the
 * display bitmap and the undo slots. BeginBrushStroke has to come before any stamp, because it is
 * the call that adds the undo step the stroke lives in. The later tests end strokes through a
 * recording host and compare the kept display bitmap with a whole fresh composition, and check
 * that ComposeDisplayRect clips its rectangle to the picture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/brush_stroke.h"
#include "app/display_bitmap.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/support/pixel_at.h"

namespace {

// Creates a zeroed image, then overwrites all w*h pixels with `fill` through one rectangular run;
// the caller owns the result, and CommitImage or a DibPtr takes it.
PackedDib* Filled(int32_t w, int32_t h, int32_t bits, DibPixel fill) {
    PackedDib* image = DibCreate(w, h, bits, kDibCreateFillZero);
    DibInfo info{};
    DibGetInfo(image, &info);
    // The size_t cast makes w * h multiply in size_t rather than int32_t.
    std::vector<DibPixel> pixels(static_cast<size_t>(w) * h, fill);
    DibWritePixels(&info, 0, 0, DibRunWord(w, h), kRunRect, pixels.data());
    return image;
}

struct StrokeFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);  // conversions run through the work buffer
        // With random off and a fixed colour override, each stamp paints the same colour:
        // 0x000000FF has its low byte in red, so painted pixels read red 255, green 0.
        brush.random = false;
        brush.SetColourOverride(0x000000FF);
        // The DibPtr temporary frees the round tip at the end of this statement.
        ASSERT_TRUE(brush.SelectTip(DibPtr(MakeRoundTip(8)).get()));
    }
    void TearDown() override { WorkBufferFree(); }
    CYemDoc doc;
    BrushModel brush;
};

}  // namespace

TEST_F(StrokeFixture, StrokePaintsImageAndDisplayInOneUndoStep) {
    // CommitImage answers 1 when the image is taken; the white opaque picture becomes the current
    // image.
    ASSERT_EQ(doc.CommitImage(Filled(40, 20, 32, {255, 255, 255, 255, 0, 0})), 1);
    const int32_t undoBefore = doc.imageState.undoCount;
    // The undo step is added here, before anything is painted, so undoSlots[0] keeps the white
    // picture.
    ASSERT_TRUE(BeginBrushStroke(doc));
    EXPECT_EQ(doc.imageState.undoCount, undoBefore + 1);
    // A segment whose ends are the same point lays a single dab at (5, 10); the next call draws
    // the segment out to (30, 10).
    StampBrushStroke(doc, brush, 5, 10, 5, 10, 0, 0);
    StampBrushStroke(doc, brush, 5, 10, 30, 10, 0, 0);
    const DibPixel painted = PixelAt(doc.imageState.currentImage, 30, 10);
    EXPECT_EQ(painted.red, 255);
    EXPECT_EQ(painted.green, 0);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 18, 10).green, 0);  // along the segment
    // The display bitmap stores bytes blue, green, red, so [1] is green and [2] is red; stamping
    // alone has already updated it.
    EXPECT_EQ(doc.imageState.displayBitmap->PixelFromTop(30, 10)[1], 0);  // display green
    EXPECT_EQ(doc.imageState.displayBitmap->PixelFromTop(30, 10)[2], 255);
    EXPECT_EQ(PixelAt(doc.imageState.undoSlots[0], 30, 10).green, 255);  // the step before is untouched
}

// A 24-bit image is converted to 32 bits when the stroke begins, and that conversion takes an undo
// step of its own, so the count grows by two.
TEST_F(StrokeFixture, TwentyFourBitImageBecomes32BitWithAnExtraStep) {
    ASSERT_EQ(doc.CommitImage(Filled(10, 10, 24, {0, 0, 0, 255, 0, 0})), 1);
    const int32_t undoBefore = doc.imageState.undoCount;
    ASSERT_TRUE(BeginBrushStroke(doc));
    EXPECT_EQ(doc.imageState.undoCount, undoBefore + 2);
    EXPECT_EQ(doc.imageState.imageInfo.bitCount, 32);
}

// The fill reads blue 10, green 20, red 30; erasing clears alpha alone and restoring puts it back
// to 255 with the colour unchanged.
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
    // The restore opens a second stroke, so it is its own undo step after the erase.
    ASSERT_TRUE(BeginBrushStroke(doc));
    StampBrushStroke(doc, brush, 10, 10, 10, 10, 0, 0);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 10, 10).alpha, 255);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 10, 10).red, 30);
}

// The picked colour has red in its low byte: the pixel blue 30, green 20, red 10 gives 0x001E140A.
TEST_F(StrokeFixture, EyedropperTakesThePixelColour) {
    ASSERT_EQ(doc.CommitImage(Filled(4, 4, 32, {30, 20, 10, 255, 0, 0})), 1);
    uint32_t colour = 0;
    // x = 4 lies just past the 4-pixel width, so picking there fails.
    EXPECT_FALSE(PickBrushColour(doc, 4, 0, &colour));
    ASSERT_TRUE(PickBrushColour(doc, 3, 3, &colour));
    EXPECT_EQ(colour, 0x001E140Au);
    // Loading from a folder that does not exist still leaves the brush with points, which the
    // checks on Points()[0] below rely on.
    brush.LoadBrushes("/nonexistent-folder");
    // SetBrushColour stores the colour in the document and recolours the brush points: red 10 and
    // blue 30 come from 0x001E140A.
    SetBrushColour(doc, brush, static_cast<int32_t>(colour));
    EXPECT_EQ(doc.imageState.drawingColour, 0x001E140Au);
    EXPECT_EQ(brush.Points()[0].red, 10);
    EXPECT_EQ(brush.Points()[0].blue, 30);
}

namespace {

// Records what the document hands the windows at a stroke's end; with
// layers it composes a copy of the current image as the shown picture. It
// draws one outline pixel at (markX, markY), as the marching ants would.
class StrokeHost : public DocumentHost {
public:
    explicit StrokeHost(bool layered) : layered_(layered) {}
    // The composite is cleared first; without layers or without a document it stays empty, and
    // only the layered case counts a flatten and duplicates the given image, or else the
    // document's current one.
    bool FlattenLayersWith(PackedDib* current, DibPtr* composite) override {
        composite->reset();
        if (!layered_ || theDoc == nullptr) return true;
        ++flattens;
        composite->reset(DibDuplicate(current != nullptr ? current : theDoc->imageState.currentImage, 0));
        return true;
    }
    // Only the image is recorded, so the test can check it is the document's current image.
    void StorePreparedImage(PackedDib* image, const ImageRect*, LayerStore&) override { stored = image; }
    // A rebuilt picture is shown whole; a kept one only where it changed.
    void UpdateViews() override { ++wholeUpdates; }
    void UpdateViewsRect(const ImageRect&) override {}
    // Writes grey 7 into blue, green and red of one pixel, counted from the top row.
    void DrawSelectionOutlines(DisplayBitmap& bitmap) override {
        uint8_t* p = bitmap.PixelFromTop(markX, markY);
        p[0] = p[1] = p[2] = 7;
    }
    int32_t markX = 1;
    int32_t markY = 1;
    PackedDib* stored = nullptr;
    int32_t flattens = 0;
    int32_t wholeUpdates = 0;

private:
    bool layered_;
};

// One stroke-ending scenario for the loop below.
struct EndCase {
    const char* name;
    bool eraser;
    bool layered;
    int32_t x0, y0, x1, y1;  // the stroke's one segment, reaching past the edges
};

}  // namespace

// At a stroke's end the screen picture is what a whole rebuild would show,
// outlines included, though only the stroke's rectangle is composed again
// when nothing else can have changed; the stroke stays one undo step and
// the layers window receives the painted image.
TEST_F(StrokeFixture, EndingAStrokeShowsWhatAWholeRebuildWould) {
    // The first segment runs from x = -3 to 50 across a 40-wide image; the second from y = -2 to
    // 21 across a 20-high one.
    const EndCase cases[] = {
        {"paint", false, false, -3, 5, 50, 18},
        {"erase over the checkerboard", true, false, 20, -2, 38, 21},
        {"paint with layers composed", false, true, 2, 2, 30, 10},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeHost host(c.layered);
        // An outline under the stroke: the dabs paint over it, the end draws it again.
        const int32_t x = (c.x0 + c.x1) / 2;
        const int32_t y = (c.y0 + c.y1) / 2;
        host.markX = x;
        host.markY = y;
        // Built on the recording host, so the document's callbacks at the stroke's end arrive
        // there.
        CYemDoc strokeDoc(&host);
        ASSERT_EQ(strokeDoc.CommitImage(Filled(40, 20, 32, {40, 80, 120, 255, 0, 0})), 1);
        brush.eraser = c.eraser;
        brush.strokeKind = kStrokeErase;
        ASSERT_TRUE(BeginBrushStroke(strokeDoc));
        const int32_t undoAfterBegin = strokeDoc.imageState.undoCount;
        const int32_t wholeUpdatesBefore = host.wholeUpdates;
        const int32_t flattensBefore = host.flattens;
        // StampBrushStroke returns the rectangle it painted, which EndBrushStroke then takes to
        // know what to compose again.
        const ImageRect stroke = StampBrushStroke(strokeDoc, brush, c.x0, c.y0, c.x1, c.y1, 0, 0);
        ASSERT_FALSE(stroke.IsEmpty());
        EXPECT_EQ(EndBrushStroke(strokeDoc, stroke), 1);

        EXPECT_EQ(strokeDoc.imageState.undoCount, undoAfterBegin) << "no further undo step";
        // The layers window must receive the very image being painted, not a copy.
        EXPECT_EQ(host.stored, strokeDoc.imageState.currentImage);
        if (c.layered) {
            EXPECT_GT(host.flattens, flattensBefore) << "the layers are composed again";
        } else {
            EXPECT_EQ(host.wholeUpdates, wholeUpdatesBefore) << "the bitmap is kept, not rebuilt";
        }
        // The reference is a whole composition of the shown picture with the same outline pixel
        // drawn on top; the kept bitmap must match it byte for byte.
        PackedDib* shown = strokeDoc.ShownImage();
        auto whole = ComposeDisplayBitmap(shown);
        ASSERT_TRUE(whole);
        host.DrawSelectionOutlines(*whole);
        ASSERT_NE(strokeDoc.imageState.displayBitmap, nullptr);
        EXPECT_TRUE(strokeDoc.imageState.displayBitmap->bits == whole->bits);
        // True only for the untouched fill colour.
        const auto untouched = [](const DibPixel& p) {
            return p.blue == 40 && p.green == 80 && p.red == 120 && p.alpha == 255;
        };
        EXPECT_FALSE(untouched(PixelAt(strokeDoc.imageState.currentImage, x, y))) << "the stroke is in the image";
        // Undo takes back the whole stroke in one step, since it was a single step.
        strokeDoc.OnEditUndo();
        EXPECT_TRUE(untouched(PixelAt(strokeDoc.imageState.currentImage, x, y))) << "undo takes the stroke back";
    }
}

// Rectangles are left, top, right, bottom with right and bottom exclusive; composing clips them to
// the 8 x 4 picture, so {6, 2, 40, 40} composes {6, 2, 8, 4}, and {9, 0, 12, 4} lies wholly
// outside and composes nothing yet still succeeds.
TEST(DisplayBitmapRect, ComposesOnlyTheRectangleClippedToThePicture) {
    const struct {
        ImageRect rect;
        ImageRect expected;  // the pixels composed anew
    } cases[] = {
        {{2, 1, 5, 3}, {2, 1, 5, 3}},
        {{-4, -4, 2, 2}, {0, 0, 2, 2}},
        {{6, 2, 40, 40}, {6, 2, 8, 4}},
        {{9, 0, 12, 4}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        DibPtr image(Filled(8, 4, 32, {10, 20, 30, 255, 0, 0}));
        auto bitmap = ComposeDisplayBitmap(image.get());
        ASSERT_TRUE(bitmap);
        // Zeroing the bitmap first lets only the recomposed pixels show the opaque blue 10.
        std::fill(bitmap->bits.begin(), bitmap->bits.end(), 0);
        ASSERT_TRUE(ComposeDisplayRect(*bitmap, image.get(), c.rect));
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                const bool inside = x >= c.expected.left && x < c.expected.right && y >= c.expected.top &&
                                    y < c.expected.bottom;
                EXPECT_EQ(bitmap->PixelFromTop(x, y)[0], inside ? 10 : 0) << x << "," << y;
            }
        }
    }
    DibPtr image(Filled(8, 4, 32, {10, 20, 30, 255, 0, 0}));
    DibPtr other(Filled(8, 5, 32, {10, 20, 30, 255, 0, 0}));
    auto bitmap = ComposeDisplayBitmap(image.get());
    // A picture of another size (8 x 5 against 8 x 4) or no picture is refused.
    EXPECT_FALSE(ComposeDisplayRect(*bitmap, other.get(), {0, 0, 8, 4})) << "a picture of another size";
    EXPECT_FALSE(ComposeDisplayRect(*bitmap, nullptr, {0, 0, 8, 4}));
}

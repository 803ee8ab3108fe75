/*
 * Tests BrushModel: the tips it loads or is given, the points a tip becomes, spacing, stroke
 * stamping, colour slots, the picker's hit tests and colours, and the free functions that fill a
 * selection and stroke its border. Opaque32 and SolidTip build the images the tests feed in. Each
 * test uses a fresh model, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/brush_model.h"
#include "imagelib/colour_word.h"
#include "imagelib/pixel_runs.h"
#include "tests/support/pixel_at.h"
#include "tests/support/temp_folder.h"

namespace {

// A w by h 32-bit image with every pixel set to fill, written as one rectangular run.
DibPtr Opaque32(int32_t w, int32_t h, DibPixel fill) {
    DibPtr image(DibCreate(w, h, 32, kDibCreateFillZero));
    DibInfo info{};
    DibGetInfo(image.get(), &info);
    std::vector<DibPixel> pixels(static_cast<size_t>(w) * h, fill);
    DibWritePixels(&info, 0, 0, DibRunWord(w, h), kRunRect, pixels.data());
    return image;
}

// A size by size 8-bit tip whose pixels all carry the same value, so each pixel becomes a brush
// point (16 for size 4). The caller owns the returned image.
PackedDib* SolidTip(int32_t size) {
    PackedDib* tip = DibCreate(size, size, 8, kDibCreateFillZero);
    DibInfo info{};
    DibGetInfo(tip, &info);
    std::vector<DibPixel> pixels(static_cast<size_t>(size) * size, DibPixel{0, 0, 0, 0, 255, 0});
    DibWritePixels(&info, 0, 0, DibRunWord(size, size), kRunRect, pixels.data());
    return tip;
}

}  // namespace

TEST(BrushModel, BuiltinTipsAndDefaultSelection) {
    TempFolder folder;
    BrushModel brush;
    brush.LoadBrushes(folder.Path());
    // The folder is empty, so all seven tips are built in; tip 1 starts selected, 128 wide, with
    // spacing 18.
    ASSERT_EQ(brush.TipCount(), 7);
    EXPECT_EQ(brush.CurrentTip(), 1);
    EXPECT_EQ(brush.TipWidth(), 128);
    EXPECT_EQ(brush.Spacing(), 18);
    brush.SetSpacingPosition(0);
    EXPECT_EQ(brush.Spacing(), 1);
    // The 1-pixel tip: one point at the centre, spacing 1 for every slider position.
    ASSERT_TRUE(brush.SelectTipIndex(6));
    EXPECT_EQ(brush.PointCount(), 1);
    EXPECT_EQ(brush.Points()[0].dx, 0);
    EXPECT_EQ(brush.Points()[0].dy, 0);
    EXPECT_EQ(brush.Points()[0].strength, 255);
    // The entry past the single point reads strength 0.
    EXPECT_EQ(brush.Points()[1].strength, 0);
    for (int32_t position = 0; position <= kBrushSpacingMax; ++position) {
        brush.SetSpacingPosition(position);
        EXPECT_EQ(brush.Spacing(), 1) << position;
    }
}

TEST(BrushModel, TipPointsCarryTheColourAndCentreOffsets) {
    BrushModel brush;
    // The override word keeps red in its low byte and blue in its third, as the asserts below read
    // it.
    brush.SetColourOverride(0x00332211);
    ASSERT_TRUE(brush.SelectTip(DibPtr(SolidTip(4)).get()));
    EXPECT_EQ(brush.PointCount(), 16);
    const BrushPoint& first = brush.Points()[0];
    EXPECT_EQ(first.red, 0x11);
    EXPECT_EQ(first.green, 0x22);
    EXPECT_EQ(first.blue, 0x33);
    // Points run row by row from the top left; a 4-wide tip puts them at offsets -2 to 1 from its
    // centre.
    EXPECT_EQ(first.dx, -2);
    EXPECT_EQ(first.dy, -2);
    EXPECT_EQ(brush.Points()[15].dx, 1);
    // A tip that does not parse leaves the list as it was.
    EXPECT_FALSE(brush.SelectTip(nullptr));
    EXPECT_EQ(brush.PointCount(), 16);
}

TEST(BrushModel, LibraryHoldsAtMostAThousandTips) {
    BrushModel brush;
    for (int32_t i = 0; i < kBrushTipLimit; ++i) ASSERT_TRUE(brush.AddTip(MakeRoundTip(1)));
    EXPECT_FALSE(brush.AddTip(MakeRoundTip(1)));
    EXPECT_EQ(brush.TipCount(), kBrushTipLimit);
}

TEST(BrushModel, BrushFilesAreTakenInNameOrder) {
    TempFolder folder;
    // Only regular files ending in .abr, in any letter case and not starting with a dot, are
    // listed, sorted by name: c.abrx, .hidden.abr and the directory e.abr drop out.
    for (const char* name : {"b.ABR", "a.abr", ".hidden.abr", "c.abrx", "d.Abr"}) folder.Write(name, {0});
    std::filesystem::create_directory(folder / "e.abr");
    const std::vector<std::string> files = ListBrushFiles(folder.Path());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], folder / "a.abr");
    EXPECT_EQ(files[1], folder / "b.ABR");
    EXPECT_EQ(files[2], folder / "d.Abr");
}

TEST(BrushModel, StrokeInterpolation) {
    BrushModel brush;
    ASSERT_TRUE(brush.SelectTip(DibPtr(MakeRoundTip(128)).get()));
    ASSERT_EQ(brush.Spacing(), 18);
    struct Case {
        int32_t x0, y0, x1, y1, scrollX, scrollY, zoom;
        std::vector<SelectionPoint> stamps;
    };
    // The last case maps client to image as (client + scroll) x 100 / zoom: x (30 + 10) / 2 = 20,
    // y 10 / 2 = 5.
    const Case cases[] = {
        {5, 5, 5, 5, 0, 0, 100, {{5, 5}}},            // a press stamps once
        {0, 0, 10, 0, 0, 0, 100, {{10, 0}}},          // shorter than the spacing: once, at the end
        {0, 0, 40, 0, 0, 0, 100, {{20, 0}, {40, 0}}},
        {0, 0, -40, 0, 0, 0, 100, {{-20, 0}, {-40, 0}}},
        {10, 10, 30, 10, 10, 0, 200, {{20, 5}}},     // client to image through scroll and zoom
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brush.StrokePoints(c.x0, c.y0, c.x1, c.y1, c.scrollX, c.scrollY, c.zoom), c.stamps);
    }
    // A model with no tip selected gives no stamps.
    BrushModel empty;
    EXPECT_TRUE(empty.StrokePoints(0, 0, 50, 50, 0, 0, 100).empty());
}

TEST(BrushModel, SlotsAndHitTests) {
    BrushModel brush;
    // Strip x positions 120 and 10 select slots 9 and 1.
    brush.ClickSlotStrip(9 * 10 + 30);
    EXPECT_EQ(brush.CurrentSlot(), 9);
    brush.ClickSlotStrip(10);
    EXPECT_EQ(brush.CurrentSlot(), 1);
    struct Case { int32_t typed, stored; };
    // Typed hues are clamped to 0..360 and stored in the current slot, slot 1.
    for (Case c : {Case{500, 360}, Case{-5, 0}, Case{200, 200}}) {
        brush.SetHue(c.typed);
        EXPECT_EQ(brush.Slot(1).hue, c.stored);
    }
    brush.SetSaturation(101);
    EXPECT_EQ(brush.Slot(1).saturation, 100);
    // Picker 116 x 101: field 100 wide, the hue strip the last 16 columns.
    ASSERT_TRUE(brush.ClickPicker(99, 0, 116, 101));
    EXPECT_EQ(brush.Slot(1).saturation, 100);
    EXPECT_EQ(brush.Slot(1).brightness, 100);
    ASSERT_TRUE(brush.ClickPicker(110, 50, 116, 101));
    EXPECT_EQ(brush.Slot(1).hue, 178);
    EXPECT_FALSE(brush.ClickPicker(116, 0, 116, 101));
    EXPECT_EQ(brush.Slot(0).hue, 180);  // other slots keep their start values
}

TEST(BrushModel, PickerColours) {
    // Hue 0 on a 3 x 3 field: white at the top, the hue fading to its grey
    // across the middle row, black at the bottom.
    struct Case { int32_t column, row; uint32_t colour; };
    // Colours are words with red in the low byte, so 0x000000FF is pure red.
    const Case cases[] = {
        {0, 0, 0x00FFFFFF}, {2, 0, 0x00FFFFFF}, {0, 1, 0x004C4C4C},
        {1, 1, 0x002626A5}, {2, 1, 0x000000FF}, {1, 2, 0x00000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickerFieldColour(0, c.column, c.row, 3, 3), c.colour) << c.column << "," << c.row;
    }
    EXPECT_EQ(PickerHueRowColour(0, 6), 0x000000FFu);
    // A hue row is picked by its fraction of the strip's height: row 3 of 6 matches row 180 of
    // 360.
    EXPECT_EQ(PickerHueRowColour(3, 6), PickerHueRowColour(180, 360));
}

TEST(BrushModel, FillSelectionPaintsOrErasesByCoverage) {
    CSelectionMask mask;
    ASSERT_TRUE(mask.AllocFor({1, 1, 3, 2}));
    // Half coverage on the mask's two entries: painting red over white leaves green and blue at
    // 127, while pixel (0, 1) outside the mask stays white.
    std::fill(mask.Coverage(), mask.Coverage() + 2, 128);
    DibPtr image = Opaque32(4, 3, {255, 255, 255, 255, 0, 0});
    FillSelection(image.get(), mask, 0x000000FF, false);
    const DibPixel filled = PixelAt(image.get(), 2, 1);
    EXPECT_EQ(filled.red, 255);
    EXPECT_EQ(filled.green, 127);
    EXPECT_EQ(filled.blue, 127);
    EXPECT_EQ(filled.alpha, 255);
    EXPECT_EQ(PixelAt(image.get(), 0, 1).green, 255);
    // Erasing at the same coverage lowers alpha to 127 and leaves the colour as painted.
    FillSelection(image.get(), mask, 0x000000FF, true);
    EXPECT_EQ(PixelAt(image.get(), 1, 1).alpha, 127 * 255 / 255);
    EXPECT_EQ(PixelAt(image.get(), 1, 1).green, 127);  // erasing keeps the colour
}

TEST(BrushModel, BorderStrokeStampsOncePerSpacingCell) {
    BrushModel brush;
    brush.random = false;
    brush.SetColourOverride(0x000000FF);
    ASSERT_TRUE(brush.SelectTip(DibPtr(MakeRoundTip(1)).get()));
    brush.SetSpacingPosition(0);
    ASSERT_EQ(brush.Spacing(), 1);
    DibPtr image = Opaque32(8, 8, {0, 0, 0, 255, 0, 0});
    // The point at (20, 20) lies outside the 8 by 8 image and the stroke still succeeds.
    ASSERT_TRUE(StrokeSelectionBorder(image.get(), {{1, 1}, {2, 1}, {20, 20}}, brush));
    EXPECT_EQ(PixelAt(image.get(), 1, 1).red, 255);
    EXPECT_EQ(PixelAt(image.get(), 2, 1).red, 255);
    // A 4-pixel tip at spacing 4: the second point shares the first's cell.
    ASSERT_TRUE(brush.SelectTip(DibPtr(SolidTip(3)).get()));
    brush.SetSpacingPosition(50);  // trunc(4.24 x 50 x 0.02) = 4
    ASSERT_EQ(brush.Spacing(), 4);
    DibPtr second = Opaque32(8, 8, {0, 0, 0, 255, 0, 0});
    ASSERT_TRUE(StrokeSelectionBorder(second.get(), {{1, 1}, {3, 3}}, brush));
    EXPECT_EQ(PixelAt(second.get(), 2, 2).red, 255);
    EXPECT_EQ(PixelAt(second.get(), 4, 4).red, 0);
    // Tips of more than 65,536 points stroke nothing.
    ASSERT_TRUE(brush.SelectTip(DibPtr(SolidTip(257)).get()));
    EXPECT_FALSE(StrokeSelectionBorder(second.get(), {{1, 1}}, brush));
}

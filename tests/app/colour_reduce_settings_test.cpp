/*
 * Tests the colour reduction settings rows and the reduction itself. ColourReduceRows is set up
 * with five row views, edited through Group(), and closed, where Close reads the rows into
 * ColourReduceValues and keeps them for the next Setup. ReduceToOptimisedPalette commits the
 * reduced image to the document.
 */
#include <gtest/gtest.h>

#include "app/colour_reduce_settings.h"
#include "app/yem_doc.h"
#include "imagelib/work_buffer.h"

namespace {

TEST(ColourReduceRows, ClampsResetsAndKeepsOnClose) {
    // Five null views let the rows run with no widgets.
    SliderRowView* const none[5] = {};
    ColourReduceRows rows;
    rows.Setup(none);
    // Row 0 holds the colour count, clamped to 2 through 256: 1 becomes 2 and, below, 300 becomes
    // 256.
    rows.Group().SetValue(0, 1, 0);
    EXPECT_EQ(rows.Close().colours, 2);
    rows.Setup(none);
    EXPECT_EQ(rows.Group().GetValue(0), 2) << "kept for the next opening";
    rows.Group().SetValue(0, 300, 0);
    rows.Group().SetValue(2, 1, 0);
    rows.Group().SetValue(3, 1, 0);
    rows.Group().SetValue(4, 1, 0);
    ColourReduceValues values = rows.Close();
    EXPECT_EQ(values.colours, 256);
    EXPECT_EQ(values.y, 1);
    EXPECT_EQ(values.cr, 1);

    // Reset, then Cancel: the rows are read all the same.
    rows.Setup(none);
    // Reset restores 256 colours, dither 70 and y, cb, cr of 10, 5 and 5, and Close reads those
    // even on Cancel.
    rows.Reset();
    values = rows.Close();
    EXPECT_EQ(values.colours, 256);
    EXPECT_EQ(values.dither, 70);
    EXPECT_EQ(values.y, 10);
    EXPECT_EQ(values.cb, 5);
    EXPECT_EQ(values.cr, 5);
}

TEST(ColourReduceRows, ReductionCommitsAPalettedImage) {
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    CYemDoc doc;
    doc.CommitImage(DibCreate(16, 16, 24, kDibCreateFillWhite));
    ColourReduceValues values;
    values.colours = 16;
    // Reducing a white 24-bit image to 16 colours must leave a paletted image of 8 bits or fewer.
    ReduceToOptimisedPalette(doc, values);
    EXPECT_EQ(doc.imageState.imageInfo.bitCount <= 8, true);
    WorkBufferFree();
}

}  // namespace

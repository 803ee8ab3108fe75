/*
 * Checks geometry stages that lay copies of the picture onto the output: border thumbnails,
 * rotated copies, random copies, a row of shrinking copies and a rotate composite. Each test runs
 * one stage on a synthetic image through the stage fixture and compares chosen pixels with the
 * input. Two of the tests treat black output as uncovered background.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "stages/geometry/geometry_stages.h"
#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/stage_fixture.h"

namespace {

class CopiesAndComposites : public StageTest {};

// Looks only at the three colour channels; alpha and the other fields are ignored.
bool IsBlack(const DibPixel& p) { return p.blue == 0 && p.green == 0 && p.red == 0; }

TEST_F(CopiesAndComposites, TwoCellsPerSideShowFourThumbnails) {
    DibPtr image = PositionImage(20, 16);
    DibPtr result = RunStage(image.get(), "BorderThumbnailsStage", {2});
    ASSERT_NE(result, nullptr);
    // Each quarter holds the image at half size: its top-left pixel is the
    // image's first pixel, the next one two columns on.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{0, 8}, std::pair{10, 8}}) {
        EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), PixelAt(image.get(), 0, 0))) << x << "," << y;
        EXPECT_TRUE(SameColour(PixelAt(result.get(), x + 1, y + 1), PixelAt(image.get(), 2, 2))) << x << "," << y;
    }
    // One cell per side is the image at full size, and no difference is allowed.
    DibPtr whole = RunStage(image.get(), "BorderThumbnailsStage", {1});
    ExpectImageNear(image.get(), whole.get(), 0, "one cell");
}

TEST_F(CopiesAndComposites, OneRotatedCopySitsUnturnedAtTheMiddle) {
    DibPtr image = PositionImage(21, 15);
    // A single copy, clicked at 9000, 9000, must reproduce the input exactly.
    DibPtr result = RunStage(image.get(), "RotatedCopiesStage", {1, 90, 0}, ClickedRun(9000, 9000));
    ExpectImageNear(image.get(), result.get(), 0, "one copy");
}

TEST_F(CopiesAndComposites, RandomCopiesLeaveBackgroundAndMarkCoveredPixels) {
    DibPtr image = MakeImageFrom(40, 30, 24, [](int32_t x, int32_t y) {
        return DibPixel{200, static_cast<uint8_t>(100 + y), static_cast<uint8_t>(50 + x), 255, 0, 1};
    });
    DibPtr result = RunStage(image.get(), "RandomCopiesStage", {20}, SeededRun(113));
    ASSERT_NE(result, nullptr);
    int32_t background = 0;
    int32_t covered = 0;
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            if (IsBlack(p)) {
                ++background;
                continue;
            }
            ++covered;
            // Covered pixels keep the input's green and red, but blue reads 201 against the
            // input's 200, one above, which marks where a copy landed.
            ASSERT_EQ(p.blue, 201) << x << "," << y;
            ASSERT_GE(p.green, 100);
            ASSERT_GE(p.red, 50);
        }
    }
    EXPECT_GT(background, 0);
    EXPECT_GT(covered, 0);
}

TEST_F(CopiesAndComposites, CopyRowFillsItsBandWithCopies) {
    DibPtr image = PositionImage(17, 17);
    struct Case {
        int32_t level;
        int32_t firstRow;  // rows from here to the band's end are filled
        int32_t endRow;
    };
    // On 17 rows, level 1 fills rows 8 to 16, level 2 fills rows 4 to 11, and level 0 fills only
    // the last row.
    for (const Case c : {Case{1, 8, 17}, Case{2, 4, 12}, Case{0, 16, 17}}) {
        DibPtr result = RunStage(image.get(), "CopyRowStage", {c.level, 0});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 17; ++y) {
            const bool filled = y >= c.firstRow && y < c.endRow;
            EXPECT_EQ(!IsBlack(PixelAt(result.get(), 5, y)), filled) << "level " << c.level << " row " << y;
        }
    }
    // Level 1: the lower half holds one copy at half size.
    DibPtr half = RunStage(image.get(), "CopyRowStage", {1, 0});
    // At half size, output rows 8 and 12 show input rows 0 and 4, within 1 per channel.
    EXPECT_TRUE(NearColour(PixelAt(half.get(), 4, 8), PixelAt(image.get(), 4, 0), 1));
    EXPECT_TRUE(NearColour(PixelAt(half.get(), 4, 12), PixelAt(image.get(), 4, 4), 1));
}

TEST_F(CopiesAndComposites, RotateCompositeOfTheUnturnedImageReturnsTheInput) {
    DibPtr image = PositionImage(19, 13);
    for (const int32_t mode : {11, 12, 1}) {
        DibPtr result = RunStage(image.get(), "RotateCompositeStage", {100, 0, mode});
        // The mirror fold of the own position may land a hair short of it.
        ExpectImageNear(image.get(), result.get(), 1, "mode " + std::to_string(mode));
    }
    DibPtr zoomZero = RunStage(image.get(), "RotateCompositeStage", {0, 0, 1});
    DibPtr zoomOne = RunStage(image.get(), "RotateCompositeStage", {1, 0, 1});
    // A zoom of 0 must act exactly like a zoom of 1.
    ExpectImageNear(zoomOne.get(), zoomZero.get(), 0, "zoom 0 counts as 1");
}

}  // namespace

/*
 * Checks BrushStamp, which walks a list of BrushPoint dabs up to kEnd and paints, erases or makes
 * opaque the pixels of a 24- or 32-bit image, optionally also drawing the result over a
 * checkerboard into a 24-bit preview. Each test builds a fresh image through the WholeImageTest
 * fixtures, takes its DibInfo, stamps once and reads pixels back with ColourAt. A dab lands at the
 * stamp position plus its (dx, dy) minus the offset pair, and a null offset acts as zero. Random
 * orientation draws on a generator state that lives outside any one call and is set and read
 * through BrushStampSetRandomState and BrushStampRandomState.
 */
#include "imagelib/brush_stamp.h"

#include <vector>

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

class BrushStampTest : public WholeImageTest {};

// BrushPoint fields run blue, green, red, strength, dx, dy, as Dab's casts show; kEnd closes every
// list.
const BrushPoint kEnd{0, 0, 0, 0, 0, 0};

// One dab of colour (red, green, blue) at (dx, dy), then the end record.
std::vector<BrushPoint> Dab(int32_t red, int32_t green, int32_t blue, int32_t strength, int32_t dx = 0,
                            int32_t dy = 0) {
    // Colour goes in blue first, so Rgba{red, green, blue} reads back in the order the caller
    // gave.
    return {BrushPoint{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red),
                       static_cast<uint8_t>(strength), dx, dy},
            kEnd};
}

TEST_F(BrushStampTest, FullDabReplacesTwentyFourBitColour) {
    // Runs once bottom-up and once top-down so that both row layouts are checked: the dab at (1,
    // 0) must hit row 0 and leave row 2 untouched.
    for (const uint32_t flags : {0u, kDibCreateTopDown}) {
        DibPtr image = MakeImage(4, 3, 24, flags);
        Fill(image.get(), Rgba{10, 20, 30});
        const DibInfo info = InfoOf(image.get());
        const auto list = Dab(200, 100, 50, 255);
        BrushStamp(&info, nullptr, nullptr, 1, 0, nullptr, kBrushPaint, 100, 0, list.data());
        EXPECT_EQ(ColourAt(image.get(), 1, 0), (Rgba{200, 100, 50}));
        EXPECT_EQ(ColourAt(image.get(), 1, 2), (Rgba{10, 20, 30}));
    }
}

TEST_F(BrushStampTest, BlendsByStrengthAndOpacity) {
    DibPtr image = MakeImage(1, 1, 24);
    const DibInfo info = InfoOf(image.get());
    const auto list = Dab(255, 255, 255, 255);
    // opacity 50: l = 255 x 128 = 32640, half of 65280.
    BrushStamp(&info, nullptr, nullptr, 0, 0, nullptr, kBrushPaint, 50, 0, list.data());
    // The fresh pixel is black, so white at half weight is 255 x 32640 / 65280 = 127.5, which
    // comes out as 127.
    EXPECT_EQ(ColourAt(image.get(), 0, 0), (Rgba{127, 127, 127}));
}

TEST_F(BrushStampTest, ThirtyTwoBitModes) {
    struct Case {
        int32_t mode;
        Rgba before;
        int32_t strength;
        Rgba after;
    };
    // Every case stamps (200, 100, 50) at opacity 100 on one pixel; at strength 128, paint gives
    // 200 x 128 / 255 = 100 over black, and erase and opaque keep 127 of 255 of the old amount, as
    // the row comments work out.
    const Case cases[] = {
        // Onto transparency: the dab's colour at the dab's strength.
        {kBrushPaint, Rgba{1, 2, 3, 0}, 128, Rgba{200, 100, 50, 128}},
        // Onto an opaque pixel: mixed colour, alpha stays 255.
        {kBrushPaint, Rgba{0, 0, 0, 255}, 128, Rgba{100, 50, 25, 255}},
        {kBrushErase, Rgba{9, 8, 7, 255}, 255, Rgba{9, 8, 7, 0}},
        {kBrushErase, Rgba{9, 8, 7, 200}, 128, Rgba{9, 8, 7, 99}},  // (127 x 200) / 255
        {kBrushOpaque, Rgba{9, 8, 7, 0}, 255, Rgba{9, 8, 7, 255}},
        {kBrushOpaque, Rgba{9, 8, 7, 100}, 128, Rgba{9, 8, 7, 178}},  // 255 - 127 x 155 / 255
    };
    for (const Case& c : cases) {
        DibPtr image = MakeImage(1, 1, 32);
        SetColour(image.get(), 0, 0, c.before);
        const DibInfo info = InfoOf(image.get());
        const auto list = Dab(200, 100, 50, c.strength);
        BrushStamp(&info, nullptr, nullptr, 0, 0, nullptr, c.mode, 100, 0, list.data());
        EXPECT_EQ(ColourAt(image.get(), 0, 0), c.after) << c.mode << " " << c.strength;
    }
}

TEST_F(BrushStampTest, DabsBeyondTheEdgeAreSkipped) {
    DibPtr image = MakeImage(3, 3, 24);
    const DibInfo info = InfoOf(image.get());
    // With offset (1, 1) subtracted, the dabs at (-1, 0), (5, 0) and (0, -9) fall outside the 3 x
    // 3 image; only (1, 1) + (1, 1) - (1, 1) = (1, 1) lands.
    const std::vector<BrushPoint> list = {
        {0, 0, 255, 255, -1, 0}, {0, 0, 255, 255, 5, 0}, {0, 0, 255, 255, 0, -9}, {0, 0, 255, 255, 1, 1}, kEnd};
    const int32_t offset[2] = {1, 1};
    BrushStamp(&info, nullptr, nullptr, 1, 1, offset, kBrushPaint, 100, 0, list.data());
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            // Every other pixel stays black, so the skipped dabs write nothing anywhere.
            EXPECT_EQ(ColourAt(image.get(), x, y), (x == 1 && y == 1 ? Rgba{255, 0, 0} : Rgba{0, 0, 0}));
        }
    }
}

TEST_F(BrushStampTest, RandomOrientationStepsItsOwnGenerator) {
    struct Case {
        uint32_t before;
        uint32_t after;
        int32_t x, y;  // where a dab at (+2, +1) lands from (3, 3)
    };
    // Each row sets the state, stamps once and checks the state after and where the (2, 1) dab
    // lands from (3, 3): orientation 1 gives (3 + 1, 3 + 2) = (4, 5), orientation 2 gives (3 - 1,
    // 3 - 2) = (2, 1), orientation 3 gives (3 - 2, 3 - 1) = (1, 2).
    const Case cases[] = {
        {0, 1, 5, 4},          {1, 2, 5, 4},          {2, 11, 5, 4},         // first stamps: orientation 0
        {317605862, 656423511, 4, 5},                                       // 1: (dy, dx)
        {17821, 317605862, 2, 1},                                           // 2: (-dy, -dx)
        {132, 17821, 1, 2},                                                 // 3: (-dx, -dy)
    };
    for (const Case& c : cases) {
        DibPtr image = MakeImage(7, 7, 24);
        const DibInfo info = InfoOf(image.get());
        const auto list = Dab(255, 255, 255, 255, 2, 1);
        BrushStampSetRandomState(c.before);
        // The 1 before the list turns on random orientation, which moves the generator from the
        // before state to the after state.
        BrushStamp(&info, nullptr, nullptr, 3, 3, nullptr, kBrushPaint, 100, 1, list.data());
        EXPECT_EQ(BrushStampRandomState(), c.after);
        EXPECT_EQ(ColourAt(image.get(), c.x, c.y), (Rgba{255, 255, 255})) << c.before;
    }
    // The state outlives the test, so it is put back to 0 for the tests that follow.
    BrushStampSetRandomState(0);
}

TEST_F(BrushStampTest, PreviewShowsResultOverCheckerboard) {
    DibPtr image = MakeImage(40, 20, 32);  // transparent
    DibPtr preview = MakeImage(40, 20, 24);
    const DibInfo info = InfoOf(image.get());
    const DibInfo previewInfo = InfoOf(preview.get());
    // A half-strength red dab at (2, 3) and a full-strength one at (19, 3) on a transparent 32-bit
    // image.
    const std::vector<BrushPoint> list = {{0, 0, 255, 128, 0, 0}, {0, 0, 255, 255, 17, 0}, kEnd};
    const int32_t offset[2] = {0, 0};
    BrushStamp(&info, &previewInfo, previewInfo.bits, 2, 3, offset, kBrushPaint, 100, 0, list.data());
    // Alpha 128 over the dark cell: red (255 x 128 + 96 x 127) / 255 = 175, others 96 x 127 / 255 = 47.
    EXPECT_EQ(ColourAt(preview.get(), 2, 3), (Rgba{175, 47, 47}));
    // An opaque result hides the light cell at x = 19.
    EXPECT_EQ(ColourAt(preview.get(), 19, 3), (Rgba{255, 0, 0}));
    // No dab touched (3, 3), so the preview is not drawn there and keeps its initial black.
    EXPECT_EQ(ColourAt(preview.get(), 3, 3), (Rgba{0, 0, 0}));
}

TEST_F(BrushStampTest, NothingHappensForOtherDepthsOrMissingList) {
    DibPtr image = MakeImage(2, 2, 15);
    const DibInfo info = InfoOf(image.get());
    const auto list = Dab(255, 255, 255, 255);
    // Depth 15 is neither 24 nor 32, so the stamp leaves the pixel black.
    BrushStamp(&info, nullptr, nullptr, 0, 0, nullptr, kBrushPaint, 100, 0, list.data());
    EXPECT_EQ(ColourAt(image.get(), 0, 0), (Rgba{0, 0, 0}));
    // A null list or null image info must return without crashing; only survival is checked.
    BrushStamp(&info, nullptr, nullptr, 0, 0, nullptr, kBrushPaint, 100, 0, nullptr);
    BrushStamp(nullptr, nullptr, nullptr, 0, 0, nullptr, kBrushPaint, 100, 0, list.data());
}

}  // namespace

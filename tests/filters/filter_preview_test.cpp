#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "filters/filter_entry.h"
#include "filters/filter_preview.h"
#include "imagelib/fit_copies.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "resources/app_strings.h"
#include "tests/filters/filter_test_host.h"
#include "tests/filters/test_categories.h"

namespace {

using test_categories::Installed;

// A 200 x 300 control over a 400 x 200 source: the fitted image spans the
// width (200 pixels) and rows 100..199.
PreviewGeometry FittedWidth200() {
    PreviewGeometry geometry;
    geometry.SetClientSize(200, 300);
    geometry.SetSource(400, 200, ImageRect{}, kPreviewFitView);
    return geometry;
}

}  // namespace

TEST(PreviewGeometry, ScaleRectTruncatesAndKeepsOnePixel) {
    const struct {
        ImageRect in;
        int32_t percent;
        ImageRect out;
    } cases[] = {
        {{0, 0, 221, 243}, 50, {0, 0, 110, 121}},
        {{-3, -3, 5, 5}, 50, {-1, -1, 2, 2}},
        {{0, 0, 1, 1}, 50, {0, 0, 1, 1}},
        {{10, 20, 10, 20}, 100, {10, 20, 11, 21}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScaleRect(c.in, c.percent), c.out) << c.in.right << " " << c.percent;
}

TEST(PreviewGeometry, ImageRectCentresTheFittedImage) {
    const PreviewGeometry wide = FittedWidth200();
    EXPECT_EQ(wide.ImageRectInClient(), (ImageRect{0, 100, 200, 200}));
    PreviewGeometry tall;
    tall.SetClientSize(200, 300);
    tall.SetSource(100, 600, ImageRect{}, kPreviewFitView);
    EXPECT_EQ(tall.ImageRectInClient(), (ImageRect{75, 0, 125, 300}));
}

TEST(PreviewGeometry, ClickGivesTenThousandthsRoundingUp) {
    const struct {
        int32_t x;
        int32_t y;
        int32_t pointX;
        int32_t pointY;
    } cases[] = {
        {100, 150, 5000, 5000},  // the middle
        {0, 100, 0, 0},          // left and top edges
        {199, 199, 9950, 9900},  // one pixel inside the right and bottom edges
    };
    for (const auto& c : cases) {
        PreviewGeometry geometry = FittedWidth200();
        int32_t point[2] = {-1, -1};
        EXPECT_EQ(geometry.Click(c.x, c.y, point), PreviewClick::kSet);
        EXPECT_EQ(point[0], c.pointX) << c.x;
        EXPECT_EQ(point[1], c.pointY) << c.y;
    }
}

TEST(PreviewGeometry, ClickOutsideTheImageOrNearThePoint) {
    PreviewGeometry geometry = FittedWidth200();
    int32_t point[2] = {-1, -1};
    EXPECT_EQ(geometry.Click(100, 50, point), PreviewClick::kIgnored);  // above the fitted image
    EXPECT_EQ(point[0], -1);
    ASSERT_EQ(geometry.Click(100, 150, point), PreviewClick::kSet);
    // Within six pixels left and above, five right and below: removed.
    EXPECT_EQ(geometry.Click(105, 144, point), PreviewClick::kRemoved);
    EXPECT_EQ(point[0], -1);
    EXPECT_EQ(point[1], -1);
    // Without a point, the same place sets one.
    EXPECT_EQ(geometry.Click(105, 144, point), PreviewClick::kSet);
    // Six pixels right is far enough to move it.
    EXPECT_EQ(geometry.Click(111, 144, point), PreviewClick::kSet);
    EXPECT_EQ(point[0], (111 * 10000 + 199) / 200);
}

TEST(PreviewGeometry, OneToOneViewOnlyForASourceLargerBothWays) {
    const struct {
        int32_t width;
        int32_t height;
        bool fit;
    } cases[] = {{100, 1000, true}, {1000, 300, true}, {201, 301, false}, {1000, 1000, false}};
    for (const auto& c : cases) {
        PreviewGeometry geometry;
        geometry.SetClientSize(200, 300);
        geometry.SetSource(c.width, c.height, ImageRect{}, kPreviewOneToOne);
        EXPECT_EQ(geometry.FitView(), c.fit) << c.width << " x " << c.height;
        int32_t point[2] = {-1, -1};
        // The 1:1 view pans instead of setting a point.
        EXPECT_EQ(geometry.Click(100, 150, point) == PreviewClick::kIgnored, !c.fit);
    }
}

TEST(PreviewGeometry, PanStaysInsideTheSourceRectangle) {
    PreviewGeometry geometry;
    geometry.SetClientSize(200, 100);
    const ImageRect source{100, 50, 1100, 850};
    geometry.SetSource(2000, 2000, source, kPreviewOneToOne);
    ASSERT_FALSE(geometry.FitView());
    EXPECT_EQ(geometry.PanRect(), (ImageRect{500, 400, 700, 500}));  // centred
    ASSERT_TRUE(geometry.StartPan(50, 50));
    geometry.MovePan(-5000, -5000);  // dragged far left and up: shows the bottom right
    EXPECT_EQ(geometry.PanRect(), (ImageRect{900, 750, 1100, 850}));
    geometry.MovePan(5000, 5000);
    EXPECT_EQ(geometry.PanRect(), (ImageRect{100, 50, 300, 150}));
    geometry.MovePan(60, 45);
    EXPECT_EQ(geometry.PanRect(), (ImageRect{490, 405, 690, 505}));
    EXPECT_EQ(geometry.PreviewSourceRect(), geometry.PanRect());
    EXPECT_TRUE(geometry.EndPan());
    // The same source again keeps the pan position.
    geometry.SetSource(2000, 2000, source, kPreviewKeepView);
    EXPECT_EQ(geometry.PanRect(), (ImageRect{490, 405, 690, 505}));
}

TEST(FilterPreviewModel, PreviewBlocksOfAnotherSizeOrDepthAreRefused) {
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    FilterController controller;
    FilterPreview preview(controller);
    const struct {
        int32_t width;
        int32_t height;
        int32_t depth;
        bool taken;
    } cases[] = {{20, 10, 24, true}, {20, 10, 32, true}, {19, 10, 24, false}, {20, 11, 24, false},
                 {20, 10, 8, false}, {20, 10, 4, false}};
    // Without a client size there are no buffers: everything is refused.
    DibPtr block(DibCreate(20, 10, 24, kDibCreateFillWhite));
    EXPECT_FALSE(preview.SetPreviewBits(block.get()));
    preview.SetClientSize(20, 10);
    for (const auto& c : cases) {
        DibPtr made(DibCreate(c.width, c.height, c.depth, 0));
        ASSERT_NE(made, nullptr);
        DibInfo info{};
        ASSERT_TRUE(DibGetInfo(made.get(), &info));
        EXPECT_EQ(preview.SetPreviewBits(made.get()), c.taken)
            << c.width << "x" << c.height << "x" << c.depth << " made " << info.bitCount;
        EXPECT_EQ(preview.SetFitImageBits(made.get()), c.taken);
    }
    WorkBufferFree();
}

TEST(FilterPreviewModel, ConversionTurnsRowsTopFirstAndChannelsToRgb) {
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    DibPtr block(DibCreate(2, 2, 24, 0));
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(block.get(), &info));
    // Bottom-up: stored row 0 is the picture's last row.
    uint8_t* bottom = info.bits;
    uint8_t* top = info.bits + info.stride;
    bottom[0] = 1, bottom[1] = 2, bottom[2] = 3;
    top[3] = 4, top[4] = 5, top[5] = 6;
    PreviewPicture picture;
    ASSERT_TRUE(PictureFromDib(block.get(), 2, 2, &picture));
    EXPECT_EQ(picture.Pixel(0, 1)[0], 3);
    EXPECT_EQ(picture.Pixel(0, 1)[2], 1);
    EXPECT_EQ(picture.Pixel(1, 0)[0], 6);
    EXPECT_EQ(picture.Pixel(1, 0)[2], 4);
    WorkBufferFree();
}

TEST(FilterPreviewModel, SourceCopyOutlivesTheDisplayPicture) {
    FilterController controller;
    FilterPreview preview(controller);
    preview.SetClientSize(4, 2);
    // A 6 x 3 display picture: stride 20, bottom row first; each pixel's blue is x + 10 y.
    std::vector<uint8_t> bits(20 * 3, 0);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 6; ++x) bits[static_cast<size_t>((2 - y) * 20 + x * 3)] = static_cast<uint8_t>(x + 10 * y);
    }
    controller.SetCentrePoint(1, 1);
    preview.SetImage(bits.data(), 6, 3, ImageRect{1, 0, 6, 3}, kPreviewOneToOne);
    EXPECT_FALSE(preview.HasPoint());  // setting the source clears the point
    ASSERT_FALSE(preview.geometry.FitView());
    std::fill(bits.begin(), bits.end(), 0xEE);  // the document rebuilds its picture
    PreviewPicture atPan;
    preview.PictureAtPan(&atPan);
    // Pan rectangle 1 + 5/2 - 2 = 1 .. 5, 0 + 1 - 1 = 0 .. 2.
    EXPECT_EQ(preview.geometry.PanRect(), (ImageRect{1, 0, 5, 2}));
    EXPECT_EQ(atPan.Pixel(0, 0)[2], 1);
    EXPECT_EQ(atPan.Pixel(3, 1)[2], 14);
    preview.DropSource();
    preview.PictureAtPan(&atPan);
    EXPECT_EQ(atPan.Pixel(0, 0)[2], 0);
}

// Apply in speed mode, on the test category's inverting filter.
class SpeedModeTest : public FilterHostTest {
protected:
    void SetUp() override {
        SetUpDialog(1000, 600);
        host.answer = kDialogCancel;
        ASSERT_EQ(DispatchFilterCategory(&state, 1), 0);  // remembers filter 0 with its defaults
    }

    Installed colour{1};
};

TEST_F(SpeedModeTest, ReducedRunOnlyWithoutSelectionOrFullSizeMark) {
    const struct {
        int32_t speed;
        int32_t zoom;
        ImageRect selection;
        const char* name;
        int32_t ranWidth;
        int32_t ranHeight;
    } cases[] = {
        {1, 50, {}, " 反転", 500, 300},
        {1, 50, {10, 20, 110, 70}, " 反転", 100, 50},
        {1, 50, {}, " 反転\xE2\x80\xBB", 1000, 600},  // U+203B in UTF-8
        {1, 100, {}, " 反転", 1000, 600},
        {0, 50, {}, " 反転", 1000, 600},
        {1, 1, {}, " 反転", 10, 6},
    };
    for (const auto& c : cases) {
        state.speedMode = c.speed;
        state.zoomPercent = c.zoom;
        state.selectionRect = c.selection;
        theFilterDialog.filterName = c.name;
        std::free(state.filterResult);
        state.filterResult = nullptr;
        ASSERT_EQ(DispatchFilterCategory(&state, kRepeatLastFilterCode), 1) << c.zoom;
        EXPECT_EQ(theFilterDialog.appliedWidth, c.ranWidth) << c.name << " " << c.zoom;
        EXPECT_EQ(theFilterDialog.appliedHeight, c.ranHeight);
        DibInfo info{};
        ASSERT_TRUE(DibGetInfo(state.filterResult, &info));
        EXPECT_EQ(info.width, 1000);
        EXPECT_EQ(info.height, 600);
        EXPECT_EQ(theFilterDialog.statusText.rfind("処理時間は ", 0), 0u) << theFilterDialog.statusText;
    }
}

TEST_F(SpeedModeTest, AFailedRunReportsNoTime) {
    // A queue that overflowed is refused by the run: no result, no time.
    image.reset(DibCreate(1, 1, 24, 0));
    state.currentImage = nullptr;
    EXPECT_EQ(DispatchFilterCategory(&state, kRepeatLastFilterCode), 0);
    state.currentImage = image.get();
    theFilterDialog.engine.queueOverflows = 0;
    struct Overflowing {
        static int32_t Category() {
            FilterEnterCallbackMode();
            for (int32_t i = 0; i < 100000; ++i) theFilterDialog.engine.ComposeLine(1, 100, 0);
            return 0;
        }
    };
    theFilterDialog.lastCategory = &Overflowing::Category;
    EXPECT_EQ(theFilterDialog.Apply(), 0);
    EXPECT_EQ(state.filterResult, nullptr);
    EXPECT_EQ(theFilterDialog.statusText, "処理が中断されました....");
}

// A run whose result finds no memory makes none and says so, in full and
// reduced alike (the reduced one runs on a quarter and then needs the whole),
// also to a caller without the dialog's status; the next run with memory
// clears the verdict.
TEST_F(SpeedModeTest, ARunWithoutMemoryForItsResultSaysSo) {
    struct Gate {
        // The 1000 x 600 result's block and larger cannot be had.
        static bool Allow(size_t bytes) { return bytes < 1000 * 600 * 3; }
    };
    for (const int32_t zoom : {100, 50}) {
        state.speedMode = 1;
        state.zoomPercent = zoom;
        state.selectionRect = {};
        theFilterDialog.filterName = "反転";
        std::free(state.filterResult);
        state.filterResult = nullptr;
        DibSetAllocGate(&Gate::Allow);
        const int32_t applied = DispatchFilterCategory(&state, kRepeatLastFilterCode);
        DibSetAllocGate(nullptr);
        EXPECT_EQ(applied, 0) << zoom;
        EXPECT_EQ(theFilterDialog.appliedWidth, 1000 * zoom / 100) << zoom;
        EXPECT_EQ(state.filterResult, nullptr) << zoom;
        EXPECT_EQ(theFilterDialog.statusText, kOutOfMemoryText) << zoom;
        EXPECT_TRUE(LastFilterRanOutOfMemory()) << zoom;
    }
    std::free(state.filterResult);
    state.filterResult = nullptr;
    ASSERT_EQ(DispatchFilterCategory(&state, kRepeatLastFilterCode), 1);
    EXPECT_FALSE(LastFilterRanOutOfMemory());
}

// Successive previews of one size write into the kept fitted copy,
// enlargement and (once the control gave it back) screen bitmap, and give
// the bytes of the pipeline made of new blocks; another size makes new
// ones. Run on a 32-bit source with transparency, so that the enlargement's
// checkerboard takes part.
TEST(FilterPreviewModel, PreviewsOfOneSizeReuseTheirBlocksAndGiveTheSamePicture) {
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    ReleasePreviewBlocks();
    DibPtr image(DibCreate(97, 61, 32, 0));
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(image.get(), &info));
    for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(i * 37 + (i >> 7));
    FilterController controller;
    const FilterQueueFunction queue = [](CFilterEngine& engine) { engine.TentBlur(2, 0, 0); };
    const ImageRect selection{3, 5, 90, 57};

    // The pipeline of new blocks each time.
    auto fresh = [&](int32_t width, int32_t height) {
        PreviewPicture picture;
        const ImageRect box = ScaleRect(ImageRect{0, 0, width, height}, 50);
        ImageRect placed;
        DibPtr copy(DibFitInto(image.get(), selection.AsArray(), box.AsArray(), &placed.left));
        DibPtr result(controller.Preview(copy.get(), placed.AsArray(), queue));
        DibPtr enlarged(DibMakePreview(result.get(), width, height, nullptr, 1));
        EXPECT_TRUE(PictureFromDib(enlarged.get(), width, height, &picture));
        return picture;
    };

    FilterPreview preview(controller);
    preview.SetClientSize(120, 80);
    const PreviewPicture want = fresh(120, 80);
    const PreviewBlocks& blocks = ThePreviewBlocks();
    const PackedDib* fitted = nullptr;
    const PackedDib* enlarged = nullptr;
    const uint8_t* screens[3] = {};
    for (int32_t round = 0; round < 3; ++round) {
        // Whatever a kept block holds is written over.
        for (PackedDib* kept : {blocks.fitted.get(), blocks.enlarged.get()}) {
            DibInfo stale{};
            if (kept != nullptr && DibGetInfo(kept, &stale)) {
                std::memset(stale.bits, 0xAB, static_cast<size_t>(stale.imageSize));
            }
        }
        PreviewPicture picture;
        ASSERT_TRUE(ComputePreviewPicture(controller, image.get(), selection, 120, 80, queue, &picture, nullptr));
        EXPECT_EQ(picture.rgb, want.rgb) << "round " << round;
        if (round > 0) {
            EXPECT_EQ(blocks.fitted.get(), fitted);
            EXPECT_EQ(blocks.enlarged.get(), enlarged);
        }
        // Round 0's bitmap came back when round 1's replaced it on the control.
        screens[round] = picture.rgb.data();
        if (round == 2) EXPECT_EQ(screens[2], screens[0]);
        fitted = blocks.fitted.get();
        enlarged = blocks.enlarged.get();
        ASSERT_TRUE(preview.SetPreviewPicture(std::move(picture)));
    }

    // Another size: new blocks, and still the pipeline's bytes.
    PreviewPicture other;
    ASSERT_TRUE(ComputePreviewPicture(controller, image.get(), selection, 64, 90, queue, &other, nullptr));
    EXPECT_NE(blocks.fitted.get(), fitted);
    EXPECT_NE(blocks.enlarged.get(), enlarged);
    ASSERT_TRUE(DibGetInfo(blocks.enlarged.get(), &info));
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 90);
    EXPECT_EQ(other.rgb, fresh(64, 90).rgb);
    ReleasePreviewBlocks();
    EXPECT_EQ(blocks.fitted, nullptr);
    WorkBufferFree();
}

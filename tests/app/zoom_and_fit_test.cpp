/*
 * Checks the zoom step tables, the fit-zoom arithmetic and how CYemDoc applies them. The step and
 * fit functions are tested as plain functions. The document tests use a host that reports fixed
 * geometry. They check that a fit happens on SetImage and on undo only when the document was built
 * with speed mode on. They also check that the zoom commands need an image and stay within the
 * range.
 */
#include <gtest/gtest.h>

#include "app/yem_doc.h"
#include "app/zoom_steps.h"

namespace {

TEST(ZoomSteps, FineBelowOneHundredCoarseAboveAndClamped) {
    // The table shows steps of 5 up to 100 and of 50 above it, with 400 as the ceiling for zooming
    // in and 10 as the floor for zooming out; for example 100 steps in to 150 and out to 95.
    struct Case { int32_t from, in, out; };
    const Case cases[] = {
        {10, 15, 10}, {95, 100, 90}, {100, 150, 95}, {150, 200, 100}, {400, 400, 350}, {350, 400, 300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomInStep(c.from), c.in) << c.from;
        EXPECT_EQ(ZoomOutStep(c.from), c.out) << c.from;
    }
}

TEST(FitZoom, LargestMultipleOfFiveThatFitsAndShowsAtMostAMillionPixels) {
    struct Case { int32_t width, height, roomW, roomH, zoom; };
    // In the last case 50 percent of 2000 x 500 is 1000 x 250, which just fills the room's width,
    // so 55 would be too wide.
    const Case cases[] = {
        {4000, 3000, 1600, 1000, 25},  // 30 % would show 1,080,000 pixels
        {800, 600, 1600, 1000, 100},
        {1000, 1000, 1600, 1000, 100}, // exactly a million pixels fits
        {1001, 1000, 1600, 1000, 95},
        {8192, 8192, 100, 100, 10},    // nothing fits: the smallest zoom
        {2000, 500, 1000, 1000, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitZoomPercent(c.width, c.height, c.roomW, c.roomH), c.zoom) << c.width << "x" << c.height;
    }
}

TEST(FitZoom, AvailableAreaIsTheScreenLessTheFrameAroundTheViewAndFortyPixels) {
    int32_t w = 0, h = 0;
    // The frame-minus-view difference (1000 - 700, 800 - 600) comes off both sides, and the extra
    // 40 comes off the height only.
    FitAvailableArea({1920, 1080, 1000, 800, 700, 600}, &w, &h);
    EXPECT_EQ(w, 1920 - 300);
    EXPECT_EQ(h, 1080 - 200 - 40);
}

class FixedScreenHost : public DocumentHost {
public:
    bool MeasureFitGeometry(FitGeometry* geometry) override {
        // Room for 160 x 100 once the frame's border and the 40 pixels go.
        *geometry = {260, 240, 600, 500, 500, 400};
        return true;
    }
};

TEST(FitZoom, AppliesOnlyInSpeedModeWhenAnImageIsSet) {
    FixedScreenHost host;
    for (int32_t speed : {0, 1}) {
        CYemDoc doc(&host, speed);
        doc.SetZoom(150);
        ASSERT_TRUE(doc.SetImage(DibCreate(400, 300, 24, 0), "big.bmp"));
        // With room for 160 x 100, 40 percent of 400 x 300 would be 160 x 120 and too tall, so 30
        // percent (120 x 90) is the fit.
        EXPECT_EQ(doc.Zoom(), speed ? 30 : 150) << "speed " << speed;
        EXPECT_EQ(doc.imageState.zoomPercent, doc.Zoom());
    }
}

TEST(FitZoom, UndoOfASizeChangeRefitsOnlyInSpeedMode) {
    FixedScreenHost host;
    for (int32_t speed : {0, 1}) {
        CYemDoc doc(&host, speed);
        doc.CommitImage(DibCreate(400, 300, 24, 0));
        doc.CommitImage(DibCreate(100, 100, 24, 0));
        doc.SetZoom(100);
        // Undo brings back the 400 x 300 image; only in speed mode does that size change replace
        // the zoom of 100 with the fitted 30.
        doc.OnEditUndo();
        EXPECT_EQ(doc.Zoom(), speed ? 30 : 100) << "speed " << speed;
    }
}

TEST(SpeedMode, TurningItOffResetsTheZoomTo100) {
    CYemDoc doc(nullptr, 1);
    doc.SetZoom(35);
    doc.OnToggleSpeedMode();
    EXPECT_EQ(doc.imageState.speedMode, 0);
    EXPECT_EQ(doc.Zoom(), 100);
}

TEST(ZoomCommands, EnabledOnlyWithAnImageAndInsideTheRange) {
    CYemDoc doc;
    EXPECT_FALSE(doc.CanZoomIn());
    EXPECT_FALSE(doc.CanZoomOut());
    doc.CommitImage(DibCreate(4, 4, 24, 0));
    // At 400, the top of the range, zoom in is disabled while zoom out still steps down to 350.
    doc.SetZoom(400);
    EXPECT_FALSE(doc.CanZoomIn());
    EXPECT_TRUE(doc.CanZoomOut());
    doc.OnZoomOut();
    EXPECT_EQ(doc.imageState.zoomPercent, 350);
}

}  // namespace

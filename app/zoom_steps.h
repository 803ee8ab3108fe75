#pragma once
// Zoom percentages: the zoom commands' steps and the fitted zoom of speed mode.

#include <cstdint>

constexpr int32_t kZoomMin = 10;
constexpr int32_t kZoomMax = 400;
constexpr int32_t kZoomDefault = 100;
constexpr int32_t kZoomFineStep = 5;     // below 100 percent
constexpr int32_t kZoomCoarseStep = 50;  // from 100 percent up
// Speed mode keeps the shown picture at or below this many pixels.
constexpr int64_t kFitMaxShownPixels = 1000000;
// Room FitZoom leaves below the frame for the task bar.
constexpr int32_t kFitBottomMargin = 40;

// ..., 95, 100, 150, ..., 400; never above kZoomMax.
int32_t ZoomInStep(int32_t zoom);
// ..., 150, 100, 95, ..., 10; never below kZoomMin.
int32_t ZoomOutStep(int32_t zoom);

// The largest multiple of 5 from 100 down to 10 at which a width x height
// image shows within availableWidth x availableHeight and at most
// kFitMaxShownPixels pixels; 10 when none fits.
int32_t FitZoomPercent(int32_t width, int32_t height, int32_t availableWidth, int32_t availableHeight);

// What FitZoom measures: the screen, the main frame and the view, in pixels.
struct FitGeometry {
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t frameWidth;
    int32_t frameHeight;
    int32_t viewWidth;
    int32_t viewHeight;
};

// The room the view could have if the frame filled the screen.
void FitAvailableArea(const FitGeometry& geometry, int32_t* width, int32_t* height);

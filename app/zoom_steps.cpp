/*
 * Steps the zoom percentage for the zoom commands and finds speed mode's fitted zoom, always
 * within kZoomMin to kZoomMax.
 */
#include "app/zoom_steps.h"

int32_t ZoomInStep(int32_t zoom) {
    // At exactly 100 the coarse step applies, so 95 goes to 100 but 100 goes to 150.
    const int32_t next = zoom < kZoomDefault ? zoom + kZoomFineStep : zoom + kZoomCoarseStep;
    return next > kZoomMax ? kZoomMax : next;
}

int32_t ZoomOutStep(int32_t zoom) {
    // At exactly 100 the fine step applies: 150 goes to 100, 100 goes to 95.
    const int32_t next = zoom > kZoomDefault ? zoom - kZoomCoarseStep : zoom - kZoomFineStep;
    return next < kZoomMin ? kZoomMin : next;
}

int32_t FitZoomPercent(int32_t width, int32_t height, int32_t availableWidth, int32_t availableHeight) {
    for (int32_t zoom = kZoomDefault; zoom >= kZoomMin; zoom -= kZoomFineStep) {
        // 64-bit products, so large images times zoom cannot overflow.
        const int64_t shownWidth = static_cast<int64_t>(width) * zoom / 100;
        const int64_t shownHeight = static_cast<int64_t>(height) * zoom / 100;
        // Example: 4000 x 3000 in 1900 x 1000 rejects 30 (1,080,000 pixels) and returns 25.
        if (shownWidth <= availableWidth && shownHeight <= availableHeight &&
            shownWidth * shownHeight <= kFitMaxShownPixels) {
            return zoom;
        }
    }
    return kZoomMin;
}

void FitAvailableArea(const FitGeometry& geometry, int32_t* width, int32_t* height) {
    *width = geometry.screenWidth - (geometry.frameWidth - geometry.viewWidth);
    *height = geometry.screenHeight - (geometry.frameHeight - geometry.viewHeight) - kFitBottomMargin;
}

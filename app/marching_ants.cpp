/*
 * Capture is tested first, so it rules over every tool, and the rectangle tool steps only while
 * its selection rectangle is empty.
 */
#include "app/marching_ants.h"

#include "resources/command_ids.h"

bool MarchingAntsShouldStep(int32_t toolMode, bool viewHasCapture, bool selectionRectEmpty) {
    if (viewHasCapture) return false;
    if (toolMode == kIdToolText || toolMode == kIdToolBrush || toolMode == kIdToolEraser) return false;
    if (toolMode == kIdToolRectangle && !selectionRectEmpty) return false;
    return true;
}

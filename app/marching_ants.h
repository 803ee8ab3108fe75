#pragma once
// When the editing view's once-a-second timer steps the selection masks'
// marching ants.

#include <cstdint>

// Not while the view holds the mouse capture, not for the text, brush and
// eraser tools, and not for the rectangle tool while its selection
// rectangle is set (the tracker is drawn instead).
bool MarchingAntsShouldStep(int32_t toolMode, bool viewHasCapture, bool selectionRectEmpty);

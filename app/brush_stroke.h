#pragma once
// Brush strokes on the document: preparing the image for a stroke, stamping
// a stroke segment into the current image and the display bitmap, and the
// eyedropper.

#include <cstdint>

#include "app/brush_model.h"
#include "app/image_rect.h"
#include "app/yem_doc.h"

// Makes the current image a 32-bit bottom-up one (a commit of its own when it
// was not), then commits a copy for the stroke to paint into, so that the
// image before the stroke is one undo step. False when there is no image or
// it cannot be converted; std::bad_alloc, nothing changed, when the images
// for the stroke cannot be had.
bool BeginBrushStroke(CYemDoc& doc);

// Stamps the brush along the segment between two client points of a view
// scrolled to (scrollX, scrollY), into the current image in place and into
// the display bitmap, at the current layer's offset. Returns the rectangle
// of displayed image pixels the dabs may have changed (empty for none).
ImageRect StampBrushStroke(CYemDoc& doc, const BrushModel& brush, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t scrollX, int32_t scrollY);

// Ends a stroke whose dabs changed stroke (the union of StampBrushStroke's
// rectangles): the current image is committed again without a new undo
// step, and only that rectangle of the display picture is composed anew.
int32_t EndBrushStroke(CYemDoc& doc, const ImageRect& stroke);

// Reads the current layer's pixel under image point (x, y) as a COLORREF;
// false outside the image.
bool PickBrushColour(CYemDoc& doc, int32_t x, int32_t y, uint32_t* colour);

// Makes colour (COLORREF, or kBrushNoOverride for the slot colour) the
// brush colour and the document's drawing colour, and rebuilds the tip in it.
void SetBrushColour(CYemDoc& doc, BrushModel& brush, int32_t colour);

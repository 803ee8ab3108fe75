/*
 * Turns an optional left, top, right, bottom rectangle (right and bottom exclusive) into a DibArea
 * of bounds and precomputed scale factors. DibDrawRect builds its area that way and returns
 * without drawing if DibSetArea fails, then fills or outlines the area through DibWritePixels.
 * DibCopySpan moves a block of pixels between two images one row at a time through the shared work
 * row.
 */
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"

namespace {

// A zero value gives 1 instead of dividing by zero, so the inverse factors stay finite for
// one-pixel areas.
double ReciprocalOrOne(double value) { return value == 0.0 ? 1.0 : 1.0 / value; }

// Example: a 101x51 area gives last column 100, last row 50, halves 50 and 25, aspectX 0.5,
// aspectY 1 and radius 25; only the longer half's aspect factor drops below 1.
void FillAreaFactors(DibArea* area) {
    area->lastColumn = area->width - 1 > 0 ? area->width - 1 : 0;
    area->lastRow = area->height - 1 > 0 ? area->height - 1 : 0;
    area->invLastColumn = ReciprocalOrOne(area->lastColumn);
    area->invLastRow = ReciprocalOrOne(area->lastRow);
    area->halfWidth = area->lastColumn / 2;
    area->halfHeight = area->lastRow / 2;
    const double hw = area->halfWidth;
    const double hh = area->halfHeight;
    area->aspectX = (hw >= hh && hw > 0) ? hh / hw : 1.0;
    area->aspectY = (hw < hh && hh > 0) ? hw / hh : 1.0;
    area->radius = hw < hh ? hw : hh;
    area->invHalfWidth = ReciprocalOrOne(hw);
    area->invHalfHeight = ReciprocalOrOne(hh);
    area->invRadius = ReciprocalOrOne(area->radius);
}

}  // namespace

int32_t DibSetArea(PackedDib* block, DibArea* area, const int32_t* rect) {
    if (area == nullptr) return 0;
    int32_t fullWidth = 0;
    int32_t fullHeight = 0;
    // With an image, the area starts as the whole image. A rectangle is clamped to the image and
    // taken only if something is left, so a rectangle wholly outside keeps the whole image.
    // Example: 640x480 with {-10, 20, 700, 100} gives 0, 20, 640, 100.
    if (block != nullptr) {
        DibInfo info;
        if (!DibGetInfo(block, &info)) return 0;
        fullWidth = info.width;
        fullHeight = info.height;
        area->left = 0;
        area->top = 0;
        area->right = fullWidth;
        area->bottom = fullHeight;
        if (rect != nullptr) {
            const int32_t left = rect[0] > 0 ? rect[0] : 0;
            const int32_t top = rect[1] > 0 ? rect[1] : 0;
            const int32_t right = rect[2] < fullWidth ? rect[2] : fullWidth;
            const int32_t bottom = rect[3] < fullHeight ? rect[3] : fullHeight;
            if (int64_t{right} - left > 0 && int64_t{bottom} - top > 0) {
                area->left = left;
                area->top = top;
                area->right = right;
                area->bottom = bottom;
            }
        }
    } else if (rect != nullptr) {
        // Without an image, the rectangle only gives a size and the area sits at 0,0, so
        // wholeImage comes out 1.
        fullWidth = rect[2] - rect[0];
        fullHeight = rect[3] - rect[1];
        area->left = 0;
        area->top = 0;
        area->right = fullWidth;
        area->bottom = fullHeight;
    } else {
        return 0;
    }
    area->width = area->right - area->left;
    area->height = area->bottom - area->top;
    FillAreaFactors(area);
    area->wholeImage = (area->width == fullWidth && area->height == fullHeight) ? 1 : 0;
    return 1;
}

void DibCopySpan(const DibInfo* destination, const DibInfo* source, int32_t x0, int32_t y0, int32_t x1,
                 int32_t y1) {
    // Nothing is copied when the work buffer is absent or the span is empty or reversed.
    if (destination == nullptr || source == nullptr || WorkBuffer() == nullptr) return;
    const int64_t spanWidth = int64_t{x1} - x0;
    if (spanWidth <= 0) return;
    // The row buffer is this function's own: records sit side by side
    // whatever step the callers use, and a span wider than the row goes
    // across in pieces. The destination's skip count still drops the last
    // points of each row.
    DibInfo from = *source;
    DibInfo to = *destination;
    from.recordStep = 1;
    to.recordStep = 1;
    to.skipCount = 0;
    // Example: a 300-point span with skip 5 writes 295 points per row; keep shortens only the
    // pieces reaching past that, and a piece wholly past it writes nothing.
    const int64_t skip = destination->skipCount > 0 ? destination->skipCount : 0;
    const int64_t written = spanWidth - skip;
    DibPixel* row = WorkBufferPixelRow();
    for (int32_t y = y0; y < y1; ++y) {
        for (int64_t done = 0; done < spanWidth; done += kWorkLineRecords) {
            const int64_t piece = spanWidth - done < kWorkLineRecords ? spanWidth - done : kWorkLineRecords;
            const int32_t x = static_cast<int32_t>(x0 + done);
            DibReadPixels(&from, x, y, DibRunWord(static_cast<int32_t>(piece), 1), kRunRect, row);
            const int64_t keep = written - done < piece ? written - done : piece;
            if (keep > 0) DibWritePixels(&to, x, y, DibRunWord(static_cast<int32_t>(keep), 1), kRunRect, row);
        }
    }
}

void DibDrawRect(PackedDib* block, const int32_t* rect, uint32_t colour, int32_t fill) {
    DibArea area;
    DibInfo info;
    if (!DibSetArea(block, &area, rect) || !DibGetInfo(block, &info)) return;
    // Red is in the colour's low byte, green in the next and blue in the third; alpha is always
    // 255.
    DibPixel record{};
    record.blue = static_cast<uint8_t>(colour >> 16);
    record.green = static_cast<uint8_t>(colour >> 8);
    record.red = static_cast<uint8_t>(colour);
    record.alpha = 255;
    record.key = 0;
    record.inside = 1;
    // Step 0 makes every point of the run reuse this one record.
    info.recordStep = 0;
    if (fill) {
        DibWritePixels(&info, area.left, area.top, DibRunWord(area.width, area.height), kRunRect, &record);
        return;
    }
    // The outline is four one-pixel edges, and two of them write each corner.
    DibWritePixels(&info, area.left, area.top, DibRunWord(area.width, 1), kRunRect, &record);
    DibWritePixels(&info, area.left, area.bottom - 1, DibRunWord(area.width, 1), kRunRect, &record);
    DibWritePixels(&info, area.left, area.top, DibRunWord(1, area.height), kRunRect, &record);
    DibWritePixels(&info, area.right - 1, area.top, DibRunWord(1, area.height), kRunRect, &record);
}

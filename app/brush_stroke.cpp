/*
 * Prepares the current image for painting and stamps dabs along stroke segments into both the
 * image and the display bitmap. It reports the area touched, so the end of the stroke recomposes
 * only that area. A stroke calls BeginBrushStroke once, then StampBrushStroke per segment while
 * the caller unites the returned rectangles, then EndBrushStroke with that union.
 */
#include "app/brush_stroke.h"

#include <algorithm>
#include <cstdlib>

#include "app/image_memory.h"
#include "imagelib/pixel_runs.h"

namespace {

bool IsStrokeImage(PackedDib* image) {
    DibInfo info{};
    // Strokes paint only 32-bit bottom-up pixels.
    return DibGetInfo(image, &info) != 0 && info.bitCount == 32 && info.topDown == 0;
}

}  // namespace

bool BeginBrushStroke(CYemDoc& doc) {
    PackedDib* image = doc.imageState.currentImage;
    if (image == nullptr) return false;
    if (IsStrokeImage(image)) {
        // The unchanged image stays behind as the undo step and the committed duplicate is what
        // the stroke paints.
        return doc.CommitImage(MakeImageOrThrow([&] { return DibDuplicate(image, 0); })) != 0;
    }
    // Both images are had before either is committed, so that a stroke
    // whose copy finds no memory leaves no conversion behind.
    DibPtr converted(MakeImageOrThrow([&] { return DibDuplicate(image, kDibDupTo32); }));
    // A conversion that still fails the check is freed by DibPtr.
    if (!IsStrokeImage(converted.get())) return false;
    PackedDib* copy = MakeImageOrThrow([&] { return DibDuplicate(converted.get(), 0); });
    // release hands both images to the commit.
    return doc.CommitImages(converted.release(), copy) != 0;
}

ImageRect StampBrushStroke(CYemDoc& doc, const BrushModel& brush, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                           int32_t scrollX, int32_t scrollY) {
    ImageRect changed;
    if (brush.Points() == nullptr || brush.Spacing() <= 0) return changed;
    DibInfo target{};
    if (DibGetInfo(doc.imageState.currentImage, &target) == 0) return changed;
    // The displayed picture, which is the layer composite when one exists, gives the geometry the
    // dabs are drawn against.
    PackedDib* shown = doc.imageState.layerComposite != nullptr ? doc.imageState.layerComposite
                                                                : doc.imageState.currentImage;
    DibInfo geometry{};
    if (DibGetInfo(shown, &geometry) == 0) return changed;
    int32_t offset[2] = {0, 0};
    doc.GetLayerOffset(&offset[0], &offset[1]);
    // The tip's reach from its centre, in either axis (random stamps turn it
    // by quarter turns, which keeps the larger of the two).
    int32_t reach = 0;
    for (const BrushPoint* point = brush.Points(); point->strength != 0; ++point) {
        // A 128-pixel tip has dx -64..63, so reach is 64 and each dab rectangle spans p - 64 to p
        // + 65.
        reach = std::max({reach, std::abs(point->dx), std::abs(point->dy)});
    }
    for (const SelectionPoint& p : brush.StrokePoints(x0, y0, x1, y1, scrollX, scrollY, doc.Zoom())) {
        BrushStamp(&target, &geometry, doc.imageState.displayBits, p.x, p.y, offset, brush.StampMode(), 100,
                   brush.random ? 1 : 0, brush.Points());
        const ImageRect dab{p.x - reach, p.y - reach, p.x + reach + 1, p.y + reach + 1};
        changed = BoundingRect(changed, dab);
    }
    return changed;
}

int32_t EndBrushStroke(CYemDoc& doc, const ImageRect& stroke) { return doc.CommitChangedRect(stroke); }

bool PickBrushColour(CYemDoc& doc, int32_t x, int32_t y, uint32_t* colour) {
    DibInfo info{};
    if (DibGetInfo(doc.imageState.currentImage, &info) == 0) return false;
    int32_t dx = 0;
    int32_t dy = 0;
    doc.GetLayerOffset(&dx, &dy);
    // Removing the layer offset turns a displayed point into a layer point: offset (10, 5) takes
    // (15, 5) to (5, 0).
    x -= dx;
    y -= dy;
    if (x < 0 || y < 0 || x >= info.width || y >= info.height) return false;
    DibPixel pixel{};
    DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &pixel);
    *colour = static_cast<uint32_t>(pixel.red) | static_cast<uint32_t>(pixel.green) << 8 |
              static_cast<uint32_t>(pixel.blue) << 16;
    return true;
}

void SetBrushColour(CYemDoc& doc, BrushModel& brush, int32_t colour) {
    brush.SetColourOverride(colour);
    doc.imageState.drawingColour = brush.Colour();
    // Reselecting the tip builds the new colour into its points.
    brush.SelectTipIndex(brush.CurrentTip());
}

/*
 * Maps each geometry and colour-depth command id to one image-library call and commits the result
 * to the document. GeometryCommandIds exposes the served ids, MakeGeometryResult builds the new
 * image for an id, and RunGeometryCommand passes that builder to CommitMadeImage. Only the flips
 * take the selection rectangle; every other command works on the whole image.
 */
#include "app/geometry_commands.h"

#include "app/edit_commands.h"
#include "app/yem_doc.h"
#include "imagelib/colour_reduction.h"
#include "imagelib/colour_statistics.h"
#include "imagelib/dib_flip.h"
#include "imagelib/dib_rotate.h"
#include "imagelib/fixed_palettes.h"
#include "imagelib/hq2x.h"
#include "imagelib/scale_nx.h"
#include "resources/command_ids.h"

namespace {

// The dither argument given to every depth conversion and fixed-palette reduction.
constexpr int32_t kFullDither = 100;

// Lists the ids the switch in MakeGeometryResult handles; an id added there must be added here
// too, or GeometryCommandIds will not offer it.
constexpr int32_t kIds[] = {
    kIdFlipHorizontal, kIdFlipVertical,       kIdRotateRight,         kIdRotate180,
    kIdRotateLeft,     kIdConvert1Bit,        kIdConvert4Bit,         kIdConvert8Bit,
    kIdConvert16Bit,   kIdConvert24Bit,       kIdConvert32Bit,        kIdOptimiseColourCount,
    kIdReduceToWebPalette, kIdReduceToWindowsPalette, kIdReduceToMacPalette, kIdScale2x,
    kIdScale3x,        kIdHq2x,
};

PackedDib* ReduceToFixedPalette(PackedDib* image, int32_t palette) {
    // The image is both source and target, reduced to at most 256 colours with full dither from
    // the named fixed palette.
    return ReduceToPalette(image, image, 256, kFullDither, palette, nullptr, nullptr);
}

}  // namespace

std::span<const int32_t> GeometryCommandIds() { return kIds; }

PackedDib* MakeGeometryResult(int32_t id, PackedDib* image, const int32_t* rect) {
    switch (id) {
        case kIdFlipHorizontal: return DibFlip(image, rect, 0);
        case kIdFlipVertical: return DibFlip(image, rect, 1);
        case kIdRotateRight: return DibRotate(image, 90.0, 1);
        case kIdRotate180: return DibRotate(image, 180.0, 1);
        case kIdRotateLeft: return DibRotate(image, 270.0, 1);
        case kIdConvert1Bit: return ReduceColourLevels(image, 1, kFullDither);
        case kIdConvert4Bit: return ReduceColourLevels(image, 0x10101, kFullDither);
        case kIdConvert8Bit: return ReduceColourLevels(image, 0x30707, kFullDither);
        case kIdConvert16Bit: return ReduceColourLevels(image, 0x1F1F1F, kFullDither);
        case kIdConvert24Bit: return ReduceColourLevels(image, 0xFFFFFF, kFullDither);
        case kIdConvert32Bit: return ReduceColourLevels(image, -1, kFullDither);
        case kIdOptimiseColourCount: return OptimiseColourCount(image);
        case kIdReduceToWebPalette: return ReduceToFixedPalette(image, kPaletteWeb);
        case kIdReduceToWindowsPalette: return ReduceToFixedPalette(image, kPaletteWindows);
        case kIdReduceToMacPalette: return ReduceToFixedPalette(image, kPaletteMac);
        case kIdScale2x: return ScaleNx(image, 2);
        case kIdScale3x: return ScaleNx(image, 3);
        case kIdHq2x: return Hq2xScale(image);
        default: return nullptr;
    }
}

void RunGeometryCommand(CYemDoc& doc, int32_t id) {
    // Without an image nothing runs and nothing is committed.
    if (!doc.HasImage()) return;
    CommitMadeImage(doc, [&] {
        // The rectangle is handed over as a pointer to its left field, so left, top, right and
        // bottom must stay adjacent and in that order.
        return MakeGeometryResult(id, doc.imageState.currentImage, &doc.imageState.layerSelectionRect.left);
    });
}

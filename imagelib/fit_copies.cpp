/*
 * Makes reduced copies of an image inside a fixed box, sampling the nearest source pixel.
 * DibFitInto scales a chosen source rectangle until it fills the box in one direction, centres it
 * and reports where it went. DibMakePreview fits a whole image only when asked or when it is too
 * large, shifts it by an image-space offset, and either composites it over a checkerboard or, in
 * brush mode, draws its key byte as grey. Both can write into a caller's block whose header
 * matches the one they would create, and they free only blocks they made themselves when they
 * fail. Each row uses a sample-column list in the work buffer and one read and one write call.
 */
#include "imagelib/fit_copies.h"

#include <algorithm>
#include <cstring>

#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"

namespace {

// Only the address is used: DibMakePreview treats an offset equal to kPreviewBrushMode as brush
// mode and never reads it.
const int32_t kBrushModeTag[2] = {0, 0};

// The sample columns of one destination row, as (dx, dy) pairs for
// DibReadPixels, kept at the start of the work buffer.
int32_t* ColumnList(uint8_t* work) { return reinterpret_cast<int32_t*>(work + kStageScratchOffset); }

// A negative size is a percentage of the image, so -50 on a 300-pixel side gives 150. The cap at
// kDibMaxSide + 1 stops the int32_t conversion from wrapping while the size still exceeds the
// largest side.
int32_t ResolveBoxSize(int32_t requested, int32_t imageSize) {
    int64_t size = requested;
    if (size < 0) size = -size * imageSize / 100;
    if (size < 1) size = 1;
    return static_cast<int32_t>(std::min<int64_t>(size, kDibMaxSide + 1));
}

int32_t ResultDepth(const DibInfo& info) { return info.bitCount == 32 ? 32 : 24; }

// The block DibCreate would make, written into reuse when reuse has exactly
// its header (and so its size), else a new one.
PackedDib* CreateOrReuse(int32_t width, int32_t height, int32_t depth, uint32_t flags, PackedDib* reuse) {
    if (reuse != nullptr) {
        uint8_t header[kDibCreatedHeaderBytes];
        const int32_t bytes = DibCreateHeader(width, height, depth, flags, header);
        // Identical header bytes mean the same size, depth and flags, so the existing block is
        // filled in place. A mismatch or a failed header build falls back to a new block.
        if (bytes > 0 && std::memcmp(reuse, header, static_cast<size_t>(bytes)) == 0) {
            return DibCreate(width, height, depth, flags, reuse);
        }
    }
    return DibCreate(width, height, depth, flags);
}

}  // namespace

const int32_t* const kPreviewBrushMode = kBrushModeTag;

PackedDib* DibFitInto(PackedDib* image, const int32_t* sourceRect, const int32_t* boxRect,
                      int32_t* placedRect) {
    return DibFitIntoReusing(nullptr, image, sourceRect, boxRect, placedRect);
}

PackedDib* DibFitIntoReusing(PackedDib* reuse, PackedDib* image, const int32_t* sourceRect, const int32_t* boxRect,
                             int32_t* placedRect) {
    DibInfo in;
    DibArea area;
    uint8_t* work = WorkBuffer();
    if (boxRect == nullptr || work == nullptr || !DibGetInfo(image, &in) ||
        !DibSetArea(image, &area, sourceRect)) {
        return nullptr;
    }
    // The box sides are computed in 64 bits so extreme rectangle coordinates cannot overflow
    // before the range check.
    const int64_t boxWidth64 = static_cast<int64_t>(boxRect[2]) - boxRect[0];
    const int64_t boxHeight64 = static_cast<int64_t>(boxRect[3]) - boxRect[1];
    if (boxWidth64 < 1 || boxHeight64 < 1 || boxWidth64 > kDibMaxSide || boxHeight64 > kDibMaxSide) {
        return nullptr;
    }
    const int32_t boxWidth = static_cast<int32_t>(boxWidth64);
    const int32_t boxHeight = static_cast<int32_t>(boxHeight64);

    PackedDib* const block = CreateOrReuse(boxWidth, boxHeight, ResultDepth(in), kDibCreateFillZero, reuse);
    DibPtr result(block != reuse ? block : nullptr);  // frees only a new block on failure
    DibInfo out;
    if (block == nullptr || !DibGetInfo(block, &out)) return nullptr;

    // 16.16 factors; the truncation decides the placed size (a 200 x 100
    // image in a 64 x 64 box is 31 rows high, not 32).
    const int32_t sx = (boxWidth << kFitFactorShift) / area.width;
    const int32_t sy = (boxHeight << kFitFactorShift) / area.height;
    int32_t left = 0;
    int32_t top = 0;
    int32_t placedWidth = boxWidth;
    int32_t placedHeight = boxHeight;
    // The smaller factor wins so the whole area fits, and the other side fills the box. For the
    // 200 x 100 example, sx = 20971 and sy = 41943, so placedHeight = 20971 * 100 >> 16 = 31 and
    // top = 32 - 15 = 17.
    if (sy < sx) {
        const int64_t scaled = static_cast<int64_t>(sy) * area.width;
        placedWidth = std::max<int32_t>(1, static_cast<int32_t>(scaled >> kFitFactorShift));
        // Half the placed size comes from the unrounded product, so the offset can differ by one
        // from (box - placed) / 2; the example gives 17, not 16.
        left = boxWidth / 2 - static_cast<int32_t>(scaled >> (kFitFactorShift + 1));
    } else {
        const int64_t scaled = static_cast<int64_t>(sx) * area.height;
        placedHeight = std::max<int32_t>(1, static_cast<int32_t>(scaled >> kFitFactorShift));
        top = boxHeight / 2 - static_cast<int32_t>(scaled >> (kFitFactorShift + 1));
    }
    // The placed rectangle is reported with right and bottom exclusive.
    if (placedRect != nullptr) {
        placedRect[0] = left;
        placedRect[1] = top;
        placedRect[2] = left + placedWidth;
        placedRect[3] = top + placedHeight;
    }

    // Corner-aligned sampling: the first and last samples of each direction
    // fall on the area's first and last pixels.
    int32_t* columns = ColumnList(work);
    // A span of at least 1 avoids dividing by zero when one sample is placed, which then reads
    // area.left. For a 200-wide area placed 64 wide, sample 63 reads area.left + 63 * 199 / 63 =
    // area.left + 199.
    const int32_t columnSpan = std::max(placedWidth, 2) - 1;
    for (int32_t i = 0; i < placedWidth; ++i) {
        columns[2 * i] = area.left + i * (area.width - 1) / columnSpan;
        columns[2 * i + 1] = 0;
    }
    const int32_t rowSpan = std::max(placedHeight - 1, 1);
    DibPixel* run = WorkBufferPixelRow();
    for (int32_t j = 0; j < placedHeight; ++j) {
        const int32_t sourceRow = area.top + j * (area.height - 1) / rowSpan;
        // The offsets are (dx, 0) from (0, sourceRow), so each dx is an absolute source column.
        DibReadPixels(&in, 0, sourceRow, placedWidth, DibOffsets(columns), run);
        // Pixels outside the placed rectangle keep the fill the block was created with.
        DibWritePixels(&out, left, top + j, DibRunWord(placedWidth, 1), kRunRect, run);
    }
    // On success, ownership of a newly made block passes to the caller.
    result.release();
    return block;
}

PackedDib* DibMakePreview(PackedDib* image, int32_t boxWidth, int32_t boxHeight, const int32_t* offset,
                          int32_t fit) {
    return DibMakePreviewReusing(nullptr, image, boxWidth, boxHeight, offset, fit);
}

PackedDib* DibMakePreviewReusing(PackedDib* reuse, PackedDib* image, int32_t boxWidth, int32_t boxHeight,
                                 const int32_t* offset, int32_t fit) {
    DibInfo in;
    uint8_t* work = WorkBuffer();
    if (work == nullptr || !DibGetInfo(image, &in)) return nullptr;
    const int32_t width = ResolveBoxSize(boxWidth, in.width);
    const int32_t height = ResolveBoxSize(boxHeight, in.height);
    // Brush mode is recognised by pointer identity, not by the offset's contents.
    const bool brush = offset == kPreviewBrushMode;

    PackedDib* const block =
        CreateOrReuse(width, height, ResultDepth(in), brush ? kDibCreateFillWhite : kDibCreateFillZero, reuse);
    DibPtr result(block != reuse ? block : nullptr);  // frees only a new block on failure
    DibInfo out;
    if (block == nullptr || !DibGetInfo(block, &out)) return nullptr;

    int32_t placedWidth = in.width;
    int32_t placedHeight = in.height;
    // Images that already fit keep their size unless fit is set. Otherwise the full width is tried
    // first and the height takes over if the result is too tall. A 300 x 200 image in a 100 x 100
    // box gets h = 100 * 200 / 300 = 66, so it is placed 100 x 66 with top = (100 - 66) >> 1 = 17.
    if (fit || in.width > width || in.height > height) {
        int64_t w = width;
        int64_t h = static_cast<int64_t>(width) * in.height / in.width;
        if (h > height) {
            w = static_cast<int64_t>(in.width) * height / in.height;
            h = height;
        }
        placedWidth = static_cast<int32_t>(std::max<int64_t>(w, 1));
        placedHeight = static_cast<int32_t>(std::max<int64_t>(h, 1));
    }
    const int32_t left = (width - placedWidth) >> 1;
    const int32_t top = (height - placedHeight) >> 1;

    // The offset is in image pixels and moves with the scale of the image.
    int64_t shiftX = 0;
    int64_t shiftY = 0;
    if (offset != nullptr && !brush) {
        // The shift scales with the image, so an offset of 30 on a 300-wide image placed 100 wide
        // moves it 10 pixels.
        shiftX = static_cast<int64_t>(placedWidth) * offset[0] / in.width;
        shiftY = static_cast<int64_t>(placedHeight) * offset[1] / in.height;
    }
    const int64_t x = left + shiftX;
    // A preview pushed fully off the box horizontally is returned blank but still counts as
    // success; rows pushed off vertically are skipped in the loop.
    if (x >= width || x + placedWidth <= 0) {
        result.release();
        return block;
    }

    int32_t* columns = ColumnList(work);
    for (int32_t k = 0; k < placedWidth; ++k) {
        // Floor sampling from the left edge, not corner-aligned: 300 columns into 100 read columns
        // 0, 3, ..., 297.
        columns[2 * k] = static_cast<int32_t>(static_cast<int64_t>(k) * in.width / placedWidth);
        columns[2 * k + 1] = 0;
    }
    DibPixel* run = WorkBufferPixelRow();
    // Direct-colour reads leave the key byte alone; brush mode must not see
    // whatever the row held before.
    std::memset(run, 0, static_cast<size_t>(placedWidth) * sizeof(DibPixel));
    for (int32_t j = 0; j < placedHeight; ++j) {
        const int64_t y = top + j + shiftY;
        if (y < 0 || y >= height) continue;
        const int32_t sourceRow = static_cast<int32_t>(static_cast<int64_t>(j) * in.height / placedHeight);
        DibReadPixels(&in, 0, sourceRow, placedWidth, DibOffsets(columns), run);
        for (int32_t k = 0; k < placedWidth; ++k) {
            DibPixel& p = run[k];
            if (brush) {
                // The grey level is the inverse of the key byte; alpha and key stay as read.
                p.blue = p.green = p.red = static_cast<uint8_t>(255 - p.key);
                continue;
            }
            // Bit kPreviewCheckerCellShift of j XOR the same bit of k, so the cells are square and
            // anchored to the image's placed corner, not to the box.
            const int32_t checker =
                ((j ^ k) >> kPreviewCheckerCellShift) & 1 ? kPreviewCheckerLight : kPreviewCheckerDark;
            const int32_t a = p.alpha;
            // Blends over the checker: alpha 255 keeps the colour and 0 shows the checker. Blue
            // 200 at alpha 128 over 255 gives (255 * 127 + 200 * 128) / 255 = 227.
            p.blue = static_cast<uint8_t>((checker * (255 - a) + p.blue * a) / 255);
            p.green = static_cast<uint8_t>((checker * (255 - a) + p.green * a) / 255);
            p.red = static_cast<uint8_t>((checker * (255 - a) + p.red * a) / 255);
        }
        DibWritePixels(&out, static_cast<int32_t>(x), static_cast<int32_t>(y), DibRunWord(placedWidth, 1),
                       kRunRect, run);
    }
    result.release();
    return block;
}
